/*
 * Gives the character record its version-dependent field layout, defaults, file reading and
 * writing, upgrades of old records, inheritance from a palette base entry, and range checks. Read
 * takes the base fields, then position, the extra value, inherit flags, conditions and flows. It
 * then upgrades version-dependent fields and runs Inherit followed by Validate, so inheritance
 * sees upgraded flags and validation also clamps inherited values. Write validates before writing
 * the same sequence. The inherit groups 0 to 36 in Inherit must stay in step with the flag
 * positions that InsertInheritFlag shifts for old files.
 */
#include "data/chara_def.h"

#include "data/def_parts.h"
#include "data/palette_ref.h"
#include "data/rec_vector.h"
#include "data/ref_limits.h"

cEdChara::cEdChara() {
  RegisterFields(DATA_VERSION);
  SetDefault();
}

// The base part is default-constructed and then everything, base included, is copied by operator=.
cEdChara::cEdChara(const cEdChara& src) : cRecord() { *this = src; }

cEdChara::~cEdChara() = default;

// Every member is copied by hand, so a newly added member must also be added here or copies will
// drop it.
cEdChara& cEdChara::operator=(const cEdChara& src) {
  if (this == &src) return *this;
  cRecord::operator=(src);
  m_nX = src.m_nX;
  m_nY = src.m_nY;
  m_nExtra = src.m_nExtra;
  m_vecInheritFlag = src.m_vecInheritFlag;
  m_strName = src.m_strName;
  m_vecCond = src.m_vecCond;
  m_vecFlow = src.m_vecFlow;
  m_nInheritKind = src.m_nInheritKind;
  m_nInheritIndex = src.m_nInheritIndex;
  m_nCondMode = src.m_nCondMode;
  m_bCondLatch = src.m_bCondLatch;
  m_nDirection = src.m_nDirection;
  m_nCloneCount = src.m_nCloneCount;
  m_nCloneOffsetX = src.m_nCloneOffsetX;
  m_nCloneStepX = src.m_nCloneStepX;
  m_nCloneOffsetY = src.m_nCloneOffsetY;
  m_nCloneStepY = src.m_nCloneStepY;
  m_bCloneMirrorX = src.m_bCloneMirrorX;
  m_bCloneMirrorY = src.m_bCloneMirrorY;
  m_nGraphicNo = src.m_nGraphicNo;
  m_nGraphicKind = src.m_nGraphicKind;
  m_nGraphicOffset = src.m_nGraphicOffset;
  m_nAnimeSet = src.m_nAnimeSet;
  m_nZ = src.m_nZ;
  m_bTransparent = src.m_bTransparent;
  m_nStartEffect = src.m_nStartEffect;
  m_nStartEffectMode = src.m_nStartEffectMode;
  m_bStartEffectLoop = src.m_bStartEffectLoop;
  m_nDeathEffect = src.m_nDeathEffect;
  m_nDeathEffectMode = src.m_nDeathEffectMode;
  m_bShowMark = src.m_bShowMark;
  m_nMark = src.m_nMark;
  m_nControl = src.m_nControl;
  m_nPlayerNo = src.m_nPlayerNo;
  m_nPassGroup = src.m_nPassGroup;
  m_nCharaId = src.m_nCharaId;
  m_nFlyMode = src.m_nFlyMode;
  m_bFixedDir = src.m_bFixedDir;
  m_nInvincible = src.m_nInvincible;
  m_nColourChange = src.m_nColourChange;
  m_bBlockChara = src.m_bBlockChara;
  m_nScale = src.m_nScale;
  m_bScrollSync = src.m_bScrollSync;
  m_nSightShape = src.m_nSightShape;
  m_nSight = src.m_nSight;
  m_nMaxHp = src.m_nMaxHp;
  m_nMaxSp = src.m_nMaxSp;
  m_nStop = src.m_nStop;
  m_nHitRange = src.m_nHitRange;
  m_nPower = src.m_nPower;
  m_nImpact = src.m_nImpact;
  m_nEffect = src.m_nEffect;
  m_nDefence = src.m_nDefence;
  m_nImpactResist = src.m_nImpactResist;
  m_nScore = src.m_nScore;
  m_nOption = src.m_nOption;
  m_bGroup = src.m_bGroup;
  m_nGroup = src.m_nGroup;
  m_nActArea = src.m_nActArea;
  m_nActMode = src.m_nActMode;
  return *this;
}

