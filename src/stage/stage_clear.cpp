// The end of a cleared stage: the tally of the stage's figures into the play's running totals,
// the extra lives the score earned, and the results the ranking reads.
#include "base/globals.h"
#include "base/guarded.h"
#include "base/scene.h"
#include "data/ranking.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "host/msg/clock.h"
#include "host/msg/messages.h"
#include "stage/player.h"
#include "stage/stage_hold.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

namespace {

constexpr int SE_EXTRA_LIFE = 15;
constexpr int LIVES_UNLIMITED = 999999;
constexpr int LIVES_MAX = 99;
constexpr int EXTRA_LIFE_HOLD = 30;
constexpr int GENRES = 5;

}  // namespace

HOLDFN& TallyHold() {
  static HOLDFN s_pfn = HoldGameFrames;
  return s_pfn;
}

void cStageScene::ClearStage() {
  StageSE(SE_CLEAR);
  TallyStage();
  m_bRankEntered = 0;
  m_bNewRecord = 0;
  m_vecRank.assign(GENRES, -1);
  // Only the last part of a series is ranked, and only in a category that ranks; a test play
  // shows its figures all the same.
  if (!g_bTestPlay && (!g_SceneManager.m_bRanking || !IsLastPart(m_nNextPart))) return;
  const cSaveData& save = g_SaveData;
  m_vecResult = {save.m_nGameScore, save.m_nSumRestTime, save.m_nSumClearTime, save.m_nSumRestHp, save.m_nSumRestSp};
  if (g_bFromEditor) return;
  const cSysFlagRow& row = VecAt(g_SystemData.m_vecRankSetting, g_SceneManager.m_nSaveKind);
  for (int i = 0; i < GENRES; ++i) {
    if (!VecAt(row.m_vecGenre, i) || !VecAt(g_EdStage.m_vecTallyOn, i)) continue;
    int& nRank = VecAt(m_vecRank, i);
    nRank = VecAt(g_Ranking.m_vecTable, i).GetRank(VecAt(m_vecResult, i));
    if (nRank != -1) m_bNewRecord = 1;
  }
}

void cStageScene::TallyStage() {
  cSaveData& save = g_SaveData;
  const int nOld = save.m_nGameScore;
  // The totals wrap as the 32-bit figures they are.
  auto add = [](int32_t& n, int32_t v) { n = static_cast<int32_t>(static_cast<uint32_t>(n) + static_cast<uint32_t>(v)); };
  add(save.m_nGameScore, save.m_nScore);
  if (!m_bNoTimeLimit) add(save.m_nSumRestTime, m_nTime);
  add(save.m_nSumClearTime, m_nPlayTime);
  if (const cChara* pHero = FirstPlayer()) {
    add(save.m_nSumRestHp, pHero->m_nHp);
    add(save.m_nSumRestSp, pHero->m_nSp);
  }
  const int nStep = g_SystemData.m_nExtraLifeStep;
  if (save.m_nLife == LIVES_UNLIMITED || !g_SystemData.m_bExtraLife || nStep == 0) return;
  const int64_t nExtra = int64_t{save.m_nGameScore} / nStep - int64_t{nOld} / nStep;
  for (int64_t i = 0; i < nExtra; ++i) {
    save.m_nLife = save.m_nLife >= LIVES_MAX ? LIVES_MAX : save.m_nLife + 1;
    StageSE(SE_EXTRA_LIFE);
    TallyHold()(*this, EXTRA_LIFE_HOLD);
    if (m_bQuit) {
      PostMessage(g_hWnd, WM_CLOSE, 0, 0);
      return;
    }
    while (!g_bAppActive) Sleep(1);
  }
}
