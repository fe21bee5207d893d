// The key configuration, its defaults and its file.
#include "platform/input/key_config.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "host/fs/files.h"
#include "input_fixture.h"

namespace {

// Each test runs in a fresh temporary directory named after the process id, with a user_data
// folder in it, so the relative path "user_data\\KeyConfig.dat" given to LoadKeyConfig lands there
// and not in the real working directory.
class KeyConfigFile : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    // The starting directory is kept so TearDown can return to it before deleting the temporary
    // tree; later tests then run from where they began.
    m_old = std::filesystem::current_path();
    m_dir = std::filesystem::temp_directory_path() / ("qm_keyconfig_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir / "user_data");
    std::filesystem::current_path(m_dir);
  }
  void TearDown() override {
    std::filesystem::current_path(m_old);
    std::filesystem::remove_all(m_dir);
    InputFixture::TearDown();
  }
  // NativePath turns the backslash path used by the code under test into a host path; an ASSERT
  // failure inside this void helper ends only the helper, not the calling test.
  static void Write(const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(WriteFileWhole(NativePath("user_data\\KeyConfig.dat"), bytes));
  }
  // These copy the value's bytes in host order at nAt, and v must already reach nAt plus the
  // width. The tests use this layout: twelve 8-byte entries (device at i*8, code at i*8+4), then
  // entry count at 96, joystick count at 100 and mode at 104, 108 bytes in all.
  static void Put32(std::vector<uint8_t>& v, size_t nAt, int32_t n) { std::memcpy(&v[nAt], &n, 4); }
  static void Put16(std::vector<uint8_t>& v, size_t nAt, uint16_t n) { std::memcpy(&v[nAt], &n, 2); }

  std::filesystem::path m_old, m_dir;
};

TEST_F(KeyConfigFile, DefaultsAreTheFixedKeys) {
  cKeyConfig kc;
  // Filling with 0xCD means every checked field must have been written by SetDefaultKeyConfig
  // rather than left at zero.
  std::memset(&kc, 0xCD, sizeof kc);
  SetDefaultKeyConfig(&kc);
  const uint16_t awCode[12] = {37, 39, 38, 40, 90, 88, 67, 86, 65, 83, 68, 70};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(kc.aEntry[i].nDevice, 8);
    EXPECT_EQ(kc.aEntry[i].wCode, awCode[i]);
  }
  EXPECT_EQ(kc.nEntryCount, 12);
  EXPECT_EQ(kc.nJoyCount, 1);
  EXPECT_EQ(kc.nKeyConfigMode, 0);
}

TEST_F(KeyConfigFile, FileIsReadByteByByte) {
  std::vector<uint8_t> v(108, 0);
  Put32(v, 0, 1);  // left: joystick 1, x at the low end
  Put16(v, 4, 0x100);
  Put32(v, 32, 8);  // button 1: key Q
  Put16(v, 36, 'Q');
  Put32(v, 96, 5);
  Put32(v, 100, 2);
  Put32(v, 104, 1);
  Write(v);
  ASSERT_EQ(LoadKeyConfig("user_data\\KeyConfig.dat", &g_KeyConfig), 1);
  EXPECT_EQ(g_KeyConfig.aEntry[0].nDevice, 1);
  EXPECT_EQ(g_KeyConfig.aEntry[0].wCode, 0x100);
  EXPECT_EQ(g_KeyConfig.aEntry[4].wCode, 'Q');
  EXPECT_EQ(g_KeyConfig.nEntryCount, 5);
  EXPECT_EQ(g_KeyConfig.nJoyCount, 2);

  // The joystick state and the held Q go through the loaded entries 0 and 4, so the poll sees
  // direction bit 1 and button bit 1; with mode 1 at offset 104 the file's entries are used.
  m_joy.Attach(1, JOYSTATE{0, 32768, 0});
  Hold({'Q'});
  EXPECT_EQ(m_in.PollKeyConfig(1, 60), 1);
  EXPECT_EQ(m_in.m_wDir, 1);
  EXPECT_EQ(m_in.m_wButton, 1);
}

// Only entry 0's device is overwritten; its code and the counts keep what g_KeyConfig already
// held, which equal the defaults checked above. An empty file still loads with 1.
TEST_F(KeyConfigFile, ShortFileFillsOnlyItsLength) {
  std::vector<uint8_t> v(4, 0);  // entry 0's device only
  Write(v);
  ASSERT_EQ(LoadKeyConfig("user_data\\KeyConfig.dat", &g_KeyConfig), 1);
  EXPECT_EQ(g_KeyConfig.aEntry[0].nDevice, 0);
  EXPECT_EQ(g_KeyConfig.aEntry[0].wCode, 37);
  EXPECT_EQ(g_KeyConfig.nEntryCount, 12);
  Write({});
  EXPECT_EQ(LoadKeyConfig("user_data\\KeyConfig.dat", &g_KeyConfig), 1);
}

