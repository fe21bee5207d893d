// Save data: the state of one play through a game (world-map position, opened and cleared
// stages, best scores, lives and scores, common variables, carried status). The play in
// progress is g_SaveData; story plays are kept in 99 slot files, a challenge in one file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"
#include "data/chara_link.h"
#include "data/stage_clear.h"
#include "host/wintypes.h"

class cWorldEventStage;

constexpr int32_t LIFE_UNLIMITED = 999999;
constexpr int SAVE_CARRY_SWITCHES = 25;
constexpr int SAVE_WORLD_FLAGS = 1000;
constexpr int SAVE_COMMON_VARS = 1001;
constexpr int SAVE_RANK_GENRES = 5;

// The status of one player carried from one stage to the next.
class cCarryStatus : public cRecord {
 public:
  cCarryStatus();
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;

  cEdChara m_Chara;
  int32_t m_nHp = 0;
  int32_t m_nSp = 0;
  int32_t m_nTime = 0;
  int32_t m_nLife = 0;
  int32_t m_nBgm = 0;
};

// The best score of one stage played, by key name.
class cStageScore : public cRecord {
 public:
  cStageScore();
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;

  std::string m_strStage;
  std::string m_strKey;
  int32_t m_bNumbered = 0;
  int32_t m_nNumber1 = 0;
  int32_t m_nNumber2 = 0;
  int32_t m_nScore = 0;
};

class cSaveData : public cRecord {
 public:
  cSaveData();

  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;

  // The new-game state.
  void SetDefault();
  // Keeps the map position, the stage lists and the numbers the game indexes with in range.
  void Validate();

  // Story slots (0..98) and the challenge file. A save writes the whole file or nothing and
  // reports a failure; a load changes nothing unless the whole file was read.
  int SaveToSlot(int nSlot);
  int LoadFromSlot(int nSlot);
  int LoadChallenge();
  int SaveChallenge();
  // Lives for play category c: unlimited lives, or the start lives in place of a stored 999999.
  void ApplyLivesRule(int nCategory);

  void SetCurrentStage(const char* pszPath, int bNumbered, int nNumber1, int nNumber2);
  void SetStageScore(const std::string& strStage, const std::string& strKey, int bNumbered, int nNumber1,
                     int nNumber2, int nScore);
  int GetStageScore(const std::string& strKey);
  void CalcTotalScore();
  void ResetScore();

  void KeepStartState();
  int RestoreStartState(BOOL bReplay);

  void StoreCarry(int nPlayer, const cEdChara* pChara, int nHp, int nSp, int nV1, int nV2, int nV3, int nTime,
                  int nLife, int nBgm);
  void RestoreCarry(int nPlayer, cEdChara* pChara);
  void RestoreCarryHpSp(int nPlayer, int* pHp, int* pSp);
  void ClearCarryOnMiss();

  void StartNextRound();
  void NextRankGenre(int nCategory, int nStep);

  // The world-map entry being played: kept in memory, and stored in the file as a 32-bit
  // number that is never used again after loading.
  void SetMapEntry(cWorldEventStage* pEntry);

  int32_t m_bCarried = 0;
  std::vector<int32_t> m_vecCarrySwitch;
  std::vector<cCarryStatus> m_vecCarryStatus;
  int32_t m_nMapX = 0;
  int32_t m_nMapY = 0;
  uint32_t m_pMapEntry = 0;
  cWorldEventStage* m_pWorldEntry = nullptr;
  std::vector<int32_t> m_vecWorldFlag;
  int32_t m_nRound = 0;
  std::vector<int32_t> m_vecCommonVar;
  std::string m_strStagePath;
  std::string m_strStageKey;
  int32_t m_bNumbered = 0;
  int32_t m_nNumber1 = 0;
  int32_t m_nNumber2 = 0;
  int32_t m_nStage = 0;
  union { int32_t m_nArea = 0; int32_t m_nPart; int32_t m_nStageNo; };
  int32_t m_nLifeStart = 0;
  int32_t m_nLife = 0;
  int32_t m_nScore = 0;
  int32_t m_nGameScore = 0;
  int32_t m_nTotalScore = 0;
  int32_t m_nSumRestTime = 0;
  int32_t m_nSumClearTime = 0;
  int32_t m_nSumRestHp = 0;
  int32_t m_nSumRestSp = 0;
  union { int32_t m_bNumberedFile = 0; int32_t m_bFromStageSelect; };
  int32_t m_nStageBgm = 0;
  int32_t m_bStageBgmLoop = 0;
  int32_t m_nMapDir = 0;
  union { int32_t m_bMapReturn = 0; int32_t m_bBackToMap; };
  union { int32_t m_nMapPrevX = 0; int32_t m_nPrevMapX; };
  union { int32_t m_nMapPrevY = 0; int32_t m_nPrevMapY; };
  std::vector<cStageScore> m_vecStageScore;
  int32_t m_nStageOpen = 0;
  std::vector<cStageClear> m_vecStageClear;
  std::vector<int32_t> m_vecKeptVar;
  int32_t m_nKeptLife = 0;
  int32_t m_nKeptScore = 0;
  int32_t m_nSlot = -1;
  int32_t m_bAutoSave = 0;
  SYSTEMTIME m_stSaveTime{};
  std::string m_strName;
  int32_t m_bShowRanking = 0;
  int32_t m_nRankGenre = 0;
  int32_t m_bNextStart = 0;
  int32_t m_nNextStartX = 0;
  int32_t m_nNextStartY = 0;
  int32_t m_nNextStartDir = 0;
};

extern cSaveData g_SaveData;
extern cSaveData g_ReplaySaveData;
extern cSaveData g_ReplaySaveDataLast;

// Appends the numbered-stage suffix "_c" + number 1 (3 digits) + "_" + number 2 when bNumbered is
// set, keeping a final '.' at the end.
void AddStageSuffix(std::string* pName, int bNumbered, int nNumber1, int nNumber2);
// Empties a list of carried statuses and fills it with n new ones.
void ResetCarryList(std::vector<cCarryStatus>& list, int n);
