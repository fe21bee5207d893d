/*
 * Tests the two MIDI validity checks against tables of good and bad messages.
 */
#include "host/midi/midi_message.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(HostMidiMessage, ChannelMessagesCarryDataBytesOnly) {
  const struct {
    uint32_t dwMsg;
    bool bOk;
  } cases[] = {{0x403C90, true},  {0x007F80, true},  {0x7F05C0, true},   {0x0005D3, true},  {0x7F7FE0, true},
               {0x00003C, false}, {0x0000F8, false}, {0x0201F2, false},  {0x0000FF, false}, {0x903C90, false},
               {0x803C90, false}, {0x40BC90, false}, {0x0085C0, false},  {0x0080D0, false}};
  // The low byte is the status and must be a channel status. The data bytes must be below 0x80:
  // 0x903C90 fails on its top byte, 0x0085C0 on its data byte, and 0x0000F8 as a system status.
  for (const auto& c : cases) EXPECT_EQ(IsChannelMessage(c.dwMsg), c.bOk) << std::hex << c.dwMsg;
}

TEST(HostMidiMessage, SystemExclusiveIsF0ThenDataBytes) {
  const struct {
    std::vector<uint8_t> bytes;
    bool bOk;
  } cases[] = {{{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, true}, {{0xF0, 0x41, 0x10}, true}, {{0xF0, 0xF7}, true},
               {{0xF7, 0x01, 0xF7}, false}, {{0xF0, 0x41, 0x90, 0xF7}, false}, {{0xF0, 0xF7, 0xF7}, false},
               {{}, false}};
  // 0xF0 must lead and 0xF7 may only end, so {F0,F7,F7} fails, {F0,41,10} passes without an end,
  // and an empty buffer fails.
  for (const auto& c : cases) EXPECT_EQ(IsSysExMessage(c.bytes.data(), c.bytes.size()), c.bOk) << c.bytes.size();
}

}  // namespace
