// Circle, homing, charge, direction change, stop and jump commands, with the executors called
// directly on a character of an object stage.
#include <gtest/gtest.h>

#include <cmath>

#include "flow/set_target.h"
#include "move_fixture.h"
#include "stage/npc.h"

using qmtest::MoveFixture;
using qmtest::PlaceBody;

namespace {

constexpr double EPS = 1e-9;

// A circle of nRadius half-cells from angle 0 to nTo degrees in nTime steps.
void PrepareCircle(MoveFixture& f, int nRadius, int nTo, int nTime, int nTurn = 0) {
  cEdMove& m = f.Move();
  m.m_nDir = static_cast<int8_t>(nTurn);
  m.m_nHoming = static_cast<int16_t>(nRadius);
  m.m_nAngle = 0;
  m.m_nDist = static_cast<int16_t>(nTo);
  m.m_nTiming = 0;
  f.m_Chara.m_bFlying = 1;
  f.Prepare(4, nTime);
}

TEST(CircleMove, AQuarterTurnMatchesTheSumOfItsSteps) {
  MoveFixture f;
  PrepareCircle(f, 2, 90, 9);
  EXPECT_NEAR(f.m_Run.m_dSpeed, 10, EPS);  // 90 degrees in 9 steps
  for (int i = 0; i < 9; ++i) CmdCircleMove(f.m_Chara, f.m_Run);
  // Steps at 0, 10, ..., 80 degrees on a 32-pixel radius: sum of cos and sin in closed form.
  const double k = 32 * DEG_TO_RAD * 10;
  const double dSumCos = std::sin(45 * DEG_TO_RAD) / std::sin(5 * DEG_TO_RAD) * std::cos(40 * DEG_TO_RAD);
  const double dSumSin = std::sin(45 * DEG_TO_RAD) / std::sin(5 * DEG_TO_RAD) * std::sin(40 * DEG_TO_RAD);
  EXPECT_NEAR(f.m_Chara.m_dVX, -k * dSumCos, 1e-9);
  EXPECT_NEAR(f.m_Chara.m_dVY, -k * dSumSin, 1e-9);
  // The other way round only the vertical part changes sign.
  MoveFixture g;
  PrepareCircle(g, 2, 90, 9, 1);
  for (int i = 0; i < 9; ++i) CmdCircleMove(g.m_Chara, g.m_Run);
  EXPECT_NEAR(g.m_Chara.m_dVX, -k * dSumCos, 1e-9);
  EXPECT_NEAR(g.m_Chara.m_dVY, k * dSumSin, 1e-9);
}

TEST(CircleMove, AWholeTurnComesBack) {
  MoveFixture f(2);
  PrepareCircle(f, 3, 360, 72);
  for (int i = 0; i < 72; ++i) CmdCircleMove(f.m_Chara, f.m_Run);
  EXPECT_NEAR(f.m_Chara.m_dVX, 0, 1e-9);
  EXPECT_NEAR(f.m_Chara.m_dVY, 0, 1e-9);
}

TEST(CircleMove, RadiusZeroDoesNothingAndTwentyFiveRunsAsTwenty) {
  MoveFixture f;
  PrepareCircle(f, 0, 90, 9);
  CmdCircleMove(f.m_Chara, f.m_Run);
  EXPECT_EQ(f.m_Chara.m_dVX, 0);
  EXPECT_EQ(f.m_Chara.m_bMovedByCmd, 0);
  f.m_Chara.m_bPinScreenX = 1;
  CmdCircleMove(f.m_Chara, f.m_Run);
  EXPECT_EQ(f.m_Chara.m_bPinScreenX, 1);  // not acting, it leaves the pin
  MoveFixture g(2);
  PrepareCircle(g, 25, 90, 9);
  EXPECT_EQ(g.m_Run.m_nRadius, 20 * 16 * 2);
}

TEST(CircleMove, TimeZeroAndSpeedZeroStayFinite) {
  MoveFixture f;
  PrepareCircle(f, 2, 90, 0);
  EXPECT_NEAR(f.m_Run.m_dSpeed, 90, EPS);  // the whole span in one step
  MoveFixture g;
  g.Move().m_nSpeed = 0;
  PrepareCircle(g, 2, 90, 50);
  g.Move().m_nTiming = 1;
  g.Prepare(4, 50);
  EXPECT_EQ(g.m_Run.m_nTime, 0);
}

TEST(CircleMove, PlacedFacingRightMirrorsTheTurnAndAngles) {
  MoveFixture f;
  f.m_Chara.m_Def.m_nDirection = 1;
  f.Move().m_bMirrorX = 1;
  f.Move().m_bMirrorY = 0;
  PrepareCircle(f, 2, 90, 9, 0);
  EXPECT_EQ(f.m_Run.m_nDir, 1);
  EXPECT_EQ(f.m_Run.m_nAngleFrom, 180);
  EXPECT_EQ(f.m_Run.m_nAngleTo, 270);
  MoveFixture g;
  g.m_Chara.m_Def.m_nDirection = 1;
  g.Move().m_bMirrorY = 1;
  PrepareCircle(g, 2, 90, 9, 2);
  EXPECT_EQ(g.m_Run.m_nDir, 2);  // turns 2 and 3 stay
}

struct Homing {
  MoveFixture f;
  cChara target;
  explicit Homing(int nSluggish) {
    f.m_Chara.m_bFlying = 1;
    PlaceBody(target, 600, 400);
    f.m_Chara.SetTarget(0, &target);
    f.Move().m_nHoming = static_cast<int16_t>(nSluggish);
    f.Prepare(6);
  }
  ~Homing() { f.m_Chara.SetTarget(0, nullptr); }
  void Step() { CmdHomingMove(f.m_Chara, f.m_Run); }
};

TEST(HomingMove, SluggishnessAimsEveryNStepsAtThePointOfThePreviousAim) {
  Homing h(2);
  h.Step();  // aims at the target on the right
  EXPECT_NEAR(h.f.m_Run.m_dVx, 1, EPS);
  PlaceBody(h.target, 400, 600);  // the target goes below
  h.Step();  // in between: the last aim
  EXPECT_NEAR(h.f.m_Run.m_dVx, 1, EPS);
  h.Step();  // re-aims at the point stored at the previous aim
  EXPECT_NEAR(h.f.m_Run.m_dVx, 1, EPS);
  EXPECT_NEAR(h.f.m_Run.m_dVy, 0, EPS);
  h.Step();
  h.Step();  // now at the point the target had two steps ago: below
  EXPECT_NEAR(h.f.m_Run.m_dVx, 0, EPS);
  EXPECT_NEAR(h.f.m_Run.m_dVy, 1, EPS);
  EXPECT_EQ(h.f.m_Run.m_nCount, 5);
  EXPECT_EQ(h.f.m_Run.m_lstPath.size(), 1u);
}

TEST(HomingMove, SluggishnessZeroAimsEveryStep) {
  Homing h(0);
  h.Step();
  PlaceBody(h.target, 400, 600);
  h.Step();
  EXPECT_NEAR(h.f.m_Run.m_dVx, 0, EPS);
  EXPECT_NEAR(h.f.m_Run.m_dVy, 1, EPS);
}

TEST(HomingMove, NoTargetOrLockedWalkerCountsNoStep) {
  Homing h(0);
  h.target.m_bDead = 1;
  h.Step();
  EXPECT_EQ(h.f.m_Run.m_nCount, 0);
  h.target.m_bDead = 0;
  h.f.m_Chara.m_bFlying = 0;
  h.f.Move().m_bLockX = 1;
  h.Step();
  EXPECT_EQ(h.f.m_Run.m_nCount, 0);
  EXPECT_EQ(h.f.m_Chara.m_bMovedByCmd, 0);
}

TEST(HomingMove, AWalkerFollowsOnXOnlyAndStopAtGoalSnaps) {
  Homing h(0);
  h.f.m_Chara.m_bFlying = 0;
  PlaceBody(h.target, 100, 100);  // up-left
  h.Step();
  EXPECT_NEAR(h.f.m_Run.m_dVx, -1, EPS);
  EXPECT_EQ(h.f.m_Run.m_dVy, 0);
  EXPECT_EQ(h.f.m_Chara.m_nDir, 0);
  // Within one step of the goal with stop-at-goal: placed on it.
  Homing g(0);
  g.f.Move().m_bSnap = 1;
  PlaceBody(g.target, 400.5, 400);
  g.Step();
  EXPECT_EQ(g.f.m_Chara.CentreX(), g.target.CentreX());
  EXPECT_EQ(g.f.m_Chara.CentreY(), g.target.CentreY());
}

TEST(SetCharaTarget, ANullTargetEmptiesTheSlotOnlyWhenAsked) {
  cChara a, b, c;
  SetCharaTarget(a, 1, &b, 0);
  EXPECT_EQ(a.m_vecTarget[1], &b);
  ASSERT_EQ(b.m_vecReferrer.size(), 1u);
  SetCharaTarget(a, 1, nullptr, 0);  // kept
  EXPECT_EQ(a.m_vecTarget[1], &b);
  SetCharaTarget(a, 1, &b, 0);  // the same target again: one back-reference
  EXPECT_EQ(b.m_vecReferrer.size(), 1u);
  SetCharaTarget(a, 1, &c, 0);
  EXPECT_TRUE(b.m_vecReferrer.empty());
  EXPECT_EQ(c.m_vecReferrer.size(), 1u);
  SetCharaTarget(a, 1, nullptr, 1);
  EXPECT_EQ(a.m_vecTarget[1], nullptr);
  EXPECT_TRUE(c.m_vecReferrer.empty());
}

TEST(ChargeMove, VelocityIsFixedOnTheFirstStep) {
  MoveFixture f;
  cChara target;
  PlaceBody(target, 600, 400);
  f.Move();
  f.Prepare(5);
  f.m_Chara.SetTarget(0, &target);
  CmdChargeMove(f.m_Chara, f.m_Run);
  EXPECT_NEAR(f.m_Run.m_dVx, 1, EPS);
  EXPECT_EQ(f.m_Chara.m_nDir, 1);
  PlaceBody(target, 100, 400);
  CmdChargeMove(f.m_Chara, f.m_Run);
  EXPECT_NEAR(f.m_Chara.m_dVX, 2, EPS);  // the same velocity twice
  f.m_Chara.SetTarget(0, nullptr);
}

TEST(ChargeMove, WithoutTargetNothingMovesAndAnAngleTurnsTheDash) {
  MoveFixture f;
  f.Move();
  f.Prepare(5);
  CmdChargeMove(f.m_Chara, f.m_Run);
  EXPECT_EQ(f.m_Chara.m_bMovedByCmd, 0);
  EXPECT_EQ(f.m_Run.m_bStarted, 1);
  CmdChargeMove(f.m_Chara, f.m_Run);
  EXPECT_EQ(f.m_Chara.m_dVX, 0);
  EXPECT_EQ(f.m_Chara.m_bMovedByCmd, 1);  // later steps apply the zero velocity

  MoveFixture g;
  cChara target;
  PlaceBody(target, 600, 400);
  g.m_Chara.m_bFlying = 1;
  g.Move().m_nAngle = 90;
  g.Prepare(5);
  g.m_Chara.SetTarget(0, &target);
  CmdChargeMove(g.m_Chara, g.m_Run);
  // Toward the right is 180 on the command's dial; 90 more points down.
  EXPECT_NEAR(g.m_Run.m_dVx, 0, EPS);
  EXPECT_NEAR(g.m_Run.m_dVy, 1, EPS);
  g.m_Chara.SetTarget(0, nullptr);
}

TEST(ChangeDirection, ParametersAsTableRepeatingEverySixFrames) {
  struct Case {
    int nParam, nDirBefore, nWallSide, bFixed, nDirAfter;
  } cases[] = {
      {0, 1, -1, 1, 0}, {1, 0, -1, 1, 1},
      {2, 0, -1, 1, 1},   // toward target 1 on the right
      {3, 1, -1, 1, 0},   // away from it
      {4, 0, -1, 1, 0},   // target 2: empty slot leaves the direction
      {10, 0, 1, 1, 1}, {11, 0, 1, 1, 0}, {10, 1, -1, 1, 1},
      {12, 0, -1, 1, 0},
      {1, 0, -1, 0, 0},   // without a fixed direction nothing happens
  };
  for (const Case& k : cases) {
    MoveFixture f(2);
    cChara target;
    PlaceBody(target, 600, 400);
    f.m_Chara.SetTarget(0, &target);
    f.m_Chara.m_Def.m_bFixedDir = static_cast<int8_t>(k.bFixed);
    f.m_Chara.m_nDir = k.nDirBefore;
    f.m_Chara.m_nWallSide = k.nWallSide;
    f.m_Cmd.m_vecParam = {k.nParam};
    f.Prepare(9);
    CmdChangeDirection(f.m_Chara, f.m_Run);
    EXPECT_EQ(f.m_Chara.m_nDir, k.nDirAfter) << k.nParam;
    if (k.bFixed && k.nParam == 1) {
      // Turned back by someone else, it turns again after 6 frames (12 steps at 2 sub-steps).
      for (int i = 1; i < 12; ++i) {
        f.m_Chara.m_nDir = 0;
        CmdChangeDirection(f.m_Chara, f.m_Run);
      }
      EXPECT_EQ(f.m_Chara.m_nDir, 0);
      CmdChangeDirection(f.m_Chara, f.m_Run);
      EXPECT_EQ(f.m_Chara.m_nDir, 1);
    }
    EXPECT_EQ(f.m_Run.m_nCount, k.bFixed ? 1 : 0);
    f.m_Chara.SetTarget(0, nullptr);
  }
}

TEST(OffscreenAvoid, PushesBackOnlyFromTheFarEdgeAsTable) {
  struct Case {
    int nCode;
    double x, y;
    bool bFly;
    double vx, vy;
  } cases[] = {
      {2, 620, 100, false, -1, 0},   // left: at the right edge of the view
      {2, 300, 100, false, 0, 0},    // in the middle: nothing
      {3, -10, 100, false, 1, 0},    // right: at the left edge
      {6, 100, 460, true, 0, -1},    // up: at the bottom edge
      {6, 100, 460, false, 0, 0},    // a walker does not rise
      {11, -10, -10, true, 1, 1},    // down-right: at the top-left corner
  };
  for (const Case& k : cases) {
    MoveFixture f;
    f.Move().m_nDir = static_cast<int8_t>(k.nCode);
    f.Prepare(7);
    PlaceBody(f.m_Chara, k.x, k.y);
    f.m_Chara.m_bFlying = k.bFly;
    f.m_Chara.m_nDir = 1;
    CmdOffscreenAvoidMove(f.m_Chara, f.m_Run);
    EXPECT_NEAR(f.m_Chara.m_dVX, k.vx, EPS) << k.nCode << " " << k.x;
    EXPECT_NEAR(f.m_Chara.m_dVY, k.vy, EPS) << k.nCode << " " << k.x;
    EXPECT_EQ(f.m_Chara.m_nDir, 1);  // no facing asked
  }
}

TEST(DisableMove, StopsEveryVelocityAndGravity) {
  MoveFixture f;
  f.m_Chara.m_dVX = f.m_Chara.m_dVY = f.m_Chara.m_dInertiaX = f.m_Chara.m_dInertiaY = 3;
  f.m_Chara.m_dImpactVX = f.m_Chara.m_dImpactVY = 2;
  f.m_Chara.m_bPinScreenX = f.m_Chara.m_bPinScreenY = 1;
  CmdDisableMove(f.m_Chara, f.m_Run);
  EXPECT_EQ(f.m_Chara.m_dVX + f.m_Chara.m_dVY + f.m_Chara.m_dInertiaX + f.m_Chara.m_dInertiaY, 0);
  EXPECT_EQ(f.m_Chara.m_dImpactVX + f.m_Chara.m_dImpactVY, 0);
  EXPECT_EQ(f.m_Chara.m_bPinScreenX + f.m_Chara.m_bPinScreenY, 0);
  EXPECT_EQ(f.m_Chara.m_bNoGravity, 1);
}

// Steps a jump command as the flow runner does: executor, then the rest counted down.
int StepJump(cNpc& npc, cFlowRunCmd& run) {
  CmdJump(npc, run);
  if (--run.m_nRest > 0) return 0;
  run.m_nRest = 0;
  return 1;
}

TEST(JumpCmd, TimeComesFromTheHeightAndABlockedJumpGivesUpAfterFourFrames) {
  qmtest::ObjectStage stage(40, 30, 2);
  cNpc npc;
  cEdCmd cmd;
  cmd.m_nKind = 10;
  cmd.m_nTime = 99;
  cmd.m_vecParam = {0, 0, 4, 0, 0};
  cFlowRunCmd run;
  run.m_pCmd = &cmd;
  PrepareFlowCmd(npc, run);
  EXPECT_EQ(cmd.m_nTime, npc.JumpTime(4));
  EXPECT_EQ(run.m_nTime, cmd.m_nTime * 2 * 6);
  EXPECT_EQ(run.m_dSpeed, npc.JumpSpeedHbl(4));
  run.m_nRest = run.m_nTime;
  npc.m_bAirborne = 1;
  int nSteps = 0;
  while (!StepJump(npc, run) && nSteps < 100) ++nSteps;
  EXPECT_EQ(nSteps, 8);  // four frames of two sub-steps, then it ends
  EXPECT_EQ(npc.m_bJumping, 0);
  EXPECT_EQ(npc.m_dVY, 0);
}

TEST(JumpCmd, AFreeCharacterJumpsAndTheCommandEndsOnLanding) {
  qmtest::ObjectStage stage(40, 30, 1);
  cNpc npc;
  cEdCmd cmd;
  cmd.m_nKind = 10;
  cmd.m_vecParam = {0, 0, 4, 0, 0};
  cFlowRunCmd run;
  run.m_pCmd = &cmd;
  PrepareFlowCmd(npc, run);
  run.m_nRest = run.m_nTime;
  npc.m_bAirborne = 0;
  EXPECT_EQ(StepJump(npc, run), 0);
  EXPECT_EQ(npc.m_bJumping, 1);
  EXPECT_EQ(npc.m_dVY, run.m_dSpeed);
  npc.m_dVY = 0;
  EXPECT_EQ(StepJump(npc, run), 0);  // in the air
  EXPECT_EQ(npc.m_dVY, 0);
  npc.m_bOnPlatform = 1;  // on the ground again
  EXPECT_EQ(StepJump(npc, run), 1);
}

}  // namespace
