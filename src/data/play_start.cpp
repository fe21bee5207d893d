#include "data/play_start.h"

#include "base/guarded.h"
#include "base/util.h"
#include "data/play_link.h"
#include "data/save_data.h"
#include "data/system_data.h"
#include "data/world_map.h"

namespace {

STAGEFILELOADER& StageFileLoader() {
  static STAGEFILELOADER s_pLoader = nullptr;
  return s_pLoader;
}

// The lives a play of category nCategory starts with: unlimited when the category or the caller
// says so, else the category's start lives, one of them in play.
void SetStartLives(cSaveData& save, int nCategory, bool bUnlimited) {
  if (bUnlimited || VecAt(g_SystemData.m_vecInfiniteLife, nCategory)) {
    save.m_nLifeStart = save.m_nLife = LIFE_UNLIMITED;
  } else {
    save.m_nLifeStart = VecAt(g_SystemData.m_vecStartLife, nCategory);
    save.m_nLife = static_cast<int32_t>(static_cast<uint32_t>(save.m_nLifeStart) - 1u);
  }
}

}  // namespace

void SetStageFileLoader(STAGEFILELOADER pLoader) { StageFileLoader() = pLoader; }

void ResetCarryList(std::vector<cCarryStatus>& list, int n) {
  list.clear();
  if (n > 0) list.resize(static_cast<size_t>(n));
}

void cSaveData::SetDefault() {
  Reset();
  m_vecCarrySwitch.assign(SAVE_CARRY_SWITCHES, 0);
  ResetCarryList(m_vecCarryStatus, 1);
  m_vecWorldFlag.assign(SAVE_WORLD_FLAGS, 0);
  m_vecWorldFlag[0] = 1;
  m_vecCommonVar.assign(SAVE_COMMON_VARS, 0);
  m_vecStageScore.clear();
  m_vecStageClear.clear();
  m_nStageOpen = 1;
  m_nSlot = -1;
  m_strName = "aaa";
  m_pWorldEntry = nullptr;
}

void ResetNewStory() {
  cSaveData& save = g_SaveData;
  save.SetDefault();
  save.m_nMapX = g_WorldMapData.m_nStartX;
  save.m_nMapY = g_WorldMapData.m_nStartY;
  save.m_nRound = 0;
  SetStartLives(save, 0, false);
}

int StartFreePlay(const char* szFile, BOOL bSearchNumbered) {
  // The whole path goes to the loader: one too long to name a file is not found there, rather
  // than cut down to the name of some other file.
  std::string strPath = szFile ? szFile : "";
  cSaveData& save = g_SaveData;
  save.SetDefault();
  STAGEFILELOADER pLoader = StageFileLoader();
  if (!pLoader || !pLoader(strPath, bSearchNumbered)) return 0;
  save.m_nStage = 1;
  save.m_nPart = 1;
  SetStartLives(save, 2, IsTestPlay() != 0);
  MakeRelativePath(strPath);
  save.SetCurrentStage(strPath.c_str(), 0, 0, 0);
  return 1;
}
