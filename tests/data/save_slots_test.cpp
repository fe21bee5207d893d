/*
 * Tests for the slot files: their names, saving then scanning and loading, the lives rule applied
 * on load, damaged or newer files, failed saves, and the single challenge file. Each test runs
 * inside the fixture's TempFolder, which changes the working folder before SetUp, so the user_data
 * folders made there and every relative slot path land in the temporary folder. g_SaveSlots is
 * reset to SAVE_SLOTS empty entries. A save updates both the file and the slot's entry, while
 * ScanSaveSlots rebuilds entries from the files alone.
 */
#include "data/save_slots.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/guarded.h"
#include "data/record_fixture.h"
#include "data/save_data.h"
#include "data/system_data.h"
#include "host/fs/files.h"
#include "host/text/cp932.h"

namespace {

class SaveSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSystemVersions();
    m_sysSaved = g_SystemData;
    g_SystemData = cSystemData();
    g_SaveSlots.assign(SAVE_SLOTS, cSaveSlot());
    std::filesystem::create_directories("user_data/story");
    std::filesystem::create_directories("user_data/challenge");
  }
  void TearDown() override { g_SystemData = m_sysSaved; }
  // The folder is built with the fixture, which happens before SetUp runs, so the working folder
  // has already changed when SetUp creates the user_data folders.
  TempFolder m_folder;
  cSystemData m_sysSaved;
};

}  // namespace

TEST_F(SaveSlots, SlotPaths) {
  std::string s;
  // Slot indexes start at 0 and file numbers at 1, with two digits, so slot 0 is Story01 and slot
  // 98 is Story99.
  GetSlotPath(s, 0);
  EXPECT_EQ(s, "user_data\\story\\Story01.dat");
  GetSlotPath(s, 98);
  EXPECT_EQ(s, "user_data\\story\\Story99.dat");
}

