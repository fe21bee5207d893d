#include "platform/sound/se_request.h"

#include <gtest/gtest.h>

#include <thread>

#include "program/sound_sink.h"

TEST(SoundRequest, DatabaseSoundsFollowTheSystemSounds) {
  HostResetThreadQueue();
  cSoundSink sink;
  struct Case {
    int16_t n;
    std::vector<int> sent;
  } cases[] = {// a negative number reaches the system sounds, and below them lies outside the table
               {0, {}}, {3, {19}}, {1, {17}}, {-1, {15}}, {-5, {11}}, {-16, {0}}, {-17, {-1}},
               {INT16_MIN, {-32752}}, {INT16_MAX, {32783}}};
  for (const Case& k : cases) {
    sink.Clear();
    RequestDbSE(k.n);
    EXPECT_EQ(sink.Sounds(), k.sent) << k.n;
  }
  sink.Clear();
  RequestSE(1);
  EXPECT_EQ(sink.Sounds(), (std::vector<int>{1}));
}

// From the game thread every request waits for the UI thread, so the sounds start in order.
TEST(SoundRequest, RequestsFromAnotherThreadKeepTheirOrder) {
  HostResetThreadQueue();
  cSoundSink sink;
  std::thread game([] {
    RequestSE(1);
    RequestDbSE(2);
    RequestSE(3);
    RequestSE(0);
  });
  for (int nServed = 0; nServed < 4;) {
    WaitMessage();
    nServed += HostServeSends();
  }
  game.join();
  EXPECT_EQ(sink.Sounds(), (std::vector<int>{1, 18, 3, 0}));
}
