#include "base/play_math.h"

#include <cmath>

// Out of line and never inlined: every call reaches the C library at run time, in every build.
[[gnu::noinline]] double PlaySin(double x) { return std::sin(x); }
[[gnu::noinline]] double PlayCos(double x) { return std::cos(x); }
[[gnu::noinline]] double PlayAtan2(double y, double x) { return std::atan2(y, x); }
