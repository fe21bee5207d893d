/*
 * Tests the joystick query. joyGetPosEx answers from a shared snapshot that HostJoySetState fills,
 * unless a source installed with HostSetJoySource takes over. It checks the number, the record and
 * its size before it fills only the fields its flags ask for. The fixture clears the source and
 * unplugs every joystick before and after each test, so no test inherits another's joysticks.
 */
#include "host/input/joystick.h"

#include <gtest/gtest.h>

#include "host/input/fake_joystick.h"

namespace {

class HostJoystick : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSetJoySource(nullptr);
    HostJoyUnplugAll();
  }
  void TearDown() override {
    HostSetJoySource(nullptr);
    HostJoyUnplugAll();
  }
  // dwSize must equal the record's size, since joyGetPosEx refuses any other size (see the 40
  // below). The default flags ask for X, Y and the buttons.
  static JOYINFOEX Query(DWORD dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS) {
    JOYINFOEX ji{};
    ji.dwSize = sizeof ji;
    ji.dwFlags = dwFlags;
    return ji;
  }
};

TEST_F(HostJoystick, SnapshotGivesPositionAndButtonsOfAnAttachedJoystick) {
  HostJoySetState(2, JOYSTATE{0, 65535, 0x5});
  JOYINFOEX ji = Query();
  ASSERT_EQ(joyGetPosEx(2, &ji), JOYERR_NOERROR);
  EXPECT_EQ(ji.dwXpos, 0u);
  EXPECT_EQ(ji.dwYpos, 65535u);
  EXPECT_EQ(ji.dwButtons, 0x5u);
  EXPECT_EQ(ji.dwButtonNumber, 2u);

  ji = Query();
  EXPECT_EQ(joyGetPosEx(0, &ji), JOYERR_UNPLUGGED);
  HostJoyUnplug(2);
  ji = Query();
  EXPECT_EQ(joyGetPosEx(2, &ji), JOYERR_UNPLUGGED);
}

TEST_F(HostJoystick, OnlyTheAskedPartsAreFilled) {
  HostJoySetState(0, JOYSTATE{100, 200, 1});
  // Only X is asked for, so the 7 and 9 planted in Y and the buttons must come back untouched.
  JOYINFOEX ji = Query(JOY_RETURNX);
  ji.dwYpos = 7;
  ji.dwButtons = 9;
  ASSERT_EQ(joyGetPosEx(0, &ji), JOYERR_NOERROR);
  EXPECT_EQ(ji.dwXpos, 100u);
  EXPECT_EQ(ji.dwYpos, 7u);
  EXPECT_EQ(ji.dwButtons, 9u);
}

TEST_F(HostJoystick, BadNumbersAndRecordsAreRefused) {
  HostJoySetState(0, JOYSTATE{});
  JOYINFOEX ji = Query();
  // A number equal to HOST_MAX_JOYSTICKS is one past the last valid one.
  EXPECT_EQ(joyGetPosEx(HOST_MAX_JOYSTICKS, &ji), JOYERR_PARMS);
  EXPECT_EQ(joyGetPosEx(0xFFFFFFFFu, &ji), JOYERR_PARMS);
  EXPECT_EQ(joyGetPosEx(0, nullptr), JOYERR_PARMS);
  ji.dwSize = 40;
  EXPECT_EQ(joyGetPosEx(0, &ji), JOYERR_PARMS);
  HostJoySetState(HOST_MAX_JOYSTICKS, JOYSTATE{});  // ignored, no crash
}

TEST_F(HostJoystick, AnInstalledSourceReplacesTheSnapshot) {
  cFakeJoySource fake;
  fake.Attach(1, JOYSTATE{5, 6, 0x80});
  HostSetJoySource(&fake);
  // This snapshot write must not show through while the source is installed.
  HostJoySetState(0, JOYSTATE{});
  JOYINFOEX ji = Query();
  EXPECT_EQ(joyGetPosEx(0, &ji), JOYERR_UNPLUGGED);
  ASSERT_EQ(joyGetPosEx(1, &ji), JOYERR_NOERROR);
  EXPECT_EQ(ji.dwButtons, 0x80u);
  // Each query reads the source once for its number, even for the unplugged 0.
  EXPECT_EQ(fake.Reads(0), 1);
  EXPECT_EQ(fake.Reads(1), 1);
  // Without the source the snapshot is used again, where 0 was set above.
  HostSetJoySource(nullptr);
  EXPECT_EQ(joyGetPosEx(0, &ji), JOYERR_NOERROR);
}

}  // namespace
