/*
 * Loads, saves and keeps consistent the stage record and its small parts. Each record registers
 * its fields per file version, so an older file reads only the fields it stores; cEdStage::Read
 * then reads the lists that follow, gives values to fields older versions lack, and ends in
 * Normalize, which clamps the scroll limits, rederives the hit values, checks the BGM number and
 * validates palettes and placed objects. A cPaletteScope puts this stage's own palette lists in
 * force while palettes and placed objects are handled.
 */
#include "data/stage.h"

#include <algorithm>
#include <cstdint>

#include "data/palette.h"
#include "data/ref_limits.h"

cEdStage g_EdStage;
cEdStage g_EdStageStart;

// ---------------------------------------------------------------- erase areas, backgrounds, names

cEdEraseArea::cEdEraseArea() {
  RegisterFields(DATA_VERSION);
  Reset();
}

cEdEraseArea& cEdEraseArea::operator=(const cEdEraseArea& src) {
  if (this == &src) return *this;
  cRecord::operator=(src);
  m_bLeft = src.m_bLeft;
  m_bRight = src.m_bRight;
  m_bTop = src.m_bTop;
  m_bBottom = src.m_bBottom;
  m_nLeft = src.m_nLeft;
  m_nRight = src.m_nRight;
  m_nTop = src.m_nTop;
  m_nBottom = src.m_nBottom;
  return *this;
}

void cEdEraseArea::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  AddIntField(&m_bLeft, 1);
  // Files before version 125 hold only the left switch; for them the other three switches are not
  // read and keep their values.
  if (nVersion >= 125) {
    AddIntField(&m_bRight, 1);
    AddIntField(&m_bTop, 1);
    AddIntField(&m_bBottom, 1);
  }
  AddIntField(&m_nLeft, 1);
  AddIntField(&m_nRight, 1);
  AddIntField(&m_nTop, 1);
  AddIntField(&m_nBottom, 1);
}

void cEdEraseArea::Set(int32_t bSides, int32_t nDistance) {
  m_bLeft = m_bRight = m_bTop = m_bBottom = bSides;
  m_nLeft = m_nRight = m_nTop = m_nBottom = nDistance;
}

cEdBackground::cEdBackground() { RegisterFields(DATA_VERSION); }

void cEdBackground::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  // By version: 62 and later store the show switch, scroll rates and auto offsets; 61 has the
  // rates but two dropped ints in place of the offsets; before 61 two dropped ints stand where
  // rates and auto-scroll switches are. A version-60 layer reads fill, fill colour, draw pass, two
  // dropped ints, picture.
  if (nVersion >= 62) AddIntField(&m_bShow, 1);
  AddIntField(&m_bFill, 1);
  AddIntField(&m_nFillColor, 1);
  AddIntField(&m_nDrawPass, 1);
  if (nVersion >= 61) {
    AddDoubleField(&m_dScrollRateX, 1);
    AddDoubleField(&m_dScrollRateY, 1);
    AddIntField(&m_bAutoScrollX, 1);
    AddIntField(&m_bAutoScrollY, 1);
  } else {
    AddIntField(&m_anOld[0], 1);
    AddIntField(&m_anOld[1], 1);
  }
  AddStringField(&m_strPicture);
  if (nVersion >= 62) {
    AddDoubleField(&m_dAutoOffsetX, 1);
    AddDoubleField(&m_dAutoOffsetY, 1);
  } else if (nVersion == 61) {
    AddIntField(&m_anOld[2], 1);
    AddIntField(&m_anOld[3], 1);
  }
}

void cEdVarName::RegisterFields(unsigned) {
  ClearFieldList();
  AddStringField(&m_strName);
}

// ---------------------------------------------------------------- the stage

cEdStage::cEdStage() {
  RegisterFields(DATA_VERSION);
  SetDefault();
}

