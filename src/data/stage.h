// The stage record: size, settings, stage palette, placed blocks, characters and items,
// background layers, variable names and erase areas; and the stage being played.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"
#include "data/block_def.h"
#include "data/chara_def.h"
#include "data/item_def.h"
#include "data/palette_ref.h"

// Sides of the screen beyond which objects of one class are erased.
class cEdEraseArea : public cRecord {
 public:
  cEdEraseArea();
  cEdEraseArea(const cEdEraseArea& src) : cRecord() { *this = src; }
  cEdEraseArea& operator=(const cEdEraseArea& src);
  void RegisterFields(unsigned nVersion) override;
  void Set(int32_t bSides, int32_t nDistance);

  int32_t m_bLeft = 0, m_bRight = 0, m_bTop = 0, m_bBottom = 0;
  int32_t m_nLeft = 0, m_nRight = 0, m_nTop = 0, m_nBottom = 0;  // blocks
};

// One background layer.
class cEdBackground : public cRecord {
 public:
  cEdBackground();
  cEdBackground(const cEdBackground&) = default;
  cEdBackground& operator=(const cEdBackground&) = default;
  void RegisterFields(unsigned nVersion) override;

  int32_t m_bShow = 1;
  int32_t m_bFill = 0;
  int32_t m_nFillColor = 16;
  int32_t m_nDrawPass = 0;
  double m_dScrollRateX = 0.1;
  double m_dScrollRateY = 0.1;
  int32_t m_bAutoScrollX = 0;
  int32_t m_bAutoScrollY = 0;
  std::string m_strPicture;
  double m_dAutoOffsetX = 0;
  double m_dAutoOffsetY = 0;

 private:
  int32_t m_anOld[4] = {0, 0, 0, 0};  // values of old files that are read and dropped
};

// The name of one stage variable.
class cEdVarName : public cRecord {
 public:
  cEdVarName() = default;
  cEdVarName(const cEdVarName&) = default;
  cEdVarName& operator=(const cEdVarName&) = default;
  void RegisterFields(unsigned nVersion) override;

  std::string m_strName;
};

class cEdStage : public cRecord {
 public:
  static constexpr uint32_t TRAILER = 123456789;
  static constexpr int ERASE_AREAS = 5;
  static constexpr int TALLY_KINDS = 5;
  static constexpr int VAR_NAMES = 1000;
  // The most cells a stage may have with the block map's margin of 10 blocks on every side: play
  // makes a cell for each (with its rows padded to a power of two), so a file claiming more is
  // refused as damaged rather than let loose on the memory.
  static constexpr int64_t MAP_CELLS_MAX = int64_t{1} << 23;

  cEdStage();
  cEdStage(const cEdStage&) = default;
  cEdStage& operator=(const cEdStage&) = default;
  cEdStage(cEdStage&&) = default;
  cEdStage& operator=(cEdStage&&) = default;

  void SetDefault();
  void RegisterFields(unsigned nVersion) override;
  // The stage body after the version word; the stage is the stage palette its entries refer to
  // while it is read.
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;
  // A replay's stage body: settings, tally, erase areas, backgrounds and names from the snapshot,
  // palettes and placed objects from this stage.
  bool WriteReplay(cRecFile& fp, cEdStage& snapshot);
  void Normalize();
  void SetHitLevel(int nLevel);
  int GetHeroIndex() const;
  bool HasHero() const { return GetHeroIndex() != -1; }

  PALETTELISTS Lists() { return {&m_vecPalBlock, &m_vecPalChara, &m_vecPalItem}; }

  std::string m_strName;
  std::vector<cEdBlock> m_vecPlacedBlock;
  std::vector<cEdChara> m_vecPlacedChara;
  std::vector<cEdItem> m_vecPlacedItem;
  std::vector<cEdBlock> m_vecPalBlock;
  std::vector<cEdChara> m_vecPalChara;
  std::vector<cEdItem> m_vecPalItem;
  std::vector<cEdBackground> m_vecBackground;
  std::vector<cEdVarName> m_vecVarName;

