/*
 * Checks the boot data and ranking records against their defaults and the 32-bit words they write,
 * and checks the ranking file path built from a play type, a stage name and numbering. Each test
 * first calls SetSystemVersions, so record reads and writes run under the same versions.
 */
#include <gtest/gtest.h>

#include "data/ranking.h"
#include "data/record_fixture.h"
#include "frontend/boot_data.h"

namespace {

class MenuRecords : public ::testing::Test {
 protected:
  void SetUp() override { SetSystemVersions(); }
};

}  // namespace

TEST_F(MenuRecords, BootDataBody) {
  cBootData boot;
  EXPECT_EQ(boot.m_nDrawMode, 1);
  EXPECT_EQ(boot.m_bNoAsk, 0);
  // The written body is four words: a leading 2, the draw mode 1, m_bNoAsk 0 and a trailing 0.
  EXPECT_EQ(BytesOf([&](cRecFile& fp) { boot.Write(fp); }), U32s({2, 1, 0, 0}));
  cBootData read;
  // The same layout with the two values swapped reads back into both fields; 807 is ReadAs's third
  // argument as given.
  ASSERT_TRUE(ReadAs(read, U32s({2, 0, 1, 0}), 807));
  EXPECT_EQ(read.m_nDrawMode, 0);
  EXPECT_EQ(read.m_bNoAsk, 1);
}

TEST_F(MenuRecords, RankingDefaults) {
  cRanking r;
  ASSERT_EQ(r.m_vecTable.size(), 5u);
  std::vector<int32_t> orders;
  for (auto& t : r.m_vecTable) {
    EXPECT_EQ(t.m_vecEntry.size(), 20u);
    orders.push_back(t.m_bOrder);
  }
  // Tables 0, 1, 3 and 4 default to order 1, and table 2 defaults to 0.
  EXPECT_EQ(orders, (std::vector<int32_t>{1, 1, 0, 1, 1}));
  cRankingTable t;
  t.m_bOrder = 1;
  t.m_vecEntry.resize(30);
  // SetDefault replaces what was there: order 1 goes back to 0, and 30 entries are cut to 20.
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
  // Types outside 0..2 and a 300-character name fail with 0.
  EXPECT_EQ(GetRankingPath(s, 3, "a.", 0, 0, 0), 0);
  EXPECT_EQ(GetRankingPath(s, -1, "a.", 0, 0, 0), 0);
  EXPECT_EQ(GetRankingPath(s, 2, std::string(300, 'x').c_str(), 0, 0, 0), 0);
}
