/*
 * Sets up a stage object's starting state and rescales its size-dependent fields. Init stores each
 * size and offset twice, the live value and a scale-1 base, and SetScale later rebuilds the live
 * values by multiplying the bases by the new scale. RescalePosition shifts x so the centre holds,
 * then leaves footing to the KeepFooting hook. ScaleExtra lets subclasses scale their own data
 * last.
 */
#include "stage/game_object.h"

void cGameObject::Init(int nId, int nControl, int nPlayerNo, int nFaction, int nGraphic,
                       const int32_t* const* ppAnime, int nPattern, int nHitOffsetX, int nHitOffsetY, int nWidth,
                       int nHeight, int nCellWidth, int nCellHeight, int nDir, int nFlyMode, int nClone) {
  m_nId = nId;
  m_nControl = nControl;
  m_nPlayerNo = nPlayerNo;
  m_nFaction = nFaction;
  m_nGraphic = nGraphic;
  // Life starts unlimited, so the object never runs out until a caller sets a count.
  m_nLife = LIFE_UNLIMITED;
  if (ppAnime != nullptr) {
    m_Anime.Create(ppAnime);
    m_Anime.SetPattern(nPattern, 1);
  }
  m_Area.nHitOffsetX = m_Area.nBaseHitOffsetX = nHitOffsetX;
  m_Area.nHitOffsetY = m_Area.nBaseHitOffsetY = nHitOffsetY;
  m_nWidth = m_nBaseWidth = nWidth;
  m_nHeight = m_nBaseHeight = nHeight;
  m_Area.nCellWidth = m_Area.nBaseCellWidth = nCellWidth;
  m_Area.nCellHeight = m_Area.nBaseCellHeight = nCellHeight;
  m_dVX = m_dVY = 0;
  m_dInertiaX = m_dInertiaY = 0;
  m_nDir = nDir;
  // An unknown fly mode leaves m_bFlying and m_byBlockHit as they were before Init.
  ApplyFlyMode(nFlyMode);
  m_sClone = static_cast<int16_t>(nClone);
  m_bAppeared = 0;
  m_bInView = 0;
  m_byCondLatch = 0;
}

void cGameObject::ApplyFlyMode(int nFlyMode) {
  switch (nFlyMode) {
    case 0: m_bFlying = 0; m_byBlockHit = 1; break;
    case 1: m_bFlying = 1; m_byBlockHit = 0; break;
    case 2: m_bFlying = 1; m_byBlockHit = 1; break;
    case 3: m_bFlying = 1; m_byBlockHit = 2; break;
    default: break;
  }
}

void cGameObject::SetScale(int nNew, int nOld) {
  if (nNew == nOld) return;
  m_nWidth = nNew * m_nBaseWidth;
  m_nHeight = nNew * m_nBaseHeight;
  m_Area.nHitOffsetX = nNew * m_Area.nBaseHitOffsetX;
  m_Area.nHitOffsetY = nNew * m_Area.nBaseHitOffsetY;
  m_Area.nCellWidth = nNew * m_Area.nBaseCellWidth;
  m_Area.nCellHeight = nNew * m_Area.nBaseCellHeight;
  RescalePosition(nNew, nOld);
  ScaleExtra(nNew);
}

void cGameObject::RescalePosition(int nNew, int nOld) {
  if (nNew == nOld) return;
  RescaleCentreX(nNew, nOld);
  KeepFooting(nNew, nOld);
}

void cGameObject::RescaleCentreX(int nNew, int nOld) {
  if (nNew == nOld) return;
  // Example: base width 20 going from scale 1 to 2 moves x left by 10, half the added width, so
  // the centre stays put; mode 2 then holds the body in the map.
  m_dX -= (nNew - nOld) * (m_nBaseWidth >> 1);
  LimitX(2);
}