// The new stage has no placed objects, one default entry per palette list, one filled background
// layer, every tally kind on, erase areas 0 to 2 off, area 3 on at 0 and area 4 on at 10.
// SetHitLevel is not called here; the derived hit values come when Normalize or SetHitLevel runs.
void cEdStage::SetDefault() {
  Reset();
  m_vecPlacedBlock.clear();
  m_vecPlacedChara.clear();
  m_vecPlacedItem.clear();
  m_vecPalBlock.assign(1, cEdBlock());
  m_vecPalChara.assign(1, cEdChara());
  m_vecPalItem.assign(1, cEdItem());
  m_nTimeLimit = 200;
  m_bTimeLimit = 0;
  m_nTimeAlarm = 20;
  m_dGravity = 0.4;
  m_nFrameRate = 60;
  m_nHitLevel = 10;
  m_nSubLevel = 0;
  m_bDrawLayers = 1;
  m_bContactRule = 1;
  m_bStatusPanel = 1;
  m_bClearAutoExit = 0;
  m_bIntroStage = 0;
  m_bIntroStart = 1;
  m_bClearBanner = 1;
  m_bGameOverBanner = 1;
  m_nInvincibleChara = 0;
  m_nRehitChara = 30;
  m_nInvinciblePlayer = 0;
  m_nRehitPlayer = 30;
  cEdBackground bg;
  bg.Reset();
  bg.m_bFill = 1;
  m_vecBackground.assign(1, bg);
  m_vecTallyOn.assign(TALLY_KINDS, 1);
  for (int i = 0; i < 3; ++i) m_aEraseArea[i].Set(0, 0);
  m_aEraseArea[3].Set(1, 0);
  m_aEraseArea[4].Set(1, 10);
  m_nPlayerBodyW = 16;
  m_nPlayerBodyH = 24;
  m_nPlayerFlyBodyW = 16;
  m_nPlayerFlyBodyH = 16;
  m_nPlayerAttackW = 16;
  m_nPlayerAttackH = 24;
  m_nPlayerAttack2W = 16;
  m_nPlayerAttack2H = 16;
  m_nPlayerShotHitW = 12;
  m_nPlayerShotHitH = 8;
  m_nPlayerExtraW = 16;
  m_nPlayerExtraH = 16;
  m_bPlayerBodyBottom = 1;
  m_bPlayerAttackBottom = 1;
  m_nCharaBodyW = 16;
  m_nCharaBodyH = 24;
  m_nCharaFlyBodyW = 16;
  m_nCharaFlyBodyH = 16;
  m_nCharaAttackW = 12;
  m_nCharaAttackH = 24;
  m_nCharaAttack2W = 12;
  m_nCharaAttack2H = 16;
  m_nCharaShotHitW = 30;
  m_nCharaShotHitH = 30;
  m_bCharaBodyBottom = 1;
  m_bCharaAttackBottom = 1;
  m_nItemHitW = 28;
  m_nItemHitH = 28;
  m_nShotHitW = 16;
  m_nShotHitH = 16;
  m_nShotHitW2 = 16;
  m_nShotHitH2 = 16;
  m_nShotHitWCom = 16;
  m_nShotHitHCom = 16;
  m_nShotHitWCom2 = 16;
  m_nShotHitHCom2 = 16;
  m_nHitAreaOption = 1;
}

