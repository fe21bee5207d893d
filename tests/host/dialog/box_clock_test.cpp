// The time boxes and dialogs stood open: a person's answering time, left out of the program's own.
#include "host/dialog/box_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/dialog/message_box.h"

namespace {

// Whole microseconds of the steady clock, as the box clock reads it, so that a stretch inside
// another never comes out longer after rounding.
uint64_t Micros() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

TEST(BoxClock, CountsTheTimeBoxesStoodOpenOnceAndStandsStillBetweenThem) {
  using namespace std::chrono_literals;
  SetMessageBoxResponder([](const std::string&, const std::string&, UINT) {
    std::this_thread::sleep_for(20ms);  // the person reads the box
    return IDOK;
  });
  const uint64_t nBefore = HostBoxOpenMicros();
  const uint64_t t0 = Micros();
  {
    cBoxOpenTime dialog;                  // a dialog stands open...
    HostMessageBox("text", "caption", MB_OK);  // ...and a box opens over it
    std::this_thread::sleep_for(20ms);
  }
  const uint64_t nWall = Micros() - t0;
  const uint64_t nCounted = HostBoxOpenMicros() - nBefore;
  EXPECT_GE(nCounted, 40000u);
  EXPECT_LE(nCounted, nWall);  // the box over the dialog did not count twice
  std::this_thread::sleep_for(10ms);
  EXPECT_EQ(HostBoxOpenMicros() - nBefore, nCounted);
  SetMessageBoxResponder(nullptr);
}

}  // namespace
