#include <gtest/gtest.h>

#include <cmath>

#include "shot_stage.h"

namespace {

using qmtest::ShotDef;
using qmtest::ShotStage;

// Moves a shot as the play frame does; the number of the Move that ended it, or 0.
int Fly(ShotStage& st, cShot& s, int nSteps) {
  for (int i = 1; i <= nSteps; ++i) {
    if (s.Move()) return i;
    s.ApplyGravity();
    s.StepY();
    s.StepX();
    (void)st;
  }
  return 0;
}

TEST(ShotObject, LifetimeDistanceSpeedAndMovementKinds) {
  struct CASE {
    const char* szName;
    int nHitLevel;
    void (*fnDef)(cEdShot&);
    double dVX, dVY, dSpeed;  // launch, per frame
    int nSteps;
    int nEndsAt;       // Move call that ends it, 0 none within nSteps
    double dShotVX;    // own velocity per sub-step afterwards
    int bFlying;
  };
  const CASE aCase[] = {
      {"lifetime 1 at 4 sub-steps", 4, [](cEdShot& d) { d.m_bLimitLife = 1, d.m_nLife = 1; }, -4, 0, 4, 40, 25, -1, 1},
      {"range of 0 after the width", 4, [](cEdShot& d) { d.m_bLimitRange = 1, d.m_nRange = 1; }, -80, 0, 80, 10, 4, 0, 1},
      {"range shorter than a frame", 4, [](cEdShot& d) { d.m_bLimitRange = 1, d.m_nRange = 2; }, -20, 0, 20, 10, 4, -4,
       1},
      {"zero velocity with a short range", 4, [](cEdShot& d) { d.m_bLimitRange = 1, d.m_nRange = 2; }, 0, 0, 20, 10, 4,
       0, 1},
      {"stop at range", 1,
       [](cEdShot& d) { d.m_bLimitRange = 1, d.m_nRange = 3, d.m_bStopAtRange = 1; }, -4, 0, 4, 30, 0, 0, 1},
      {"negative speed: aim never acts", 1,
       [](cEdShot& d) { d.m_nMoveType = 1, d.m_anMoveType[0] = 2, d.m_nSpeed = -10; }, -4, 0, -1, 20, 0, -4, 1},
      {"negative speed: fall acts at once", 1,
       [](cEdShot& d) { d.m_nMoveType = 9, d.m_anMoveType[0] = 2, d.m_nSpeed = -10; }, -4, 0, -1, 1, 0, -4, 0},
      {"homing end 0", 1, [](cEdShot& d) { d.m_nMoveType = 4, d.m_nSpeed = 40; }, -4, 0, 4, 5, 0, -4, 1},
      {"wave of speed 0", 1,
       [](cEdShot& d) { d.m_nMoveType = 8, d.m_anMoveType[0] = 4, d.m_anMoveType[1] = 0; }, -4, 0, 4, 20, 0, -4, 1},
      {"movement kind 10", 1, [](cEdShot& d) { d.m_nMoveType = 10; }, -4, 0, 4, 20, 0, -4, 1},
      {"movement kind -3", 1, [](cEdShot& d) { d.m_nMoveType = -3; }, -4, 0, 4, 20, 0, -4, 1},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.szName);
    ShotStage st(c.nHitLevel);
    cEdShot def = ShotDef(0, 1, 40);
    c.fnDef(def);
    cShot& s = st.Make(def, c.dVX, c.dVY, c.dSpeed);
    const double dX0 = s.m_dX;
    EXPECT_EQ(Fly(st, s, c.nSteps), c.nEndsAt);
    EXPECT_DOUBLE_EQ(s.m_dShotVX, c.dShotVX);
    EXPECT_EQ(s.m_bFlying, c.bFlying);
    EXPECT_TRUE(std::isfinite(s.m_dX) && std::isfinite(s.m_dY) && std::isfinite(s.m_dVX) && std::isfinite(s.m_dVY));
    if (std::string(c.szName) == "stop at range") {
      // Three half blocks less its width: 32 pixels at 4 a frame, then it stays.
      EXPECT_EQ(s.m_dX, dX0 - 28);
      EXPECT_EQ(s.m_dVX, 0);
    }
    if (c.dVY == 0 && c.bFlying) EXPECT_EQ(s.m_dY, 600);  // nothing turned it
  }
}

TEST(ShotObject, FallingShotKeepsItsCourseAndGainsGravityAfterTheTurn) {
  ShotStage st(1);
  g_EdStage.m_dGravityStep = 0.5;
  cEdShot def = ShotDef(0, 1, 40);
  def.m_nMoveType = 9;
  def.m_anMoveType[0] = 1;  // 16 pixels at 4 a frame: the 4th sub-step
  cShot& s = st.Make(def, -4, 0, 4);
  Fly(st, s, 4);
  EXPECT_EQ(s.m_bFlying, 1);
  EXPECT_EQ(s.m_dY, 600);
  Fly(st, s, 3);
  EXPECT_EQ(s.m_bFlying, 0);
  EXPECT_EQ(s.m_dX, 600 - 7 * 4);
  EXPECT_EQ(s.m_dY, 600 + 0.5 + 1.0 + 1.5);
}

