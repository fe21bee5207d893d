// System data: the project-wide settings record of a game (data\System.dat). Read once at
// start-up into g_SystemData and only read afterwards.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"
#include "base/sys_ini.h"
#include "data/cmd_vocab.h"
#include "data/menu_cmd.h"

// The lengths the game addresses in each list.
constexpr int SYS_CARRY_SWITCHES = 25;
constexpr int SYS_STATUS_ROWS = 5;
constexpr int SYS_CATEGORIES = 4;
constexpr int SYS_RANK_GENRES = 5;
constexpr int SYS_TEXTS = 29;
constexpr int SYS_SOUNDS = 17;
constexpr int SYS_SCREENS = 4;
constexpr int SYS_TITLE_MENU = 7;
constexpr int SYS_MAP_MENU = 4;
constexpr int SYS_OPTION_MENU = 6;
constexpr int SYS_RANK_MODES = 4;
constexpr int SYS_INI_KEYS = 10;
// The most numbered stages a project may have.
constexpr int MAX_STAGE_COUNT = 99999;

constexpr int FONT_FACES = 123;
constexpr int FONT_FACE_DEFAULT = 60;
// The font faces a project may choose (CP932), FONT_FACES entries, the last one empty.
extern const STRLIST g_astrFontFace;
// The face name of a font face number (CP932; entry 122 is empty); a number outside the table
// of 123 faces gives the default face.
const std::string& GetFontFaceName(int nFace);

// One item of the status panel: 0 game score, 1 stage score, 2 HP gauge, 3 SP gauge, 4 lives.
class cSysStatusRow : public cRecord {
 public:
  cSysStatusRow();
  cSysStatusRow(const cSysStatusRow& src) : cRecord() { *this = src; }
  cSysStatusRow& operator=(const cSysStatusRow& src);
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;

  int32_t m_bShow = 0;
  int32_t m_bIcon = 0;
  std::string m_strLabel;
  int32_t m_bShowNumber = 0;  // gauges: the value is printed over the gauge
  int32_t m_nWidth = 0;       // room for the value, in 16-pixel characters
  union {
    int32_t m_nWarn = 0;      // gauges: the warning line
    int32_t m_nWarnLine;
  };
  int32_t m_bWarnPercent = 0;
};

// The ranking setting of one play category: whether it is ranked and which of the five genres.
class cSysFlagRow : public cRecord {
 public:
  cSysFlagRow();
  cSysFlagRow(const cSysFlagRow& src) : cRecord() { *this = src; }
  cSysFlagRow& operator=(const cSysFlagRow& src);
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;

  int32_t m_bRanking = 0;
  std::vector<uint8_t> m_vecGenre = std::vector<uint8_t>(SYS_RANK_GENRES, 0);
};

