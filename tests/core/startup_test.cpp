#include "core/startup.h"

#include <gtest/gtest.h>

TEST(StartUpTest, SoundVolumeIsClampedToTheTable) {
  EXPECT_EQ(SeVolumeOf(0), -10000);
  EXPECT_EQ(SeVolumeOf(7), -150);
  EXPECT_EQ(SeVolumeOf(10), 0);
  EXPECT_EQ(SeVolumeOf(11), 0);
  EXPECT_EQ(SeVolumeOf(-3), -10000);
  EXPECT_EQ(SeVolumeOf(1 << 30), 0);
}

TEST(StartUpTest, DepthChoiceAndCheck) {
  // nBpp, D3D, window, desktop, d3dDepth, ddDepth, fullColour -> depth
  EXPECT_EQ(ChooseDepth(16, 1, 1, 32, 0, 0, 0), 16);
  EXPECT_EQ(ChooseDepth(0, 1, 1, 24, 0, 0, 0), 24);
  EXPECT_EQ(ChooseDepth(0, 1, 0, 32, 1, 0, 0), 16);
  EXPECT_EQ(ChooseDepth(0, 0, 0, 32, 0, 2, 0), 8);
  EXPECT_EQ(ChooseDepth(0, 0, 0, 32, 0, 2, 1), 32);
  EXPECT_EQ(ChooseDepth(0, 0, 0, 32, 0, 7, 0), 32);
  EXPECT_EQ(DepthAllowed(16, 1, 1, 32, 0), 0);  // window depth must match the desktop
  EXPECT_EQ(DepthAllowed(24, 1, 0, 32, 0), 0);
  EXPECT_EQ(DepthAllowed(8, 1, 0, 32, 0), 0);
  EXPECT_EQ(DepthAllowed(8, 0, 0, 32, 0), 1);
  EXPECT_EQ(DepthAllowed(8, 0, 0, 32, 1), 0);
  EXPECT_EQ(DepthAllowed(8, 0, 1, 8, 0), 0);
  EXPECT_EQ(DepthAllowed(32, 0, 1, 32, 0), 1);
}
