/*
 * Tests Prepare on character and screen effect instances. Prepare takes a row index into
 * g_Database's effect tables and a reverse flag, and sets duration, start, end, current value,
 * step and work fields. It points m_pRow at either the forward row or its reversed copy. The
 * fixture loads the same rows into both tables, so a test can see the reversed copy rewritten
 * while the forward row keeps its values. A closing test checks entries of the parameter spec
 * tables.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../data/db_fixture.h"
#include "data/database.h"
#include "data/effect_param_spec.h"
#include "effect_rows.h"
#include "flow/chara_effect_inst.h"
#include "flow/scr_effect_inst.h"
#include "host/text/cp932.h"

class EffectPrepareTest : public DataVersionTest {
 protected:
  // Defaults are restored and the reversed tables emptied before the base teardown runs.
  void TearDown() override {
    g_Database.SetDefault();
    g_Database.m_vecCharaEffectRev.clear();
    g_Database.m_vecScrEffectRev.clear();
    DataVersionTest::TearDown();
  }
  // Fills both the forward table and its Rev copy. Prepare with TRUE reads and rewrites only the
  // Rev copy.
  void SetChara(std::vector<cEdCharaEffect> v) {
    g_Database.m_vecCharaEffect = v;
    g_Database.m_vecCharaEffectRev = v;
  }
  void SetScr(std::vector<cEdScrEffect> v) {
    g_Database.m_vecScrEffect = v;
    g_Database.m_vecScrEffectRev = v;
  }
};

// A row with duration 5 and range 0 to 32 gets a step of 32/30 in both directions. The reversed
// instance runs from 32 down to 0, and only the Rev row's second parameter becomes 32.
TEST_F(EffectPrepareTest, CharaRangedEffectRunsInItsTimeAndReversesOnItsCopy) {
  SetChara({EffectRow<cEdCharaEffect>(0, {}), EffectRow<cEdCharaEffect>(1, {5, 0, 32, 0, 0})});
  cCharaEffectInst fwd, rev;
  fwd.Prepare(1, FALSE);
  rev.Prepare(1, TRUE);
  EXPECT_EQ(fwd.m_nDuration, 5);
  EXPECT_EQ(fwd.m_nStart, 0);
  EXPECT_EQ(fwd.m_nEnd, 32);
  EXPECT_DOUBLE_EQ(fwd.m_dCurrent, 0);
  EXPECT_DOUBLE_EQ(fwd.m_dStep, 32.0 / 30.0);
  EXPECT_EQ(fwd.m_pRow, &g_Database.m_vecCharaEffect[1]);
  EXPECT_EQ(rev.m_nStart, 32);
  EXPECT_EQ(rev.m_nEnd, 0);
  EXPECT_DOUBLE_EQ(rev.m_dCurrent, 32);
  EXPECT_DOUBLE_EQ(rev.m_dStep, 32.0 / 30.0);
  EXPECT_EQ(rev.m_pRow, &g_Database.m_vecCharaEffectRev[1]);
  EXPECT_EQ(g_Database.m_vecCharaEffect[1].m_anParam[1], 0);
  EXPECT_EQ(g_Database.m_vecCharaEffectRev[1].m_anParam[1], 32);
}

// The rows of kinds 6 and 14 count time: reversed, both run from 0 to the duration 10 in steps of
// 1/6. The row with an equal range, 40 to 40, also steps 1/6 and zeroes m_dElapsed. The kind 0 row
// gets step 0 and end 0.
TEST_F(EffectPrepareTest, CharaTimeCountingKinds) {
  SetChara({EffectRow<cEdCharaEffect>(6, {10, 2, 0, 0, 0}), EffectRow<cEdCharaEffect>(14, {10, 9999, 0, 0, 0}),
            EffectRow<cEdCharaEffect>(11, {10, 40, 40, 0, 0}), EffectRow<cEdCharaEffect>(0, {5, 0, 32, 0, 0})});
  for (int i : {0, 1}) {
    cCharaEffectInst inst;
    inst.Prepare(i, TRUE);
    EXPECT_EQ(inst.m_nStart, 0);
    EXPECT_EQ(inst.m_nEnd, 10);
    EXPECT_DOUBLE_EQ(inst.m_dStep, 1.0 / 6.0);
  }
  // Reversing a blink leaves its interval alone.
  EXPECT_EQ(g_Database.m_vecCharaEffectRev[0].m_anParam[1], 2);
  cCharaEffectInst flat;
  flat.m_dElapsed = 3;
  flat.Prepare(2, FALSE);
  EXPECT_DOUBLE_EQ(flat.m_dStep, 1.0 / 6.0);
  EXPECT_DOUBLE_EQ(flat.m_dElapsed, 0);
  cCharaEffectInst none;
  none.Prepare(3, FALSE);
  EXPECT_DOUBLE_EQ(none.m_dStep, 0);
  EXPECT_EQ(none.m_nEnd, 0);
}

// Without run time an effect would step by an infinite amount: the step passes the whole range in
// one frame and stays finite.
TEST_F(EffectPrepareTest, RunTimesOfZeroOrLessStepPastTheWholeRange) {
  // Run times of 0 and -4 still give steps larger than the ranges 32 and 7.
  SetChara({EffectRow<cEdCharaEffect>(1, {0, 0, 32, 0, 0}), EffectRow<cEdCharaEffect>(15, {-4, 1, 8, 0, 0})});
  SetScr({EffectRow<cEdScrEffect>(9, {0, 0, 1440, 0, 0}), EffectRow<cEdScrEffect>(4, {INT32_MIN, INT32_MIN, INT32_MAX, 0, 0})});
  cCharaEffectInst c0, c1;
  c0.Prepare(0, FALSE);
  c1.Prepare(1, FALSE);
  EXPECT_GT(c0.m_dStep, 32);
  EXPECT_GT(c1.m_dStep, 7);
  cScrEffectInst s0, s1;
  s0.Prepare(0, FALSE);
  s1.Prepare(1, FALSE);
  EXPECT_GT(s0.m_dStep, 1440);
  EXPECT_TRUE(std::isfinite(s1.m_dStep));
  // INT32_MAX - INT32_MIN is computed in double here, because it would overflow in int.
  EXPECT_GT(s1.m_dStep, static_cast<double>(INT32_MAX) - INT32_MIN);
}

// The move row goes from (1,2) to (3,4). Reversed, the Rev row's parameters swap pairwise to
// 3,4,1,2. Kind 2 clears work A. Kind 6 reversed starts at 640, steps 640/60 and clears work A and
// m_bTimeOnly.
TEST_F(EffectPrepareTest, ScreenEffects) {
  SetScr({EffectRow<cEdScrEffect>(1, {10, 1, 2, 3, 4}), EffectRow<cEdScrEffect>(2, {10, 4, 4, 0, 0}),
          EffectRow<cEdScrEffect>(6, {10, 0, 640, 4, 8}), EffectRow<cEdScrEffect>(4, {7, 100, 100, 15, 0}),
          EffectRow<cEdScrEffect>(7, {10, 5, 5, 4, 10})});
  cScrEffectInst move, moveRev;
  move.Prepare(0, FALSE);
  moveRev.Prepare(0, TRUE);
  EXPECT_EQ(move.m_nWorkA, 1);
  EXPECT_EQ(move.m_nWorkB, 2);
  EXPECT_DOUBLE_EQ(move.m_dStep, 1.0 / 6.0);
  EXPECT_EQ(moveRev.m_nWorkA, 3);  // reversed, it starts at the end point
  EXPECT_EQ(moveRev.m_nWorkB, 4);
  const int32_t* p = g_Database.m_vecScrEffectRev[0].m_anParam;
  EXPECT_EQ((std::array<int32_t, 4>{p[1], p[2], p[3], p[4]}), (std::array<int32_t, 4>{3, 4, 1, 2}));

  cScrEffectInst shake;
  shake.m_nWorkA = 5;
  shake.Prepare(1, FALSE);
  EXPECT_EQ(shake.m_nWorkA, 0);
  EXPECT_DOUBLE_EQ(shake.m_dStep, 1.0 / 6.0);

  cScrEffectInst wave;
  wave.m_nWorkA = 9;
  wave.Prepare(2, TRUE);
  EXPECT_DOUBLE_EQ(wave.m_dCurrent, 640);
  EXPECT_DOUBLE_EQ(wave.m_dStep, 640.0 / 60.0);
  EXPECT_EQ(wave.m_nWorkA, 0);
  EXPECT_EQ(wave.m_bTimeOnly, 0);

  // An empty range only counts its time, also for the waves.
  for (int i : {3, 4}) {
    cScrEffectInst flat;
    flat.m_bTimeOnly = 0;
    flat.Prepare(i, FALSE);
    EXPECT_EQ(flat.m_bTimeOnly, 1) << i;
    EXPECT_EQ(flat.m_nDuration, i == 3 ? 7 : 10);
    EXPECT_DOUBLE_EQ(flat.m_dStep, 1.0 / 6.0);
  }
}

// Every character kind except 0 shares the first label, every screen kind except 0 has a first
// maximum of 9999, and screen kind 0 has no labels.
TEST(EffectParamSpec, TablesGiveTheDefaultsOldFilesTake) {
  EXPECT_EQ(g_aCharaEffectParamSpec[4][4].m_strLabel, SJ("波の粗さ(dot)"));
  EXPECT_EQ(g_aCharaEffectParamSpec[4][4].m_nDefault, 2);
  EXPECT_EQ(g_aCharaEffectParamSpec[10][3].m_nDefault, 2);
  EXPECT_EQ(g_aScrEffectParamSpec[6][4].m_nDefault, 8);
  EXPECT_EQ(g_aScrEffectParamSpec[7][4].m_nMax, 64);
  EXPECT_EQ(g_aScrEffectParamSpec[10][3].m_strLabel, SJ("円の粗さ(dot)"));
  for (int k = 1; k < CHARA_EFFECT_KINDS; ++k) EXPECT_EQ(g_aCharaEffectParamSpec[k][0].m_strLabel, SJ("実行時間(1/10s)"));
  for (int k = 1; k < SCR_EFFECT_KINDS; ++k) EXPECT_EQ(g_aScrEffectParamSpec[k][0].m_nMax, 9999);
  for (int r = 0; r < EFFECT_PARAMS; ++r) EXPECT_TRUE(g_aScrEffectParamSpec[0][r].m_strLabel.empty());
  EXPECT_EQ(g_aScrEffectParamSpec[12][4].m_nMin, -240);
}
