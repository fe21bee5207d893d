/*
 * Tests that SizeBlockMap derives the row shift, pitch, rows and cell count from a map size and
 * refuses sizes an int cannot count, and that MakeContactSchedule spreads a number of contacts
 * over a run of sub-steps.
 */
#include "stage/block_map.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(BlockMapTest, ShiftAndPitchFollowTheWidth) {
  struct CASE {
    int nWidth, nShift, nPitch;
  };
  // The pitch is the smallest power of two at least the width plus 20, with a floor of 32: 13 + 20
  // = 33 gives 64 (shift 6), while 44 + 20 = 64 stays 64.
  for (CASE c : {CASE{12, 5, 32}, CASE{13, 6, 64}, CASE{20, 6, 64}, CASE{0, 5, 32}, CASE{44, 6, 64},
                 CASE{45, 7, 128}}) {
    BLOCKMAPSIZE size;
    ASSERT_TRUE(SizeBlockMap(c.nWidth, 15, size)) << c.nWidth;
    EXPECT_EQ(size.nShift, c.nShift) << c.nWidth;
    EXPECT_EQ(size.nPitch, c.nPitch) << c.nWidth;
    // Rows are the height plus 20, so 15 gives 35.
    EXPECT_EQ(size.nRows, 35);
    EXPECT_EQ(size.nCells, static_cast<size_t>(35 * c.nPitch));
  }
}

TEST(BlockMapTest, SizesAnIntCannotCountAreRefused) {
  BLOCKMAPSIZE size;
  EXPECT_FALSE(SizeBlockMap(-1, 10, size));
  EXPECT_FALSE(SizeBlockMap(10, -1, size));
  EXPECT_FALSE(SizeBlockMap(INT_MAX, 10, size));
  EXPECT_FALSE(SizeBlockMap(100000, 100000, size));
  EXPECT_TRUE(SizeBlockMap(1000, 1000, size));
}

TEST(BlockMapTest, ContactSchedule) {
  using V = std::vector<int>;
  EXPECT_EQ(MakeContactSchedule(4, 2), (V{1, 0, 1, 0}));
  EXPECT_EQ(MakeContactSchedule(3, 2), (V{1, 1, 0}));
  EXPECT_EQ(MakeContactSchedule(4, 3), (V{1, 1, 1, 0}));
  EXPECT_EQ(MakeContactSchedule(2, 5), (V{1, 1}));
  // Zero, negative or oversized counts mark every sub-step.
  EXPECT_EQ(MakeContactSchedule(4, 0), (V{1, 1, 1, 1}));
  EXPECT_EQ(MakeContactSchedule(4, -3), (V{1, 1, 1, 1}));
  EXPECT_EQ(MakeContactSchedule(10, 1), (V{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(MakeContactSchedule(4, 2000000000), (V{1, 1, 1, 1}));
}

}  // namespace
