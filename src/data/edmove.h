// cEdMove: the settings of a movement command (straight, turn-back, circle, charge, homing,
// off-screen avoidance, warp).
#pragma once
#include <cstdint>

#include "base/record.h"
#include "data/holder.h"

class cEdMove : public cRecord {
 public:
  cEdMove() = default;
  cEdMove(const cEdMove&) = default;
  cEdMove& operator=(const cEdMove&) = default;

  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  // Cleared, then the defaults of a new movement.
  void SetDefault();

  int8_t m_nMoveMode = 0;     // straight: 0 by direction, 1 toward coordinates; warp 0..5
  int8_t m_nDir = 0;          // direction code 0..12; the circle move's rotation code 0..3
  int16_t m_nAngle = 0;
  int16_t m_nAngleStep = 0;   // per clone value
  int8_t m_bMirrorAngle = 1;  // 360 - angle for a character placed facing right
  int8_t m_bUseX = 1;
  int8_t m_bUseY = 1;
  int16_t m_nGoalX = 0;       // blocks
  int16_t m_nGoalY = 0;
  int16_t m_nGoalDotX = 0;    // pixels
  int16_t m_nGoalDotY = 0;
  int8_t m_nCoord = 0;
  int8_t m_bTimeByMove = 1;
  int8_t m_bLockX = 0;
  int8_t m_bLockY = 0;
  int8_t m_bMirrorX = 1;
  int8_t m_bMirrorY = 0;
  int8_t m_bTurnReverse = 1;
  int8_t m_bSnap = 0;
  int8_t m_bKeepFacing = 0;
  int8_t m_nTiming = 0;       // 0 time and speed, 1 time and distance, 2 speed and distance
  int16_t m_nSpeed = 10;      // tenths of a pixel per frame
  int16_t m_nSpeedStep = 0;
  int16_t m_nDist = 0;
  int16_t m_nDistStep = 0;
  int8_t m_nDistUnit = 0;     // 0 half blocks, 1 pixels
  int16_t m_nHoming = 0;
  int16_t m_nHomingStep = 0;
  int8_t m_bInertia = 0;
  int16_t m_nInertia = 0;
  double m_dTurnFactor = 1.0;
  int8_t m_bCmdAnime = 0;     // keeps the command's animation (the movement code's m_bNoWalkAnime)
  int8_t m_nTargetSlot = 0;   // 0..3
};

// Replaces the held movement by a new one with the defaults.
cEdMove& CreateEdMove(cEdHolder<cEdMove>& hold);
