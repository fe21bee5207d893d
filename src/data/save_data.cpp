/*
 * Keeps a player's progress in cSaveData and its nested records: each player's carried status, the
 * best score of each stage, world flags and common variables. RegisterFields picks the int fields
 * a file version holds; Read reads those, then the vectors in a fixed order, and brings older
 * versions up to date. Validate clamps the map position, stage counts, genre and slot against the
 * world map and System data after each read and before each write. The other methods track the
 * current stage and its key, stage scores and their total, the state kept at a stage's start and
 * the ranking genre shown.
 */
#include "data/save_data.h"

#include <algorithm>

#include "base/guarded.h"
#include "base/number_text.h"
#include "data/play_link.h"
#include "data/system_data.h"
#include "data/world_map.h"

cSaveData g_SaveData;
cSaveData g_ReplaySaveData;
cSaveData g_ReplaySaveDataLast;

// ---------------------------------------------------------------- carried status

cCarryStatus::cCarryStatus() {
  RegisterFields(DATA_VERSION);
  Reset();
}

void cCarryStatus::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_nHp, 1);
  AddIntField(&m_nSp, 1);
  AddIntField(&m_nTime, 1);
  AddIntField(&m_nLife, 1);
  AddIntField(&m_nBgm, 1);
}

// The int fields come first, then the whole character definition the carried groups were copied
// into; Write keeps the same order.
bool cCarryStatus::Read(cRecFile& fp) {
  if (!cRecord::Read(fp)) return false;
  return m_Chara.Read(fp);
}

bool cCarryStatus::Write(cRecFile& fp) {
  cRecord::Write(fp);
  return m_Chara.Write(fp);
}

// ---------------------------------------------------------------- stage score

cStageScore::cStageScore() {
  RegisterFields(DATA_VERSION);
  Reset();
}

// Version 759 added the numbered-stage fields and the key; older files hold only the score and the
// stage name.
void cStageScore::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  if (nVersion >= 759) {
    AddIntField(&m_bNumbered, 1);
    AddIntField(&m_nNumber1, 1);
    AddIntField(&m_nNumber2, 1);
  }
  AddIntField(&m_nScore, 1);
  AddStringField(&m_strStage);
  if (nVersion >= 759) AddStringField(&m_strKey);
}

bool cStageScore::Read(cRecFile& fp) {
  bool bOk = cRecord::Read(fp);
  // An old score has no key of its own; its stage name serves as one so SetStageScore and
  // GetStageScore still find it.
  if (g_nReadVersion < 759) m_strKey = m_strStage;
  return bOk;
}

// ---------------------------------------------------------------- save data

cSaveData::cSaveData() {
  RegisterFields(DATA_VERSION);
  SetDefault();
}

void cSaveData::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  // A field is registered only when the file version is at least nSince; the call order is the
  // order in the file, so each field keeps its place.
  auto add = [&](void* p, unsigned nSince) {
    if (nVersion >= nSince) AddIntField(p, 1);
  };
  add(&m_bCarried, 0);
  add(&m_nMapX, 0);
  add(&m_nMapY, 0);
  // Holds the number SetMapEntry writes, the entry's position counted from 1, or 0 for none.
  add(&m_pMapEntry, 0);
  add(&m_nRound, 0);
  add(&m_bNumbered, 758);
  add(&m_nNumber1, 758);
  add(&m_nNumber2, 758);
  add(&m_nStage, 0);
  add(&m_nArea, 0);
  add(&m_nLifeStart, 0);
  add(&m_nLife, 0);
  add(&m_nScore, 0);
  add(&m_nGameScore, 0);
  add(&m_nTotalScore, 0);
  add(&m_nSumRestTime, 0);
  add(&m_nSumClearTime, 0);
  add(&m_nSumRestHp, 182);
  add(&m_nSumRestSp, 182);
  add(&m_bNumberedFile, 0);
  add(&m_nStageBgm, 0);
  add(&m_bStageBgmLoop, 166);
  add(&m_nMapDir, 194);
  add(&m_bMapReturn, 190);
  add(&m_nMapPrevX, 191);
  add(&m_nMapPrevY, 191);
  add(&m_nStageOpen, 0);
  add(&m_nSlot, 0);
  add(&m_bAutoSave, 169);
  add(&m_bShowRanking, 0);
  add(&m_nRankGenre, 0);
  add(&m_bNextStart, 678);
  add(&m_nNextStartX, 678);
  add(&m_nNextStartY, 678);
  add(&m_nNextStartDir, 679);
  AddStringField(&m_strStagePath);
  // The stage key exists in files from version 724; older ones leave its default.
  if (nVersion >= 724) AddStringField(&m_strStageKey);
  AddStringField(&m_strName);
}

