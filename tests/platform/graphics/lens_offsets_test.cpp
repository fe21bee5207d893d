#include "platform/graphics/lens_offsets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Four pixels at a time the lens looks where it looks one at a time: small lenses, flat ones whose
// root reaches 0 on the rim, and one so wide that offsets near its rim come to the edge of 32 bits.
TEST(LensOffsets, VectorRunsMatchThePixelByPixelRule) {
  struct LENS {
    int64_t R;
    int H;
  };
  for (LENS l : {LENS{5, 1}, LENS{30, 40}, LENS{300, 7}, LENS{10000000, 4000}, LENS{2147483000, 65535}}) {
    const int64_t S = static_cast<int64_t>(std::sqrt(static_cast<double>(l.R * l.R + int64_t{l.H} * l.H)));
    for (int64_t j : {int64_t{0}, int64_t{1}, -l.R / 2, l.R - 1, -l.R}) {
      const int64_t rem = l.R * l.R - j * j;
      int64_t m = static_cast<int64_t>(std::sqrt(static_cast<double>(rem)));
      while (m * m > rem) --m;
      while ((m + 1) * (m + 1) <= rem) ++m;
      for (int64_t i0 : {-m, std::max(-m, m - 41)}) {
        const int n = static_cast<int>(std::min<int64_t>(m - i0 + 1, 42));
        std::vector<int64_t> oi1(static_cast<size_t>(n)), oj1(oi1), oi2(oi1), oj2(oi1);
        fx::LensOffsets(j, i0, n, S, l.H, oi1.data(), oj1.data());
        fx::LensOffsets(j, i0, n, S, l.H, oi2.data(), oj2.data(), true);
        EXPECT_EQ(oi1, oi2) << "R " << l.R << " H " << l.H << " row " << j << " from " << i0;
        EXPECT_EQ(oj1, oj2) << "R " << l.R << " H " << l.H << " row " << j << " from " << i0;
      }
    }
  }
}
