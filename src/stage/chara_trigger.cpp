// Which flows of a character start on a trigger: the once-per-frame rules, flag numbers, flow IDs,
// the target a flow asks for, its conditions and its key-input steps.
#include "base/guarded.h"
#include "data/flow.h"
#include "data/system_data.h"
#include "flow/key_match.h"
#include "flow/set_target.h"
#include "platform/input/input.h"
#include "stage/chara.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

// The hero's input record: key conditions always read it.
const cInput* HeroInput() {
  // This is the first player's input, or the first input record when there is none. It is null if
  // neither exists.
  if (!g_vPlayer.empty() && g_vPlayer[0].m_pInput != nullptr) return g_vPlayer[0].m_pInput;
  return g_Input.empty() ? nullptr : &g_Input[0];
}

}  // namespace

void cChara::ResetFlowFrame() {
  // This must run once per frame before any trigger, or runs stay blocked by last frame's tries.
  for (cFlowRun& run : m_vecFlowRun) run.m_bTriedThisFrame = run.m_bStartedThisFrame = 0;
  m_vecFlagStarted.assign(FLAG_COUNT, 0);
}

int32_t cChara::MatchKeySequence(cFlowRun& run, const std::vector<cEdKeyCond*>& vecStep, int nTolerance) {
  const cInput* pIn = HeroInput();
  if (pIn == nullptr) return 0;
  // Held is passed only for a key-hold flow whose keys matched on its last check.
  const bool bHeld = run.m_pFlow != nullptr && run.m_pFlow->m_bKeyHold && run.m_bKeyHeld == 1;
  return MatchKeySteps(*pIn, vecStep, nTolerance, m_nDir == 0, bHeld, g_SystemData.m_bKeyNoRecheck != 0) ? 1 : 0;
}

int32_t cChara::CheckKeyConds(cFlowRun& run) {
  // A run with no key conditions, or with no definition, passes.
  if (run.m_vecKeyCond.empty() || run.m_pFlow == nullptr) return 1;
  const cEdFlow& flow = *run.m_pFlow;
  if (flow.m_bKeyHold) {
    run.m_bKeyHeld = MatchKeySequence(run, run.m_vecKeyCond, flow.m_nKeyGap);
    return run.m_bKeyHeld;
  }
  run.m_bKeyHeld = 0;
  int32_t r = MatchKeySequence(run, run.m_vecKeyCond, flow.m_nKeyGap);
  if (!r) {
    run.m_bKeyPrev = 0;
    return 0;
  }
  // A non-hold flow starts only on the frame its pattern first matches. With the keys pressed over
  // frames 1–3, the result is 1 on frame 1 only.
  if (run.m_bKeyPrev == 1) {
    r = 0;
    // The held pattern keeps the flag number busy for this frame.
    if (flow.m_nTrigger == TRIGGER_ALWAYS && flow.m_nGroup != 0) {
      cStageScene* pScene = g_lpStageScene;
      // The flag goes on the character the scene is currently running, falling back to this one.
      cChara* pCur = pScene != nullptr && pScene->m_pCurChara != nullptr ? pScene->m_pCurChara : this;
      VecAt(pCur->m_vecFlagRunning, flow.m_nGroup) = 1;
      VecAt(m_vecFlagToClear, flow.m_nGroup) = 1;
      m_bFlagToClear = 1;
    }
  }
  run.m_bKeyPrev = 1;
  return r;
}

void cChara::StartTriggeredFlows(int nKind, cChara* pObj, int nId) {
  cStageScene* pScene = g_lpStageScene;
  if (pScene != nullptr) pScene->m_pCurChara = this;
  const bool bNoLimit = g_SystemData.m_bNoTryLimit != 0;
  const bool bTryAtMatch = g_SystemData.m_bTryAtMatch != 0;
  // Instances are addressed by index: nothing here adds or removes flows.
  for (size_t i = 0; i < m_vecFlowRun.size(); ++i) {
    cFlowRun& run = m_vecFlowRun[i];
    if (run.m_pFlow == nullptr || run.m_pFlow->m_nTrigger != nKind) continue;
    const cEdFlow& flow = *run.m_pFlow;
    if (bTryAtMatch && !bNoLimit) {
      // With m_bTryAtMatch, a matching trigger kind uses up this frame's try before the other
      // checks. Otherwise the try is used only after them, and m_bNoTryLimit removes the limit.
      if (run.m_bTriedThisFrame) continue;
      run.m_bTriedThisFrame = 1;
    }
    if (run.m_bActive || run.m_bPaused || run.m_bDisabled || run.m_bStartedThisFrame) continue;
    // An always-trigger flow is skipped while its group number is running or has already started
    // this frame.
    if (nKind == TRIGGER_ALWAYS && flow.m_nGroup != 0 &&
        (VecAt(m_vecFlagRunning, flow.m_nGroup) || VecAt(m_vecFlagStarted, flow.m_nGroup)))
      continue;
    // An nId below 1 accepts any flow ID.
    if (nId >= 1 && flow.m_nId != nId) continue;
    if (!bTryAtMatch && !bNoLimit) {
      if (run.m_bTriedThisFrame) continue;
      run.m_bTriedThisFrame = 1;
    }
    const bool bTarget = flow.m_bHitTarget && pObj != nullptr;
    const int nSlot = flow.m_nHitTargetSlot;
    cChara* pOld = nullptr;
    if (bTarget) {
      pOld = VecAt(m_vecTarget, nSlot);
      // The target is set before the conditions, so they can read it, and it is put back if they
      // fail.
      SetCharaTarget(*this, nSlot, pObj, 1);
    }
    const bool bPass = (pScene == nullptr || pScene->CheckFlowCond(run, this)) && CheckKeyConds(run);
    if (!bPass) {
      if (bTarget) SetCharaTarget(*this, nSlot, pOld, 1);
      continue;
    }
    // Input is read from the player number for m_nControl 0, and from input 0 otherwise.
    const int nPlayer = m_nControl == 0 ? m_nPlayerNo : 0;
    run.m_nInputDir = g_Input.empty() ? 0 : GetInputDir(VecAt(g_Input, nPlayer));
    run.Start();
  }
  if (pScene != nullptr) {
    // The scene's current pointers are cleared, so nothing after the call sees this character as
    // current.
    pScene->m_pCurChara = nullptr;
    pScene->m_pCurFlowRun = nullptr;
    pScene->m_pCurFlowCmd = nullptr;
  }
}
