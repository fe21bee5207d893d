// A character's flows in one sub-step: the animation cues that are due, the step of every running
// flow, then the deletions and flag numbers the flows left behind.
#include "base/guarded.h"
#include "data/database.h"
#include "data/flow.h"
#include "stage/chara.h"
#include "stage/stage_scene.h"

void cChara::StartAnimeCues() {
  for (const cFlowRun& run : m_vecFlowRun) {
    if (!run.m_bActive || run.m_bPaused) continue;
    for (const ANIMECUE& cue : run.m_vecAnimeCue) {
      if (cue.nStart != run.m_nFrame) continue;
      if (cue.nAnime < 0 || static_cast<size_t>(cue.nAnime) >= g_vAnimePattern.size()) continue;
      ANIMERUN& ar = m_lstAnimeRun.emplace_back();
      ar.m_Anime.m_vecPattern.assign(1, g_vAnimePattern[static_cast<size_t>(cue.nAnime)]);
      ar.m_bCue = 1;
      ar.m_nFramesLeft = cue.nFrames;
      ar.m_nHold = cue.nHold;
      ar.m_nFlowId = run.m_nId;
      ar.m_bPaused = 0;
      ar.m_Anime.SetPattern(0, TRUE);
      for (int k = 0; k < cue.nSkip; ++k) ar.m_Anime.Update();
      if (cue.nHold >= 2 && cue.bStretch) {
        for (ANIMSTEP& step : ar.m_Anime.m_vecPattern[0]) {
          if (!step.bLock) continue;
          step.nDuration += cue.nHold - 1;
          break;
        }
      }
    }
  }
}

int cChara::StepFlows(int bDying, int bStopOnVanish) {
  cStageScene* pScene = g_lpStageScene;
  if (pScene != nullptr) pScene->m_pCurChara = this;
  if (!m_vecFlowRun.empty()) StartAnimeCues();
  int nResult = 0;
  // By index: a flow's commands may add flows to this character.
  for (size_t i = 0; i < m_vecFlowRun.size(); ++i) {
    cFlowRun& run = m_vecFlowRun[i];
    if (!run.m_bActive) continue;
    if (run.m_vecCmd.empty()) {
      run.Stop(this);
      continue;
    }
    if (run.m_bPaused || run.m_bDisabled) continue;
    const int nTrigger = run.m_pFlow != nullptr ? run.m_pFlow->m_nTrigger : -1;
    if (bDying && nTrigger != TRIGGER_DEATH) continue;
    if (run.Step() && i < m_vecFlowRun.size()) m_vecFlowRun[i].Stop(this);
    if ((bStopOnVanish && m_bVanish) || (!bDying && nTrigger != TRIGGER_DEATH && m_nHp <= 0)) {
      nResult = 1;
      break;
    }
  }
  // Every way out leaves nothing current: commands that run later in the sub-step (a block's
  // item, for one) must not reach a flow of a character that may be gone by then.
  if (pScene != nullptr) {
    pScene->m_pCurChara = nullptr;
    pScene->m_pCurFlowRun = nullptr;
    pScene->m_pCurFlowCmd = nullptr;
  }
  return nResult;
}

void cChara::FinishPendingFlows() {
  if (m_bDeletePending) {
    for (size_t i = 0; i < m_vecFlowRun.size();) {
      if (m_vecFlowRun[i].m_bDeleteReq) DeleteFlow(static_cast<int>(i));
      else ++i;
    }
    m_bDeletePending = 0;
  }
  if (m_bFlagToClear) {
    for (size_t f = 0; f < m_vecFlagToClear.size() && f < m_vecFlagRunning.size(); ++f) {
      if (!m_vecFlagToClear[f]) continue;
      m_vecFlagToClear[f] = 0;
      m_vecFlagRunning[f] = 0;
    }
    m_bFlagToClear = 0;
  }
}

// Until a character kind brings its own update, its flows run as the common part of every update.
int cChara::Update(int bDying) {
  if (g_lpStageScene != nullptr) g_lpStageScene->m_bHpCheck = 0;
  m_bMovedByCmd = 0;
  if (StepFlows(bDying, 1)) return 1;
  FinishFlowStep();
  return 0;
}
