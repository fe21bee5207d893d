#include <gtest/gtest.h>

#include "data/record_fixture.h"
#include "frontend/boot_data.h"
#include "frontend/cmd.h"
#include "frontend/number_text.h"
#include "frontend/ranking.h"
#include "frontend/stage_clear.h"

namespace {

std::vector<uint8_t> U32s(std::initializer_list<uint32_t> values) {
  std::vector<uint8_t> out;
  for (uint32_t v : values)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return out;
}

class MenuRecords : public ::testing::Test {
 protected:
  void SetUp() override { SetSystemVersions(); }
};

}  // namespace

TEST_F(MenuRecords, RecordBodies) {
  cCmd cmd;
  EXPECT_EQ(cmd.m_bEnable, 1);
  cmd.m_strText = "ab";
  auto b = BytesOf([&](cRecFile& fp) { cmd.Write(fp); });
  auto expect = U32s({1, 1, 1, 3});
  expect.insert(expect.end(), {'a', 'b', 0});
  EXPECT_EQ(b, expect);

  cStageClear sc;
  sc.m_bCleared = 1;
  sc.m_nBestScore = 500;
  EXPECT_EQ(BytesOf([&](cRecFile& fp) { sc.Write(fp); }), U32s({2, 1, 500, 0}));

  cBootData boot;
  EXPECT_EQ(boot.m_nDrawMode, 1);
  EXPECT_EQ(boot.m_bNoAsk, 0);
  EXPECT_EQ(BytesOf([&](cRecFile& fp) { boot.Write(fp); }), U32s({2, 1, 0, 0}));
  cBootData read;
  ASSERT_TRUE(ReadAs(read, U32s({2, 0, 1, 0}), 807));
  EXPECT_EQ(read.m_nDrawMode, 0);
  EXPECT_EQ(read.m_bNoAsk, 1);
}

TEST_F(MenuRecords, GetCmdNum) {
  std::vector<cCmd> list(5);
  list[0].m_bEnable = 0;
  list[2].m_bEnable = 0;
  EXPECT_EQ(cCmd::GetEnableCount(list), 3);
  EXPECT_EQ(cCmd::GetCmdNum(0, list), 1);
  EXPECT_EQ(cCmd::GetCmdNum(1, list), 3);
  EXPECT_EQ(cCmd::GetCmdNum(2, list), 4);
  EXPECT_EQ(cCmd::GetCmdNum(3, list), 0);
  EXPECT_EQ(cCmd::GetCmdNum(-1, list), 0);
}

TEST_F(MenuRecords, IntToStr) {
  struct Case {
    int value, width, zero, sign;
    const char* text;
  };
  for (Case c : {Case{7, 3, 0, 0, "  7"}, Case{-7, 3, 1, 0, "-007"}, Case{7, 2, 1, 1, "+07"}, Case{5, 2, 1, 0, "05"},
                 Case{1234, 3, 1, 0, "1234"}, Case{0, 0, 0, 0, "0"}, Case{-2147483647 - 1, 2, 1, 0, "-2147483648"},
                 Case{12, 40, 1, 0, "0000000012"}}) {
    std::string s;
    IntToStr(s, c.value, c.width, c.zero, c.sign);
    EXPECT_EQ(s, c.text) << c.value << " " << c.width;
  }
}

TEST_F(MenuRecords, RankingDefaults) {
  cRanking r;
  ASSERT_EQ(r.m_vecTable.size(), 5u);
  std::vector<int32_t> orders;
  for (auto& t : r.m_vecTable) {
    EXPECT_EQ(t.m_vecEntry.size(), 20u);
    orders.push_back(t.m_bOrder);
  }
  EXPECT_EQ(orders, (std::vector<int32_t>{1, 1, 0, 1, 1}));
  cRankingTable t;
  t.m_bOrder = 1;
  t.m_vecEntry.resize(30);
  t.SetDefault();
  EXPECT_EQ(t.m_bOrder, 0);
  EXPECT_EQ(t.m_vecEntry.size(), 20u);
  EXPECT_EQ(BytesOf([&](cRecFile& fp) { t.cRecord::Write(fp); }), U32s({1, 0, 0}));
}

TEST_F(MenuRecords, RankingPaths) {
  struct Case {
    int type;
    const char* name;
    int numbered, n1, n2;
    const char* path;
  };
  for (Case c : {Case{1, "data\\stg4\\c03.", 0, 0, 0, "user_data\\challenge\\c03.rkg"},
                 Case{0, "abc.", 1, 1, 2, "user_data\\story\\abc_c001_2.rkg"},
                 Case{2, "data\\stg4\\abc.", 1, 1, 2, "user_data\\free\\abc.rkg"},
                 Case{0, "data\\stg4\\abc.", 0, 1, 2, "user_data\\story\\abc.rkg"}}) {
    std::string s;
    ASSERT_EQ(GetRankingPath(s, c.type, c.name, c.numbered, c.n1, c.n2), 1);
    EXPECT_EQ(s, c.path);
  }
  std::string s;
  EXPECT_EQ(GetRankingPath(s, 3, "a.", 0, 0, 0), 0);
  EXPECT_EQ(GetRankingPath(s, -1, "a.", 0, 0, 0), 0);
  EXPECT_EQ(GetRankingPath(s, 2, std::string(300, 'x').c_str(), 0, 0, 0), 0);
}