bool cSaveData::Read(cRecFile& fp) {
  const unsigned v = g_nReadVersion;
  bool bOk = cRecord::Read(fp);
  // The save time is stored as its raw bytes, sizeof m_stSaveTime of them.
  bOk = bOk && fp.ReadBytes(&m_stSaveTime, sizeof m_stSaveTime);
  // Files before 501 have no carry switch list; the upgrade step below then sets every switch.
  if (v >= 501) bOk = bOk && ReadValueVector(fp, m_vecCarrySwitch);
  bOk = bOk && ReadVector(fp, m_vecCarryStatus);
  bOk = bOk && ReadVector(fp, m_vecStageScore);
  bOk = bOk && ReadVector(fp, m_vecStageClear);
  bOk = bOk && ReadValueVector(fp, m_vecWorldFlag);
  bOk = bOk && ReadValueVector(fp, m_vecCommonVar);
  // After the first failed read the rest are skipped and false is returned before any upgrade.
  if (!bOk) return false;

  // Fields a version lacked get the values it implied. For a version 180 file: HP and SP sums 0,
  // no map return, previous position 0, direction 0, every carry switch 1, the common variables
  // padded and the kept ones cleared; the loop flag and autosave stay as read.
  if (v < DATA_VERSION) {
    if (v < 166) m_bStageBgmLoop = 1;
    if (v < 169) m_bAutoSave = 0;
    if (v < 182) m_nSumRestHp = m_nSumRestSp = 0;
    if (v < 190) m_bMapReturn = 0;
    if (v <= 190) m_nMapPrevX = m_nMapPrevY = 0;
    if (v < 194) m_nMapDir = 0;
    // Every switch set to 1, so groups enabled in System data restore from what an old save
    // stored.
    if (v <= 500) m_vecCarrySwitch.assign(SAVE_CARRY_SWITCHES, 1);
    if (v < 754) {
      // A new game has the common variables 0 to 1000; an old save gets the same.
      m_vecCommonVar.resize(SAVE_COMMON_VARS, 0);
      m_vecKeptVar.assign(SAVE_COMMON_VARS, 0);
    }
  }
  // The game addresses these lists without asking their length.
  if (m_vecCommonVar.size() < SAVE_COMMON_VARS) m_vecCommonVar.resize(SAVE_COMMON_VARS, 0);
  // Lists are only grown: a longer stored list keeps its extra entries.
  if (m_vecWorldFlag.size() < SAVE_WORLD_FLAGS) m_vecWorldFlag.resize(SAVE_WORLD_FLAGS, 0);
  if (m_vecCarrySwitch.size() < SAVE_CARRY_SWITCHES) m_vecCarrySwitch.resize(SAVE_CARRY_SWITCHES, 0);
  // At least one carried status, so player 0's entry exists.
  if (m_vecCarryStatus.empty()) ResetCarryList(m_vecCarryStatus, 1);
  // Before 804 the first world flag is set, as SetDefault and StartNextRound do for a new game or
  // round.
  if (v < 804) m_vecWorldFlag[0] = 1;
  // A pointer cannot come from a file; SetMapEntry sets it again from the world map.
  m_pWorldEntry = nullptr;
  Validate();
  return true;
}

bool cSaveData::Write(cRecFile& fp) {
  // Validated first, so what is written is already clamped.
  Validate();
  cRecord::Write(fp);
  fp.WriteBytes(&m_stSaveTime, sizeof m_stSaveTime);
  WriteValueVector(fp, m_vecCarrySwitch);
  WriteVector(fp, m_vecCarryStatus);
  WriteVector(fp, m_vecStageScore);
  WriteVector(fp, m_vecStageClear);
  WriteValueVector(fp, m_vecWorldFlag);
  WriteValueVector(fp, m_vecCommonVar);
  return true;
}

void cSaveData::Validate() {
  const cWorldMapData& map = g_WorldMapData;
  // A position outside the map goes back to the start point: with width 20, X 20 becomes the start
  // X.
  if (m_nMapX >= map.m_nWidth || m_nMapX < 0) m_nMapX = map.m_nStartX;
  if (m_nMapY >= map.m_nHeight || m_nMapY < 0) m_nMapY = map.m_nStartY;
  int nCount = std::max(0, g_SystemData.m_nStageCount);
  // The clear list is cut or padded to System data's stage count; a negative count gives an empty
  // list.
  m_vecStageClear.resize(static_cast<size_t>(nCount));
  // m_nStageOpen is only lowered to that count, never raised.
  if (m_nStageOpen > nCount) m_nStageOpen = nCount;
  m_nRankGenre = std::clamp(m_nRankGenre, 0, SAVE_RANK_GENRES - 1);
  // Slots 0 to 98 and -1 for none pass; anything else becomes -1.
  if (m_nSlot < -1 || m_nSlot > 98) m_nSlot = -1;
}

