/*
 * Checks CalcTowardXY, CalcTowardX and CalcTowardY, which turn a mover position, a goal and a
 * speed into a velocity, a facing direction and an arrival result. The XY helper runs one call on
 * a fresh mover and returns every output in a Toward. Tests cover the arrival tolerance, the flee
 * form that a negative speed selects, the corrections for auto-scrolling movers and targets, and
 * the intercept of a riding target. Scroll speeds and g_SystemData flags are set on the stage that
 * ObjectStage builds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flow/diagonal.h"
#include "stage/game_object.h"
#include "stage/object_stage.h"

using qmtest::ObjectStage;

namespace {

// The -99 starting values show which outputs a call never wrote; the intercept-without-solution
// test relies on this for nDir.
struct Toward {
  double vx = -99, vy = -99;
  int nDir = -99;
  int nResult = -99;
};

// Passes 0 for the argument between bSync and bArrive; a bArrive of 1 asks for the arrival check.
Toward XY(const cGameObject* pTarget, double ax, double ay, double gx, double gy, double dSpeed, BOOL bSync = 0,
          BOOL bArrive = 1) {
  cGameObject mover;
  Toward t;
  t.nResult = mover.CalcTowardXY(t.vx, t.vy, t.nDir, pTarget, ax, ay, gx, gy, dSpeed, bSync, 0, bArrive);
  return t;
}

TEST(GoalMove, ArrivalIsInclusiveOnTwoAxesAndStrictOnOne) {
  ObjectStage stage;
  struct Case {
    double dx, dy;
    int nXY, nX;
  } cases[] = {{2, 2, 1, 0}, {2, -2, 1, 0}, {1.5, 0, 1, 1}, {2.5, 0, 0, 0}, {0, 0, 1, 1}, {-2, 2.1, 0, 0}};
  // At speed 2 the two-axis form arrives when each offset is at most 2, so (2, 2) arrives and (-2,
  // 2.1) does not. The single-axis forms need an offset under 2, so 2 fails and 1.5 arrives.
  for (const Case& k : cases) {
    EXPECT_EQ(XY(nullptr, 100, 100, 100 + k.dx, 100 + k.dy, 2).nResult, k.nXY) << k.dx << ", " << k.dy;
    cGameObject mover;
    double vx = 0, vy = 0;
    int nDir = 0;
    EXPECT_EQ(mover.CalcTowardX(vx, vy, nDir, nullptr, 100, 100 + k.dx, 2, 0, 1), k.nX) << k.dx;
    EXPECT_EQ(mover.CalcTowardY(vx, vy, nDir, nullptr, 100, 100 + k.dx, 2, 0, 1), k.nX) << k.dx;
  }
  EXPECT_EQ(XY(nullptr, 100, 100, 100, 100, 2, 0, 0).nResult, 0);  // no arrival asked
}

TEST(GoalMove, VelocityAndDirection) {
  ObjectStage stage;
  // Speed 5 toward (30, 40) splits as 3, 4, 5, giving (3, 4). A goal to the right faces 2, one to
  // the left faces 1, and one straight below faces 0.
  Toward t = XY(nullptr, 0, 0, 30, 40, 5);
  EXPECT_EQ(t.vx, 3);
  EXPECT_EQ(t.vy, 4);
  EXPECT_EQ(t.nDir, 2);
  t = XY(nullptr, 0, 0, -30, 40, 5);
  EXPECT_EQ(t.nDir, 1);
  t = XY(nullptr, 0, 0, 0, 40, 5);
  EXPECT_EQ(t.vx, 0);
  EXPECT_EQ(t.nDir, 0);
  cGameObject mover;
  double vx = 9, vy = 9;
  int nDir = 9;
  // CalcTowardX from 10 to 5 moves only on X: it clears vy and faces 1 for a goal on the left.
  mover.CalcTowardX(vx, vy, nDir, nullptr, 10, 5, 3, 0, 0);
  EXPECT_EQ(vx, -3);
  EXPECT_EQ(vy, 0);
  EXPECT_EQ(nDir, 1);
  // CalcTowardY clears vx and sets the direction to 0.
  mover.CalcTowardY(vx, vy, nDir, nullptr, 10, 15, 3, 0, 0);
  EXPECT_EQ(vx, 0);
  EXPECT_EQ(vy, 3);
  EXPECT_EQ(nDir, 0);
}

TEST(GoalMove, FleeRunsDiagonallyAndNeverArrives) {
  ObjectStage stage;
  // A negative speed flees diagonally, 2 / sqrt(2) on each axis, away from the goal and without
  // arriving. A goal on the mover's own point runs down-right with direction 2.
  const double t = 2 * g_dRcpSqrt2;
  struct Case {
    double gx, gy, vx, vy;
    int nDir;
  } cases[] = {{150, 150, -t, -t, 1}, {50, 50, t, t, 2}, {100, 100, t, t, 2}, {50, 150, t, -t, 2}};
  for (const Case& k : cases) {
    Toward r = XY(nullptr, 100, 100, k.gx, k.gy, -2);
    EXPECT_EQ(r.vx, k.vx);
    EXPECT_EQ(r.vy, k.vy);
    EXPECT_EQ(r.nDir, k.nDir);
    EXPECT_EQ(r.nResult, 0);
  }
}

TEST(GoalMove, AutoScrollRules) {
  ObjectStage stage;
  stage.m_Scene.m_ScrollX.m_dAutoSpeed = 0.5;
  stage.m_Scene.m_ScrollY.m_dAutoSpeed = 0.25;
  cGameObject still, riding;
  riding.m_bAutoScroll = 1;
  // Toward form at speed 5 to (30, 40): (3, 4) before the scroll rule.
  EXPECT_EQ(XY(nullptr, 0, 0, 30, 40, 5).vx, 3);            // no target: nothing
  EXPECT_EQ(XY(&riding, 0, 0, 30, 40, 5, 1).vx, 3);          // both ride: nothing
  // The mover rides and the target does not, so X loses the scroll speed: 3 - 0.5 = 2.5.
  EXPECT_EQ(XY(&still, 0, 0, 30, 40, 5, 1).vx, 2.5);         // mover rides, target does not
  // When neither rides, Y loses its scroll speed: 4 - 0.25 = 3.75.
  EXPECT_EQ(XY(&still, 0, 0, 30, 40, 5, 0).vy, 3.75);        // neither rides
  stage.m_Scene.m_ScrollX.m_bAtLimit = 1;                     // an axis at its limit does not count
  EXPECT_EQ(XY(&still, 0, 0, 30, 40, 5, 0).vx, 3);
  stage.m_Scene.m_ScrollX.m_bAtLimit = 0;
  // With m_bGoalFollowsScroll set and no target, both axes gain the scroll speed: 3 + 0.5 and 4 +
  // 0.25.
  g_SystemData.m_bGoalFollowsScroll = 1;
  Toward t = XY(nullptr, 0, 0, 30, 40, 5);
  EXPECT_EQ(t.vx, 3.5);
  EXPECT_EQ(t.vy, 4.25);
  cGameObject mover;
  double vx = 0, vy = 0;
  int nDir = 0;
  // A riding target adds 0.5 to the single-axis speed of 5; a still target adds nothing.
  mover.CalcTowardX(vx, vy, nDir, &riding, 0, 30, 5, 0, 0);
  EXPECT_EQ(vx, 5.5);
  mover.CalcTowardX(vx, vy, nDir, &still, 0, 30, 5, 0, 0);
  EXPECT_EQ(vx, 5);
  g_SystemData.m_bGoalFollowsScroll = 0;
  // Flee form: the mover not riding after a riding target corrects; neither riding does not.
  const double f = 5 * g_dRcpSqrt2;
  EXPECT_EQ(XY(&riding, 0, 0, 30, 40, -5, 0).vx, -f - 0.5);
  EXPECT_EQ(XY(&still, 0, 0, 30, 40, -5, 0).vx, -f);
  EXPECT_EQ(XY(&still, 0, 0, 30, 40, -5, 1).vy, -f - 0.25);
}

TEST(GoalMove, InterceptMeetsARidingTarget) {
  ObjectStage stage;
  stage.m_Scene.m_ScrollX.m_dAutoSpeed = 1;
  stage.m_Scene.m_ScrollY.m_dAutoSpeed = 0.5;
  cGameObject riding;
  riding.m_bAutoScroll = 1;
  for (auto [gx, gy] : {std::pair{100.0, 90.0}, std::pair{-60.0, 200.0}}) {
    // Each goal must give a finite velocity whose meeting time, distance over closing speed, is
    // the same on X and Y.
    Toward t = XY(&riding, 0, 0, gx, gy, 5);
    ASSERT_TRUE(std::isfinite(t.vx) && std::isfinite(t.vy));
    // Mover and target reach the same point at the same time on both axes.
    EXPECT_NEAR((gx - 0) / (t.vx - 1), (gy - 0) / (t.vy - 0.5), 1e-9) << gx;
    EXPECT_NE(t.nDir, -99);
  }
}

TEST(GoalMove, InterceptWithoutSolutionKeepsTheStraightVelocity) {
  ObjectStage stage;
  stage.m_Scene.m_ScrollX.m_dAutoSpeed = 5;  // the target rides away faster than the mover runs
  cGameObject riding;
  riding.m_bAutoScroll = 1;
  for (auto [gx, gy] : {std::pair{100.0, 90.0}, std::pair{60.0, 100.0}}) {
    // The target escapes at 5 while the mover runs at 1, so there is no intercept: the velocity
    // stays the plain unit vector toward the goal and the result is 0.
    Toward t = XY(&riding, 0, 0, gx, gy, 1);
    const double d = std::sqrt(gx * gx + gy * gy);
    EXPECT_EQ(t.vx, gx / d) << gx;
    EXPECT_EQ(t.vy, gy / d) << gx;
    EXPECT_EQ(t.nResult, 0);
    EXPECT_EQ(t.nDir, -99) << "no direction without an intercept";
  }
}

}  // namespace
