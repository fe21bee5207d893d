// The hero's jump as the jump command steps it, with the key injected.
#include <gtest/gtest.h>

#include <algorithm>

#include "player_stage.h"
#include "program/sound_sink.h"

namespace {

using qmtest::BlockStage;
using qmtest::HeroSubStep;

constexpr int FLOOR_ROW = 23;  // map row of the floor (stage row 13)

// A 20 x 15 stage of 2 sub-steps with a floor, and the hero standing on it.
class JumpStage : public BlockStage {
 public:
  JumpStage() : BlockStage(20, 15, 2) {
    qmtest::SetNewStageBoxes(g_EdStage);
    for (int c = 10; c < 30; ++c) Put(c, FLOOR_ROW, 1);
    m_pHero = &qmtest::PlaceHero(qmtest::HeroDef(), 640, FLOOR_ROW * 32 - 24);
    m_pHero->m_fnJumpKey = [this] { return m_nKey; };
    for (int i = 0; i < 20 && m_pHero->m_bAirborne; ++i) HeroSubStep(m_Scene, *m_pHero, 1 + i % 2);
    m_Run.anParam[0] = 1;  // the key controls the height
    m_Run.dSpeed = m_pHero->JumpSpeedHbl(4);
    m_Run.nTime = m_pHero->JumpRiseSteps(m_Run.dSpeed);
    m_Run.nRest = 1000;
  }
  // Sub-steps with the jump command running; the lowest top reached.
  double Run(int nSteps) {
    double dTop = Hero().m_dY;
    for (int i = 0; i < nSteps; ++i) {
      HeroSubStep(m_Scene, Hero(), 1 + (m_nStep++ % 2), &m_Run);
      dTop = std::min(dTop, Hero().m_dY);
    }
    return dTop;
  }
  cPlayer& Hero() { return *m_pHero; }

  int m_nKey = JUMPKEY_HELD;
  JUMPRUN m_Run;
  int m_nStep = 0;