TEST_F(SaveSlots, SaveScanAndLoad) {
  cSaveData sd;
  sd.m_nLife = 4;
  sd.m_strName = "zed";
  // A successful save returns 1 and stamps the same save time on the play and on the slot entry.
  ASSERT_EQ(sd.SaveToSlot(2), 1);
  EXPECT_TRUE(std::filesystem::exists("user_data/story/Story03.dat"));
  EXPECT_EQ(g_SaveSlots[2].m_bExists, 1);
  EXPECT_NE(g_SaveSlots[2].m_stSaveTime.wYear, 0);
  EXPECT_EQ(g_SaveSlots[2].m_stSaveTime.wYear, sd.m_stSaveTime.wYear);

  std::vector<cSaveSlot> slots(SAVE_SLOTS);
  slots[5].m_bExists = 1;
  // The scan goes by the files only, so slot 5, which was marked as existing but has no file, is
  // cleared.
  ScanSaveSlots(&slots);
  EXPECT_EQ(slots[2].m_bExists, 1);
  EXPECT_EQ(slots[2].m_stSaveTime.wMinute, sd.m_stSaveTime.wMinute);
  EXPECT_EQ(slots[5].m_bExists, 0);

  std::string strText;
  // A present slot is shown as "YYYY/MM/DD hh:mm" followed by a newline, and a missing slot gives
  // an empty string.
  FormatSaveTime(&slots[2], strText);
  std::string strExpect;
  const SYSTEMTIME& t = sd.m_stSaveTime;
  StrFormat(strExpect, "%04d/%02d/%02d %02d:%02d\n", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
  EXPECT_EQ(strText, strExpect);
  FormatSaveTime(&slots[5], strText);
  EXPECT_EQ(strText, "");

  g_SystemData.m_vecUnlimitedLives[0] = 0;
  cSaveData loaded;
  // Slot loads use lives index 0, where unlimited is off. The loaded count of 4 is a finite
  // number, so it is kept.
  ASSERT_EQ(loaded.LoadFromSlot(2), 1);
  EXPECT_EQ(loaded.m_strName, "zed");
  EXPECT_EQ(loaded.m_nLife, 4);
}

TEST_F(SaveSlots, LivesRule) {
  cSaveData sd;
  sd.m_nLife = LIFE_UNLIMITED;
  g_SystemData.m_vecUnlimitedLives = {0, 0, 0, 0};
  g_SystemData.m_vecStartLives = {3, 6, 5, 99};
  // With unlimited off, a LIFE_UNLIMITED count becomes the start lives of that index, here 6. With
  // unlimited on, both the current and start counts become LIFE_UNLIMITED.
  sd.ApplyLivesRule(1);
  EXPECT_EQ(sd.m_nLife, 6);
  g_SystemData.m_vecUnlimitedLives[1] = 1;
  sd.ApplyLivesRule(1);
  EXPECT_EQ(sd.m_nLife, LIFE_UNLIMITED);
  EXPECT_EQ(sd.m_nLifeStart, LIFE_UNLIMITED);
}

TEST_F(SaveSlots, UnreadableSlotLeavesThePlay) {
  cSaveData sd;
  sd.m_strName = "cur";
  sd.m_nLife = LIFE_UNLIMITED;
  g_SystemData.m_vecUnlimitedLives[0] = 0;
  EXPECT_EQ(sd.LoadFromSlot(7), 0);  // no file
  EXPECT_EQ(sd.m_strName, "cur");
  EXPECT_EQ(sd.m_nLife, LIFE_UNLIMITED);  // no lives rule either

  // A damaged file: counted as empty by the scan, refused by the load.
  cSaveData other;
  other.m_strName = "oth";
  ASSERT_EQ(other.SaveToSlot(7), 1);
  auto bytes = TempFolder::FileBytes("user_data/story/Story08.dat");
  // Cutting 10 bytes from the end makes the file unreadable: the load returns 0 and the play keeps
  // its name.
  bytes.resize(bytes.size() - 10);
  ASSERT_TRUE(WriteFileWhole("user_data/story/Story08.dat", bytes));
  EXPECT_EQ(sd.LoadFromSlot(7), 0);
  EXPECT_EQ(sd.m_strName, "cur");
  // A whole file of a newer version: the same.
  ASSERT_EQ(other.SaveToSlot(8), 1);
  bytes = TempFolder::FileBytes("user_data/story/Story09.dat");
  // The first byte is rewritten so that the file claims a version above DATA_VERSION.
  bytes[0] = static_cast<uint8_t>(DATA_VERSION + 1);
  ASSERT_TRUE(WriteFileWhole("user_data/story/Story09.dat", bytes));
  EXPECT_EQ(sd.LoadFromSlot(8), 0);
  EXPECT_EQ(sd.m_strName, "cur");
  std::vector<cSaveSlot> slots(SAVE_SLOTS);
  ScanSaveSlots(&slots);
  EXPECT_EQ(slots[7].m_bExists, 0);
  EXPECT_EQ(slots[8].m_bExists, 0);
}

TEST_F(SaveSlots, FailedSaveChangesNoSlotAndIsReported) {
  cSaveData sd;
  ASSERT_EQ(sd.SaveToSlot(0), 1);
  auto before = TempFolder::FileBytes("user_data/story/Story01.dat");
  // Without the story folder, the save cannot be written, so it returns 0, the slot stays empty,
  // and the report log names the file.
  std::filesystem::remove_all("user_data/story");
  sd.m_strName = "new";
  EXPECT_EQ(sd.SaveToSlot(3), 0);
  EXPECT_EQ(g_SaveSlots[3].m_bExists, 0);
  EXPECT_NE(m_folder.Report().find(SJ("user_data\\story\\Story04.dat の保存に失敗しました！")), std::string::npos);
  // A save over an existing file that fails leaves the old file whole, the slot entry and the
  // play's time stamp as they were.
  std::filesystem::create_directories("user_data/story");
  ASSERT_TRUE(WriteFileWhole("user_data/story/Story01.dat", before));
  // The blocked temp path makes the whole-file write fail before the old file is replaced.
  TempFolder::BlockWrite("user_data/story/Story01.dat");
  g_SaveSlots[0].m_stSaveTime.wYear = 1999;
  sd.m_stSaveTime.wYear = 1998;
  EXPECT_EQ(sd.SaveToSlot(0), 0);
  EXPECT_EQ(TempFolder::FileBytes("user_data/story/Story01.dat"), before);
  EXPECT_EQ(g_SaveSlots[0].m_stSaveTime.wYear, 1999);
  EXPECT_EQ(sd.m_stSaveTime.wYear, 1998);
  EXPECT_NE(m_folder.Report().find(SJ("user_data\\story\\Story01.dat の保存に失敗しました！")), std::string::npos);
  // Slot indexes outside 0 to 98 are refused.
  EXPECT_EQ(sd.SaveToSlot(-1), 0);
  EXPECT_EQ(sd.SaveToSlot(99), 0);
}

TEST_F(SaveSlots, Challenge) {
  cSaveData sd;
  // With no challenge file, the load returns 0.
  EXPECT_EQ(sd.LoadChallenge(), 0);
  sd.m_nStageOpen = 5;
  sd.m_nLife = LIFE_UNLIMITED;
  ASSERT_EQ(sd.SaveChallenge(), 1);
  g_SystemData.m_vecUnlimitedLives[1] = 0;
  g_SystemData.m_vecStartLives[1] = 3;
  cSaveData loaded;
  // Challenge loads use lives index 1, so a saved LIFE_UNLIMITED comes back as its start lives of
  // 3.
  ASSERT_EQ(loaded.LoadChallenge(), 1);
  EXPECT_EQ(loaded.m_nStageOpen, 5);
  EXPECT_EQ(loaded.m_nLife, 3);
  auto before = TempFolder::FileBytes("user_data/challenge/Challenge.dat");
  TempFolder::BlockWrite("user_data/challenge/Challenge.dat");
  sd.m_nStageOpen = 9;
  // A blocked write leaves the old challenge file byte for byte as it was and is reported by file
  // name. Once the folder is gone, the save fails too.
  EXPECT_EQ(sd.SaveChallenge(), 0);
  EXPECT_EQ(TempFolder::FileBytes("user_data/challenge/Challenge.dat"), before);
  EXPECT_NE(m_folder.Report().find("Challenge.dat"), std::string::npos);
  std::filesystem::remove_all("user_data/challenge");
  EXPECT_EQ(sd.SaveChallenge(), 0);
}
