/*
 * Defines the stored layout of a movement command through the order of its registered fields, some
 * of which exist only from a given data version. Read then zeroes the version-gated fields that an
 * older file did not carry. Without that, they would keep SetDefault's values, for example mirror
 * angle 1 for a file before 158.
 */
#include "data/edmove.h"

void cEdMove::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  AddCharField(&m_nMoveMode, 1);
  AddCharField(&m_nDir, 1);
  AddShortField(&m_nAngle, 1);
  AddShortField(&m_nAngleStep, 1);
  if (nVersion >= 158) AddCharField(&m_bMirrorAngle, 1);
  AddCharField(&m_bUseX, 1);
  AddCharField(&m_bUseY, 1);
  AddShortField(&m_nGoalX, 1);
  AddShortField(&m_nGoalY, 1);
  AddShortField(&m_nGoalDotX, 1);
  AddShortField(&m_nGoalDotY, 1);
  AddCharField(&m_nCoord, 1);
  AddCharField(&m_bTimeByMove, 1);
  AddCharField(&m_bLockX, 1);
  AddCharField(&m_bLockY, 1);
  AddCharField(&m_bMirrorX, 1);
  AddCharField(&m_bMirrorY, 1);
  AddCharField(&m_bTurnReverse, 1);
  AddCharField(&m_bSnap, 1);
  if (nVersion >= 162) AddCharField(&m_bKeepFacing, 1);
  AddCharField(&m_nTiming, 1);
  AddShortField(&m_nSpeed, 1);
  AddShortField(&m_nSpeedStep, 1);
  AddShortField(&m_nDist, 1);
  AddShortField(&m_nDistStep, 1);
  if (nVersion >= 159) AddCharField(&m_nDistUnit, 1);
  AddShortField(&m_nHoming, 1);
  AddShortField(&m_nHomingStep, 1);
  AddCharField(&m_bInertia, 1);
  AddShortField(&m_nInertia, 1);
  AddDoubleField(&m_dTurnFactor, 1);
  if (nVersion >= 162) AddCharField(&m_bCmdAnime, 1);
  // Read does not touch this field for older files, so it keeps whatever the object held before
  // reading.
  if (nVersion >= 767) AddCharField(&m_nTargetSlot, 1);
}

// Reset runs first so that every field not named here starts from its cleared value.
void cEdMove::SetDefault() {
  Reset();
  m_dTurnFactor = 1.0;
  m_nSpeed = 10;
  m_bUseX = 1;
  m_bUseY = 1;
  m_bTimeByMove = 1;
  m_bMirrorAngle = 1;
  m_bMirrorX = 1;
  m_bMirrorY = 0;
  m_bTurnReverse = 1;
  m_nTargetSlot = 0;
}

bool cEdMove::Read(cRecFile& fp) {
  // The result is kept, and the upgrades run even when the body read failed.
  bool bOk = cRecord::Read(fp);
  const uint32_t v = g_nReadVersion;
  if (v < 158) m_bMirrorAngle = 0;
  if (v < 159) m_nDistUnit = 0;
  if (v < 162) {
    m_bKeepFacing = 0;
    m_bCmdAnime = 0;
  }
  return bOk;
}

cEdMove& CreateEdMove(cEdHolder<cEdMove>& hold) { return hold.Create(); }
