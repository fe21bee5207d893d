#include "host/d3d9/quad_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

// The texel helpers give what floor and the remainder give, short cuts or not.
TEST(QuadGeometry, TexelHelpersMatchFloorAndRemainder) {
  const double two53 = 9007199254740992.0;
  for (double d : {-2.5, -2.0, -1.0, -1e-300, -0.0, 0.0, 1e-300, 0.5, 0.999999999999, 1.0, 639.75, two53 + 2,
                   -two53 - 2, 1e18, -1e18})
    EXPECT_EQ(FloorToInt(d), static_cast<int64_t>(std::floor(d))) << d;
  for (int n : {1, 7, 256})
    for (int64_t t : {int64_t{-2} * n - 1, int64_t{-n}, int64_t{-1}, int64_t{0}, int64_t{n} - 1, int64_t{n},
                      int64_t{3} * n + 2, int64_t{1} << 40}) {
      const int64_t m = ((t % n) + n) % n;
      EXPECT_EQ(WrapTexel(t, n), m) << t << " in " << n;
    }
}

// An integer within float rounding is found as the library's rounding finds it, on both sides of
// the short cut's range, and halves, values just beyond the tolerance and values beyond 2^62 (no
// whole 64-bit number holds them safely) are none.
TEST(QuadGeometry, NearIntMatchesTheLibraryRounding) {
  const double two51 = 2251799813685248.0;
  for (double d : {0.0, -0.0, 0.0004, -0.0004, 0.0011, 0.5, -0.5, 1.5, 2.5, -2.5, 0.9995, -0.9995, 639.4999,
                   639.9991, -640.0009, 1e9 + 0.0002, 1e12 - 0.4, two51 - 1, two51 - 0.5, two51, two51 + 1, two51 * 2 + 2,
                   -two51 - 1, 0x1p62 - 1024, 0x1p62, -0x1p62, 1e300, std::nan("")}) {
    const double r = std::nearbyint(d);
    const bool bWant = !(std::fabs(d - r) > 1e-3) && std::fabs(r) < 0x1p62;
    int64_t n = 12345;
    ASSERT_EQ(NearInt(d, n), bWant) << d;
    if (bWant && std::fabs(d) < 1e18) EXPECT_EQ(n, static_cast<int64_t>(r)) << d;
  }
}
