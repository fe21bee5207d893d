/*
 * Defines the stored layout of a shot command through its field order, gated by data version. Read
 * upgrades older files, copying or zeroing fields they lack, and then calls Validate. Write
 * validates too, so the object may change when it is written. GetOffsetX and GetOffsetY turn the
 * offset settings into a position for each clone, mirrored by facing.
 */
#include "data/edshot.h"

#include "data/ref_limits.h"

void cEdShot::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  AddCharField(&m_nCount, 1);
  AddCharField(&m_nFormation, 1);
  AddShortField(m_anFormation, 3);
  if (nVersion >= 671) AddCharField(&m_nFormationRef, 1);
  AddCharField(&m_nDir, 1);
  AddCharField(&m_bAim, 1);
  if (nVersion >= 767) AddCharField(&m_nTargetSlot, 1);
  AddShortField(&m_nAngle, 1);
  AddShortField(&m_nAngleStep, 1);
  if (nVersion >= 158) AddCharField(&m_bMirrorAngle, 1);
  AddShortField(&m_nSpread, 1);
  AddCharField(&m_nShotOpt1, 1);
  AddCharField(&m_nClones, 1);
  AddShortField(&m_nOffsetX, 1);
  AddShortField(&m_nOffsetXStep, 1);
  AddShortField(&m_nOffsetY, 1);
  AddShortField(&m_nOffsetYStep, 1);
  AddCharField(&m_nShotOpt2, 1);
  AddCharField(&m_nShotOpt3, 1);
  AddShortField(&m_nGraphic, 1);
  AddCharField(&m_nZ, 1);
  AddCharField(&m_nShotOpt4, 1);
  AddCharField(&m_bOwnerFaction, 1);
  AddCharField(&m_nFaction, 1);
  AddCharField(&m_nShotOpt5, 1);
  AddCharField(&m_nSize, 1);
  AddCharField(&m_nShotOpt6, 1);
  AddCharField(&m_nMoveType, 1);
  AddShortField(m_anMoveType, 3);
  if (nVersion >= 767) AddCharField(&m_nTargetSlot2, 1);
  if (nVersion >= 211) AddCharField(&m_bScrollSync, 1);
  AddShortField(&m_nSpeed, 1);
  AddShortField(&m_nSpeedStep, 1);
  if (nVersion >= 213) {
    AddCharField(&m_nShotOpt7, 1);
    AddShortField(&m_nAccel, 1);
    AddShortField(&m_nAccelStep, 1);
  }
  AddShortField(&m_nRange, 1);
  AddCharField(&m_bLimitRange, 1);
  AddShortField(&m_nRangeStep, 1);
  AddCharField(&m_bStopAtRange, 1);
  AddCharField(&m_bLimitLife, 1);
  AddShortField(&m_nLife, 1);
  AddShortField(&m_nLifeStep, 1);
  AddCharField(&m_nBlockHit, 1);
  AddCharField(&m_nHitChara, 1);
  if (nVersion >= 636) AddCharField(&m_nHitCharaAlt, 1);
  AddCharField(&m_bHitShots, 1);
  AddCharField(&m_nVanish, 1);
  AddIntField(&m_nPower, 1);
  AddShortField(&m_nShotOpt8, 1);
  AddCharField(&m_nImpact, 1);
  AddShortField(&m_nEffect, 1);
  AddCharField(&m_nItemPal, 1);
  AddShortField(&m_nItem, 1);
  AddCharField(&m_nBlockMode, 1);
  AddCharField(&m_nShotOpt10, 1);
  if (nVersion >= 197) AddCharField(&m_nShotOpt11, 1);
  AddCharField(&m_nSummonPal, 1);
  AddShortField(&m_nSummonIndex, 1);
  AddCharField(&m_nShotOpt9, 1);
  AddCharField(&m_nShotOpt12, 1);
  AddCharField(&m_nShotOpt13, 1);
  if (nVersion >= 762) {
    AddCharField(&m_bAttack, 1);
    AddCharField(&m_nAttack, 1);
  }
}

// m_nShotOpt2 = 1 and m_nShotOpt3 = 0 make new shots mirror their X offset but not their Y offset.
void cEdShot::SetDefault() {
  Reset();
  m_bOwnerFaction = 1;
  m_bMirrorAngle = 1;
  m_nShotOpt2 = 1;
  m_nShotOpt3 = 0;
  m_nSize = 1;
  m_nTargetSlot = 0;
  m_nTargetSlot2 = 0;
}

void cEdShot::Validate() {
  if (m_nSize <= 0) m_nSize = 1;
  // RefDatabaseRows answers through the callback that ConnectDatabaseLimits installs. With 3
  // effect rows, an m_nEffect of 5 becomes 0, the "none" row.
  if (m_nEffect < 0 || m_nEffect >= RefDatabaseRows(DB_EFFECT)) m_nEffect = 0;
}

bool cEdShot::Read(cRecFile& fp) {
  // The result is kept, and the upgrades and validation run even after a failed body read.
  bool bOk = cRecord::Read(fp);
  const uint32_t v = g_nReadVersion;
  if (v < 158) m_bMirrorAngle = 0;
  // Files before 197 had no separate field, so it starts equal to m_nShotOpt10.
  if (v < 197) m_nShotOpt11 = m_nShotOpt10;
  // Files of version 211 store the switch already; it is overwritten all the same.
  if (v < 212) m_bScrollSync = (m_nMoveType >= 4 && m_nMoveType <= 7) ? 1 : 0;
  if (v < 213) {
    m_nShotOpt7 = 0;
    m_nAccel = 0;
    m_nAccelStep = 0;
  }
  // Older files had one character-hit setting, which both fields now take.
  if (v < 636) m_nHitCharaAlt = m_nHitChara;
  if (v < 671) m_nFormationRef = 0;
  // Runs after the upgrades so that copied or defaulted values are checked too.
  Validate();
  return bOk;
}

bool cEdShot::Write(cRecFile& fp) {
  Validate();
  return cRecord::Write(fp);
}

namespace {

// Computes offset + clone × step in 64 bits, negated when facing is 1 and the mirror flag is set.
// Offset 10, step 4, clone 2 give 18, or -18 when mirrored.
double MirroredOffset(int nOffset, int nStep, int nClone, int nFacing, int bMirror) {
  int64_t n = nOffset + static_cast<int64_t>(nClone) * nStep;
  if (nFacing == 1 && bMirror) n = -n;
  return static_cast<double>(n);
}

}  // namespace

// m_nShotOpt2 is the X mirror switch.
double cEdShot::GetOffsetX(int nClone, int nFacing) const {
  return MirroredOffset(m_nOffsetX, m_nOffsetXStep, nClone, nFacing, m_nShotOpt2);
}

// m_nShotOpt3 is the Y mirror switch.
double cEdShot::GetOffsetY(int nClone, int nFacing) const {
  return MirroredOffset(m_nOffsetY, m_nOffsetYStep, nClone, nFacing, m_nShotOpt3);
}

cEdShot& CreateEdShot(cEdHolder<cEdShot>& hold) { return hold.Create(); }
