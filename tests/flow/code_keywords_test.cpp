#include "flow/code_keywords.h"

#include <gtest/gtest.h>

namespace {

TEST(CodeKeywordsTest, TablesHoldTheirKeywordsAtTheirIndexAndEndEmpty) {
  const std::pair<const CODEKEYWORDS*, size_t> tables[] = {
      {&g_astrCodeFunc, 1}, {&g_astrCodeOp, 6},      {&g_astrCodeObj, 8},
      {&g_astrCodeVar, 2},  {&g_astrCodeStatus, 22}, {&g_astrCodeSysStatus, 5},
  };
  for (auto [p, n] : tables) {
    ASSERT_EQ(p->size(), n + 1);
    EXPECT_TRUE(p->back().empty());
    for (size_t i = 0; i < n; ++i) EXPECT_FALSE((*p)[i].empty()) << i;
  }
  // Indices the tokeniser relies on: the last variable, the first status and the lives.
  EXPECT_EQ(g_astrCodeStatus[7] + g_astrCodeStatus[8] + g_astrCodeSysStatus[4], "v8hplife");
  EXPECT_EQ(g_astrCodeObj[6], "pl");
}

}  // namespace
