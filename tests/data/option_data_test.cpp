/*
 * Tests loading and saving the options file user_data/Option.dat inside a TempFolder. The cases
 * are defaults when the file is missing, the 36-byte file form, stored values read back unchanged,
 * and failed loads and saves. SetUp sets the system versions before each test.
 */
#include "data/option_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/record_fixture.h"
#include "host/fs/files.h"

namespace {

class OptionData : public ::testing::Test {
 protected:
  void SetUp() override { SetSystemVersions(); }
  TempFolder m_folder;
};

}  // namespace

TEST_F(OptionData, DefaultsAndMissingFile) {
  cOptionData opt;
  // With no file, the load returns 0 and the constructor defaults stay.
  EXPECT_EQ(LoadOptionData(opt), 0);
  EXPECT_EQ(opt.m_nPalette, 0);
  EXPECT_EQ(opt.m_bMusic, 1);
  EXPECT_EQ(opt.m_nSeVolume, 7);
  EXPECT_EQ(opt.m_nRankMode, 0);
  EXPECT_EQ(opt.m_strName, "aaa");
}

TEST_F(OptionData, FileFormAndValuesKeptAsStored) {
  std::filesystem::create_directories("user_data");
  cOptionData opt;
  ASSERT_EQ(SaveOptionData(opt), 1);
  auto bytes = TempFolder::FileBytes("user_data/Option.dat");
  EXPECT_EQ(bytes.size(), 36u);
  // The file starts with the version word 807, low byte first.
  EXPECT_EQ(bytes[0], 807 & 0xFF);
  EXPECT_EQ(bytes[4], 4);
  EXPECT_EQ(bytes[28], 4);  // length of "aaa" + 1

  opt.m_nSeVolume = 55;
  // The volume of 55 and the palette of -3 are not clamped on either side of the round trip.
  opt.m_nPalette = -3;
  opt.m_strName = "xy";
  ASSERT_EQ(SaveOptionData(opt), 1);
  cOptionData loaded;
  ASSERT_EQ(LoadOptionData(loaded), 1);
  EXPECT_EQ(loaded.m_nSeVolume, 55);
  EXPECT_EQ(loaded.m_nPalette, -3);
  EXPECT_EQ(loaded.m_strName, "xy");
}

TEST_F(OptionData, FailedSaveIsReportedAndLeavesTheOldFile) {
  cOptionData opt;
  // The missing folder fails the save, and the report names the file.
  EXPECT_EQ(SaveOptionData(opt), 0);  // no user_data folder
  EXPECT_NE(m_folder.Report().find("Option.dat"), std::string::npos);

  // A damaged file leaves the options as they were.
  std::filesystem::create_directories("user_data");
  ASSERT_EQ(SaveOptionData(opt), 1);
  auto bytes = TempFolder::FileBytes("user_data/Option.dat");
  // Cut to 30 of its 36 bytes, the file no longer reads, so the load returns 0 and leaves cur
  // unchanged.
  bytes.resize(30);
  ASSERT_TRUE(WriteFileWhole("user_data/Option.dat", bytes));
  cOptionData cur;
  cur.m_nSeVolume = 2;
  EXPECT_EQ(LoadOptionData(cur), 0);
  EXPECT_EQ(cur.m_nSeVolume, 2);

  // A save that fails over an existing file leaves that file whole.
  TempFolder::BlockWrite("user_data/Option.dat");
  cur.m_nSeVolume = 3;
  // BlockWrite makes the write fail, and the file still holds the 30 cut bytes.
  EXPECT_EQ(SaveOptionData(cur), 0);
  EXPECT_EQ(TempFolder::FileBytes("user_data/Option.dat"), bytes);
}