void cEdStage::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  // Registration order is the file's field order, so moving or removing a call breaks every stored
  // stage. Each gate is the first version storing that field, and Read gives each gated field a
  // value for older files.
  AddIntField(&m_nWidth, 1);
  AddIntField(&m_nEditorOption1, 1);
  AddIntField(&m_nEditorOption2, 1);
  AddIntField(&m_nHeight, 1);
  AddIntField(&m_bLimitLeft, 1);
  AddIntField(&m_bLimitRight, 1);
  AddIntField(&m_bLimitTop, 1);
  AddIntField(&m_bLimitBottom, 1);
  AddIntField(&m_nLimitLeft, 1);
  AddIntField(&m_nLimitRight, 1);
  AddIntField(&m_nLimitTop, 1);
  AddIntField(&m_nLimitBottom, 1);
  AddIntField(&m_nFrameRate, 1);
  AddIntField(&m_bTimeLimit, 1);
  AddIntField(&m_nTimeLimit, 1);
  AddIntField(&m_nTimeAlarm, 1);
  AddIntField(&m_nScrollKindX, 1);
  AddIntField(&m_nScrollKindY, 1);
  AddIntField(&m_nScrollX, 1);
  AddIntField(&m_nScrollY, 1);
  AddDoubleField(&m_dGravity, 1);
  AddIntField(&m_nHitLevel, 1);
  AddIntField(&m_nSubLevel, 1);
  AddIntField(&m_nBgm, 1);
  if (nVersion >= 166) AddIntField(&m_nBgmLoop, 1);
  if (nVersion >= 199) AddIntField(&m_bBgmContinue, 1);
  AddIntField(&m_bDrawLayers, 1);
  AddIntField(&m_bCarryIn, 1);
  AddIntField(&m_bCarryOut, 1);
  if (nVersion >= 183) AddIntField(&m_bStatusPanel, 1);
  if (nVersion >= 184) AddIntField(&m_bClearAutoExit, 1);
  AddIntField(&m_bIntroStage, 1);
  if (nVersion >= 225) AddIntField(&m_bIntroStart, 1);
  AddIntField(&m_bClearBanner, 1);
  AddIntField(&m_bGameOverBanner, 1);
  if (nVersion >= 200) AddIntField(&m_nPlayerBodyW, 1);
  if (nVersion >= 200) AddIntField(&m_nPlayerBodyH, 1);
  if (nVersion >= 200) AddIntField(&m_nPlayerFlyBodyW, 1);
  if (nVersion >= 200) AddIntField(&m_nPlayerFlyBodyH, 1);
  AddIntField(&m_nPlayerAttackW, 1);
  AddIntField(&m_nPlayerAttackH, 1);
  if (nVersion >= 155) AddIntField(&m_nPlayerAttack2W, 1);
  if (nVersion >= 155) AddIntField(&m_nPlayerAttack2H, 1);
  AddIntField(&m_nPlayerShotHitW, 1);
  AddIntField(&m_nPlayerShotHitH, 1);
  AddIntField(&m_nPlayerExtraW, 1);
  AddIntField(&m_nPlayerExtraH, 1);
  if (nVersion >= 200) AddIntField(&m_bPlayerBodyBottom, 1);
  if (nVersion >= 200) AddIntField(&m_bPlayerFlyBodyBottom, 1);
  if (nVersion >= 155) AddIntField(&m_bPlayerAttackBottom, 1);
  if (nVersion >= 155) AddIntField(&m_bPlayerAttack2Bottom, 1);
  if (nVersion >= 200) AddIntField(&m_nHitBoxShow1, 1);
  AddIntField(&m_nHitBoxShow2, 1);
  AddIntField(&m_nHitBoxShow3, 1);
  AddIntField(&m_nHitBoxShow4, 1);
  if (nVersion >= 200) AddIntField(&m_nHitBoxColor1, 1);
  AddIntField(&m_nHitBoxColor2, 1);
  AddIntField(&m_nHitBoxColor3, 1);
  AddIntField(&m_nHitBoxColor4, 1);
  if (nVersion >= 200) AddIntField(&m_nCharaBodyW, 1);
  if (nVersion >= 200) AddIntField(&m_nCharaBodyH, 1);
  if (nVersion >= 200) AddIntField(&m_nCharaFlyBodyW, 1);
  if (nVersion >= 200) AddIntField(&m_nCharaFlyBodyH, 1);
  AddIntField(&m_nCharaAttackW, 1);
  AddIntField(&m_nCharaAttackH, 1);
  if (nVersion >= 155) AddIntField(&m_nCharaAttack2W, 1);
  if (nVersion >= 155) AddIntField(&m_nCharaAttack2H, 1);
  AddIntField(&m_nCharaShotHitW, 1);
  AddIntField(&m_nCharaShotHitH, 1);
  if (nVersion >= 200) AddIntField(&m_bCharaBodyBottom, 1);
  if (nVersion >= 200) AddIntField(&m_bCharaFlyBodyBottom, 1);
  if (nVersion >= 155) AddIntField(&m_bCharaAttackBottom, 1);
  if (nVersion >= 155) AddIntField(&m_bCharaAttack2Bottom, 1);
  AddIntField(&m_nItemHitW, 1);
  AddIntField(&m_nItemHitH, 1);
  AddIntField(&m_nShotHitW, 1);
  AddIntField(&m_nShotHitH, 1);
  AddIntField(&m_nShotHitW2, 1);
  AddIntField(&m_nShotHitH2, 1);
  AddIntField(&m_nShotHitWCom, 1);
  AddIntField(&m_nShotHitHCom, 1);
  AddIntField(&m_nShotHitWCom2, 1);
  AddIntField(&m_nShotHitHCom2, 1);
  AddIntField(&m_nHitAreaOption, 1);
  AddIntField(&m_nExtentX, 1);
  AddIntField(&m_nExtentY, 1);
  // The hit factor, steps and speed limit are stored, but Read ends in Normalize, whose
  // SetHitLevel recomputes them from the hit level and gravity.
  AddIntField(&m_nHitFactor, 1);
  AddDoubleField(&m_dHitFactor, 1);
  AddDoubleField(&m_dHitFactor2, 1);
  AddDoubleField(&m_dSpeedLimit, 1);
  AddDoubleField(&m_dGravityStep, 1);
  AddDoubleField(&m_dSpeedLimitStep, 1);
  AddIntField(&m_nHitStep8, 1);
  AddIntField(&m_bContactRule, 1);
  AddIntField(&m_nRehitChara, 1);
  AddIntField(&m_nInvincibleChara, 1);
  AddIntField(&m_nRehitPlayer, 1);
  AddIntField(&m_nInvinciblePlayer, 1);
  AddStringField(&m_strName);
}

