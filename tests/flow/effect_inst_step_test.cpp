#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <vector>

#include "../data/db_fixture.h"
#include "data/database.h"
#include "data/effect_param_spec.h"
#include "effect_rows.h"
#include "flow/chara_effect_inst.h"
#include "flow/effect_names.h"
#include "flow/scr_effect_inst.h"

namespace {

// Steps until the effect reports its end: the number of the call that did, or 0 within nMax.
template <class F>
int CallsToEnd(F fnStep, int nMax) {
  for (int n = 1; n <= nMax; ++n)
    if (fnStep()) return n;
  return 0;
}

}  // namespace

class EffectStepTest : public DataVersionTest {
 protected:
  // Each test starts without prepared effects, whatever a test before it in the process left.
  void SetUp() override {
    DataVersionTest::SetUp();
    ClearEffects();
  }
  void TearDown() override {
    ClearEffects();
    DataVersionTest::TearDown();
  }
  static void ClearEffects() {
    g_Database.SetDefault();
    g_Database.m_vecCharaEffectRev.clear();
    g_Database.m_vecScrEffectRev.clear();
    g_vecCharaEffectFwd.clear();
    g_vecCharaEffectRev.clear();
    g_vecScrEffectFwd.clear();
    g_vecScrEffectRev.clear();
  }
  static void SetChara(std::vector<cEdCharaEffect> v) {
    g_Database.m_vecCharaEffect = v;
    g_Database.m_vecCharaEffectRev = v;
    InitCharaEffectWork(g_vecCharaEffectFwd, g_vecCharaEffectRev);
  }
  static void SetScr(std::vector<cEdScrEffect> v) {
    g_Database.m_vecScrEffect = v;
    g_Database.m_vecScrEffectRev = v;
    InitScrEffectWork(g_vecScrEffectFwd, g_vecScrEffectRev);
  }
};

TEST_F(EffectStepTest, CharaBurstRunsEachModeToItsEnd) {
  SetChara({EffectRow<cEdCharaEffect>(0, {}), EffectRow<cEdCharaEffect>(1, {5, 0, 32, 0, 0})});
  struct CASE {
    int nMode, bLoop;
    double dFirst;  // the value after the first step
    int nEndCall;   // 0: never within 200 calls
  };
  for (const CASE& c : {CASE{0, 0, 32.0 / 30, 31}, CASE{1, 0, 32 - 32.0 / 30, 31}, CASE{2, 0, 32.0 / 30, 62},
                        CASE{2, 1, 32.0 / 30, 0}, CASE{0, 1, 32.0 / 30, 0}}) {
    SCOPED_TRACE(c.nMode * 10 + c.bLoop);
    cCharaEffectInst e;
    e.Start(1, c.nMode, c.bLoop);
    EXPECT_EQ(e.m_bReversed, c.nMode == 1 ? 1 : 0);
    EXPECT_EQ(e.m_nEffect, 1);
    EXPECT_EQ(e.Step(), 0);
    EXPECT_NEAR(e.m_dCurrent, c.dFirst, 1e-9);
    EXPECT_EQ(CallsToEnd([&] { return e.Step(); }, 200) + (c.nEndCall ? 1 : 0), c.nEndCall);
  }
}

// A ranged effect without run time (0, or a negative time taken as none) ends on its first step,
// forward and reversed, character and screen alike.
TEST_F(EffectStepTest, RangedEffectsWithoutTimeEndOnTheirFirstStep) {
  SetChara({EffectRow<cEdCharaEffect>(1, {0, 0, 32, 0, 0}), EffectRow<cEdCharaEffect>(15, {-4, 8, 1, 0, 0})});
  SetScr({EffectRow<cEdScrEffect>(9, {0, 0, 1440, 0, 0}), EffectRow<cEdScrEffect>(4, {-1, 100, 10, 0, 0})});
  for (int nRow : {0, 1})
    for (int nMode : {0, 1}) {
      SCOPED_TRACE(testing::Message() << nRow << " mode " << nMode);
      cCharaEffectInst c;
      c.Start(nRow, nMode, 0);
      EXPECT_EQ(c.Step(), 1);
      cScrEffectInst e;
      e.Start(nRow, nMode, 0);
      const int32_t* p = e.m_pRow->m_anParam;
      EXPECT_EQ(e.Step(p[1], p[2], e.m_dStep), 1);
    }
}

TEST_F(EffectStepTest, CharaThereAndBackTurnsAtTheEndAndComesBack) {
  SetChara({EffectRow<cEdCharaEffect>(0, {}), EffectRow<cEdCharaEffect>(1, {5, 0, 32, 0, 0})});
  cCharaEffectInst e;
  e.Start(1, 2, 0);
  for (int n = 0; n < 31; ++n) ASSERT_EQ(e.Step(), 0);
  // The 31st step passed the end: the run turned and starts again from 32.
  EXPECT_EQ(e.m_bReversed, 1);
  EXPECT_EQ(e.m_nStart, 32);
  EXPECT_DOUBLE_EQ(e.m_dCurrent, 32);
  EXPECT_EQ(e.m_pRow, &g_Database.m_vecCharaEffectRev[1]);
}

