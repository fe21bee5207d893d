// The extents of a distance condition's region around a character.
#pragma once
#include <algorithm>
#include <cstdint>

#include "data/cond.h"

struct DISTANCESPAN {
  int nBefore = 0;
  int nAfter = 0;
  int bCentre = 0;
  int bVertical = 0;
};

// The distance in dots: half-cells x 16 plus dots, held within int.
inline int DistanceDots(const cEdCond& cond) {
  const int64_t n = int64_t{cond.m_nValue} * 16 + cond.m_nValueIndex;
  return static_cast<int>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

// Regions 0..5: both sides, ahead, behind, horizontally (0..2) and vertically (3..5); facing left
// is nDir 0.
inline DISTANCESPAN DistanceSpan(int nRegion, int nDir, int nD) {
  const bool bLeft = nDir == 0;
  DISTANCESPAN s;
  s.bVertical = nRegion >= 3;
  switch (nRegion % 3) {
    case 0:
      s.nBefore = s.nAfter = nD;
      s.bCentre = 1;
      break;
    case 1:
      s.nBefore = bLeft ? nD : 0;
      s.nAfter = bLeft ? 0 : nD;
      break;
    default:
      s.nBefore = bLeft ? 0 : nD;
      s.nAfter = bLeft ? nD : 0;
      break;
  }
  return s;
}