namespace {

// A placed list: u32 n, then n times a dropped u32 and a definition body.
template <class T>
bool ReadPlacedList(cRecFile& fp, std::vector<T>& v) {
  uint32_t n = 0;
  if (!fp.ReadU32(n)) return false;
  v.clear();
  // The count is checked before any allocation: more entries than a twelfth of the bytes left is
  // refused, so 1200 bytes left allow at most 100 entries.
  if (n > fp.BytesLeft() / 12) {
    fp.Fail();
    return false;
  }
  v.resize(n);
  for (auto& e : v) {
    uint32_t nDropped = 0;
    // A cancel marks the file failed; however the loop then ends, the result is false.
    if (ReadCancelled()) fp.Fail();
    if (!fp.ReadU32(nDropped) || !e.Read(fp)) return false;
  }
  return !fp.Failed();
}

template <class T>
void WritePlacedList(cRecFile& fp, std::vector<T>& v) {
  fp.WriteU32(static_cast<uint32_t>(v.size()));
  for (auto& e : v) {
    // A zero fills the word that reading drops.
    fp.WriteU32(0);
    e.Write(fp);
  }
}

// Background layers and names start as new records of their kind.
template <class T>
bool ReadPlainList(cRecFile& fp, std::vector<T>& v) {
  uint32_t n = 0;
  if (!fp.ReadU32(n)) return false;
  // The same guard with an eighth: 800 bytes left allow at most 100 entries. No cancel check is
  // made here.
  if (n > fp.BytesLeft() / 8) {
    fp.Fail();
    return false;
  }
  v.assign(n, T());
  for (auto& e : v)
    if (!e.Read(fp)) return false;
  return !fp.Failed();
}

}  // namespace

