// Leaving a cleared stage: the next part of a numbered series, the stage's ranking (loaded as play
// starts, the results entered into it after a clear), and the choice of the scene that follows with
// the progress saved for it.
#include <algorithm>
#include <string>
#include <vector>

#include "base/dialog_request.h"
#include "base/globals.h"
#include "base/guarded.h"
#include "base/path_table.h"
#include "base/scene.h"
#include "base/util.h"
#include "data/option_data.h"
#include "data/ranking.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/stage_file.h"
#include "data/system_data.h"
#include "data/world_map.h"
#include "platform/input/menu_cursor.h"
#include "stage/player.h"
#include "stage/replay.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

namespace {
// The cell under a row is skipped when it is empty (m_nCell 0), on the other layer, hidden, or
// when its condition fails.
constexpr int SE_RANK_ENTRY = 16;
constexpr int STAGE_EXT = 1;  // "stg4" in the extension table

// The next part is loaded as the stage to play: the replays start over with it.
bool LoadNextPart(cStageScene& scene) {
  std::string strName;
  // No next name means nothing is loaded and the replays are kept.
  if (!scene.MakeNextStageName(strName, scene.m_nNextPart)) return false;
  if (!LoadStageFile(strName.c_str(), 1, &g_EdStageStart)) return false;
  // The replays are cleared only after the next part has loaded.
  g_Replay.Clear();
  g_ReplayLast.Clear();
  return true;
}
}  // namespace

// With no series from stage select, or no next part, the result is 0 and the name is empty. The
// base name is the named next stage if one is set, else the save's stage path, cut at its first
// NUL and stripped of its last character. The stage path "castle1" with part 2 gives "castle-2"
// plus the extension. A named stage gets only the extension.
BOOL cStageScene::MakeNextStageName(std::string& strName, int nPart) {
  strName.clear();
  const cSaveData& save = g_SaveData;
  if (!save.m_bFromStageSelect || m_nNextPart == 0) return 0;
  const bool bNamed = !m_strNextStage.empty();
  std::string strBase = bNamed ? m_strNextStage : save.m_strStagePath;
  // When there is no NUL, find returns npos and min keeps the whole string.
  strBase.resize(std::min(strBase.find('\0'), strBase.size()));
  // A damaged save may hold the series flag with no stage path: there is no next part then.
  if (strBase.empty()) return 0;
  strBase.pop_back();
  const std::string& strExt = g_astrExt[STAGE_EXT];
  if (bNamed)
    StrFormat(strName, "%s.%s", strBase.c_str(), strExt.c_str());
  else
    StrFormat(strName, "%s-%d.%s", strBase.c_str(), nPart, strExt.c_str());
  if (FindLatestVersionFileStr(strName, strName, strExt.c_str())) return 1;
  strName.clear();
  return 0;
}

// This is 1 whenever MakeNextStageName fails, which also covers an unset m_nNextPart whatever
// nPart is.
BOOL cStageScene::IsLastPart(int nPart) {
  std::string strName;
  return MakeNextStageName(strName, nPart) ? 0 : 1;
}

void cStageScene::LoadPlayRanking() {
  if (!g_SceneManager.m_bRanking) return;
  const cSaveData& save = g_SaveData;
  LoadRanking(&g_Ranking, g_SceneManager.m_nSaveKind, save.m_strStagePath.c_str(), save.m_bNumbered, save.m_nNumber1,
              save.m_nNumber2);
}

void cStageScene::EnterRanking() {
  // Results go in once per clear, and only for a new record: m_bRankEntered is set after the save.
  if (!g_SceneManager.m_bRanking || !m_bNewRecord || m_bRankEntered) return;
  cSaveData& save = g_SaveData;
  // Modes 0 and 2 ask for a name, starting from the saved one, and keep the answer in the save.
  // Modes 1 and 3 take the option's name.
  const int nMode = std::clamp(static_cast<int>(g_OptionData.m_nRankMode), 0, 3);
  if (nMode == 0 || nMode == 2) {
    m_strRankName = save.m_strName;
    RequestNameInput();
    save.m_strName = m_strRankName;
  } else {
    m_strRankName = g_OptionData.m_strName;
  }
  StageSE(SE_RANK_ENTRY);
  std::vector<cRankingTable>& vecTable = g_Ranking.m_vecTable;
  // The smallest of the three sizes keeps any shorter vector from being indexed past its end.
  const size_t nTables = std::min({vecTable.size(), m_vecRank.size(), m_vecResult.size()});
  for (size_t i = 0; i < nTables; ++i)
    if (m_vecRank[i] != -1) vecTable[i].Insert(m_strRankName.c_str(), m_vecResult[i]);
  SaveRanking(&g_Ranking, g_SceneManager.m_nSaveKind, save.m_strStagePath.c_str(), save.m_bNumbered, save.m_nNumber1,
              save.m_nNumber2);
  m_bRankEntered = 1;
  RunRankingDisplay();
}

