/*
 * Tests the fake clock's 64-bit count and that HostAdvanceClock leaves the real clock alone.
 */
#include "host/msg/clock.h"

#include <gtest/gtest.h>

TEST(Clock, FakeClockIsSixtyFourBitAndSleepMovesIt) {
  HostUseFakeClock(0xFFFFFFF0ull);
  Sleep(1);
  Sleep(20);
  // 0xFFFFFFF0 plus 21 ms carries past 32 bits.
  EXPECT_EQ(timeGetTime(), 0x100000005ull);
  HostAdvanceClock(10);
  EXPECT_EQ(timeGetTime(), 0x10000000Full);
  HostUseRealClock();
  uint64_t a = timeGetTime();
  uint64_t b = timeGetTime();
  EXPECT_LE(a, b);
  HostAdvanceClock(1000000);  // nothing with the real clock
  EXPECT_LT(timeGetTime() - b, 1000000u);
}