void cEdChara::SetDefault() {
  // m_nExtra is cleared here along with whatever Reset clears; position, conditions and flows are
  // left untouched.
  m_nExtra = 0;
  Reset();
  m_vecInheritFlag.assign(INHERIT_GROUPS, 0);
  m_nControl = 1;
  m_nPassGroup = 1;
  m_nZ = 3;
  m_bStartEffectLoop = 1;
  m_nMaxHp = 10;
  m_nDefence = 0;
  m_nGraphicKind = 1;
  m_nGraphicNo = 0;
  m_nScale = 1;
  m_nStop = 10;
  m_bFixedDir = 1;
  m_nOption = 1;
}

// Registration order is the order of the fields in the file; the version checks leave out fields
// that older files lack, so a version 195 record has no effect modes.
void cEdChara::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  AddCharField(&m_nInheritKind, 1);
  AddShortField(&m_nInheritIndex, 1);
  AddCharField(&m_nCondMode, 1);
  AddCharField(&m_bCondLatch, 1);
  AddCharField(&m_nDirection, 1);
  AddCharField(&m_nCloneCount, 1);
  AddShortField(&m_nCloneOffsetX, 1);
  AddShortField(&m_nCloneStepX, 1);
  AddShortField(&m_nCloneOffsetY, 1);
  AddShortField(&m_nCloneStepY, 1);
  AddCharField(&m_bCloneMirrorX, 1);
  AddCharField(&m_bCloneMirrorY, 1);
  AddShortField(&m_nGraphicNo, 1);
  AddCharField(&m_nGraphicKind, 1);
  AddShortField(&m_nGraphicOffset, 1);
  AddShortField(&m_nAnimeSet, 1);
  AddCharField(&m_nZ, 1);
  AddCharField(&m_bTransparent, 1);
  AddShortField(&m_nStartEffect, 1);
  if (nVersion >= 196) AddCharField(&m_nStartEffectMode, 1);
  AddCharField(&m_bStartEffectLoop, 1);
  AddShortField(&m_nDeathEffect, 1);
  if (nVersion >= 196) AddCharField(&m_nDeathEffectMode, 1);
  AddCharField(&m_bShowMark, 1);
  AddShortField(&m_nMark, 1);
  AddCharField(&m_nControl, 1);
  AddCharField(&m_nPlayerNo, 1);
  AddCharField(&m_nPassGroup, 1);
  AddCharField(&m_nCharaId, 1);
  AddCharField(&m_nFlyMode, 1);
  AddCharField(&m_bFixedDir, 1);
  AddCharField(&m_nInvincible, 1);
  if (nVersion >= 285) AddCharField(&m_nColourChange, 1);
  AddCharField(&m_bBlockChara, 1);
  AddCharField(&m_nScale, 1);
  if (nVersion >= 210) AddCharField(&m_bScrollSync, 1);
  AddCharField(&m_nSightShape, 1);
  AddCharField(&m_nSight, 1);
  AddIntField(&m_nMaxHp, 1);
  AddIntField(&m_nMaxSp, 1);
  AddShortField(&m_nStop, 1);
  if (nVersion >= 201) AddCharField(&m_nHitRange, 1);
  AddIntField(&m_nPower, 1);
  AddCharField(&m_nImpact, 1);
  AddShortField(&m_nEffect, 1);
  if (nVersion >= 168) AddIntField(&m_nDefence, 1);
  AddCharField(&m_nImpactResist, 1);
  AddIntField(&m_nScore, 1);
  AddCharField(&m_nOption, 1);
  AddCharField(&m_bGroup, 1);
  AddShortField(&m_nGroup, 1);
  AddCharField(&m_nActArea, 1);
  AddCharField(&m_nActMode, 1);
  AddStringField(&m_strName);
}

namespace {

// An old flag list gains a group at position nPos: the flags from there move up one place (the
// last one drops off) and the new group is taken from the base.
void InsertInheritFlag(std::vector<uint8_t>& vecFlag, size_t nPos) {
  // resize pads a short list with zeros, or cuts a long one, to 37 before the shift. Inserting at
  // 27 moves flags 27..35 up one place and drops the old flag 36.
  vecFlag.resize(cEdChara::INHERIT_GROUPS, 0);
  for (size_t i = cEdChara::INHERIT_GROUPS - 1; i > nPos; --i) vecFlag[i] = vecFlag[i - 1];
  vecFlag[nPos] = 1;
}

// A flow with no id, group or trigger and no conditions, key conditions or commands counts as
// empty, and Validate removes it.
bool FlowIsEmpty(const cEdFlow& flow) {
  return flow.m_nId == 0 && flow.m_nGroup == 0 && flow.m_nTrigger == 0 && flow.m_vecCond.empty() &&
         flow.m_vecKeyCond.empty() && flow.m_vecCmd.empty();
}

// A valid row index runs from 0 to the database's row count minus one.
bool OutsideRows(int nIndex, DBLIST nDb) { return nIndex < 0 || nIndex >= RefDatabaseRows(nDb); }

}  // namespace

