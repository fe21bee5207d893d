#include "host/audio/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// Counts the frames it is asked to mix.
struct COUNTER : hostaudio::cMixSource {
  std::atomic<int64_t> nFrames{0};
  void Mix(float*, int n) override { nFrames += n; }
};

}  // namespace

// An output opened before the mix went offline (a device, or the silent output in its place) goes
// on running but takes nothing from the mix: every frame goes to the one who renders offline.
TEST(Mixer, AnOutputStillOpenTakesNoFramesWhileOffline) {
  const bool bWasOffline = hostaudio::MixerIsOffline();
  hostaudio::MixerSetOffline(false);
  ASSERT_TRUE(hostaudio::MixerAcquireDevice());
  hostaudio::MixerSetOffline(true);
  COUNTER counter;
  hostaudio::MixerAddSource(&counter);
  std::vector<int16_t> buf(2 * 512);
  for (int i = 0; i < 20; ++i) {
    hostaudio::MixerRender(buf.data(), 512);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // time for the output to ask
  }
  hostaudio::MixerRemoveSource(&counter);
  hostaudio::MixerReleaseDevice();
  hostaudio::MixerSetOffline(bWasOffline);
  EXPECT_EQ(counter.nFrames.load(), 20 * 512);
}