  int32_t m_nWidth = 0;             // blocks
  int32_t m_nEditorOption1 = 0;
  int32_t m_nEditorOption2 = 0;
  int32_t m_nHeight = 0;            // blocks
  int32_t m_bLimitLeft = 0;
  int32_t m_bLimitRight = 0;
  int32_t m_bLimitTop = 0;
  int32_t m_bLimitBottom = 0;
  int32_t m_nLimitLeft = 0;
  int32_t m_nLimitRight = 0;
  int32_t m_nLimitTop = 0;
  int32_t m_nLimitBottom = 0;
  int32_t m_nFrameRate = 60;
  int32_t m_bTimeLimit = 0;
  int32_t m_nTimeLimit = 200;       // seconds
  int32_t m_nTimeAlarm = 20;
  int32_t m_nScrollKindX = 0;       // 0 follow the hero, 1 auto scroll
  int32_t m_nScrollKindY = 0;
  int32_t m_nScrollX = 0;           // tenths of a pixel per frame
  int32_t m_nScrollY = 0;
  double m_dGravity = 0.4;
  int32_t m_nHitLevel = 10;         // 1..19
  int32_t m_nSubLevel = 0;
  int32_t m_nBgm = 0;
  int32_t m_nBgmLoop = 0;
  int32_t m_bBgmContinue = 0;
  int32_t m_bDrawLayers = 1;
  int32_t m_bCarryIn = 0;
  int32_t m_bCarryOut = 0;
  int32_t m_bStatusPanel = 1;
  int32_t m_bClearAutoExit = 0;
  int32_t m_bIntroStage = 0;
  int32_t m_bIntroStart = 1;
  int32_t m_bClearBanner = 1;
  int32_t m_bGameOverBanner = 1;
  // Hit-area sizes in pixels within a 32 x 32 cell, and their bottom alignment switches.
  int32_t m_nPlayerBodyW = 0;
  int32_t m_nPlayerBodyH = 0;
  int32_t m_nPlayerFlyBodyW = 0;
  int32_t m_nPlayerFlyBodyH = 0;
  int32_t m_nPlayerAttackW = 0;
  int32_t m_nPlayerAttackH = 0;
  int32_t m_nPlayerAttack2W = 0;
  int32_t m_nPlayerAttack2H = 0;
  int32_t m_nPlayerShotHitW = 0;
  int32_t m_nPlayerShotHitH = 0;
  int32_t m_nPlayerExtraW = 0;
  int32_t m_nPlayerExtraH = 0;
  int32_t m_bPlayerBodyBottom = 0;
  int32_t m_bPlayerFlyBodyBottom = 0;
  int32_t m_bPlayerAttackBottom = 0;
  int32_t m_bPlayerAttack2Bottom = 0;
  int32_t m_nHitBoxShow1 = 0;
  int32_t m_nHitBoxShow2 = 0;
  int32_t m_nHitBoxShow3 = 0;
  int32_t m_nHitBoxShow4 = 0;
  int32_t m_nHitBoxColor1 = 0;
  int32_t m_nHitBoxColor2 = 0;
  int32_t m_nHitBoxColor3 = 0;
  int32_t m_nHitBoxColor4 = 0;
  int32_t m_nCharaBodyW = 0;
  int32_t m_nCharaBodyH = 0;
  int32_t m_nCharaFlyBodyW = 0;
  int32_t m_nCharaFlyBodyH = 0;
  int32_t m_nCharaAttackW = 0;
  int32_t m_nCharaAttackH = 0;
  int32_t m_nCharaAttack2W = 0;
  int32_t m_nCharaAttack2H = 0;
  int32_t m_nCharaShotHitW = 0;
  int32_t m_nCharaShotHitH = 0;
  int32_t m_bCharaBodyBottom = 0;
  int32_t m_bCharaFlyBodyBottom = 0;
  int32_t m_bCharaAttackBottom = 0;
  int32_t m_bCharaAttack2Bottom = 0;
  int32_t m_nItemHitW = 0;
  int32_t m_nItemHitH = 0;
  int32_t m_nShotHitW = 0;
  int32_t m_nShotHitH = 0;
  int32_t m_nShotHitW2 = 0;
  int32_t m_nShotHitH2 = 0;
  int32_t m_nShotHitWCom = 0;
  int32_t m_nShotHitHCom = 0;
  int32_t m_nShotHitWCom2 = 0;
  int32_t m_nShotHitHCom2 = 0;
  int32_t m_nHitAreaOption = 0;
  int32_t m_nExtentX = 0;           // the right border of the field is at 640 + this
  int32_t m_nExtentY = 0;           // the bottom border is at 640 + this
  int32_t m_nHitFactor = 0;         // derived from the hit level (SetHitLevel)
  double m_dHitFactor = 0;
  double m_dHitFactor2 = 0;
  double m_dSpeedLimit = 0;
  double m_dGravityStep = 0;
  double m_dSpeedLimitStep = 0;
  int32_t m_nHitStep8 = 0;
  int32_t m_bContactRule = 1;
  int32_t m_nRehitChara = 30;
  int32_t m_nInvincibleChara = 0;
  int32_t m_nRehitPlayer = 30;
  int32_t m_nInvinciblePlayer = 0;

  std::vector<int32_t> m_vecTallyOn;
  std::array<cEdEraseArea, ERASE_AREAS> m_aEraseArea;
  int32_t m_nHitStep6 = 0;

  std::string m_strPath;            // the file the stage was loaded from
  int32_t m_bNumberedName = 0;      // the path was found by its version suffix
  int32_t m_bLoadOk = 0;
};

extern cEdStage g_EdStage;        // the stage being played
extern cEdStage g_EdStageStart;   // its settings at the start of play
