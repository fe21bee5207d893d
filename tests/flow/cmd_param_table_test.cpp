/*
 * Checks that building the command parameter table throws away whatever the global held and leaves
 * one list per command kind, 40 in all. Each kind gets its own count of arrangeable parameters,
 * and sampled names and bounds are checked, with names compared after conversion to CP932.
 */
#include "flow/cmd_param_table.h"

#include <gtest/gtest.h>

#include <climits>

#include "host/text/cp932.h"

TEST(CmdParamTable, HoldsTheArrangeableParametersOfEveryKind) {
  // The global starts with 45 stale lists, so the later size of 40 shows the build replaces the
  // old contents and does not append to them.
  g_vecCmdParamDesc.assign(45, {CMDPARAMDESC{"stale", 1, 2}});
  BuildCmdParamTable();
  ASSERT_EQ(g_vecCmdParamDesc.size(), 40u);
  // This is the parameter count for each kind index; kinds 2 and 5 both hold 6, which the last
  // check ties together.
  const size_t anCount[40] = {0, 0, 6, 0, 0, 6, 6, 0, 0, 0, 0, 29, 4, 6, 8, 7, 0, 5, 0, 5,
                              6, 3, 2, 0, 1, 0, 2, 0, 0, 5, 0, 0, 6, 4, 1, 0, 0, 0, 0, 0};
  for (size_t k = 0; k < 40; ++k) EXPECT_EQ(g_vecCmdParamDesc[k].size(), anCount[k]) << "kind " << k;

  struct CASE {
    int nKind, nIndex;
    const char* szName;
    int32_t nMin, nMax;
  } aCase[] = {
      {2, 4, "角度", -7200, 7200},
      {6, 1, "分身値による増加誘導性能の悪さ", 0, 10},
      {11, 2, "フォーメーション固有1", 0, INT_MAX},
      {11, 5, "発射数", 1, 127},
      {11, 25, "分身値よる増加存在時間", -99, 99},
      {11, 28, "衝撃", -20, 20},
      {12, 2, "威力", -999999, 999999},
      {14, 0, "存在時間(1/10s)", 1, 9999},
      {15, 4, "数", 1, 127},
      {17, 0, "次のステージの番号", 1, 99},
      {19, 2, "座標Y(bl)", 0, 15},
      {20, 1, "分身値による増加距離(hbl)", -40, 40},
      {33, 3, "%", 0, 100},
      {34, 0, "背景番号", 1, 8},
  };
  for (const CASE& c : aCase) {
    const CMDPARAMDESC& d = g_vecCmdParamDesc[static_cast<size_t>(c.nKind)][static_cast<size_t>(c.nIndex)];
    // The expected names are written in UTF-8 here and converted before comparing, so the table
    // itself holds CP932 text.
    EXPECT_EQ(d.m_strName, Utf8ToCp932(c.szName)) << c.nKind << "/" << c.nIndex;
    EXPECT_EQ(d.m_nMin, c.nMin) << c.nKind << "/" << c.nIndex;
    EXPECT_EQ(d.m_nMax, c.nMax) << c.nKind << "/" << c.nIndex;
  }
  EXPECT_EQ(g_vecCmdParamDesc[5].size(), g_vecCmdParamDesc[2].size());
}