// All 500 bytes are 0xFF, but only the 108-byte block is read, so entry 11's device and the mode
// read as -1 and the load still succeeds.
TEST_F(KeyConfigFile, LongerFileReadsTheBlockOnly) {
  std::vector<uint8_t> v(500, 0xFF);
  Write(v);
  ASSERT_EQ(LoadKeyConfig("user_data\\KeyConfig.dat", &g_KeyConfig), 1);
  EXPECT_EQ(g_KeyConfig.aEntry[11].nDevice, -1);
  EXPECT_EQ(g_KeyConfig.nKeyConfigMode, -1);
}

// Both a missing file and a null name return 0; nJoyCount is set to 3 first as a marker that
// nothing was written.
TEST_F(KeyConfigFile, MissingFileLeavesTheConfigurationAlone) {
  g_KeyConfig.nJoyCount = 3;
  EXPECT_EQ(LoadKeyConfig("user_data\\KeyConfig.dat", &g_KeyConfig), 0);
  EXPECT_EQ(LoadKeyConfig(nullptr, &g_KeyConfig), 0);
  EXPECT_EQ(g_KeyConfig.nJoyCount, 3);
}

// Exactly KEYCONFIG_MAX_BYTES still loads, and its zeros overwrite entry 0; one byte more returns
// 0 and the defaults restored just before stay.
TEST_F(KeyConfigFile, OversizedFileIsUnreadable) {
  std::vector<uint8_t> v(KEYCONFIG_MAX_BYTES, 0);
  Write(v);
  EXPECT_EQ(LoadKeyConfig("user_data\\KeyConfig.dat", &g_KeyConfig), 1);
  EXPECT_EQ(g_KeyConfig.aEntry[0].wCode, 0);
  SetDefaultKeyConfig(&g_KeyConfig);
  v.push_back(0);
  Write(v);
  EXPECT_EQ(LoadKeyConfig("user_data\\KeyConfig.dat", &g_KeyConfig), 0);
  EXPECT_EQ(g_KeyConfig.aEntry[0].wCode, 37);  // left alone
}

// KeyConfigFromBytes holds the entry count to 4..12 and the joystick count to 0..16; for example
// 13 and 17 become 12 and 16, and INT32_MIN for both becomes 4 and 0.
TEST_F(KeyConfigFile, CountsFromTheFileAreHeldInRange) {
  struct Case {
    int32_t nEntries, nJoys;
    int32_t nWantEntries, nWantJoys;
  };
  const Case cases[] = {{13, 17, 12, 16}, {INT32_MAX, INT32_MAX, 12, 16}, {3, -1, 4, 0},
                        {INT32_MIN, INT32_MIN, 4, 0}, {4, 0, 4, 0},          {12, 16, 12, 16}};
  for (const Case& c : cases) {
    std::vector<uint8_t> v(108, 0);
    Put32(v, 96, c.nEntries);
    Put32(v, 100, c.nJoys);
    Put32(v, 104, 1);
    cKeyConfig kc{};
    KeyConfigFromBytes(v, &kc);
    EXPECT_EQ(kc.nEntryCount, c.nWantEntries) << c.nEntries;
    EXPECT_EQ(kc.nJoyCount, c.nWantJoys) << c.nJoys;
  }
}

// The mode at offset 104 stays 0. The file's entries still load (all on Q), but PollKeyConfig then
// returns 0, and Poll reads the fixed keys, so VK_LEFT gives direction 1 and Q gives no button.
TEST_F(KeyConfigFile, ModeZeroFileIsLoadedButTheFixedKeysAreUsed) {
  std::vector<uint8_t> v(108, 0);
  for (int i = 0; i < 12; ++i) {
    Put32(v, static_cast<size_t>(i) * 8, 8);
    Put16(v, static_cast<size_t>(i) * 8 + 4, 'Q');  // every entry on Q
  }
  Put32(v, 96, 12);
  Put32(v, 100, 1);
  Write(v);
  ASSERT_EQ(LoadKeyConfig("user_data\\KeyConfig.dat", &g_KeyConfig), 1);
  EXPECT_EQ(g_KeyConfig.aEntry[0].wCode, 'Q');
  Hold({'Q', VK_LEFT});
  EXPECT_EQ(m_in.PollKeyConfig(1, 60), 0);
  EXPECT_EQ(m_in.Poll(0, 3, 60), 1);
  EXPECT_EQ(m_in.m_wDir, 1);
  EXPECT_EQ(m_in.m_wButton, 0);
}

}  // namespace