// One key of "System.ini" with its default value.
// The stored members of System data. Several members are known to the scenes by a second name;
// each pair shares one place.
struct cSystemDataBody {
  int32_t m_bExtraLife = 0;
  union { int32_t m_nExtraLifeScore = 0; int32_t m_nExtraLifeStep; };
  int32_t m_bPauseStatusPanel = 0;
  union { int32_t m_bFontIcons = 0; int32_t m_bFont16Deco; };
  int32_t m_nFontFace = 0;
  int32_t m_bFontCentre = 0;
  int32_t m_bKeepFlaggedFlows = 0;
  union { int32_t m_bRecordReplay = 0; int32_t m_bReplay; };
  union { int32_t m_bTitleModePicture = 0; int32_t m_bModePicture; };
  union { int32_t m_bStoryKeepLives = 0; int32_t m_bKeepLives; };
  int32_t m_bStoryMissPrompt = 0;
  union { int32_t m_bMapShowLives = 0; int32_t m_bMapLives; };
  int32_t m_nStageCount = 0;
  union { int32_t m_bAllStagesOpen = 0; int32_t m_bSelectAll; };
  union { int32_t m_bMapShowScore = 0; int32_t m_bMapScore; };
  union { int32_t m_bMenuShowTotal = 0; int32_t m_bMenuTotal; };
  int32_t m_bStoryRestoreVars = 0;
  int32_t m_bStoryRetry = 0;
  union { int32_t m_bSelectShowBest = 0; int32_t m_bSelectScore; };
  union { int32_t m_bSelectShowTotal = 0; int32_t m_bSelectTotal; };
  int32_t m_bChallengeRestoreVars = 0;
  int32_t m_bChallengeRetry = 0;
  int32_t m_bFreeRestoreVars = 0;
  int32_t m_bTestRestoreVars = 0;
  int32_t m_bFullColour = 0;
  uint8_t m_byTransR = 0;
  uint8_t m_byTransG = 0;
  uint8_t m_byTransB = 0;
  // Behaviour switches: 1 keeps the behaviour of projects older than the number in the name.
  union { int32_t m_bCompat214 = 0; int32_t m_bGoalFollowsScroll; };
  int32_t m_nDiscard221 = 0;  // a value files of 221 to 259 hold; read and dropped
  union { int32_t m_bCompat261 = 0; int32_t m_bScaleByBody; };
  union { int32_t m_bDeathCheck = 0; int32_t m_bDeathEffect; };
  union { int32_t m_bD3DColourSwap = 0; int32_t m_bInvincibleTint; };
  int32_t m_nColourAnimStep = 0;
  union { int32_t m_bColourAnim8 = 0; int32_t m_bPaletteAnim; };
  int32_t m_bStoryPauseToMap = 0;
  union { int32_t m_bCompat525 = 0; int32_t m_bNoTryLimit; };
  union { int32_t m_bCompat555 = 0; int32_t m_bDropRowsTight; };
  union { int32_t m_bCompat617 = 0; int32_t m_bProtectHiddenBlocks; };
  union { int32_t m_bCompat669 = 0; int32_t m_bTryAtMatch; };
  union { int32_t m_bCompat677 = 0; int32_t m_bLandWhileRising; };
  union { int32_t m_bCompat695 = 0; int32_t m_bMoveTimeSigned; };
  int32_t m_bCompat696 = 0;
  int32_t m_bCompat697 = 0;
  union { int32_t m_bCompat721 = 0; int32_t m_bWarpOld; };
  union { int32_t m_bCompat728 = 0; int32_t m_bOldChargeAngle; };
  union { int32_t m_bCompat733 = 0; int32_t m_bShrinkVertSpan; };
  union { int32_t m_bCompat744 = 0; int32_t m_bKeyNoRecheck; };
  union { int32_t m_bCompat749 = 0; int32_t m_bNpcJumpAnytime; };
  union { int32_t m_bCompat752 = 0; int32_t m_bLegacyCodeEval; };
  union { int32_t m_bCompat763a = 0; int32_t m_bHarmlessShotsPass; };
  union { int32_t m_bCompat763b = 0; int32_t m_bImmediateHitTriggers; };
  union { int32_t m_bCompat768 = 0; int32_t m_bCopySharesHome; };
  union { int32_t m_bCompat773 = 0; int32_t m_bLinearIgnoresLocks; };
  union { int32_t m_bCompat781 = 0; int32_t m_bCeilingKeepsImpact; };
  union { int32_t m_bCompat782 = 0; int32_t m_bDistanceOldRect; };
  union { int32_t m_bCompat783 = 0; int32_t m_bTurnWithCharaAnyMode; };
  union { int32_t m_bCompat793 = 0; int32_t m_bGroundPull; };
  union { int32_t m_bCompat805 = 0; int32_t m_bGroundTurnIgnoresSign; };
  int32_t m_nD3DDepth = 0;  // 0 32 bit, 1 16 bit
  int32_t m_nDDDepth = 0;   // 0 32 bit, 1 16 bit, 2 8 bit

  std::string m_strTitle;

  std::vector<uint8_t> m_vecCarryOn;
  std::vector<uint8_t> m_vecCarryLoseOnMiss;
  std::vector<cSysStatusRow> m_vecStatusRow;
  std::vector<cCmd> m_vecTitleMenu;
  std::vector<cCmd> m_vecMapMenu;
  std::vector<cCmd> m_vecOptionMenu;
  std::vector<std::string> m_vecRankModeText;
  std::vector<int32_t> m_vecStartLives;
  std::vector<int32_t> m_vecUnlimitedLives;
  std::vector<cSysFlagRow> m_vecRankSetting;
  std::vector<std::string> m_vecSysSound;
  std::vector<int32_t> m_vecSysBgm;
  std::vector<uint8_t> m_vecSysBgmLoop;
  std::vector<std::string> m_vecText;
  std::vector<cSysIniKey> m_vecIniKey;
};

class cSystemData : public cRecord, public cSystemDataBody {
 public:
  cSystemData();
  cSystemData(const cSystemData& src);
  cSystemData& operator=(const cSystemData& src);

  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;

  void SetDefault();
  // Music numbers outside the music database become 0, a font face outside its table the
  // default face, and the stage count stays within 0..MAX_STAGE_COUNT.
  void Validate();
  void Validate(int nMusicCount);
  // 0 when the category is not ranked; else the number of its enabled genres.
  int GetRankGenreCount(int nCategory);

  // The upgrade of a file older than the current data version (g_nReadVersion).
  void Upgrade();
  // Brings every list the game addresses up to its length with the default entries.
  void FillMinimumLists();

  // The scenes' names of some lists.
  std::vector<cCmd>& m_vecTitleCmd = m_vecTitleMenu;
  std::vector<cCmd>& m_vecWorldMenuCmd = m_vecMapMenu;
  std::vector<cCmd>& m_vecOptionCmd = m_vecOptionMenu;
  std::vector<std::string>& m_vecRankModeName = m_vecRankModeText;
  std::vector<int32_t>& m_vecStartLife = m_vecStartLives;
  std::vector<int32_t>& m_vecInfiniteLife = m_vecUnlimitedLives;
};

extern cSystemData g_SystemData;

// The number of records of the music database (music numbers must lie below it).
int GetBgmRecordCount();
