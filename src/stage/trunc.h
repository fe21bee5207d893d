// The integer part of a position, truncated toward zero and held within int (NaN gives 0).
#pragma once
#include <cstdint>

inline int TruncPos(double d) {
  if (!(d > -2147483648.0)) return d < 0 ? INT32_MIN : 0;
  if (d >= 2147483647.0) return INT32_MAX;
  return static_cast<int>(d);
}
