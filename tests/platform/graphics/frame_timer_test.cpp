/*
 * Tests the frame pacing against a fake clock. The timers keep state between calls, so it is reset
 * before and after each test. IsFrameTime passes at most once a period and, when a call is late,
 * counts the next due time from that call. These checks also run across the 32-bit wrap of the
 * clock. FpsCount, EveryNFrames and the stopwatch are checked on their own. The Direct3D pacer
 * runs through hooks that stand in for the context check and the text drawing.
 */
#include "platform/graphics/frame_timer.h"

#include <gtest/gtest.h>

#include <string>

#include "host/msg/clock.h"

namespace {

class FrameTimer : public ::testing::Test {
 protected:
  void SetUp() override { ResetFrameTimers(); }
  // The hooks are removed and the real clock restored, so no later test inherits them.
  void TearDown() override {
    SetFrameTimerD3DHooks(nullptr, nullptr);
    ResetFrameTimers();
    HostUseRealClock();
  }
};

}  // namespace

TEST_F(FrameTimer, FrameTimePassesAtMostEvery16Ms) {
  HostUseFakeClock(1000);
  // At 60 fps the period is 16 ms: the clock passes at 1000, not at 1015, and again at 1016.
  EXPECT_TRUE(IsFrameTime(60));
  HostAdvanceClock(15);
  EXPECT_FALSE(IsFrameTime(60));
  HostAdvanceClock(1);
  EXPECT_TRUE(IsFrameTime(60));
  HostAdvanceClock(20);  // late: the next due time counts from now
  EXPECT_TRUE(IsFrameTime(60));
  HostAdvanceClock(15);
  EXPECT_FALSE(IsFrameTime(60));
  // A rate of 0 passes even 15 ms after a frame.
  EXPECT_TRUE(IsFrameTime(0));
}

TEST_F(FrameTimer, FramesKeepComingAcrossThe32BitWrapOfTheClock) {
  // A 32-bit count wraps after 49.7 days; a due time taken before the wrap must not stop the game.
  HostUseFakeClock(0xFFFFFF00ull);
  int nPassed = 0;
  int nPassedAfterWrap = 0;
  for (int ms = 0; ms < 1000; ++ms) {
    if (IsFrameTime(60)) {
      ++nPassed;
      if (timeGetTime() > 0xFFFFFFFFull) ++nPassedAfterWrap;
    }
    HostAdvanceClock(1);
  }
  EXPECT_EQ(nPassed, 63);  // at 0, 16, ..., 992
  // The clock starts 256 ms before 2^32, so the remaining 744 ms give about 46 passes after the
  // wrap.
  EXPECT_GT(nPassedAfterWrap, 40);
}

TEST_F(FrameTimer, FpsCountReports59Or60AtASteady60) {
  HostUseFakeClock(0);
  FpsCount(1);
  // Steps of 17, 17 and 16 ms average 16.67 ms, which is 60 frames a second.
  const int aStep[3] = {17, 17, 16};
  for (int i = 0; i < 180; ++i) {
    HostAdvanceClock(static_cast<uint64_t>(aStep[i % 3]));
    int n = FpsCount(1);
    // The first 60 steps are skipped, about a second, while the count fills.
    if (i > 60) {
      EXPECT_GE(n, 59);
      EXPECT_LE(n, 60);
    }
  }
  // Two calls with 0 agree, so reading the count does not advance it.
  EXPECT_EQ(FpsCount(0), FpsCount(0));
}

TEST_F(FrameTimer, EveryNFramesCountsAndResets) {
  EXPECT_FALSE(EveryNFrames(0, 3));
  // Mode 2 passes at the start, after the sixth call of mode 1, which completes the second cycle,
  // and fails after one more count.
  EXPECT_TRUE(EveryNFrames(2, 3));
  const BOOL aExpect[6] = {0, 0, 1, 0, 0, 1};
  for (BOOL b : aExpect) EXPECT_EQ(EveryNFrames(1, 3), b);
  EXPECT_TRUE(EveryNFrames(2, 3));
  EveryNFrames(1, 3);
  EXPECT_FALSE(EveryNFrames(2, 3));
}

TEST_F(FrameTimer, StopwatchKeepsTheLastMeasurement) {
  HostUseFakeClock(0xFFFFFFFAull);
  // Start returns the clock, 6 ms before 2^32, and the elapsed time of 9 spans the wrap.
  EXPECT_EQ(StopwatchStart(), 0xFFFFFFFAull);
  HostAdvanceClock(9);
  EXPECT_EQ(StopwatchElapsed(1), 9u);
  HostAdvanceClock(5);
  // Argument 0 returns the last measurement, 9, although 14 ms have passed.
  EXPECT_EQ(StopwatchElapsed(0), 9u);
}

namespace {

std::string g_strDrawn;
int g_nDrawX = -1, g_nDrawY = -1;

}  // namespace

TEST_F(FrameTimer, D3DPacerSpacesFramesWithinEachSecondAndDrawsItsMeans) {
  HostUseFakeClock(0);
  EXPECT_TRUE(IsFrameTimeD3D(60, 0, nullptr));  // no Direct3D context: passes at once
  // The first hook reports a context, and the second records the text and position it is asked to
  // draw.
  SetFrameTimerD3DHooks([]() -> BOOL { return 1; },
                        [](DDSURFACEDATA*, int nX, int nY, const char* sz) {
                          g_strDrawn = sz;
                          g_nDrawX = nX;
                          g_nDrawY = nY;
                        });
  HostAdvanceClock(100);
  EXPECT_TRUE(IsFrameTimeD3D(60, 0, nullptr));  // frame 0 at the second's start (100)
  EXPECT_FALSE(IsFrameTimeD3D(60, 0, nullptr)); // frame 1 is due at 116.67
  HostAdvanceClock(16);
  EXPECT_FALSE(IsFrameTimeD3D(60, 0, nullptr));
  HostAdvanceClock(1);
  EXPECT_TRUE(IsFrameTimeD3D(60, 0, nullptr));
  // 58 more frames close the second; the next one starts a new second at that moment.
  for (int k = 2; k < 60; ++k) {
    while (!IsFrameTimeD3D(60, 0, nullptr)) HostAdvanceClock(1);
  }
  uint64_t nNewSecond = timeGetTime();
  // Frame 59 of a 60-frame second is due at 100 + 59·16.67 ≈ 1083.
  EXPECT_GE(nNewSecond, 100u + 983u);
  EXPECT_TRUE(IsFrameTimeD3D(60, 0, nullptr));  // frame 0 of the new second
  EXPECT_FALSE(IsFrameTimeD3D(60, 0, nullptr));

  int nSheet = 0;
  HostAdvanceClock(17);
  // The int only stands as a surface for the hook. With flag 1 the means are drawn at (0,16), and
  // the frame count of 2 covers frame 0 and this frame.
  EXPECT_TRUE(IsFrameTimeD3D(60, 1, reinterpret_cast<DDSURFACEDATA*>(&nSheet)));
  EXPECT_EQ(g_nDrawX, 0);
  EXPECT_EQ(g_nDrawY, 16);
  EXPECT_EQ(g_strDrawn, "FPS-Ave 0(0)\ndwTime_OneSec " + std::to_string(nNewSecond) + "\nnFrameCt_OneSec 2");
}