bool cEdChara::Read(cRecFile& fp) {
  // The version of the file being read decides which upgrade steps run below.
  const uint32_t v = g_nReadVersion;
  if (!cRecord::Read(fp)) return false;
  if (!ReadI16(fp, m_nX) || !ReadI16(fp, m_nY) || !fp.ReadI32(m_nExtra)) return false;
  if (!ReadFlagList(fp, m_vecInheritFlag)) return false;
  if (!ReadVector(fp, m_vecCond)) return false;
  if (!ReadNewVector(fp, m_vecFlow)) return false;
  // Test flows are removed unless the reference settings keep them.
  if (!RefKeepTestFlows()) RemoveTestFlows(m_vecFlow);
  // The steps run from the oldest version up. For a version 160 file, flags are inserted at 27,
  // then 24, then 21; each insert shifts the earlier ones, so the new groups end at 29 (defence),
  // 25 (hit range) and 21 (scroll sync), which matches the cases in Inherit.
  if (v < 168) {
    m_nDefence = 0;
    InsertInheritFlag(m_vecInheritFlag, 27);
  }
  if (v < 196) {
    m_nStartEffectMode = 0;
    m_nDeathEffectMode = 0;
  }
  if (v < 201) {
    m_nHitRange = 0;
    InsertInheritFlag(m_vecInheritFlag, 24);
  }
  // Hit ranges of 2 and up move up one number in files before 206, so 2 becomes 3; 0 and 1 stay.
  if (v < 206 && m_nHitRange >= 2) m_nHitRange = static_cast<int8_t>(m_nHitRange + 1);
  if (v < 210) {
    m_bScrollSync = 0;
    InsertInheritFlag(m_vecInheritFlag, 21);
  }
  if (v < SHOT_CELL_SHIFT_VERSION && m_nGraphicKind == SHEET_SHOT) m_nGraphicNo = ShiftShotCell(m_nGraphicNo);
  // Files before 285 get colour change 1 rather than the default 0.
  if (v < 285) m_nColourChange = 1;
  Inherit();
  Validate();
  // The result is the file's failed state, checked only after inheritance and validation have run.
  return !fp.Failed();
}

bool cEdChara::Write(cRecFile& fp) {
  // Validation changes this object as well as the record that is written.
  Validate();
  cRecord::Write(fp);
  WriteI16(fp, m_nX);
  WriteI16(fp, m_nY);
  fp.WriteI32(m_nExtra);
  WriteFlagList(fp, m_vecInheritFlag);
  WriteVector(fp, m_vecCond);
  // Only the flow write's result is returned; the earlier writes are not checked here.
  return WriteVector(fp, m_vecFlow);
}

