#include <gtest/gtest.h>

#include <cmath>

#include "flow/diagonal.h"

TEST(Diagonal, RootOfAHalfIsCorrectlyRounded) {
  EXPECT_EQ(g_dRcpSqrt2, 0.7071067811865476);
  EXPECT_EQ(g_dRcpSqrt2, std::sqrt(0.5));
  // The reciprocal of the rounded root lands one unit in the last place lower.
  EXPECT_EQ(std::nextafter(g_dRcpSqrt2, 0.0), 1.0 / std::sqrt(2.0));
}
