/*
 * Checks the fixed word lists that stored values index. Each list holds exactly its value count
 * plus one trailing empty entry, and a few stored values pick the expected text.
 */
#include "data/def_vocab.h"

#include <gtest/gtest.h>

#include "data/chara_def.h"
#include "host/text/cp932.h"

namespace {

TEST(DefVocab, ListsCoverTheStoredValuesAndEndEmpty) {
  const std::pair<const STRLIST*, size_t> lists[] = {
      {&g_astrInheritKind, 3}, {&g_astrInheritKindCommon, 2}, {&g_astrInheritKindStage, 2},
      {&g_astrInheritKindNone, 1}, {&g_astrPaletteChoice, 2}, {&g_astrSheetKind, 5},
      {&g_astrHitType, 3}, {&g_astrPassGroup, 9}, {&g_astrBlockAction, 6},
      {&g_astrItemKind, 3}, {&g_astrItemKindCommon, 2}, {&g_astrSwitch, 2},
      {&g_astrEditorShow, 3}, {&g_astrControl, 2}, {&g_astrPlayerNo, 1},
      {&g_astrFlyMode, 4}, {&g_astrInvincible, 3}, {&g_astrScale, 10},
      {&g_astrScaleOnly, 9}, {&g_astrSightShape, 5}, {&g_astrHitRange, 4},
      {&g_astrActArea, 4}, {&g_astrActMode, 3}, {&g_astrTakeMode, 3},
  };
  // n is the number of stored values. The list has n + 1 entries: the last is empty and the one
  // before it must be filled.
  for (auto [p, n] : lists) {
    ASSERT_EQ(p->size(), n + 1) << (*p)[0];
    EXPECT_TRUE(p->back().empty());
    EXPECT_FALSE((*p)[n - 1].empty());
  }
  // Stored values index the lists: pass group -1 is "なし", a player is "プレイヤー", the third
  // hit range is the one added in 206.
  EXPECT_EQ(g_astrPassGroup[-1 + 1], SJ("なし"));
  EXPECT_EQ(g_astrControl[0], SJ("プレイヤー"));
  EXPECT_EQ(g_astrHitRange[2], SJ("ショット対キャラの当たり判定範囲"));
  // The new character's scale value is 1-based, so subtracting 1 gives its list index.
  EXPECT_EQ(g_astrScale[cEdChara().m_nScale - 1], SJ("しない"));
  // The scale-only list drops the first scale entry: 9 values instead of 10, shifted by one.
  EXPECT_EQ(g_astrScaleOnly[0], g_astrScale[1]);
  EXPECT_EQ(g_astrTakeMode[2], SJ("取れない"));
}

}  // namespace
