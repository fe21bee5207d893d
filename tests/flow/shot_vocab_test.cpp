/*
 * Checks the shot, block-summon, palette and faction name tables and a sample of the shot
 * parameter specs. Each name table must hold exactly the listed names in order, followed by one
 * empty entry. Each spec row is compared by label, minimum, maximum and default. Expected strings
 * are written as UTF-8 and converted to CP932 before comparison.
 */
#include <gtest/gtest.h>

#include "flow/shot_vocab.h"
#include "host/text/cp932.h"

namespace {

// The tables hold CP932 text, so each UTF-8 literal is converted before it is compared.
std::string U(const char* s) { return Utf8ToCp932(s); }

TEST(ShotVocab, NamesRangesAndDefaults) {
  struct LIST {
    const STRLIST* p;
    std::vector<const char*> vecName;
  };
  const LIST aList[] = {
      {&g_aShotFormationName, {"直進A", "直進B", "拡散", "落雷", "爆発", "包囲"}},
      {&g_aShotMoveName,
       {"直進", "主人公を狙う", "近いキャラを狙う", "ターゲットを狙う", "主人公へ誘導",
        "近いキャラへ誘導（対象死亡時、誘導を無効化）", "ターゲットへ誘導", "近いキャラへ誘導（対象死亡時、対象を変更）",
        "ウェーブ", "落下"}},
      {&g_aShotTargetName, {"ターゲット", "主人公", "自分"}},
      {&g_aBlockSummonModeName,
       {"ブロックを召喚", "ブロックを消す", "ブロックがなければ召喚、ブロックがあれば消す"}},
      {&g_aPaletteName, {"コモンパレット", "ステージパレット"}},
      {&g_aCommonPaletteOnlyName, {"コモンパレット"}},
      {&g_aSummonFactionName, {"パレットの設定に準ずる", "使用者と同じ", "番号で指定"}},
  };
  for (const LIST& l : aList) {
    // The size is the name count plus one, for the empty final entry.
    ASSERT_EQ(l.p->size(), l.vecName.size() + 1);
    for (size_t i = 0; i < l.vecName.size(); ++i) EXPECT_EQ((*l.p)[i], U(l.vecName[i]));
    EXPECT_TRUE(l.p->back().empty());
  }
  struct ROW {
    const PARAMSPEC& spec;
    const char* szLabel;
    int nMin, nMax, nDefault;
  };
  // Rows with an empty label expect a minimum, maximum and default of 0.
  const ROW aRow[] = {
      {g_aShotFormationParamSpec[0][0], "間隔(hbl)", 0, 40, 0},
      {g_aShotFormationParamSpec[0][1], "", 0, 0, 0},
      {g_aShotFormationParamSpec[1][0], "間隔(hbl)", 0, 40, 0},
      {g_aShotFormationParamSpec[2][0], "角度", 0, 180, 30},
      {g_aShotFormationParamSpec[3][1], "列の数", 1, 50, 1},
      {g_aShotFormationParamSpec[3][2], "列の間隔(hbl)", 0, 40, 0},
      {g_aShotFormationParamSpec[4][0], "", 0, 0, 0},
      {g_aShotFormationParamSpec[5][0], "距離(hbl)", 0, 40, 6},
      {g_aShotMoveParamSpec[0][0], "", 0, 0, 0},
      {g_aShotMoveParamSpec[2][1], "対象勢力", 0, 7, 0},
      {g_aShotMoveParamSpec[3][0], "軌道変更(hbl)", 0, 40, 0},
      {g_aShotMoveParamSpec[5][1], "誘導終了(hbl)", 0, 999, 999},
      {g_aShotMoveParamSpec[6][2], "", 0, 0, 0},
      {g_aShotMoveParamSpec[7][2], "対象勢力", 0, 7, 0},
      {g_aShotMoveParamSpec[8][0], "波の最大(hbl)", 0, 100, 4},
      {g_aShotMoveParamSpec[8][1], "波の速度", 0, 100, 4},
      {g_aShotMoveParamSpec[8][2], "開始角度", 0, 359, 0},
      {g_aShotMoveParamSpec[9][0], "軌道変更(hbl)", 0, 40, 0},
  };
  for (const ROW& r : aRow) {
    // Labels repeat and some are empty, so a failure is located by label together with the field.
    SCOPED_TRACE(r.szLabel);
    EXPECT_EQ(r.spec.m_strLabel, U(r.szLabel));
    EXPECT_EQ(r.spec.m_nMin, r.nMin);
    EXPECT_EQ(r.spec.m_nMax, r.nMax);
    EXPECT_EQ(r.spec.m_nDefault, r.nDefault);
  }
}

}  // namespace
