/*
 * Tests the held-key table behind GetAsyncKeyState and HostKeyDown. HostSetKey marks a code held
 * or released, and the generic Shift, Control and Alt codes read as held while either side is.
 * Codes outside the table are dropped, and HostClearKeys releases every key. Each test starts and
 * ends with a cleared table.
 */
#include "host/input/key_state.h"

#include <gtest/gtest.h>

#include "host/input/vk_codes.h"

namespace {

class HostKeyState : public ::testing::Test {
 protected:
  void SetUp() override { HostClearKeys(); }
  void TearDown() override { HostClearKeys(); }
};

TEST_F(HostKeyState, HeldKeySetsTheHighBitUntilReleased) {
  EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 0);
  HostSetKey(VK_SPACE, true);
  // A held key shows as bit 0x8000, and keys not held return 0.
  EXPECT_TRUE(GetAsyncKeyState(VK_SPACE) & 0x8000);
  EXPECT_EQ(GetAsyncKeyState('Z'), 0);
  HostSetKey(VK_SPACE, false);
  EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 0);
}

TEST_F(HostKeyState, ShiftAndControlAreHeldWhileEitherSideIs) {
  HostSetKey(VK_LSHIFT, true);
  HostSetKey(VK_RSHIFT, true);
  HostSetKey(VK_LSHIFT, false);
  EXPECT_TRUE(HostKeyDown(VK_SHIFT));  // the right one is still down
  HostSetKey(VK_RSHIFT, false);
  EXPECT_FALSE(HostKeyDown(VK_SHIFT));
  HostSetKey(VK_RCONTROL, true);
  EXPECT_TRUE(HostKeyDown(VK_CONTROL));
  // The right Control holds the generic code but never the left one.
  EXPECT_FALSE(HostKeyDown(VK_LCONTROL));
  HostSetKey(VK_LMENU, true);
  EXPECT_TRUE(HostKeyDown(VK_MENU));
  HostSetKey(VK_LMENU, false);
  EXPECT_FALSE(HostKeyDown(VK_MENU));
}

TEST_F(HostKeyState, CodesOutOfRangeAreNeverHeld) {
  // 0 is refused like the negative and past-255 codes.
  for (int vk : {-1, 0, 256, 0x8000, 0xFFFF}) {
    HostSetKey(vk, true);
    EXPECT_EQ(GetAsyncKeyState(vk), 0) << vk;
  }
}

TEST_F(HostKeyState, ClearReleasesEveryKey) {
  for (int vk : {VK_LEFT, int{'A'}, int{'0'}, VK_F12, VK_LSHIFT}) HostSetKey(vk, true);
  HostClearKeys();
  // VK_SHIFT is checked in place of VK_LSHIFT, so the derived code must be released along with its
  // side.
  for (int vk : {VK_LEFT, int{'A'}, int{'0'}, VK_F12, VK_SHIFT}) EXPECT_FALSE(HostKeyDown(vk)) << vk;
}

}  // namespace