void cEdChara::Inherit() {
  // A kind or index of 0 means the character has no base.
  if (m_nInheritIndex == 0 || m_nInheritKind == 0) return;
  const cEdChara* pBase = InheritBase(*this, &PALETTELISTS::pChara);
  // A missing base, or the record naming itself as its base, copies nothing.
  if (!pBase || pBase == this) return;
  const cEdChara& b = *pBase;
  // A flag list shorter than 37 covers only its own length; with 30 flags, groups 30 to 36 are
  // never inherited.
  const size_t nGroups = std::min<size_t>(m_vecInheritFlag.size(), INHERIT_GROUPS);
  for (size_t nGroup = 0; nGroup < nGroups; ++nGroup) {
    if (!m_vecInheritFlag[nGroup]) continue;
    switch (nGroup) {
      case 0: m_strName = b.m_strName; break;
      case 1: m_nControl = b.m_nControl; m_nPlayerNo = b.m_nPlayerNo; break;
      case 2: m_nPassGroup = b.m_nPassGroup; break;
      case 3: m_nCharaId = b.m_nCharaId; break;
      case 4: m_vecCond = b.m_vecCond; m_nCondMode = b.m_nCondMode; m_bCondLatch = b.m_bCondLatch; break;
      case 5: m_nDirection = b.m_nDirection; break;
      case 6: m_nCloneCount = b.m_nCloneCount; break;
      case 7: m_nCloneOffsetX = b.m_nCloneOffsetX; m_nCloneStepX = b.m_nCloneStepX; m_bCloneMirrorX = b.m_bCloneMirrorX; break;
      case 8: m_nCloneOffsetY = b.m_nCloneOffsetY; m_nCloneStepY = b.m_nCloneStepY; m_bCloneMirrorY = b.m_bCloneMirrorY; break;
      case 9: m_nGraphicNo = b.m_nGraphicNo; m_nGraphicKind = b.m_nGraphicKind; m_nGraphicOffset = b.m_nGraphicOffset; break;
      case 10: m_nAnimeSet = b.m_nAnimeSet; break;
      case 11: m_nZ = b.m_nZ; break;
      case 12: m_bTransparent = b.m_bTransparent; break;
      case 13: m_nStartEffect = b.m_nStartEffect; m_nStartEffectMode = b.m_nStartEffectMode; m_bStartEffectLoop = b.m_bStartEffectLoop; break;
      case 14: m_nDeathEffect = b.m_nDeathEffect; m_nDeathEffectMode = b.m_nDeathEffectMode; break;
      case 15: m_bShowMark = b.m_bShowMark; m_nMark = b.m_nMark; break;
      case 16: m_bFixedDir = b.m_bFixedDir; break;
      case 17: m_nFlyMode = b.m_nFlyMode; break;
      case 18: m_nInvincible = b.m_nInvincible; m_nColourChange = b.m_nColourChange; break;
      case 19: m_bBlockChara = b.m_bBlockChara; break;
      case 20: m_nScale = b.m_nScale; break;
      case 21: m_bScrollSync = b.m_bScrollSync; break;
      case 22: m_nSightShape = b.m_nSightShape; m_nSight = b.m_nSight; break;
      case 23: m_nMaxHp = b.m_nMaxHp; break;
      case 24: m_nMaxSp = b.m_nMaxSp; break;
      case 25: m_nHitRange = b.m_nHitRange; break;
      case 26: m_nPower = b.m_nPower; break;
      case 27: m_nImpact = b.m_nImpact; break;
      case 28: m_nEffect = b.m_nEffect; break;
      case 29: m_nDefence = b.m_nDefence; break;
      case 30: m_nImpactResist = b.m_nImpactResist; break;
      case 31: m_nStop = b.m_nStop; break;
      case 32: m_nActArea = b.m_nActArea; m_nActMode = b.m_nActMode; break;
      case 33: m_bGroup = b.m_bGroup; m_nGroup = b.m_nGroup; break;
      case 34: m_nScore = b.m_nScore; break;
      case 35: m_nOption = b.m_nOption; break;      case 36:
        m_vecFlow = b.m_vecFlow;
        // An inherited empty flow list is given one default flow.
        if (m_vecFlow.empty()) m_vecFlow.resize(1);
        break;
    }
  }
}

void cEdChara::Validate() {
  if (m_nInheritKind == PALKIND_COMMON || m_nInheritKind == PALKIND_STAGE) {
    std::vector<cEdChara>* pList = PaletteLists(m_nInheritKind).pChara;
    if (!pList || !PaletteIndexInside(m_nInheritIndex, pList->size())) {
      m_nInheritKind = 0;
      m_nInheritIndex = 0;
    }
  }
  // A bitmap graphic outside the bitmap database rows falls back to row 1.
  if (m_nGraphicKind == SHEET_BITMAP && OutsideRows(m_nGraphicNo, DB_BMPCHARAEXC)) m_nGraphicNo = 1;
  // A zero or negative scale becomes 1.
  if (m_nScale <= 0) m_nScale = 1;
  if (OutsideRows(m_nAnimeSet, DB_ANIMESET)) m_nAnimeSet = 0;
  if (OutsideRows(m_nStartEffect, DB_CHARAEFFECT)) m_nStartEffect = 0;
  if (OutsideRows(m_nDeathEffect, DB_CHARAEFFECT)) m_nDeathEffect = 0;
  if (OutsideRows(m_nEffect, DB_EFFECT)) m_nEffect = 0;
  // A player-controlled character (control 0) loses block-character status and its copies.
  if (m_nControl == 0) {
    m_bBlockChara = 0;
    m_nCloneCount = 0;
  }
  for (auto& cond : m_vecCond) cond.Validate();
  for (auto& flow : m_vecFlow) flow.Validate();
  // Empty flows are removed after each flow is validated, so a flow that validation empties is
  // removed too.
  std::erase_if(m_vecFlow, FlowIsEmpty);
}

void cEdChara::ValidateFlows() {
  // Validate does not check these command references, so they are checked here flow by flow.
  for (auto& flow : m_vecFlow) flow.ValidateRefs();
}

double cEdChara::GetCloneOffsetX(int i, int nDirection) const {
  // Copy i lies at offset + i * step: with offset 16 and step 32, copy 2 is at 80, or at -80 when
  // facing left with mirroring on.
  double d = static_cast<double>(i) * m_nCloneStepX + m_nCloneOffsetX;
  return (nDirection == 1 && m_bCloneMirrorX) ? -d : d;
}

double cEdChara::GetCloneOffsetY(int i, int nDirection) const {
  double d = static_cast<double>(i) * m_nCloneStepY + m_nCloneOffsetY;
  return (nDirection == 1 && m_bCloneMirrorY) ? -d : d;
}
