/*
 * Checks how cScroll keeps one axis of the view inside the stage. SetLimits turns cell numbers
 * into pixel limits. Clamp pulls the position back between those limits and flags when it touched
 * one. SetAutoScroll with Advance moves the position on its own. Every test builds its axis
 * through Axis, which fixes the stage start at 320 and sets the view size.
 */
#include "stage/scroll.h"

#include <gtest/gtest.h>

#include "data/stage.h"

namespace {

// The stage is nCells cells of 32 pixels from 320, so 40 cells end at (40 + 10) x 32 = 1600.
// SetLimits(0, 0, 0, 0) leaves the limits at the stage's own ends.
cScroll Axis(int nCells, int nView) {
  cScroll a;
  a.m_nView = nView;
  a.m_nStageMin = 320;
  a.m_nStageMax = (nCells + 10) * 32;
  a.SetLimits(0, 0, 0, 0);
  return a;
}

TEST(ScrollTest, ClampHoldsTheViewInsideTheLimits) {
  struct CASE {
    double dPos;
    double dWant;
    int bAtLimit;
  };
  // 40 cells: limits [320, 1600), view 640: positions 320..960.
  for (CASE c : {CASE{0, 320, 1}, CASE{320, 320, 0}, CASE{500, 500, 0}, CASE{959, 959, 0}, CASE{960, 960, 1},
                 CASE{5000, 960, 1}}) {
    cScroll a = Axis(40, 640);
    a.m_dPos = c.dPos;
    a.Clamp(12345);
    EXPECT_EQ(a.m_dPos, c.dWant) << c.dPos;
    EXPECT_EQ(a.m_bAtLimit, c.bAtLimit) << c.dPos;
  }
}

TEST(ScrollTest, AStageNarrowerThanTheViewStaysAtItsStart) {
  cScroll a = Axis(12, 640);  // 384 pixels wide
  a.m_dPos = 700;
  a.Clamp();
  EXPECT_EQ(a.m_dPos, 320);
  EXPECT_EQ(a.m_bAtLimit, 1);
}

TEST(ScrollTest, LimitsFromCells) {
  cScroll a = Axis(40, 640);
  a.SetLimits(5, 30, 1, 1);
  EXPECT_EQ(a.m_nLimitMin, 320 + 5 * 32);
  EXPECT_EQ(a.m_nLimitMax, 320 + 31 * 32);
  a.SetLimits(5, 30, 0, 0);
  EXPECT_EQ(a.m_nLimitMin, 320);
  EXPECT_EQ(a.m_nLimitMax, 50 * 32);
  // An end before the start gives an empty area at the start.
  a.SetLimits(20, 3, 1, 1);
  EXPECT_EQ(a.m_nLimitMin, 320 + 20 * 32);
  EXPECT_EQ(a.m_nLimitMax, a.m_nLimitMin);
  a.m_dPos = 0;
  a.Clamp();
  EXPECT_EQ(a.m_dPos, a.m_nLimitMin);
  // Cells from a damaged file do not overflow.
  a.SetLimits(2000000000, 2000000000, 1, 1);
  // The limits saturate at the int maximum instead of wrapping.
  EXPECT_EQ(a.m_nLimitMin, 2147483647);
  EXPECT_EQ(a.m_nLimitMax, 2147483647);
}

TEST(ScrollTest, AutoScrollIsSpreadOverTheSubSteps) {
  cScroll a = Axis(100, 640);
  g_EdStage.SetHitLevel(2);
  a.SetAutoScroll(1, 30);
  EXPECT_EQ(a.m_dAutoSpeed, 1.5);
  EXPECT_EQ(a.m_bAutoScroll, 1);
  a.m_dPos = 320;
  a.Advance();
  EXPECT_EQ(a.m_dPos, 321.5);
  a.SetAutoScroll(0, 30);
  EXPECT_EQ(a.m_dAutoSpeed, 0);
  EXPECT_EQ(a.m_bAutoScroll, 0);
  g_EdStage = cEdStage();
}

}  // namespace
