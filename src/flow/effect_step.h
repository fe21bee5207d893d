// The change per frame of a ranged effect: it runs from start to end in its run time (tenths
// of a second, 6 frames each). A run time below one frame takes the whole range in one frame,
// so an effect without time ends at once instead of stepping by an infinite amount.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

inline double EffectStepPerFrame(int32_t nStart, int32_t nEnd, int32_t nTime) {
  double dFrames = std::max(static_cast<double>(nTime) * 6.0, 1.0);
  return std::fabs(static_cast<double>(nEnd) - static_cast<double>(nStart)) / dFrames;
}

// Effects that only count their time advance by one tenth of a second per six frames.
constexpr double EFFECT_TIME_STEP = 1.0 / 6.0;
