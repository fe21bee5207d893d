// The change per frame of a ranged effect: it runs from start to end in its run time (tenths
// of a second, 6 frames each). An effect without time would step by an infinite amount and end
// on its first step; it steps past its whole range instead, which ends it there too and keeps the
// value finite. A negative time, whose step would lead away from the end, is taken as no time.
#pragma once
#include <cmath>
#include <cstdint>

inline double EffectStepPerFrame(int32_t nStart, int32_t nEnd, int32_t nTime) {
  const double dRange = std::fabs(static_cast<double>(nEnd) - static_cast<double>(nStart));
  if (nTime <= 0) return dRange + 1.0;
  return dRange / (static_cast<double>(nTime) * 6.0);
}

// Effects that only count their time advance by one tenth of a second per six frames.
constexpr double EFFECT_TIME_STEP = 1.0 / 6.0;
