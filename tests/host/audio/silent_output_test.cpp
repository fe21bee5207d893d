#include "host/audio/silent_output.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using hostaudio::cSilentOutput;

// The silent output asks for blocks as a device would: one at once, then one per block's time;
// after a stall it takes a short burst and moves on from the present.
TEST(SilentOutput, TakesBlocksAtTheDevicesPace) {
  struct Case {
    double dElapsed;
    int64_t nDone;
    int64_t nTake;
    int64_t nDoneAfter;
  };
  // 1000 frames a second in blocks of 100: a block each tenth of a second.
  const Case cases[] = {
      {0.0, 0, 1, 1},      // the first block at once
      {0.05, 1, 0, 1},     // not yet time for the second
      {0.1, 1, 1, 2},      // the second as the first starts to play
      {0.35, 2, 2, 4},     // two late ones together
      {100.0, 4, 8, 1001}, // a stall of minutes: a burst of eight, then on from now
      {-1.0, 3, 0, 3},     // a clock that went back takes nothing
  };
  for (const Case& c : cases) {
    cSilentOutput::PACE pace = cSilentOutput::Pace(c.dElapsed, c.nDone, 1000, 100);
    EXPECT_EQ(pace.nTake, c.nTake) << c.dElapsed;
    EXPECT_EQ(pace.nDone, c.nDoneAfter) << c.dElapsed;
  }
}

TEST(SilentOutput, RendersUntilStoppedAndNotAfter) {
  std::atomic<int> nBlocks{0};
  cSilentOutput out;
  out.Start([&](int16_t* p, int nFrames) {
    p[2 * nFrames - 1] = 0;  // the whole block is there to write
    ++nBlocks;
  }, 44100, 64);
  while (nBlocks.load() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  out.Stop();
  EXPECT_FALSE(out.Running());
  const int nAtStop = nBlocks.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(nBlocks.load(), nAtStop);
}
