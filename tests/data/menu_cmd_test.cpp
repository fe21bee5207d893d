/*
 * Checks the byte form of menu command and stage-clear records, taken through BytesOf, and how
 * enabled commands are counted and numbered.
 */
#include <gtest/gtest.h>

#include "data/menu_cmd.h"
#include "data/record_fixture.h"
#include "data/stage_clear.h"

namespace {

class MenuCmdRecords : public ::testing::Test {
 protected:
  void SetUp() override { SetSystemVersions(); }
};

}  // namespace

TEST_F(MenuCmdRecords, CmdBody) {
  cCmd cmd;
  EXPECT_EQ(cmd.m_bEnable, 1);
  cmd.m_strText = "ab";
  auto b = BytesOf([&](cRecFile& fp) { cmd.Write(fp); });
  // The last word before the text is 3: the two letters plus the NUL written after them.
  auto expect = U32s({1, 1, 1, 3});
  expect.insert(expect.end(), {'a', 'b', 0});
  EXPECT_EQ(b, expect);
}

TEST_F(MenuCmdRecords, StageClearBody) {
  cStageClear sc;
  sc.m_bCleared = 1;
  sc.m_nBestScore = 500;
  EXPECT_EQ(BytesOf([&](cRecFile& fp) { sc.Write(fp); }), U32s({2, 1, 500, 0}));
}

TEST_F(MenuCmdRecords, GetCmdNum) {
  std::vector<cCmd> list(5);
  list[0].m_bEnable = 0;
  list[2].m_bEnable = 0;
  EXPECT_EQ(cCmd::GetEnableCount(list), 3);
  // GetCmdNum(n) gives the list index of the n-th enabled command. Enabled are 1, 3 and 4, so 0→1,
  // 1→3, 2→4; 3 and -1 have no such command and give 0.
  EXPECT_EQ(cCmd::GetCmdNum(0, list), 1);
  EXPECT_EQ(cCmd::GetCmdNum(1, list), 3);
  EXPECT_EQ(cCmd::GetCmdNum(2, list), 4);
  EXPECT_EQ(cCmd::GetCmdNum(3, list), 0);
  EXPECT_EQ(cCmd::GetCmdNum(-1, list), 0);
}
