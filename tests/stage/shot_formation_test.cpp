/*
 * Checks where and how fast the shots of each formation start. Each test fires one cEdShot from
 * ShotStage's shooter and reads the scene's shot list back in order. ShotDef sets the formation,
 * count and speed, and speed 100 gives 10 pixels a frame here. Each case then sets formation
 * parameters, direction code, reference and clones before Fire. Expected velocities come from cos
 * and sin of each unit's angle, where 0 degrees flies left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/util.h"
#include "data/system_data.h"
#include "shot_stage.h"

namespace {

using qmtest::ShotDef;
using qmtest::ShotStage;

struct UNIT {
  int x, y;
  double vx, vy;  // per frame (one sub-step a frame here)
};

// One UNIT per shot in list order; the cast truncates positions toward zero.
std::vector<UNIT> Units(ShotStage& st) {
  std::vector<UNIT> v;
  for (const cShot& s : st.m_Scene.m_lstShot)
    v.push_back({static_cast<int>(s.m_dX), static_cast<int>(s.m_dY), s.m_dShotVX, s.m_dShotVY});
  return v;
}

constexpr double DEG = 0.017453292519943278;

// The shooter's cell is at (600, 600) to (631, 631), facing left; shots are 16 x 16.
TEST(ShotFormation, LineASpreadAndFacing) {
  struct CASE {
    const char* szName;
    int nFormation, nCount, nF1, nDir, nFacing;
    std::vector<UNIT> vecWant;
  };
  // With a spread parameter of 30, two shots fly at plus and minus 15 degrees and three at minus
  // 30, 0 and plus 30. In both cases neighbours are 30 degrees apart, centred on the facing.
  const double c15 = 10 * std::cos(15 * DEG), s15 = 10 * std::sin(15 * DEG);
  const double c30 = 10 * std::cos(30 * DEG), s30 = 10 * std::sin(30 * DEG);
  // Line A with parameter 1 stacks shots 32 pixels apart, centred on y 608. The burst of 4 turns
  // 90 degrees per unit from the centre (608, 608). Formation 6 and count 0 give empty lists.
  const std::vector<CASE> aCase = {
      {"line A left, 3 shots 1 hbl apart", 0, 3, 1, 0, 0,
       {{585, 576, -10, 0}, {585, 608, -10, 0}, {585, 640, -10, 0}}},
      {"line A up", 0, 2, 0, 6, 0, {{600, 584, 10 * -std::cos(90 * DEG), -10}, {616, 584, 10 * -std::cos(90 * DEG), -10}}},
      {"spread of 2", 2, 2, 30, 0, 0, {{585, 608, -c15, s15}, {585, 608, -c15, -s15}}},
      {"spread of 3", 2, 3, 30, 0, 0,
       {{585, 608, -c30, s30}, {585, 608, -10, -0.0}, {585, 608, -c30, -s30}}},
      {"front facing right", 0, 1, 0, 0, 1, {{632, 608, 10, -10 * std::sin(180 * DEG)}}},
      {"back Y facing right", 0, 1, 0, 5, 1, {{608, 584, -10 * std::cos(90 * DEG), -10}}},
      {"line B left", 1, 2, 1, 2, 0, {{585, 616, -10, 0}, {585, 584, -10, 0}}},
      {"burst of 4", 4, 4, 0, 2, 0,
       {{608, 608, -10, -0.0},
        {608, 608, -10 * std::cos(90 * DEG), -10},
        {608, 608, 10, -10 * std::sin(180 * DEG)},
        {608, 608, -10 * std::cos(270 * DEG), 10}}},
      {"no placement for code 13: the shooter's centre", 0, 1, 0, 13, 0, {{608, 608, -10, -0.0}}},
      {"formation 6 places nothing", 6, 3, 0, 2, 0, {}},
      {"count 0 places nothing", 0, 0, 0, 2, 0, {}},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.szName);
    ShotStage st;
    st.Shooter().m_nDir = c.nFacing;
    cEdShot def = ShotDef(c.nFormation, c.nCount, 100);
    def.m_anFormation[0] = static_cast<int16_t>(c.nF1);
    def.m_nDir = static_cast<int8_t>(c.nDir);
    st.Fire(def);
    const std::vector<UNIT> v = Units(st);
    ASSERT_EQ(v.size(), c.vecWant.size());
    for (size_t i = 0; i < v.size(); ++i) {
      EXPECT_EQ(v[i].x, c.vecWant[i].x) << i;
      EXPECT_EQ(v[i].y, c.vecWant[i].y) << i;
      EXPECT_NEAR(v[i].vx, c.vecWant[i].vx, 1e-9) << i;
      EXPECT_NEAR(v[i].vy, c.vecWant[i].vy, 1e-9) << i;
    }
  }
}

// Both rings space their units 360 / n degrees apart, a fraction where n does not divide 360:
// with 16 units the last flies at 337.5 degrees, with 7 they close the circle evenly.
TEST(ShotFormation, RingsSpaceTheirUnitsByTheExactShareOfTheCircle) {
  for (int nFormation : {4, 5}) {
    for (int n : {16, 7}) {
      SCOPED_TRACE(testing::Message() << "formation " << nFormation << ", " << n << " units");
      ShotStage st;
      cEdShot def = ShotDef(nFormation, n, 100);
      def.m_anFormation[0] = 6;
      def.m_nFormationRef = 1;  // the surround's target: the hero
      def.m_nDir = 2;
      st.Fire(def);
      const std::vector<UNIT> v = Units(st);
      ASSERT_EQ(v.size(), static_cast<size_t>(n));
      for (size_t i = 0; i < v.size(); ++i) {
        // The exact share is a fraction of a degree where n does not divide 360, for example 360 /
        // 7 = 51.43 degrees.
        const double dA = static_cast<double>(i) * 360.0 / n * DEG;
        EXPECT_NEAR(v[i].vx, -10 * std::cos(dA), 1e-9) << i;
        EXPECT_NEAR(v[i].vy, -10 * std::sin(dA), 1e-9) << i;
      }
    }
  }
}

// Four surround units start 96 pixels out from the target's centre cell, one per quarter, and each
// flies back toward it.
TEST(ShotFormation, SurroundClosesInOnTheTarget) {
  ShotStage st;
  cEdShot def = ShotDef(5, 4, 100);
  def.m_anFormation[0] = 6;
  def.m_nFormationRef = 1;  // the hero at (900, 600): centre cell (908, 608)
  def.m_nDir = 2;
  st.Fire(def);
  const std::vector<UNIT> v = Units(st);
  ASSERT_EQ(v.size(), 4u);
  // Rounding by adding 0.5 before truncating toward zero brings the negative sides one closer.
  EXPECT_EQ(v[0].x, 908 + 96);
  EXPECT_EQ(v[0].y, 608);
  EXPECT_EQ(v[1].x, 908);
  EXPECT_EQ(v[1].y, 608 + 96);
  EXPECT_EQ(v[2].x, 908 - 95);
  EXPECT_EQ(v[3].y, 608 - 95);
  EXPECT_NEAR(v[0].vx, -10, 1e-9);
  EXPECT_NEAR(v[1].vy, -10, 1e-9);
  EXPECT_NEAR(v[2].vx, 10, 1e-9);
  EXPECT_NEAR(v[3].vy, 10, 1e-9);
}

// A drop with two positions and 1 to 3 rows puts its rows 32 pixels apart, centred on y 608. The
// first position sits one shot width left of x 640. The second sits 32 pixels further left, or 16
// when g_SystemData asks for tight rows.
TEST(ShotFormation, DropLinesUpOnTheTargetInRows) {
  struct CASE {
    int nRows, bTight;
    std::vector<int> vecY;  // units of the first position, row by row, then the next position
    int nStepX;
  };
  const CASE aCase[] = {
      {1, 0, {608}, -32},
      {2, 0, {592, 624}, -32},
      {3, 0, {576, 608, 640}, -32},
      {3, 1, {576, 608, 640}, -16},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.nRows * 10 + c.bTight);
    ShotStage st;
    g_SystemData.m_bDropRowsTight = c.bTight;
    cEdShot def = ShotDef(3, 2, 100);
    def.m_nFormationRef = 2;  // the shooter itself
    def.m_nDir = 2;           // from the right edge, flying left
    def.m_anFormation[0] = 1;
    def.m_anFormation[1] = static_cast<int16_t>(c.nRows);
    def.m_anFormation[2] = 2;
    st.Fire(def);
    const std::vector<UNIT> v = Units(st);
    ASSERT_EQ(v.size(), 2u * c.vecY.size());
    for (size_t r = 0; r < c.vecY.size(); ++r) {
      EXPECT_EQ(v[r].x, 640 - 16);
      EXPECT_EQ(v[r].y, c.vecY[r]);
      EXPECT_EQ(v[r + c.vecY.size()].x, 640 - 16 + c.nStepX);
      EXPECT_NEAR(v[r].vx, -10, 1e-9);
    }
  }
}

// With reference 0 the drop has nothing to aim at and places no shot. An aimed shot with no target
// flies along the left facing. After SetTarget, the newest shot at the back of the list flies
// right.
TEST(ShotFormation, EmptyAimSlotPlacesNoDropAndAimsAlongTheFacing) {
  ShotStage st;
  cEdShot def = ShotDef(3, 2, 100);
  def.m_nFormationRef = 0;
  def.m_anFormation[1] = 1;
  st.Fire(def);
  EXPECT_TRUE(st.m_Scene.m_lstShot.empty());
  def = ShotDef(0, 1, 100);
  def.m_bAim = 1;
  st.Fire(def);
  ASSERT_EQ(st.m_Scene.m_lstShot.size(), 1u);
  EXPECT_NEAR(st.m_Scene.m_lstShot.front().m_dShotVX, -10, 1e-9);
  // Aimed at the hero to the right, the shot flies right.
  st.Shooter().SetTarget(0, &st.Hero());
  st.Fire(def);
  EXPECT_NEAR(st.m_Scene.m_lstShot.back().m_dShotVX, 10, 1e-9);
}

TEST(ShotFormation, CloneStepsTurnByTheirAngleAndMirrorForARightFacingShooter) {
  struct CASE {
    int nFacing, bMirror;
    double a0, a1;
  };
  // Facing left without mirroring, the clone turns from 0 to 10 degrees. Facing right with
  // mirroring, it starts at 360 and turns to 350, so the clone's vertical velocity changes sign
  // between the two cases.
  for (const CASE& c : {CASE{0, 0, 0, 10}, CASE{1, 1, 360, 350}}) {
    ShotStage st;
    st.Shooter().m_nDir = c.nFacing;
    cEdShot def = ShotDef(2, 1, 100);  // one shot from the launch point, no fan
    def.m_nDir = 2;
    def.m_nClones = 1;
    def.m_nAngleStep = 10;
    def.m_bMirrorAngle = static_cast<int8_t>(c.bMirror);
    st.Fire(def);
    const std::vector<UNIT> v = Units(st);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0].vy, -10 * std::sin(c.a0 * DEG), 1e-9);
    EXPECT_NEAR(v[1].vy, -10 * std::sin(c.a1 * DEG), 1e-9);
  }
}

// Two clones make three volleys. Four draws from the same seed must leave the generator where Fire
// left it: one before the first volley and one after each volley.
TEST(ShotFormation, SpreadDrawsBeforeTheFirstVolleyAndAfterEach) {
  ShotStage st;
  cEdShot def = ShotDef(0, 1, 100);
  def.m_nSpread = 20;
  def.m_nClones = 2;
  SeedRand(1234);
  st.Fire(def);
  const uint32_t nAfter = RandState();
  SeedRand(1234);
  for (int i = 0; i < 4; ++i) RandRange(-20, 20);
  EXPECT_EQ(nAfter, RandState());
}

}  // namespace

namespace {

// A stored row count past the parameter's range is held at 50 rows.
TEST(ShotFormation, DropRowsAreHeldToTheirRange) {
  ShotStage st;
  cEdShot def = ShotDef(3, 1, 100);
  def.m_nFormationRef = 2;
  def.m_nDir = 7;
  // 30000 rows with a count of 1 place 50 units, one per row, held to the limit.
  def.m_anFormation[1] = 30000;
  st.Fire(def);
  EXPECT_EQ(st.m_Scene.m_lstShot.size(), 50u);
}

}  // namespace