void cSaveData::SetMapEntry(cWorldEventStage* pEntry) {
  m_pWorldEntry = pEntry;
  // The file keeps a number in the entry's place: the entry's position on the map, from 1.
  m_pMapEntry = 0;
  // A null entry leaves 0.
  if (!pEntry) return;
  // Stages are counted across all events in order: with events holding 2 and 3 stages, the second
  // event's first stage is 3.
  uint32_t nPos = 0;
  for (auto& e : g_WorldMapData.m_vecEvent)
    for (auto& s : e.m_vecStage) {
      ++nPos;
      // Matched by address, so the entry must be an element of g_WorldMapData itself; one not
      // found leaves 0.
      if (&s == pEntry) {
        m_pMapEntry = nPos;
        return;
      }
    }
}

void AddStageSuffix(std::string* pName, int bNumbered, int nNumber1, int nNumber2) {
  if (!bNumbered || !pName) return;
  std::string& s = *pName;
  // Anything from an embedded NUL on is dropped, as a C string would end there.
  size_t nEnd = s.find('\0');
  if (nEnd != std::string::npos) s.resize(nEnd);
  bool bDot = !s.empty() && s.back() == '.';
  // A trailing dot moves to the end: "stage." becomes "stage_c", nNumber1 as IntToStr writes it,
  // "_", nNumber2 and "."; with nNumber2 7 it ends "_7.".
  if (bDot) s.pop_back();
  std::string strNum;
  IntToStr(strNum, nNumber1, 3, 1, 0);
  s += "_c" + strNum + "_" + std::to_string(nNumber2);
  if (bDot) s += ".";
}

void cSaveData::SetCurrentStage(const char* pszPath, int bNumbered, int nNumber1, int nNumber2) {
  m_strStagePath = pszPath ? pszPath : "";
  m_bNumbered = bNumbered;
  m_nNumber1 = nNumber1;
  m_nNumber2 = nNumber2;
  m_bNumberedFile = 0;
  // A path holding "-1" is a numbered file, cut at the last one, which becomes a dot:
  // "stage-1.dat" gives "stage.". Otherwise it is cut after the last dot: "stage.dat" gives
  // "stage.".
  size_t nPair = m_strStagePath.rfind("-1");
  if (nPair != std::string::npos) {
    m_bNumberedFile = 1;
    m_strStagePath[nPair] = '.';
    m_strStagePath.resize(nPair + 1);
  } else {
    size_t nDot = m_strStagePath.rfind('.');
    // A path with no dot becomes empty.
    m_strStagePath.resize(nDot == std::string::npos ? 0 : nDot + 1);
  }
  // Scores are found by this key: the cut path, plus the numbered-stage suffix when bNumbered.
  m_strStageKey = m_strStagePath;
  if (m_bNumbered) AddStageSuffix(&m_strStageKey, 1, nNumber1, nNumber2);
}

void cSaveData::SetStageScore(const std::string& strStage, const std::string& strKey, int bNumbered,
                              int nNumber1, int nNumber2, int nScore) {
  // A stage already listed keeps only its best score, and the total rises by the difference: best
  // 300, new 500 adds 200; a lower score changes nothing.
  for (auto& s : m_vecStageScore) {
    if (s.m_strKey != strKey) continue;
    if (s.m_nScore < nScore) {
      // Adding in uint32_t makes an overflowing total wrap instead of being undefined.
      m_nTotalScore = static_cast<int32_t>(static_cast<uint32_t>(m_nTotalScore) +
                                           (static_cast<uint32_t>(nScore) - static_cast<uint32_t>(s.m_nScore)));
      s.m_nScore = nScore;
    }
    return;
  }
  cStageScore s;
  s.m_strStage = strStage;
  s.m_strKey = strKey;
  s.m_bNumbered = bNumbered;
  s.m_nNumber1 = nNumber1;
  s.m_nNumber2 = nNumber2;
  s.m_nScore = nScore;
  // A new key is appended and its score added to the total in full.
  m_vecStageScore.push_back(s);
  m_nTotalScore = static_cast<int32_t>(static_cast<uint32_t>(m_nTotalScore) + static_cast<uint32_t>(nScore));
}

int cSaveData::GetStageScore(const std::string& strKey) {
  for (auto& s : m_vecStageScore)
    if (s.m_strKey == strKey) return s.m_nScore;
  // 0 for a key never scored.
  return 0;
}