bool cEdStage::Read(cRecFile& fp) {
  const uint32_t v = g_nReadVersion;
  PALETTELISTS self = Lists();
  cPaletteScope scope(nullptr, &self);
  if (!cRecord::Read(fp)) return false;
  // Checked in 64 bits before anything is sized from it: 300 by 200 gives 320 × 220 = 70400 cells,
  // accepted; 3000 by 3000 gives 3020² = 9120400, above MAP_CELLS_MAX (8388608), refused.
  if (m_nWidth < 0 || m_nHeight < 0 || (int64_t{m_nWidth} + 20) * (int64_t{m_nHeight} + 20) > MAP_CELLS_MAX) {
    fp.Fail();
    return false;
  }
  if (!ReadValueVector(fp, m_vecTallyOn)) return false;
  for (auto& area : m_aEraseArea)
    if (!area.Read(fp)) return false;
  if (!ReadPaletteList(fp, m_vecPalBlock) || !ReadPaletteList(fp, m_vecPalChara) ||
      !ReadPaletteList(fp, m_vecPalItem))
    return false;
  ResetDefaultEntries(self);
  if (!ReadPlacedList(fp, m_vecPlacedBlock) || !ReadPlacedList(fp, m_vecPlacedChara) ||
      !ReadPlacedList(fp, m_vecPlacedItem))
    return false;
  if (!ReadPlainList(fp, m_vecBackground) || !ReadPlainList(fp, m_vecVarName)) return false;
  // The trailer word is read to pass over it; its value is not compared with TRAILER.
  if (v >= 173) {
    uint32_t nTrailer = 0;
    if (!fp.ReadU32(nTrailer)) return false;
  }
  // Each upgrade below is keyed to the version that introduced the field: before 155 the second
  // attack boxes copy the first and all attack bottom switches are off.
  if (v < 155) {
    m_nPlayerAttack2W = m_nPlayerAttackW;
    m_nPlayerAttack2H = m_nPlayerAttackH;
    m_nCharaAttack2W = m_nCharaAttackW;
    m_nCharaAttack2H = m_nCharaAttackH;
    m_bPlayerAttackBottom = m_bPlayerAttack2Bottom = 0;
    m_bCharaAttackBottom = m_bCharaAttack2Bottom = 0;
  }
  if (v < 166) m_nBgmLoop = 1;
  // The list is made exactly TALLY_KINDS long, new kinds off, and kinds 3 and 4 are turned off
  // even when stored.
  if (v < 181) {
    m_vecTallyOn.resize(TALLY_KINDS, 0);
    m_vecTallyOn[3] = 0;
    m_vecTallyOn[4] = 0;
  }
  if (v < 183) m_bStatusPanel = 1;
  if (v < 184) m_bClearAutoExit = 0;
  if (v < 199) m_bBgmContinue = 0;
  if (v < 200) {
    m_nPlayerBodyW = 16;
    m_nPlayerBodyH = 24;
    m_nPlayerFlyBodyW = 16;
    m_nPlayerFlyBodyH = 16;
    m_bPlayerBodyBottom = 1;
    m_bPlayerFlyBodyBottom = 0;
    m_nHitBoxShow1 = 0;
    m_nHitBoxColor1 = 5;
    m_nCharaBodyW = 16;
    // These pre-200 sizes differ from SetDefault's: a character body is 16 by 30 here, 16 by 24
    // there.
    m_nCharaBodyH = 30;
    m_nCharaFlyBodyW = 16;
    m_nCharaFlyBodyH = 30;
    m_bCharaBodyBottom = 1;
    m_bCharaFlyBodyBottom = 1;
  }
  if (v < 225) m_bIntroStart = 0;
  // Pads with empty names or drops extras so the list is exactly VAR_NAMES long.
  if (v < 754) m_vecVarName.resize(VAR_NAMES);
  Normalize();
  return !fp.Failed();
}

bool cEdStage::Write(cRecFile& fp) { return WriteReplay(fp, *this); }

bool cEdStage::WriteReplay(cRecFile& fp, cEdStage& snapshot) {
  // Normalize runs on this stage, not the snapshot, though the snapshot supplies the settings
  // written. The order matches Read; only palettes and placed lists are written inside this
  // stage's palette scope. The result is true in every case.
  Normalize();
  snapshot.cRecord::Write(fp);
  WriteValueVector(fp, snapshot.m_vecTallyOn);
  for (auto& area : snapshot.m_aEraseArea) area.Write(fp);
  {
    PALETTELISTS self = Lists();
    cPaletteScope scope(nullptr, &self);
    WriteVector(fp, m_vecPalBlock);
    WriteVector(fp, m_vecPalChara);
    WriteVector(fp, m_vecPalItem);
    WritePlacedList(fp, m_vecPlacedBlock);
    WritePlacedList(fp, m_vecPlacedChara);
    WritePlacedList(fp, m_vecPlacedItem);
  }
  WriteVector(fp, snapshot.m_vecBackground);
  WriteVector(fp, snapshot.m_vecVarName);
  fp.WriteU32(TRAILER);
  return true;
}

