/*
 * Checks SeVolumeOf's mapping from a level to a volume: levels at or below 0 give -10000, and
 * levels of 10 or more give 0.
 */
#include "platform/sound/sound_table.h"

#include <gtest/gtest.h>

TEST(SoundTableTest, SoundVolumeIsClampedToTheTable) {
  EXPECT_EQ(SeVolumeOf(0), -10000);
  EXPECT_EQ(SeVolumeOf(7), -150);
  EXPECT_EQ(SeVolumeOf(10), 0);
  EXPECT_EQ(SeVolumeOf(11), 0);
  EXPECT_EQ(SeVolumeOf(-3), -10000);
  EXPECT_EQ(SeVolumeOf(1 << 30), 0);
}