// An effect with an empty range only counts its time; the double sum of 1/6 decides the call.
TEST_F(EffectStepTest, CharaTimeOnlyEffectsEndByTheSumOfTheirSteps) {
  struct CASE {
    int nKind;
    std::array<int32_t, 5> p;
    int nEndCall;
  };
  for (const CASE& c : {CASE{1, {5, 7, 7, 0, 0}, 31}, CASE{1, {6, 7, 7, 0, 0}, 36}, CASE{1, {10, 0, 0, 0, 0}, 61},
                        CASE{6, {10, 2, 0, 0, 0}, 61}, CASE{6, {6, 2, 0, 0, 0}, 36}, CASE{14, {10, 9999, 0, 0, 0}, 61}}) {
    SCOPED_TRACE(c.nKind * 100 + c.p[0]);
    SetChara({EffectRow<cEdCharaEffect>(0, {}), EffectRow<cEdCharaEffect>(c.nKind, c.p)});
    for (int nMode : {0, 1}) {
      cCharaEffectInst e;
      e.Start(1, nMode, 0);
      EXPECT_EQ(CallsToEnd([&] { return e.Step(); }, 1000), c.nEndCall);
    }
  }
}

TEST_F(EffectStepTest, ScrStepTakesTheIntegerPartOfItsValue) {
  SetScr({EffectRow<cEdScrEffect>(0, {}), EffectRow<cEdScrEffect>(9, {10, 0, 10, 0, 0})});
  cScrEffectInst e;
  e.Start(1, 0, 0);
  // 0.4 a step: 10.4 and 10.8 still count as 10; the end comes with 11.2.
  EXPECT_EQ(CallsToEnd([&] { return e.Step(0, 10, 0.4); }, 100), 28);
  // Downwards likewise: -0.4 truncates to 0.
  e.Start(1, 0, 0);
  e.m_dCurrent = 10;
  EXPECT_EQ(CallsToEnd([&] { return e.Step(10, 0, 0.4); }, 100), 28);
}

TEST_F(EffectStepTest, ScrMoveReversedStartsAtItsEndPoint) {
  SetScr({EffectRow<cEdScrEffect>(0, {}), EffectRow<cEdScrEffect>(1, {10, 0, 5, 640, 7})});
  cScrEffectInst fwd, rev;
  fwd.Start(1, 0, 0);
  rev.Start(1, 1, 0);
  EXPECT_EQ(fwd.m_nWorkA, 0);
  EXPECT_EQ(fwd.m_nWorkB, 5);
  EXPECT_EQ(rev.m_nWorkA, 640);
  EXPECT_EQ(rev.m_nWorkB, 7);
  EXPECT_EQ(rev.m_pRow->m_anParam[3], 0);
  // Time-based: 0..P0 by 1/6 ends on the 67th step.
  EXPECT_EQ(CallsToEnd([&] { return fwd.Step(0, 10, fwd.m_dStep); }, 200), 67);
}

TEST_F(EffectStepTest, ScrTimeOnlyAndLoopingRuns) {
  SetScr({EffectRow<cEdScrEffect>(0, {}), EffectRow<cEdScrEffect>(13, {5, 8, 8, 0, 0}), EffectRow<cEdScrEffect>(4, {1, 0, 6, 4, 0})});
  cScrEffectInst e;
  e.Start(1, 0, 0);
  EXPECT_EQ(e.m_bTimeOnly, 1);
  EXPECT_EQ(CallsToEnd([&] { return e.Step(8, 8, e.m_dStep); }, 100), 31);
  // There and back with loop keeps swinging; without it the run ends after both halves.
  e.Start(2, 2, 1);
  EXPECT_EQ(CallsToEnd([&] { return e.Step(e.m_pRow->m_anParam[1], e.m_pRow->m_anParam[2], e.m_dStep); }, 500), 0);
  e.Start(2, 2, 0);
  EXPECT_EQ(CallsToEnd([&] { return e.Step(e.m_pRow->m_anParam[1], e.m_pRow->m_anParam[2], e.m_dStep); }, 500), 14);
}

// Without prepared states (no database) a start only records the effect; nothing is copied.
TEST_F(EffectStepTest, StartWithoutPreparedStatesCopiesNothing) {
  cCharaEffectInst c;
  c.Start(3, 1, 1);
  EXPECT_EQ(c.m_nEffect, 3);
  EXPECT_EQ(c.m_bReversed, 1);
  EXPECT_EQ(c.m_pRow, nullptr);
  cScrEffectInst s;
  s.Start(3, 0, 1);
  EXPECT_EQ(s.m_nEffect, 3);
  EXPECT_EQ(s.m_pRow, nullptr);
}

TEST(EffectNames, EveryKindHasANameAndATwoLineNote) {
  ASSERT_EQ(g_astrCharaEffectName.size(), 17u);
  ASSERT_EQ(g_astrCharaEffectNote.size(), 17u);
  ASSERT_EQ(g_astrScrEffectName.size(), 14u);
  ASSERT_EQ(g_astrScrEffectNote.size(), 14u);
  for (const auto* pList : {&g_astrCharaEffectName, &g_astrCharaEffectNote, &g_astrScrEffectName,
                            &g_astrScrEffectNote}) {
    EXPECT_TRUE(pList->back().empty());
    for (size_t i = 0; i + 1 < pList->size(); ++i) EXPECT_FALSE((*pList)[i].empty());
  }
  for (const auto* pList : {&g_astrCharaEffectNote, &g_astrScrEffectNote})
    for (size_t i = 0; i + 1 < pList->size(); ++i) EXPECT_EQ(std::count((*pList)[i].begin(), (*pList)[i].end(), '\n'), 1);
  EXPECT_EQ(g_astrCharaEffectName[0], std::string("\x94\x6A\x97\xF4"));  // 破裂
}