TEST(ShotObject, HomingTurnsTowardTheHeroUntilItsEnd) {
  ShotStage st(1, 600, 600, 600, 900);  // the hero straight below
  cEdShot def = ShotDef(0, 1, 40);
  def.m_nMoveType = 4;
  def.m_anMoveType[1] = 1;  // ends after 16 pixels: 4 sub-steps
  cShot& s = st.Make(def, -4, 0, 4);
  Fly(st, s, 1);
  EXPECT_NEAR(s.m_dShotVX, 0, 0.2);
  EXPECT_GT(s.m_dShotVY, 3.9);
  Fly(st, s, 6);
  EXPECT_EQ(s.m_bMoveDone, 1);
}

// The hero dies (its death effect plays) before the shot turns: aiming at the hero (kind 1) and
// homing on it (kind 4) still turn toward where it lies; aiming at and homing on the target (kinds
// 3 and 6) leave a dead target alone.
TEST(ShotObject, AimingAtTheHeroGoesOnThroughItsDeathButADeadTargetIsLeft) {
  struct CASE {
    int nKind;
    bool bTurns;
  } aCase[] = {{1, true}, {4, true}, {3, false}, {6, false}};
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.nKind);
    ShotStage st(1, 600, 600, 600, 900);  // the hero straight below
    cEdShot def = ShotDef(0, 1, 40);
    def.m_nMoveType = static_cast<int8_t>(c.nKind);
    def.m_anMoveType[0] = 1;  // turns after 16 pixels: on the 5th sub-step
    def.m_anMoveType[1] = 2;  // homing ends after 32
    cShot& s = st.Make(def, -4, 0, 4);
    s.m_pTarget = &st.Hero();
    st.Hero().AddObjRef(&s, 0);
    st.Hero().m_bDead = 1;
    Fly(st, s, 5);
    if (c.bTurns) {
      EXPECT_NEAR(s.m_dShotVX, 0, 0.5);
      EXPECT_GT(s.m_dShotVY, 3.9);
    } else {
      EXPECT_EQ(s.m_dShotVX, -4);
      EXPECT_EQ(s.m_dShotVY, 0);
    }
  }
}

TEST(ShotObject, HitsBlockWalksEveryCellUnderAWideBody) {
  ShotStage st(1);
  cEdShot def = ShotDef(0, 1, 0);
  def.m_nSize = 5;  // 80 x 80
  cShot& s = st.Make(def, 0, 0, 0, 20 * 32, 20 * 32);
  EXPECT_EQ(s.m_nWidth, 80);
  EXPECT_EQ(s.HitsBlock(), 0);
  st.Put(21, 21, 1);  // inside, under no corner
  EXPECT_EQ(s.HitsBlock(), 1);
  def.m_nBlockHit = 1;
  cShot& t = st.Make(def, 0, 0, 0, 20 * 32, 20 * 32);
  EXPECT_EQ(t.HitsBlock(), 0);
  cEdShot small = ShotDef(0, 1, 0);
  EXPECT_EQ(st.Make(small, 0, 0, 0, 21 * 32 + 8, 21 * 32 + 8).HitsBlock(), 1);
  EXPECT_EQ(st.Make(small, 0, 0, 0, 22 * 32 + 8, 21 * 32 + 8).HitsBlock(), 0);
}

TEST(ShotList, AddAndRemoveKeepTheFactionListsAndReferences) {
  ShotStage st(1);
  cEdShot def = ShotDef(0, 2, 40);
  def.m_nMoveType = 3;  // homes on target slot 0
  st.Shooter().SetTarget(0, &st.Hero());
  st.Fire(def);
  ASSERT_EQ(st.m_Scene.m_lstShot.size(), 2u);
  EXPECT_EQ(st.m_Scene.m_vecShotByFaction[1].size(), 2u);
  EXPECT_EQ(st.Hero().m_vecObjRef.size(), 2u);
  EXPECT_EQ(st.Shooter().m_vecObjRef.size(), 2u);
  auto it = st.m_Scene.m_lstShot.begin();
  EXPECT_EQ(it->m_pTarget, &st.Hero());
  it = RemoveShot(st.m_Scene.m_lstShot, it);
  EXPECT_EQ(st.m_Scene.m_vecShotByFaction[1].size(), 1u);
  EXPECT_EQ(st.m_Scene.m_vecShotByFaction[1].front(), &*it);
  EXPECT_EQ(st.Hero().m_vecObjRef.size(), 1u);
  EXPECT_EQ(st.Shooter().m_vecObjRef.size(), 1u);
  // The owner and the homing target go: the shot flies on without them.
  st.Hero().UnlinkAll();
  st.Shooter().UnlinkAll();
  EXPECT_EQ(it->m_pTarget, nullptr);
  EXPECT_EQ(it->m_pOwner, nullptr);
  EXPECT_EQ(it->Move(), 0);
  // A shot that does not home keeps no target.
  def.m_nMoveType = 0;
  st.Shooter().SetTarget(0, &st.Hero());
  st.Fire(def);
  EXPECT_EQ(st.m_Scene.m_lstShot.back().m_pTarget, nullptr);
}

TEST(ShotList, EraseAreasActOnTheFirstSubStepOnlyAndNeverOnSwords) {
  ShotStage st(2);
  cEdEraseArea& area = g_EdStage.m_aEraseArea[4];
  area.m_bBottom = 1;
  cEdShot def = ShotDef(0, 1, 0);
  st.Make(def, 0, 0, 0, 340, 2000);  // off screen, below
  for (int k : {2, 1}) {
    st.m_Scene.m_nSubStep = k;
    st.m_Scene.StepShots();
    EXPECT_EQ(st.m_Scene.m_lstShot.size(), k == 2 ? 1u : 0u);
  }
}

}  // namespace