 private:
  cPlayer* m_pHero = nullptr;
};

// The top a jump at v reaches from y, gravity added before each move.
double FreeTop(double y, double v) {
  const double g = g_EdStage.m_dGravityStep;
  for (;;) {
    v += g;
    if (v >= 0) return y;
    y += v;
  }
}

TEST(PlayerJump, AFullHoldReachesTheHeightATapCutsTheRiseTo30Percent) {
  double dFullTop = 0;
  {
    JumpStage st;
    ASSERT_FALSE(st.Hero().m_bAirborne);
    const double y0 = st.Hero().m_dY;
    dFullTop = st.Run(st.m_Run.nTime + 10);
    EXPECT_EQ(dFullTop, FreeTop(y0, st.m_Run.dSpeed));
    EXPECT_EQ(st.m_Run.bStarted, 1);
  }
  JumpStage st;
  st.Run(4);
  const double dVY = st.Hero().m_dVY;
  ASSERT_LT(dVY, 0);
  st.m_nKey = JUMPKEY_RELEASED;
  st.Run(1);
  EXPECT_EQ(st.Hero().m_dVY, dVY * 0.3 + g_EdStage.m_dGravityStep);
  EXPECT_EQ(st.Hero().m_bJumpUp, 1);
  EXPECT_EQ(st.Hero().m_nJumpRise, 0);
  EXPECT_GT(st.Run(40), dFullTop + 40);
}

TEST(PlayerJump, AKeyHeldThroughTheLandingDoesNotJumpAgain) {
  JumpStage st;
  st.Run(200);  // up, down, and standing with the key still held
  EXPECT_FALSE(st.Hero().m_bAirborne);
  for (int i = 0; i < 100; ++i) {
    st.Run(1);
    ASSERT_GE(st.Hero().m_dVY, 0) << i;
  }
  EXPECT_EQ(st.m_Run.nRest, 1000);
  // Released, the command ends at the next touch of the ground.
  st.m_nKey = JUMPKEY_RELEASED;
  for (int i = 0; i < 20 && st.m_Run.nRest != 0; ++i) st.Run(1);
  EXPECT_EQ(st.m_Run.nRest, 0);
  EXPECT_EQ(st.m_Run.bStarted, 1);
}

TEST(PlayerJump, FixedHeightWithoutKeyConditionsJumpsAgainAtEachLanding) {
  JumpStage st;
  st.m_Run.anParam[0] = 0;
  st.Hero().m_fnJumpKey = nullptr;  // the flow has no key condition
  int nLaunches = 0;
  for (int i = 0; i < 400; ++i) {
    const double dVY = st.Hero().m_dVY;
    st.Run(1);
    if (dVY >= 0 && st.Hero().m_dVY < 0) ++nLaunches;
  }
  EXPECT_GE(nLaunches, 3);
}

TEST(PlayerJump, NoJumpBlockAndFlightStopTheStart) {
  JumpStage st;
  st.Hero().m_bNoJump = 1;
  st.Run(6);
  EXPECT_GE(st.Hero().m_dVY, 0);
  EXPECT_EQ(st.m_Run.bStarted, 0);
  st.Hero().m_bNoJump = 0;
  st.Hero().SetFlyMode(1, 0);
  st.Run(2);
  EXPECT_EQ(st.m_Run.bStarted, 0);
  EXPECT_EQ(st.Hero().m_bJumpHandled, 0);
}

// The start of a jump plays its sound: a Sound row as entry 16 + n, a number below 0 as the system
// sound n + 16, none for 0.
TEST(PlayerJump, TheStartPlaysTheSoundSystemSoundsIncluded) {
  for (auto [nSound, vecWant] : {std::pair{3, std::vector<int>{19}}, {-2, {14}}, {0, {}}}) {
    SCOPED_TRACE(nSound);
    cSoundSink sink;
    JumpStage st;
    st.m_Run.nSound = static_cast<int16_t>(nSound);
    st.Run(2);
    EXPECT_EQ(st.m_Run.bStarted, 1);
    EXPECT_EQ(sink.Sounds(), vecWant);
  }
}

TEST(PlayerJump, RidingTheJumpStartsOnTheFramesLastSubStepFaster) {
  BlockStage st(20, 15, 2);
  qmtest::SetNewStageBoxes(g_EdStage);
  cPlayer& hero = qmtest::PlaceHero(qmtest::HeroDef(), 640, 500);
  hero.m_bAirborne = 0;
  hero.m_bOnPlatform = 1;
  JUMPRUN run;
  run.dSpeed = -3;
  run.nTime = 30;
  for (int k = 1; k <= 2; ++k) {
    st.m_Scene.m_nSubStep = k;
    hero.StartUpdate();
    hero.Jump(run);
    hero.EndUpdate();
    if (k == 1) {
      EXPECT_EQ(hero.m_dVY, 0);
      EXPECT_EQ(hero.m_bJumping, 1);
      EXPECT_EQ(run.bStarted, 0);
      EXPECT_EQ(hero.m_bOnPlatform, 1);
    }
  }
  EXPECT_EQ(hero.m_dVY, -3 * 1.0199999809265137);
  EXPECT_EQ(hero.m_bOnPlatform, 0);
  EXPECT_EQ(run.bStarted, 1);
}

TEST(PlayerJump, HeightBySpeedScalesBetweenTheLowestAndTheFullHeight) {
  BlockStage st(20, 15, 2);
  qmtest::SetNewStageBoxes(g_EdStage);
  cPlayer& hero = qmtest::PlaceHero(qmtest::HeroDef(), 640, 500);
  hero.m_bFlying = 0;
  // Full height 6 at 40 tenths a frame (2 a sub-step), lowest 2 at 10 (0.5 a sub-step).
  const struct {
    double dInertia;
    int nHeight;
  } aCase[] = {{2.5, 6}, {-2, 6}, {0.5, 2}, {0, 2}, {1, 4}, {1.5, 5}};
  for (const auto& c : aCase) {
    JUMPRUN run;
    run.anParam[0] = 2;
    run.anParam[1] = 40;
    run.anParam[2] = 6;
    run.anParam[3] = 10;
    run.anParam[4] = 2;
    hero.m_bJumpHandled = 0;
    hero.m_dInertiaX = c.dInertia;
    hero.Jump(run);
    EXPECT_EQ(run.dSpeed, hero.JumpSpeedHbl(static_cast<int8_t>(c.nHeight))) << c.dInertia;
  }
}

}  // namespace
