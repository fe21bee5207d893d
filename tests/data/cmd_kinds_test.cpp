/*
 * Checks the static command tables the editor and reader share. It looks at the parameter count of
 * each character command kind against a fixed row, at a few kind names, and at the option lists,
 * each of which must hold a known number of filled entries followed by one empty terminator.
 */
#include "data/cmd_kinds.h"

#include <gtest/gtest.h>

#include "data/cmd_vocab.h"
#include "data/cond_vocab.h"
#include "host/text/cp932.h"

namespace {

TEST(CmdKindsTest, CharacterKindCounts) {
  const int want[CHARA_CMD_KINDS] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0, 0, 0, 4, 9, 1, 18,
                                     0, 16, 18, 3, 3, 2, 3, 1, 1, 8, 3, 3, 15, 8, 2, 1, 2, 0, 5, 2};
  for (int k = 0; k < CHARA_CMD_KINDS; ++k) EXPECT_EQ(g_aCharaCmdKind[k].nCount, want[k]) << k;
  // Kind 0 is the one with an empty name.
  EXPECT_EQ(g_aCharaCmdKind[0].strName, "");
  EXPECT_EQ(g_aCharaCmdKind[38].strName, SJ("アレンジ"));
  EXPECT_EQ(g_aCharaCmdKind[36].strName, SJ("BGMの再生"));
}

TEST(CmdKindsTest, OptionListsEndWithAnEmptyString) {
  const std::pair<const STRLIST*, size_t> lists[] = {
      {&g_astrFlowId, 27},    {&g_astrFlowGroup, 27}, {&g_astrTrigger, 23},   {&g_astrWhoSelfSys, 6},
      {&g_astrTargetPick, 11}, {&g_astrMsgPos, 9},    {&g_astrMoveDir, 13},   {&g_astrTurn, 12},
      {&g_astrWarpMode, 6},   {&g_astrOn, 1},         {&g_astrCondKind, 8},   {&g_astrCompare, 8},
  };
  // Size n + 1 with an empty last entry and a non-empty entry n - 1 means exactly n real options
  // come before the terminator. For example, g_astrOn has one option and then "".
  for (auto [p, n] : lists) {
    ASSERT_EQ(p->size(), n + 1);
    EXPECT_TRUE(p->back().empty());
    EXPECT_FALSE((*p)[n - 1].empty());
  }
  EXPECT_EQ(g_astrTrigger[22], SJ("なし（フローの操作コマンドで実行）"));
  EXPECT_EQ(g_astrFlowId[26], "Z");
  EXPECT_EQ(g_astrFlowGroup[1], "a");
  EXPECT_EQ(g_aCharaStatus.size(), 15u);
  EXPECT_EQ(g_aCharaStatus[1].nPercentOf, 3);
  EXPECT_EQ(g_aSysStatus[1].nMin, -480);
  EXPECT_EQ(g_aFlagStatus[5].astrValue.size(), 11u);
  EXPECT_EQ(g_aFlagStatus[5].nBase, 1);
}

}  // namespace
