/*
 * Starts a free play. It resets g_SaveData to its defaults, asks the registered stage-file loader
 * to load the file, then sets stage 1, part 1 and the lives, and records the file, made relative,
 * as the current stage. The loader is a function pointer kept in a function-local static and set
 * through SetStageFileLoader; when none is set, StartFreePlay returns 0.
 */
#include "frontend/play_start.h"

#include "core/guarded.h"
#include "core/util.h"
#include "data/play_link.h"
#include "data/save_data.h"
#include "data/system_data.h"

namespace {

STAGEFILELOADER& StageFileLoader() {
  static STAGEFILELOADER s_pLoader = nullptr;
  return s_pLoader;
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

int StartFreePlay(const char* szFile, BOOL bSearchNumbered) {
  std::string strPath = szFile ? szFile : "";
  // Paths are cut to MAX_PATH - 1 characters.
  if (strPath.size() >= MAX_PATH) strPath.resize(MAX_PATH - 1);
  cSaveData& save = g_SaveData;
  save.SetDefault();
  STAGEFILELOADER pLoader = StageFileLoader();
  // On failure the save data keeps the defaults set above.
  if (!pLoader || !pLoader(strPath, bSearchNumbered)) return 0;
  save.m_nStage = 1;
  save.m_nPart = 1;
  if (IsTestPlay() || VecAt(g_SystemData.m_vecUnlimitedLives, 2)) {
    save.m_nLifeStart = save.m_nLife = LIFE_UNLIMITED;
  } else {
    save.m_nLifeStart = VecAt(g_SystemData.m_vecStartLives, 2);
    // One life is in play, so the stock is the start minus one; for example, 3 gives 2. The
    // subtraction is done unsigned, so a start of INT32_MIN cannot overflow.
    save.m_nLife = static_cast<int32_t>(static_cast<uint32_t>(save.m_nLifeStart) - 1u);
  }
  MakeRelativePath(strPath);
  save.SetCurrentStage(strPath.c_str(), 0, 0, 0);
  return 1;
}
