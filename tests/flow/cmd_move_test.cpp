// Movement commands as tables: direction codes and angles, target coordinates, inertia, timing and
// the input direction, with the executors called directly.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "base/record.h"
#include "data/system_data.h"
#include "flow/diagonal.h"
#include "move_fixture.h"
#include "program/scene_manager.h"
#include "stage/trunc.h"

using qmtest::MoveFixture;

namespace {

constexpr double EPS = 1e-9;

TEST(MoveDir, CodesAnglesAndFacingAsTable) {
  const double r = g_dRcpSqrt2;
  const double c165 = -std::cos(165 * DEG_TO_RAD), s165 = -std::sin(165 * DEG_TO_RAD);
  const double c105 = -std::cos(105 * DEG_TO_RAD), s105 = -std::sin(105 * DEG_TO_RAD);
  struct Case {
    int nCode, nAngle;
    bool bFly;
    int nPlaced;  // stored placed facing: 1 right
    int nDir;     // facing now: 1 right
    bool bFixed, bMirror;
    double vx, vy;
    int nFace, nAngleUsed;
  } cases[] = {
      {3, 0, false, 0, 0, false, true, 1, 0, 2, 0},        // right
      {2, 0, false, 0, 1, false, true, -1, 0, 1, 0},       // left
      {6, 0, false, 0, 0, false, true, 0, 0, 0, 0},        // up: a walker does not rise
      {6, 0, true, 0, 0, false, true, 0, -1, 0, 0},        // up, flying
      {10, 0, true, 0, 0, false, true, r, -r, 2, 0},       // up-right
      {10, 0, false, 0, 0, false, true, r, 0, 2, 0},       // up-right, walker: no vertical part
      {9, 0, true, 0, 0, false, true, -r, r, 1, 0},        // down-left
      {0, 0, false, 0, 1, false, true, 1, 0, 2, 0},        // front while facing right
      {0, 0, false, 0, 0, false, true, -1, 0, 1, 0},       // front while facing left
      {1, 0, false, 0, 1, false, true, -1, 0, 1, 0},       // back while facing right
      {4, 0, true, 0, 1, false, true, 0, 1, 0, 0},         // front-Y while facing right: down
      {5, 0, true, 0, 1, false, true, 0, -1, 0, 0},        // back-Y while facing right: up
      {3, 0, false, 0, 0, true, true, 1, 0, 0, 0},         // a fixed direction asks no facing
      {10, 30, true, 0, 0, false, true, c165, s165, 2, 30},   // 135 + 30
      {10, 30, true, 1, 0, false, true, c105, s105, 2, 330},  // mirrored: 135 + 330 = 105
      {10, 30, true, 1, 0, false, false, c165, s165, 2, 30},  // no mirror
      {2, 370, true, 0, 0, false, true, -std::cos(10 * DEG_TO_RAD), -std::sin(10 * DEG_TO_RAD), 1, 10},
      {2, -30, true, 0, 0, false, true, -std::cos(-30 * DEG_TO_RAD), -std::sin(-30 * DEG_TO_RAD), 1, -30},
      {13, 30, true, 0, 0, false, true, 0, 0, 0, 30},  // no direction: no movement, angle or not
      {13, 0, true, 0, 0, false, true, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    MoveFixture f;
    cEdMove& m = f.Move();
    m.m_nDir = static_cast<int8_t>(k.nCode);
    m.m_nAngle = static_cast<int16_t>(k.nAngle);
    m.m_bMirrorAngle = k.bMirror;
    f.m_Chara.m_bFlying = k.bFly;
    f.m_Chara.m_Def.m_nDirection = static_cast<int8_t>(k.nPlaced);
    f.m_Chara.m_nDir = k.nDir;
    f.m_Chara.m_Def.m_bFixedDir = k.bFixed;
    f.Prepare(2);
    CmdLinearMove(f.m_Chara, f.m_Run);
    const std::string strCase = "code " + std::to_string(k.nCode) + " angle " + std::to_string(k.nAngle);
    EXPECT_NEAR(f.m_Run.m_dVx, k.vx, EPS) << strCase;
    EXPECT_NEAR(f.m_Run.m_dVy, k.vy, EPS) << strCase;
    EXPECT_EQ(f.m_Run.m_nFace, k.nFace) << strCase;
    EXPECT_EQ(f.m_Run.m_nAngle, k.nAngleUsed) << strCase;
    EXPECT_NEAR(f.m_Chara.m_dVX, k.vx, EPS) << strCase;
    EXPECT_NEAR(f.m_Chara.m_dVY, k.vy, EPS) << strCase;
    if (k.nFace != 0) EXPECT_EQ(f.m_Chara.m_nDir, k.nFace - 1) << strCase;
    EXPECT_EQ(f.m_Chara.m_bMovedByCmd, 1);
  }
}

TEST(MoveDir, InputDirectionCollapsesDiagonalsForWalkers) {
  MoveFixture f;
  struct Case {
    int nInput;
    bool bFly;
    int nDir, nCode;
  } cases[] = {{7, false, 0, 3}, {7, true, 0, 10}, {6, false, 1, 2}, {6, true, 1, 9}, {3, false, 0, 6},
               {0, false, 1, 3}, {0, true, 0, 2}, {9, false, 1, 0}, {1, true, 1, 2}};
  for (const Case& k : cases) {
    f.m_Chara.m_bFlying = k.bFly;
    f.m_Chara.m_nDir = k.nDir;
    EXPECT_EQ(ResolveMoveDir(f.m_Chara, 12, 0, k.nInput), k.nCode) << k.nInput << " " << k.bFly;
  }
}

TEST(MoveDir, InputNumbersBySwitchFacingAndReplayVersion) {
  const int nMode = g_SceneManager.m_nPlayMode;
  const uint32_t nVersion = g_nReadVersion;
  // number -> code with the switch set / clear, facing left.
  const int aSet[10] = {2, 2, 3, 6, 7, 8, 9, 10, 11, 0};
  const int aClear[10] = {2, 2, 3, 6, 7, 8, 9, 10, 11, 2};
  g_SceneManager.m_nPlayMode = 0;
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(GetInputMoveDir(n, 1, 0), aSet[n]) << n;
    EXPECT_EQ(GetInputMoveDir(n, 0, 0), aClear[n]) << n;
  }
  EXPECT_EQ(GetInputMoveDir(0, 1, 1), 3);
  EXPECT_EQ(GetInputMoveDir(9, 0, 1), 3);
  EXPECT_EQ(GetInputMoveDir(42, 1, 1), 3);  // outside the numbers: as none
  // Replays keep the rule of their version: 9 tells the switch apart.
  g_SceneManager.m_nPlayMode = 4;
  struct Case {
    uint32_t nVersion;
    int bSwitch, nCode;
  } cases[] = {{777, 0, 0}, {777, 1, 0}, {778, 1, 2}, {779, 1, 2}, {778, 0, 2}, {780, 1, 0}, {780, 0, 2}};
  for (const Case& k : cases) {
    g_nReadVersion = k.nVersion;
    EXPECT_EQ(GetInputMoveDir(9, k.bSwitch, 0), k.nCode) << k.nVersion << " " << k.bSwitch;
  }
  g_SceneManager.m_nPlayMode = nMode;
  g_nReadVersion = nVersion;
}

TEST(MoveToCoord, FourCoordinateSystemsWithTimeByDistanceAndStopAtGoal) {
  struct Case {
    int nCoord, nGoalX, nGoalDotX, nGoalY, nPlaced;
    double dScroll;
    double vx, vy;
    int nRest, nFace;
  } cases[] = {
      // relative: 2 blocks right at speed 2 -> 32 steps
      {1, 2, 0, 0, 0, 0, 2, 0, 32, 2},
      // relative, placed facing right: X mirrored
      {1, 2, 0, 0, 1, 0, -2, 0, 32, 1},
      // from the placed position, 128 px to the right
      {0, 0, 0, 0, 0, 0, 2, 0, 64, 2},
      // absolute: cell (20, 12) of the stage (margin 10): centre 976, 720; the body's centre is 416, 416
      {2, 20, 0, 12, 0, 0, 2 * 560 / std::hypot(560, 304), 2 * 304 / std::hypot(560, 304),
       TruncPos(std::hypot(560, 304) / 2), 2},
      // screen: 100 px into the view scrolled by 64 -> map 164 + 16 = 180 on X; Y 416 - 400 = 16 above
      {3, 0, 100, 0, 0, 64, 0, 0, 0, 0},
      // the goal within one step: stop at once
      {1, 0, 1, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    MoveFixture f;
    f.m_Stage.m_Scene.m_ScrollX.m_dPos = k.dScroll;
    f.m_Chara.UpdateScreenRect();
    f.m_Chara.m_dHomeX = 416 + 128;  // placed 128 px right of where it stands
    f.m_Chara.m_dHomeY = 416;
    f.m_Chara.m_bFlying = 1;
    f.m_Chara.m_Def.m_nDirection = static_cast<int8_t>(k.nPlaced);
    cEdMove& m = f.Move();
    m.m_nMoveMode = 1;
    m.m_nCoord = static_cast<int8_t>(k.nCoord);
    m.m_nGoalX = static_cast<int16_t>(k.nGoalX);
    m.m_nGoalDotX = static_cast<int16_t>(k.nGoalDotX);
    m.m_nGoalY = static_cast<int16_t>(k.nGoalY);
    m.m_nSpeed = 20;
    m.m_bSnap = 1;
    if (k.nCoord == 3) m.m_bUseY = 0;
    f.Prepare(2);
    f.m_Run.m_nRest = f.m_Run.m_nTime;
    CmdLinearMove(f.m_Chara, f.m_Run);
    const std::string s = "coord " + std::to_string(k.nCoord);
    if (k.nCoord == 3) {
      // 180 - 416 on X only
      EXPECT_NEAR(f.m_Run.m_dVx, -2, EPS) << s;
      EXPECT_EQ(f.m_Run.m_dVy, 0) << s;
      EXPECT_EQ(f.m_Run.m_nRest, 118) << s;
      continue;
    }
    EXPECT_NEAR(f.m_Run.m_dVx, k.vx, EPS) << s;
    EXPECT_NEAR(f.m_Run.m_dVy, k.vy, EPS) << s;
    EXPECT_EQ(f.m_Run.m_nRest, k.nRest) << s;
    EXPECT_EQ(f.m_Run.m_nFace, k.nFace) << s;
  }
}

TEST(MoveToCoord, WithoutTimeByDistanceTheRestStays) {
  MoveFixture f;
  cEdMove& m = f.Move();
  m.m_nMoveMode = 1;
  m.m_nCoord = 1;
  m.m_nGoalX = 1;
  m.m_bTimeByMove = 0;
  f.Prepare(2);
  f.m_Run.m_nRest = 7;
  CmdLinearMove(f.m_Chara, f.m_Run);
  EXPECT_EQ(f.m_Run.m_nRest, 7);
  EXPECT_NEAR(f.m_Run.m_dVx, 1, EPS);
}

TEST(MoveApply, TwoMovesInOneStepAdd) {
  MoveFixture f;
  f.Move().m_nDir = 3;
  f.Prepare(2);
  cFlowRunCmd second = f.m_Run;
  CmdLinearMove(f.m_Chara, f.m_Run);
  CmdLinearMove(f.m_Chara, second);
  EXPECT_NEAR(f.m_Chara.m_dVX, 2, EPS);
}

TEST(MoveApply, InertiaAcceleratesTurnsByTheRateAndHoldsTheLimit) {
  struct Case {
    double dMomentum, dValue;
    double dAfter;
    int bCoast;
  } cases[] = {
      {0, 6, 0.1, 0},        // 6 per second is 0.1 per sub-step; the axis stops coasting
      {-1, 6, -0.8, 1},      // against the momentum: times the turn rate 2
      {1, -6, 0.8, 1},
      {2.95, 6, 3, 0},       // held at the limit
      {-2.95, -6, -3, 0},
      {0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    MoveFixture f;
    cEdMove& m = f.Move();
    m.m_bInertia = 1;
    m.m_nInertia = 30;
    m.m_dTurnFactor = 2;
    f.Prepare(2);
    EXPECT_NEAR(f.m_Run.m_dMaxSpeed, 3, EPS);
    f.m_Chara.m_dInertiaX = f.m_Chara.m_dInertiaY = k.dMomentum;
    f.m_Chara.m_bCoastX = f.m_Chara.m_bCoastY = 1;
    ApplyMoveVelocity(f.m_Chara, f.m_Run, k.dValue, k.dValue, 0, 0);
    EXPECT_NEAR(f.m_Chara.m_dInertiaX, k.dAfter, EPS) << k.dMomentum << " " << k.dValue;
    EXPECT_NEAR(f.m_Chara.m_dInertiaY, k.dAfter, EPS);
    EXPECT_EQ(f.m_Chara.m_bCoastX, k.bCoast);
    EXPECT_EQ(f.m_Chara.m_dVX, 0);  // the velocity of the step is left alone
  }
}

TEST(MoveTiming, DistanceGivesSpeedOrTimeWithoutDividingByZero) {
  struct Case {
    int nTiming, nDist, nUnit, nSpeed, nTime;
    int bSigned;
    double dSpeedAfter;
    int nTimeAfter;
  } cases[] = {
      {1, 10, 0, 0, 40, 0, 4, 40},       // 160 px over 40 steps
      {1, 10, 1, 0, 40, 0, 0.25, 40},    // pixels
      {1, 10, 1, 0, 0, 0, 10, 0},        // time 0: the whole way in one step
      {2, 5, 0, 20, 0, 0, 2, 40},        // 80 px at 2 per step
      {2, 5, 0, -20, 0, 0, -2, 40},      // a negative time is made positive
      {2, 5, 0, -20, 0, 1, -2, -40},     // unless the time keeps its sign
      {2, 5, 0, 0, 99, 0, 0, 0},         // speed 0: time 0, no division
      {1, -7, 1, 0, -1, 0, 7, -1},
  };
  for (const Case& k : cases) {
    MoveFixture f;
    g_SystemData.m_bMoveTimeSigned = k.bSigned;
    cEdMove& m = f.Move();
    m.m_nTiming = static_cast<int8_t>(k.nTiming);
    m.m_nDist = static_cast<int16_t>(k.nDist);
    m.m_nDistUnit = static_cast<int8_t>(k.nUnit);
    m.m_nSpeed = static_cast<int16_t>(k.nSpeed);
    f.Prepare(2, k.nTime);
    EXPECT_NEAR(f.m_Run.m_dSpeed, k.dSpeedAfter, EPS) << k.nTiming << " " << k.nDist << " " << k.nTime;
    EXPECT_EQ(f.m_Run.m_nTime, k.nTimeAfter) << k.nTiming << " " << k.nDist << " " << k.nTime;
    EXPECT_TRUE(std::isfinite(f.m_Run.m_dSpeed));
  }
  // A tiny speed saturates the time instead of overflowing it.
  MoveFixture f;
  f.Move().m_nTiming = 2;
  f.Move().m_nDist = 1000;
  f.m_Run.m_dSpeed = 1e-300;
  CalcMoveTiming(f.m_Run, 0);
  EXPECT_EQ(f.m_Run.m_nTime, INT_MAX);
}

TEST(MoveCmd, WithoutItsRecordAMovementDoesNothing) {
  using EXEC = int (*)(cChara&, cFlowRunCmd&);
  const EXEC aExec[] = {CmdLinearMove, CmdGroundTurnMove, CmdCircleMove, CmdChargeMove, CmdHomingMove,
                        CmdOffscreenAvoidMove};
  for (int nKind = 2; nKind <= 7; ++nKind) {
    MoveFixture f;
    f.Prepare(nKind, 12);
    EXPECT_EQ(f.m_Run.m_nTime, 12);
    f.m_Chara.m_vecTarget[0] = &f.m_Chara;
    aExec[nKind - 2](f.m_Chara, f.m_Run);
    EXPECT_EQ(f.m_Chara.m_dVX, 0) << nKind;
    EXPECT_EQ(f.m_Chara.m_dVY, 0) << nKind;
    EXPECT_EQ(f.m_Chara.m_bMovedByCmd, 0) << nKind;
    f.m_Chara.m_vecTarget[0] = nullptr;
  }
  // A stray kind gets no set-up either.
  for (int nKind : {-3, 40, 127}) {
    MoveFixture f;
    f.Move().m_nTiming = 2;
    f.Prepare(nKind, 12);
    EXPECT_EQ(f.m_Run.m_nTime, 12) << nKind;
  }
}

}  // namespace
