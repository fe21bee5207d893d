// The hero's moves and its per-sub-step update.
#include <gtest/gtest.h>

#include "player_stage.h"

namespace {

using qmtest::BlockStage;

// Each case traces MoveX from x = 1000. A nonzero impact becomes the speed and leaves the inertia
// alone. Otherwise the inertia is added to the speed, eased first by the stop deceleration when
// coasting. The sum is clamped to ±6, so −9 gives −6 while the inertia stays −9.
TEST(PlayerMove, MoveXTakesImpactOrInertiaWithinTheSpeedLimit) {
  BlockStage st(40, 20, 2);  // speed limit 6 pixels a sub-step
  qmtest::SetNewStageBoxes(g_EdStage);
  cPlayer& hero = qmtest::PlaceHero(qmtest::HeroDef(), 1000, 500);
  // The deceleration must be positive, or the coasting case could not be told apart from the
  // pushed one, where 1 + 3 = 4 and the inertia stays 3.
  const double dDecel = hero.m_dStopDecel;
  ASSERT_GT(dDecel, 0);
  const struct {
    double dImpact, dInertia, dVX;
    int bCoast;
    double dWantVX, dWantInertia;
  } aCase[] = {
      {2.5, 3, 1, 1, 2.5, 3},                        // knock-back replaces the speed, inertia waits
      {0, 3, 1, 1, 1 + 3 - dDecel, 3 - dDecel},      // coasting inertia slows down
      {0, 3, 1, 0, 4, 3},                            // pushed by a command: kept
      {0, 0, 1, 1, 1, 0},
      {0, -9, 0, 0, -6, -9},                         // held at the limit
  };
  for (const auto& c : aCase) {
    // The position is reset on every pass so that the distance moved equals the wanted speed.
    hero.m_dX = 1000;
    hero.m_dImpactVX = c.dImpact;
    hero.m_dInertiaX = c.dInertia;
    hero.m_dVX = c.dVX;
    hero.m_bCoastX = c.bCoast;
    EXPECT_EQ(hero.MoveX(), 0);
    EXPECT_DOUBLE_EQ(hero.m_dVX, c.dWantVX) << c.dImpact << " " << c.dInertia;
    EXPECT_DOUBLE_EQ(hero.m_dInertiaX, c.dWantInertia) << c.dImpact << " " << c.dInertia;
    EXPECT_DOUBLE_EQ(hero.m_dX, 1000 + c.dWantVX);
  }
}

// With block effect 3 under way and no coasting, the inertia gains dUnit × (factor − 1) in its own
// direction. Factor 1.5 adds 1/120 to 1 or −1. Factor 0.5 takes 1/120 from ±0.001, which passes
// zero and stops at 0.
TEST(PlayerMove, SpeedBlockSlipsTheInertia) {
  BlockStage st(40, 20, 2);
  qmtest::SetNewStageBoxes(g_EdStage);
  cPlayer& hero = qmtest::PlaceHero(qmtest::HeroDef(), 1000, 500);
  hero.m_bCoastX = 0;
  hero.m_nBlockEffect = 3;
  hero.m_nBlockEffectTime = 2;
  // a = 4 / s / s / 60 × (factor − 1), with s = 2.
  const double dUnit = 4.0 / 2 / 2 / 60;
  const struct {
    double dFactor, dInertia, dWant;
  } aCase[] = {
      {1.5, 1, 1 + dUnit * 0.5},       // faster to the right
      {1.5, -1, -1 - dUnit * 0.5},     // and to the left
      {0.5, 0.001, 0},                 // slowed past rest: stops
      {0.5, -0.001, 0},
  };
  for (const auto& c : aCase) {
    hero.m_dBlockEffectValue = c.dFactor;
    hero.m_dInertiaX = c.dInertia;
    // A zero speed makes the speed after MoveX the inertia alone.
    hero.m_dVX = 0;
    hero.MoveX();
    EXPECT_DOUBLE_EQ(hero.m_dInertiaX, c.dWant) << c.dFactor << " " << c.dInertia;
    EXPECT_DOUBLE_EQ(hero.m_dVX, c.dWant);
  }
  // An inertia that the stop ease brought to rest this sub-step counts as moving left.
  hero.m_bCoastX = 1;
  hero.m_dBlockEffectValue = 1.5;
  // Half the stop deceleration is eased to rest before the slip, so the slip then pushes left by
  // 1/120.
  hero.m_dInertiaX = hero.m_dStopDecel / 2;
  hero.MoveX();
  EXPECT_DOUBLE_EQ(hero.m_dInertiaX, -dUnit * 0.5);
  // Other block effects, or none under way, leave the inertia to the stop ease.
  for (auto [nKind, nTime] : {std::pair{4, 2}, std::pair{3, 0}}) {
    hero.m_nBlockEffect = nKind;
    hero.m_nBlockEffectTime = nTime;
    hero.m_bCoastX = 0;
    hero.m_dInertiaX = 1;
    hero.MoveX();
    EXPECT_EQ(hero.m_dInertiaX, 1);
  }
}

// The map is (15 + 10) × 32 = 800 pixels high. A walking hero stepped 4 pixels past its last row
// makes MoveY return 7. A flying hero stays inside, with result 0 and its bottom on row 799.
TEST(PlayerMove, WalkingOffTheBottomGivesSevenAFlyingHeroIsHeld) {
  BlockStage st(20, 15, 1);
  qmtest::SetNewStageBoxes(g_EdStage);
  cPlayer& hero = qmtest::PlaceHero(qmtest::HeroDef(), 600, (15 + 10) * 32 - 26);
  hero.m_dVY = 4;
  EXPECT_EQ(hero.MoveY(), 7);
  hero.SetFlyMode(1, 0);
  hero.m_dY = (15 + 10) * 32 - 20;
  hero.m_dVY = 4;
  EXPECT_EQ(hero.MoveY(), 0);
  EXPECT_EQ(hero.m_dBottom, (15 + 10) * 32 - 1);
}

// Update clears the horizontal speed, then sets it to the scroll's 0.5 in two cases: the hero
// syncs while the scroll is short of its limit, or the goal follows the scroll while the hero
// flies. A flying hero in these cases also loses its vertical speed.
TEST(PlayerMove, UpdateFollowsTheAutoScrollAndResetsTheSubStep) {
  BlockStage st(40, 20, 2);
  qmtest::SetNewStageBoxes(g_EdStage);
  cScroll& sx = st.m_Scene.m_ScrollX;
  sx.SetAutoScroll(1, 10);  // 0.5 a sub-step
  cPlayer& hero = qmtest::PlaceHero(qmtest::HeroDef(), 1000, 500);
  const struct {
    int bFollow, bSync, bFlying, bAtLimit;
    double dWantVX, dWantVY;
  } aCase[] = {
      {0, 0, 0, 0, 0, 3},   {0, 1, 0, 0, 0.5, 3}, {0, 1, 1, 0, 0.5, 0},
      {0, 1, 0, 1, 0, 3},   {1, 0, 0, 0, 0, 3},   {1, 0, 1, 0, 0.5, 0},
  };
  for (const auto& c : aCase) {
    g_SystemData.m_bGoalFollowsScroll = c.bFollow;
    hero.m_bAutoScroll = c.bSync;
    hero.m_bFlying = c.bFlying;
    sx.m_bAtLimit = c.bAtLimit;
    hero.m_dVX = 9;
    hero.m_dVY = 3;
    EXPECT_EQ(hero.Update(0), 0);
    SCOPED_TRACE(testing::Message() << c.bFollow << c.bSync << c.bFlying << c.bAtLimit);
    EXPECT_EQ(hero.m_dVX, c.dWantVX);
    EXPECT_EQ(hero.m_dVY, c.dWantVY);
  }
  // These are the per-sub-step resets. The grace counts down by one, coasting, gravity and jump
  // readiness return, and the rise drops without a jump command. Only flags marked to clear stop
  // running, and the scene's HP check and current character are cleared.
  hero.m_bFlying = 0;
  hero.m_nOverlapGrace = 2;
  hero.m_bCoastX = 0;
  hero.m_bNoGravity = 1;
  hero.m_nJumpRise = 5;
  hero.m_bJumpReady = 0;
  hero.m_bFlagToClear = 1;
  hero.m_vecFlagToClear[4] = 1;
  hero.m_vecFlagRunning[4] = hero.m_vecFlagRunning[5] = 1;
  const int nFrame = hero.m_nFrame;
  st.m_Scene.m_bHpCheck = 1;
  hero.Update(0);
  EXPECT_EQ(hero.m_nOverlapGrace, 1);
  EXPECT_EQ(hero.m_bCoastX, 1);
  EXPECT_EQ(hero.m_bNoGravity, 0);
  EXPECT_EQ(hero.m_nJumpRise, 0);  // no jump command ran
  EXPECT_EQ(hero.m_bJumpReady, 1);
  EXPECT_EQ(hero.m_vecFlagRunning[4], 0);
  EXPECT_EQ(hero.m_vecFlagRunning[5], 1);
  EXPECT_EQ(hero.m_bFlagToClear, 0);
  EXPECT_EQ(hero.m_nFrame, nFrame + 1);
  EXPECT_EQ(st.m_Scene.m_bHpCheck, 0);
  EXPECT_EQ(st.m_Scene.m_pCurChara, nullptr);
  // With no HP left, Update returns 1.
  hero.m_nHp = 0;
  EXPECT_EQ(hero.Update(0), 1);
}

}  // namespace