int cStageScene::DecideNextScene() {
  cSaveData& save = g_SaveData;
  if (g_EdStage.m_bCarryOut) {
    for (size_t i = 0; i < g_vPlayer.size(); ++i) {
      const cPlayer& p = g_vPlayer[i];
      save.StoreCarry(static_cast<int>(i), &p.m_Def, p.m_nHp, p.m_nSp, p.m_CharaEffect.m_nEffect,
                      p.m_CharaEffect.m_nMode, p.m_CharaEffect.m_bLoop, m_nTime, save.m_nLife, save.m_nStageBgm);
    }
  }
  // nextPart writes m_nNextPart into the save before loading. Each path that does not go on to the
  // next part restores this value.
  const int nPart = save.m_nPart;
  const bool bSeries = save.m_bFromStageSelect && m_nNextPart != 0;
  auto nextPart = [&] {
    if (!bSeries) return false;
    save.m_nPart = m_nNextPart;
    return LoadNextPart(*this);
  };
  switch (g_SceneManager.m_nPlayMode) {
    case 0:
    case 1: {
      if (nextPart()) return SCENE_STAGE;
      // Only the world flag of the current stage is set, and only when the save holds flags.
      if (!save.m_vecWorldFlag.empty()) VecAt(save.m_vecWorldFlag, save.m_nStage) = 1;
      save.SetStageScore(save.m_strStagePath, save.m_strStageKey, save.m_bNumbered, save.m_nNumber1, save.m_nNumber2,
                         save.m_nGameScore);
      const int nAfter = save.m_pWorldEntry ? save.m_pWorldEntry->m_nAfterClear : 0;
      // 2 returns to the title with the cursor on this play mode. 1 starts the next round before
      // the world map.
      if (nAfter == 2) {
        g_MenuCursor.m_pCur->nRow = g_SceneManager.m_nPlayMode;
        return SCENE_TITLE;
      }
      if (nAfter == 1) save.StartNextRound();
      save.m_nPart = nPart;
      return SCENE_WORLDMAP;
    }
    case 2: {
      if (nextPart()) return SCENE_STAGE;
      if (!save.m_vecStageClear.empty()) {
        cStageClear& clear = VecAt(save.m_vecStageClear, save.m_nStage - 1);
        clear.m_bCleared = 1;
        // The total grows by the improvement alone. A best of 300 and a new score of 500 add 200
        // and set the best to 500.
        if (save.m_nGameScore > clear.m_nBestScore) {
          save.m_nTotalScore += save.m_nGameScore - clear.m_nBestScore;
          clear.m_nBestScore = save.m_nGameScore;
        }
      }
      // The next stage opens, capped at the stage count. Clearing stage 5 of 5 leaves 5 open.
      if (save.m_nStageOpen <= save.m_nStage)
        save.m_nStageOpen = std::min(save.m_nStage + 1, static_cast<int>(g_SystemData.m_nStageCount));
      save.SaveChallenge();
      save.m_nPart = nPart;
      return SCENE_STAGESELECT;
    }
    case 3:
      if (save.m_bFromStageSelect && !g_bTestPlay) {
        if (nextPart()) return SCENE_STAGE;
        save.m_nPart = nPart;
        return SCENE_TITLE;
      }
      // Without a series from stage select, or in test play, the same stage starts again with
      // m_bNextStart cleared.
      save.m_bNextStart = 0;
      return SCENE_STAGE;
    // Mode 4 restores the start state and plays the stage again.
    case 4: save.RestoreStartState(1); return SCENE_STAGE;
    default: return SCENE_STAGESELECT;
  }
}