void cSaveData::CalcTotalScore() {
  uint32_t nTotal = 0;
  // Only stages the world map has an entry for (HasStageEntry gives 1) count, so this can be lower
  // than the running total SetStageScore keeps.
  for (auto& s : m_vecStageScore)
    if (g_WorldMapData.HasStageEntry(s.m_strStage, s.m_bNumbered, s.m_nNumber1, s.m_nNumber2) == 1)
      nTotal += static_cast<uint32_t>(s.m_nScore);
  m_nTotalScore = static_cast<int32_t>(nTotal);
}

void cSaveData::ResetScore() {
  // Clears the game score and the sums; the total and the stage scores stay.
  m_nGameScore = 0;
  m_nSumRestTime = m_nSumClearTime = m_nSumRestHp = m_nSumRestSp = 0;
}

void cSaveData::KeepStartState() {
  // RestoreStartState reads these three back.
  m_vecKeptVar = m_vecCommonVar;
  m_nKeptLife = m_nLife;
  m_nKeptScore = m_nGameScore;
}

int cSaveData::RestoreStartState(BOOL bReplay) {
  // For a replay the variables, score and lives all go back.
  if (bReplay) {
    m_vecCommonVar = m_vecKeptVar;
    m_nGameScore = m_nKeptScore;
    m_nLife = m_nKeptLife;
    return m_nGameScore;
  }
  const cSystemData& sys = g_SystemData;
  int32_t bRestore;
  // Otherwise only the common variables depend on System data: the test-play switch first, then
  // the category's, with category 3 or any other restoring. The score goes back in every case,
  // lives never.
  if (IsTestPlay()) {
    bRestore = sys.m_bTestRestoreVars;
  } else {
    switch (GetPlayCategory()) {
      case 0: bRestore = sys.m_bStoryRestoreVars; break;
      case 1: bRestore = sys.m_bChallengeRestoreVars; break;
      case 2: bRestore = sys.m_bFreeRestoreVars; break;
      default: bRestore = 1; break;
    }
  }
  if (bRestore) m_vecCommonVar = m_vecKeptVar;
  m_nGameScore = m_nKeptScore;
  return m_nGameScore;
}

void cSaveData::StartNextRound() {
  ++m_nRound;
  // Every world flag is cleared, then flag 0 set; an empty list is grown first so index 0 exists.
  std::fill(m_vecWorldFlag.begin(), m_vecWorldFlag.end(), 0);
  if (m_vecWorldFlag.empty()) m_vecWorldFlag.resize(SAVE_WORLD_FLAGS, 0);
  m_vecWorldFlag[0] = 1;
  m_nMapX = g_WorldMapData.m_nStartX;
  m_nMapY = g_WorldMapData.m_nStartY;
}

void cSaveData::NextRankGenre(int nCategory, int nStep) {
  const std::vector<uint8_t>& vecGenre = VecAt(g_SystemData.m_vecRankSetting, nCategory).m_vecGenre;
  // A genre past System data's list counts as disabled.
  auto enabled = [&](int g) { return static_cast<size_t>(g) < vecGenre.size() && vecGenre[static_cast<size_t>(g)]; };
  int nEnabled = 0;
  for (int g = 0; g < SAVE_RANK_GENRES; ++g)
    if (enabled(g)) ++nEnabled;
  // With no genre enabled the current one stays, unclamped.
  if (nEnabled == 0) return;
  int g = std::clamp(m_nRankGenre, 0, SAVE_RANK_GENRES - 1);
  // Step 0 moves forward to the first enabled genre from the current one, staying if it is
  // enabled.
  if (nStep == 0) {
    while (!enabled(g)) g = (g + 1) % SAVE_RANK_GENRES;
  } else {
    // Each step lands on an enabled genre, so after the first step whole rounds change nothing.
    int nDir = nStep > 0 ? 1 : SAVE_RANK_GENRES - 1;
    // Stepping back adds SAVE_RANK_GENRES - 1 so g never goes negative; the count is taken in
    // int64_t so negating INT_MIN cannot overflow.
    int64_t nSteps = nStep > 0 ? int64_t{nStep} : -int64_t{nStep};
    // With 3 enabled genres a step of 7 becomes (7 - 1) % 3 + 1 = 1 step; a step of 3 stays 3, one
    // full round back to the start.
    if (nSteps > nEnabled) nSteps = (nSteps - 1) % nEnabled + 1;
    for (int64_t i = 0; i < nSteps; ++i) {
      // Each step skips disabled genres; at least one is enabled, so the loop ends.
      do g = (g + nDir) % SAVE_RANK_GENRES;
      while (!enabled(g));
    }
  }
  m_nRankGenre = g;
}