namespace {

// min(nLimit, nSize - nScreen) without overflow for any stored size.
int32_t LimitBelow(int32_t nLimit, int32_t nSize, int32_t nScreen) {
  // In 64 bits nSize − nScreen cannot wrap; the result is then raised to at least INT32_MIN. Limit
  // 50, size 40, screen 20 gives 20; size INT32_MIN, screen 20 gives INT32_MIN.
  int64_t n = std::min<int64_t>(nLimit, int64_t{nSize} - nScreen);
  return static_cast<int32_t>(std::max<int64_t>(n, INT32_MIN));
}

}  // namespace

void cEdStage::Normalize() {
  // Width 100 caps the left limit at 80 and the right at 99; height 60 caps top at 45 and bottom
  // at 59.
  m_nLimitLeft = LimitBelow(m_nLimitLeft, m_nWidth, 20);
  m_nLimitRight = LimitBelow(m_nLimitRight, m_nWidth, 1);
  m_nLimitTop = LimitBelow(m_nLimitTop, m_nHeight, 15);
  m_nLimitBottom = LimitBelow(m_nLimitBottom, m_nHeight, 1);
  SetHitLevel(m_nHitLevel);
  // A BGM number outside the BGM table's rows falls back to 0.
  if (m_nBgm < 0 || m_nBgm >= RefDatabaseRows(DB_BGM)) m_nBgm = 0;
  PALETTELISTS self = Lists();
  cPaletteScope scope(nullptr, &self);
  FillPaletteLists(self);
  ValidatePaletteLists(self);
  for (auto& e : m_vecPlacedBlock) {
    e.Validate();
    e.ValidateItemRef();
  }
  for (auto& e : m_vecPlacedChara) {
    e.Validate();
    e.ValidateFlows();
  }
  for (auto& e : m_vecPlacedItem) {
    e.Validate();
    e.ValidateCmdRefs();
  }
}

void cEdStage::SetHitLevel(int nLevel) {
  m_nHitLevel = nLevel;
  // A stored level of 0 or less derives as level 1; beyond what any stage asks for, the number
  // of sub-steps is held at a bound.
  constexpr int FACTOR_MAX = 100;
  // Level 10 gives b = 10, speed limit 60, speed step 6, gravity step 0.4 / 100 = 0.004; middle
  // level 15 gives b = 5 with the limit fixed at 60, step 12; level 25 gives b = 25, limit 150;
  // level −3 gives b = 1. m_nHitLevel keeps the raw value, and the gravity step uses m_dGravity as
  // it stands, so gravity must be set first.
  const int nLevelUsed = nLevel <= 0 ? 1 : nLevel;
  const bool bMiddle = nLevelUsed > 10 && nLevelUsed < 20;
  const int b = std::min(bMiddle ? nLevelUsed - 10 : nLevelUsed, FACTOR_MAX);
  m_nHitFactor = b;
  m_dHitFactor = b;
  m_nHitStep6 = 6 * b;
  m_dHitFactor2 = static_cast<double>(b) * b;
  m_nHitStep8 = 8 * b;
  m_dSpeedLimit = bMiddle ? 60.0 : 6.0 * b;
  m_dSpeedLimitStep = m_dSpeedLimit / b;
  m_dGravityStep = m_dGravity / (static_cast<double>(b) * b);
}

int cEdStage::GetHeroIndex() const {
  for (size_t i = 0; i < m_vecPlacedChara.size(); ++i) {
    const cEdChara& c = m_vecPlacedChara[i];
    // The first match in list order wins; −1 means none, which HasHero tests.
    if (c.m_nGraphicNo != 0 && c.m_nControl == 0) return static_cast<int>(i);
  }
  return -1;
}
