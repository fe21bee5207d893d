/*
 * Tests a character's vertical physics against a BlockStage: jump speed, rise steps and time,
 * impact application with resistance, gravity suspension, impact decay, and placement and platform
 * handling. SetGravity fixes the stage gravity and hit level that these results depend on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "block_stage.h"

namespace {

using qmtest::BlockStage;
using qmtest::PlaceChara;

// Sets the gravity, then the hit level. The test at 659 reads g_EdStage.m_dGravityStep after this
// call.
void SetGravity(double dG, int nLevel) {
  g_EdStage.m_dGravity = dG;
  g_EdStage.SetHitLevel(nLevel);
}

// Expected values are exact doubles. Control 0 gives a slightly lower speed than control 1. At hit
// level 2 the rise takes twice the steps (38 against 19), while the jump time stays 4.
TEST(CharaPhysics, JumpTable) {
  struct CASE {
    double G;
    int b;
    int8_t nHbl;
    int nControl;
    double dSpeed;
    int nRise, nTime;
  };
  const CASE aCase[] = {
      {0.4, 1, 4, 1, -7.358212067269313, 19, 4},
      {0.4, 1, 4, 0, -7.211047825923926, 19, 4},
      {0.4, 2, 4, 1, -3.628058132562969, 38, 4},
  };
  for (const CASE& c : aCase) {
    BlockStage st;
    SetGravity(c.G, c.b);
    cNpc npc;
    npc.m_nControl = c.nControl;
    const double v = npc.JumpSpeedHbl(c.nHbl);
    EXPECT_EQ(v, c.dSpeed) << c.b << " " << c.nControl;
    EXPECT_EQ(npc.JumpRiseSteps(v), c.nRise);
    EXPECT_EQ(npc.JumpTime(c.nHbl), c.nTime);
  }
}

// With zero or negative gravity the results stay finite: speed 0, 2 rise steps, and a time of 1.
TEST(CharaPhysics, NoGravityOrANegativeHeightGiveFiniteJumps) {
  BlockStage st;
  cNpc npc;
  for (double G : {0.0, -0.4}) {
    SetGravity(G, 2);
    EXPECT_EQ(npc.JumpSpeed(64), 0);
    EXPECT_EQ(npc.JumpRiseSteps(npc.JumpSpeed(64)), 2);
    EXPECT_EQ(npc.JumpTime(4), 1);
  }
  SetGravity(0.4, 1);
  // A negative height (a signed-byte amount of -4 half-cells) jumps as high as 0.
  const double v = npc.JumpSpeedHbl(-4);
  EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(v, npc.JumpSpeed(0));
  EXPECT_EQ(npc.JumpTime(-4), 1);
  EXPECT_EQ(npc.JumpTime(-128), 1);
}

// Velocity is updated before the position, and the rise ends once it is no longer upward. At every
// level the height risen must reach 64 and exceed it by at most an eighth of a gravity step.
TEST(CharaPhysics, AJumpRisesItsHeightAndLessThanAnEighthOfAStepMore) {
  for (int b : {1, 2, 3, 5}) {
    BlockStage st;
    SetGravity(0.4, b);
    cNpc npc;
    npc.m_nControl = 1;
    const double g = g_EdStage.m_dGravityStep;
    double y = 0, v = npc.JumpSpeed(64);
    for (;;) {
      v += g;
      if (v >= 0) break;
      y += v;
    }
    EXPECT_GE(-y, 64.0) << b;
    EXPECT_LE(-y, 64.0 + g / 8) << b;
  }
}

// Each case gives the effective impact: the resistance pulls the value toward 0, and the result is
// held to ±20. For example, 12 against 2 gives 10, and -128 against 20 gives -20. m_bImpact is set
// for any nonzero impact, even one fully resisted.
TEST(CharaPhysics, ApplyImpactTable) {
  struct CASE {
    int nImpact, nResist, nEffective;
    bool bImpact;
  };
  // The resistance works on signed bytes: 127 - (-1) wraps to -128 and is held at 0.
  const CASE aCase[] = {{0, 5, 0, false},  {20, 20, 0, true},  {-5, 10, 0, true},   {30, 0, 20, true},
                        {-30, 0, -20, true}, {12, 2, 10, true}, {-128, 20, -20, true}, {127, -1, 0, true}};
  for (const CASE& c : aCase) {
    BlockStage st;
    cNpc npc;
    npc.m_Def.m_nImpactResist = static_cast<int8_t>(c.nResist);
    npc.ApplyImpact(static_cast<int8_t>(c.nImpact), 32, -16);
    double dVX = 0, dVY = 0;
    cStageScene::ImpactToVelocity(dVX, dVY, c.nEffective, 32, -16);
    SCOPED_TRACE(testing::Message() << c.nImpact << " against " << c.nResist);
    EXPECT_EQ(npc.m_dImpactVX, dVX);
    EXPECT_EQ(npc.m_dImpactVY, dVY);
    EXPECT_EQ(npc.m_bImpact, c.bImpact ? 1 : 0);
  }
}

// A push along the inertia keeps it. A push against it clears both the X inertia and the vertical
// speed.
TEST(CharaPhysics, AnOppositeImpactCancelsTheInertia) {
  BlockStage st;
  cNpc npc;
  npc.m_dInertiaX = 2;
  npc.m_dVY = 3;
  npc.ApplyImpact(10, 32, 0);  // along the inertia: kept
  EXPECT_EQ(npc.m_dInertiaX, 2);
  npc.ApplyImpact(10, -32, -32);
  EXPECT_EQ(npc.m_dInertiaX, 0);
  EXPECT_EQ(npc.m_dVY, 0);
}

// While the upward impact lasts, gravity adds nothing. The decay goes from -0.75 to -0.25 and then
// stops at 0 instead of passing it. After that, one gravity step adds 0.1 at level 2.
TEST(CharaPhysics, AnUpwardImpactSuspendsGravityUntilItDecays) {
  BlockStage st;
  SetGravity(0.4, 2);
  cNpc npc;
  PlaceChara(npc, 400, 400);
  npc.m_dImpactVY = -0.75;
  npc.ApplyGravity();
  EXPECT_EQ(npc.m_dVY, 0);
  npc.DecayImpactY();  // 1/2 per sub-step
  EXPECT_EQ(npc.m_dImpactVY, -0.25);
  npc.DecayImpactY();
  EXPECT_EQ(npc.m_dImpactVY, 0);
  npc.ApplyGravity();
  EXPECT_EQ(npc.m_dVY, 0.1);
  // Flying, riding a platform or floating: no gravity.
  for (int i = 0; i < 3; ++i) {
    cNpc other;
    (i == 0 ? other.m_bFlying : i == 1 ? other.m_bOnPlatform : other.m_bNoGravity) = 1;
    other.ApplyGravity();
    EXPECT_EQ(other.m_dVY, 0) << i;
  }
}

// On the first call VY gains the change in impact: 5 + 2 - 1 = 6. On a floor cell (hit type 1) a
// downward impact and its previous value are cleared, and VY is kept. An upward one still applies:
// 6 - 3 = 3.
TEST(CharaPhysics, StepImpactYReplacesThePreviousImpactAndEndsADownwardOneOnTheGround) {
  BlockStage st;
  cNpc npc;
  npc.m_dVY = 5;
  npc.m_dPrevImpactVY = 1;
  npc.m_dImpactVY = 2;
  npc.StepImpactY();
  EXPECT_EQ(npc.m_dVY, 6);
  EXPECT_EQ(npc.m_dPrevImpactVY, 2);
  cBlockCell floor;
  floor.m_nHitType = 1;
  npc.m_pFootCell = &floor;
  npc.StepImpactY();
  EXPECT_EQ(npc.m_dImpactVY, 0);
  EXPECT_EQ(npc.m_dVY, 6);
  EXPECT_EQ(npc.m_dPrevImpactVY, 0);
  // An upward one lifts a standing character.
  npc.m_dImpactVY = -3;
  npc.StepImpactY();
  EXPECT_EQ(npc.m_dVY, 3);
  // A flyer adds the impact each sub-step.
  cNpc flyer;
  flyer.m_bFlying = 1;
  flyer.m_dImpactVY = 1;
  flyer.StepImpactY();
  flyer.StepImpactY();
  EXPECT_EQ(flyer.m_dVY, 2);
}

// On this stage X decays by 1/3 per call. Both axes stop at exactly 0 rather than overshooting.
TEST(CharaPhysics, ImpactDecaysToExactlyZero) {
  BlockStage st(12, 12, 3);
  cNpc npc;
  npc.m_dImpactVX = 0.5;
  npc.m_dImpactVY = -0.1;
  npc.DecayImpactX();
  npc.DecayImpactY();
  EXPECT_DOUBLE_EQ(npc.m_dImpactVX, 0.5 - 1.0 / 3);
  EXPECT_EQ(npc.m_dImpactVY, 0);
  npc.DecayImpactX();
  EXPECT_EQ(npc.m_dImpactVX, 0);
}

// A vertical push from the attacker needs a fall speed of at least 8 x 0.4. 0.1 below that gives
// only the horizontal push from VX 2.
TEST(CharaPhysics, AWalkingAttackerPushesDownOnlyWhenFallingFast) {
  BlockStage st;
  SetGravity(0.4, 1);
  cNpc attacker;
  attacker.m_Def.m_nImpact = 10;
  attacker.m_dVX = 2;
  attacker.m_dVY = 8 * 0.4 - 0.1;
  cNpc target;
  target.ImpactFromChara(attacker);
  EXPECT_EQ(target.m_dImpactVY, 0);
  EXPECT_GT(target.m_dImpactVX, 0);
  attacker.m_dVY = 8 * 0.4;
  cNpc target2;
  target2.ImpactFromChara(attacker);
  EXPECT_GT(target2.m_dImpactVY, 0);
}

// The placed X includes the 4 offset and half a pixel, Y includes the 8 offset, and the right edge
// lies 23 past X. RestorePosition brings back both X and bottom. LeavePlatform(1) stops the fall
// and sets m_bLeftPlatform, and LeavePlatform(0) changes neither.
TEST(CharaPhysics, PlacingOnACellLeavingAPlatformAndRestoring) {
  BlockStage st;
  cNpc npc;
  npc.m_Def.m_nScale = 1;
  npc.Init(1, 1, 0, 1, 0, nullptr, 0, 4, 8, 24, 24, 32, 32, 1, 0, 0);
  npc.SetTile(2, 3);
  EXPECT_EQ(npc.m_dX, 12 * 32 + 4 + 0.5);
  EXPECT_EQ(npc.m_dY, 13 * 32 + 8);
  EXPECT_EQ(npc.m_dRight, npc.m_dX + 23);
  npc.SavePosition();
  npc.m_dX += 10;
  npc.m_dBottom += 3;
  npc.RestorePosition();
  EXPECT_EQ(npc.m_dX, 12 * 32 + 4 + 0.5);
  EXPECT_EQ(npc.m_dBottom, 13 * 32 + 8 + 23);
  npc.m_bOnPlatform = 1;
  npc.m_dVY = 4;
  npc.LeavePlatform(1);
  EXPECT_FALSE(npc.m_bOnPlatform);
  EXPECT_EQ(npc.m_dVY, 0);
  EXPECT_TRUE(npc.m_bLeftPlatform);
  npc.m_dVY = 4;
  npc.m_dImpactVY = 1;
  npc.m_bLeftPlatform = 0;
  npc.LeavePlatform(0);
  EXPECT_EQ(npc.m_dVY, 4);
  EXPECT_FALSE(npc.m_bLeftPlatform);
}

}  // namespace
