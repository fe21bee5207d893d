// The conditions that look at one character: flag statuses, states and distances.
#include <gtest/gtest.h>

#include "base/record.h"
#include "block_stage.h"
#include "program/scene_manager.h"

namespace {

using qmtest::BlockStage;
using qmtest::PlaceChara;

cEdCond Cond(int nKind, int nWhose, int nStatus, int nOp, int nIndex = 0) {
  cEdCond c;
  c.m_nKind = static_cast<int8_t>(nKind);
  c.m_nWhose = static_cast<int8_t>(nWhose);
  c.m_nStatus = static_cast<int8_t>(nStatus);
  c.m_nOp = static_cast<int8_t>(nOp);
  c.m_nIndex = static_cast<int16_t>(nIndex);
  return c;
}

cEdCond Distance(int nWhose, int nRegion, int nHalfCells, int nDots, int nNegate) {
  cEdCond c = Cond(COND_DISTANCE, nWhose, 0, nNegate);
  c.m_nShape = static_cast<int8_t>(nRegion);
  c.m_nValue = nHalfCells;
  c.m_nValueIndex = static_cast<int16_t>(nDots);
  return c;
}

class CharaConds : public ::testing::Test {
 protected:
  CharaConds() {
    PlaceChara(m_Self, 400, 300);
    PlaceChara(m_Other, 400, 300);
  }
  ~CharaConds() override {
    m_Self.UnlinkAll();
    m_Other.UnlinkAll();
  }
  BOOL SceneTest(cEdCond cond, cChara* pSubject) { return m_Stage.m_Scene.TestCond(cond, pSubject); }
  BlockStage m_Stage{40, 30};
  cNpc m_Self, m_Other;
};

TEST_F(CharaConds, StatusCond2ComparesAFlagStatusOrAnAxisAutoScroll) {
  struct CASE {
    const char* szCase;
    int nWhose, nStatus, nOp, nValue;
    bool bSlotFilled;
    int nHolds;
  };
  // Self: transparent 1, direction fixed 1, fly mode 2, invincible -4, scale 3, sync 0.
  // Target 1 (when filled): transparent 0. Horizontal auto-scroll 1.
  const CASE aCase[] = {
      {"transparent = 1", 0, 1, 0, 1, false, 1},
      {"transparent != 1", 0, 1, 1, 1, false, 0},
      {"direction fixed >= 1", 0, 2, 2, 1, false, 1},
      {"fly mode <= 1", 0, 3, 3, 1, false, 0},
      {"fly mode divisible by 0", 0, 3, 6, 0, false, 1},
      {"fly mode not divisible by 0", 0, 3, 7, 0, false, 0},
      {"negative invincible divisible by 2", 0, 4, 6, 2, false, 1},
      {"negative invincible not divisible by 3", 0, 4, 7, 3, false, 1},
      {"scale > 2", 0, 5, 4, 2, false, 1},
      {"sync < 1", 0, 6, 5, 1, false, 1},
      {"status 0 is none", 0, 0, 0, 0, false, 0},
      {"status 7 is none", 0, 7, 0, 0, false, 0},
      {"operator 8 is none", 0, 1, 8, 1, false, 0},
      {"empty slot", 1, 1, 1, 5, false, 0},
      {"the target's own status", 1, 1, 0, 0, true, 1},
      {"system horizontal", 5, 0, 0, 1, false, 1},
      {"system vertical", 5, 1, 0, 0, false, 1},
      {"system other", 5, 2, 0, 0, false, 0},
  };
  cEdChara& d = m_Self.m_Def;
  d.m_bTransparent = 1;
  d.m_bFixedDir = 1;
  d.m_nFlyMode = 2;
  d.m_nInvincible = -4;
  d.m_nScale = 3;
  d.m_bScrollSync = 0;
  g_EdStage.m_nScrollKindX = 1;
  g_EdStage.m_nScrollKindY = 0;
  for (const CASE& c : aCase) {
    m_Self.SetTarget(0, c.bSlotFilled ? &m_Other : nullptr);
    EXPECT_EQ(m_Self.TestStatusCond2(Cond(COND_FLAGSTATUS, c.nWhose, c.nStatus, c.nOp, c.nValue)), c.nHolds)
        << c.szCase;
  }
  // The scene asks the subject; no subject, no hold.
  EXPECT_EQ(SceneTest(Cond(COND_FLAGSTATUS, 0, 1, 0, 1), &m_Self), 1);
  EXPECT_EQ(SceneTest(Cond(COND_FLAGSTATUS, 0, 1, 0, 1), nullptr), 0);
}

TEST_F(CharaConds, StateCondWithEmptySlotsAndNegation) {
  struct CASE {
    const char* szCase;
    int nWhose, nState;
    int nSlot;  // 0 empty, 1 a living character, 2 a dead one
    int nPlain, nNegated;
  };
  const CASE aCase[] = {
      {"exists: self", 0, 4, 0, 1, 0},
      {"exists: empty slot", 1, 4, 0, 0, 1},
      {"exists: living target", 1, 4, 1, 1, 0},
      {"exists: dead target", 1, 4, 2, 0, 1},
      {"faces left: empty slot", 1, 0, 0, 0, 0},
      {"on screen: empty slot", 2, 3, 0, 0, 0},
      {"faces left", 0, 0, 0, 1, 0},
      {"faces right", 0, 1, 0, 0, 1},
      {"target faces right", 1, 1, 1, 1, 0},
      {"standing", 0, 2, 0, 1, 0},
      {"in view", 0, 3, 0, 1, 0},
      {"state 5 is false, negated true", 0, 5, 0, 0, 1},
      {"state 9 is false, negated true", 0, 9, 0, 0, 1},
      {"state -1 is false, negated true", 0, -1, 0, 0, 1},
      {"state 5: empty slot", 1, 5, 0, 0, 0},
  };
  m_Self.m_nDir = 0;
  m_Self.m_bAirborne = 0;
  m_Self.m_bJumping = 0;
  m_Self.m_bInView = 1;
  m_Other.m_nDir = 1;
  for (const CASE& c : aCase) {
    m_Self.SetTarget(c.nWhose - 1 >= 0 ? c.nWhose - 1 : 0, c.nSlot ? &m_Other : nullptr);
    m_Other.m_bDead = c.nSlot == 2;
    EXPECT_EQ(m_Self.TestStateCond(Cond(COND_STATE, c.nWhose, c.nState, 0)), c.nPlain) << c.szCase;
    EXPECT_EQ(m_Self.TestStateCond(Cond(COND_STATE, c.nWhose, c.nState, 1)), c.nNegated) << c.szCase;
    // A switch other than 1 does not negate.
    EXPECT_EQ(m_Self.TestStateCond(Cond(COND_STATE, c.nWhose, c.nState, 2)), c.nPlain) << c.szCase;
    m_Self.SetTarget(0, nullptr);
    m_Self.SetTarget(1, nullptr);
  }
  // Standing: flying never stands; a rider stands even in the air.
  struct STAND {
    int nFly, bAirborne, bJumping, bPlatform, nHolds;
  } aStand[] = {{0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 1, 1, 1, 1}, {1, 0, 0, 0, 0}};
  for (const STAND& s : aStand) {
    m_Self.m_Def.m_nFlyMode = static_cast<int8_t>(s.nFly);
    m_Self.m_bAirborne = s.bAirborne;
    m_Self.m_bJumping = s.bJumping;
    m_Self.m_bOnPlatform = s.bPlatform;
    EXPECT_EQ(m_Self.TestStateCond(Cond(COND_STATE, 0, 2, 0)), s.nHolds)
        << s.nFly << s.bAirborne << s.bJumping << s.bPlatform;
  }
}

// The character's 32 x 32 cell is at (400, 300); the other's is moved by (dx, dy); D = 32.
TEST_F(CharaConds, DistanceRegionsByFacing) {
  struct CASE {
    int nRegion, nDir, dx, dy, nHolds;
  };
  const CASE aCase[] = {
      {0, 1, 64, 0, 1},   {0, 1, 65, 0, 0},   {0, 1, -63, 0, 1}, {0, 1, -64, 0, 0}, {0, 0, 0, 200, 1},
      {1, 1, -15, 0, 1},  {1, 1, -16, 0, 0},  {1, 1, 64, 0, 1},  {1, 0, -63, 0, 1}, {1, 0, 16, 0, 1},
      {1, 0, 17, 0, 0},   {2, 1, -63, 0, 1},  {2, 1, 17, 0, 0},  {2, 0, -16, 0, 0}, {2, 0, 64, 0, 1},
      {3, 1, 0, 64, 1},   {3, 1, 0, 65, 0},   {3, 1, 300, 0, 1}, {4, 1, 0, -15, 1}, {4, 1, 0, -16, 0},
      {4, 0, 0, -63, 1},  {5, 0, 0, -15, 1},  {5, 0, 0, -16, 0}, {5, 1, 0, 64, 0},  {6, 1, 32, 0, 1},
      {6, 1, 33, 0, 0},   {6, 0, 20, 20, 1},  {6, 0, 23, 23, 0}, {7, 1, 0, 0, 0},   {-1, 1, 0, 0, 0},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(testing::Message() << "region " << c.nRegion << " dir " << c.nDir << " (" << c.dx << ", " << c.dy
                                    << ")");
    m_Self.m_nDir = c.nDir;
    m_Other.m_dX = 400 + c.dx;
    m_Other.m_dY = 300 + c.dy;
    m_Self.SetTarget(0, &m_Other);
    EXPECT_EQ(m_Self.TestDistanceCond(Distance(1, c.nRegion, 2, 0, 0)), c.nHolds);
    const bool bValidRegion = c.nRegion >= 0 && c.nRegion <= 6;
    EXPECT_EQ(m_Self.TestDistanceCond(Distance(1, c.nRegion, 2, 0, 1)), bValidRegion ? 1 - c.nHolds : 0);
    EXPECT_EQ(m_Self.TestDistanceCond(Distance(1, c.nRegion, 2, 0, 2)), 0);
    // Half-cells and dots add up: 1 x 16 + 16.
    EXPECT_EQ(m_Self.TestDistanceCond(Distance(1, c.nRegion, 1, 16, 0)), c.nHolds);
  }
  // D = 0 in a circle: only centres that coincide.
  m_Other.m_dX = 400;
  m_Other.m_dY = 300;
  EXPECT_EQ(m_Self.TestDistanceCond(Distance(1, 6, 0, 0, 0)), 1);
  m_Other.m_dX = 401;
  EXPECT_EQ(m_Self.TestDistanceCond(Distance(1, 6, 0, 0, 0)), 0);
  // An empty slot, a target outside 0..4, and the hero as target 0.
  m_Self.SetTarget(0, nullptr);
  EXPECT_EQ(m_Self.TestDistanceCond(Distance(1, 0, 2, 0, 0)), 0);
  EXPECT_EQ(m_Self.TestDistanceCond(Distance(1, 0, 2, 0, 1)), 0);
  EXPECT_EQ(m_Self.TestDistanceCond(Distance(5, 0, 2, 0, 0)), 0);
  EXPECT_EQ(m_Self.TestDistanceCond(Distance(0, 0, 2, 0, 0)), 0);
  cPlayer& hero = g_vPlayer.emplace_back();
  PlaceChara(hero, 420, 300, 0, 0);
  EXPECT_EQ(SceneTest(Distance(0, 0, 2, 0, 0), &m_Self), 1);
}

// The hero's rectangle is refreshed by the object's rule, as every character's: flying while the
// view scrolls itself vertically, its drawn cell lies one pixel lower than the hero's own drawing
// puts it, so a vertical span of 32 reaches it 63 pixels below, not 64.
TEST_F(CharaConds, DistanceTakesTheHerosRectangleByTheObjectsRule) {
  struct CASE {
    double dAutoSpeed;
    int dy, nHolds;
  };
  const CASE aCase[] = {{1, 63, 1}, {1, 64, 0}, {0, 64, 1}, {0, 65, 0}};
  cPlayer& hero = g_vPlayer.emplace_back();
  cScroll& sy = m_Stage.m_Scene.m_ScrollY;
  for (const CASE& c : aCase) {
    SCOPED_TRACE(testing::Message() << "auto speed " << c.dAutoSpeed << ", " << c.dy << " below");
    sy.m_dAutoSpeed = c.dAutoSpeed;
    sy.m_bAtLimit = 0;
    PlaceChara(hero, 400, 300 + c.dy, 0, 0, 1);
    EXPECT_EQ(SceneTest(Distance(0, 3, 2, 0, 0), &m_Self), c.nHolds);
  }
  sy.m_dAutoSpeed = 0;
}

// The other character's screen rectangle is refreshed, except with the old-rectangle switch or
// in a replay of a record of version 781 or older.
TEST_F(CharaConds, DistanceRefreshesTheOthersRectangleUnlessOld) {
  struct CASE {
    int bSwitch, nPlayMode;
    uint32_t nVersion;
    int nHolds;  // the other moved away after its rectangle was last drawn
  };
  const CASE aCase[] = {{0, 0, 781, 0}, {1, 0, 800, 1}, {0, 4, 781, 1}, {0, 4, 782, 0}, {0, 2, 700, 0}};
  const int nSavedMode = g_SceneManager.m_nPlayMode;
  const uint32_t nSavedVersion = g_nReadVersion;
  m_Self.SetTarget(0, &m_Other);
  for (const CASE& c : aCase) {
    m_Other.m_dX = 400;
    m_Other.UpdateScreenRect();
    m_Other.m_dX = 1000;
    g_SystemData.m_bCompat782 = c.bSwitch;
    g_SceneManager.m_nPlayMode = c.nPlayMode;
    g_nReadVersion = c.nVersion;
    EXPECT_EQ(m_Self.TestDistanceCond(Distance(1, 0, 2, 0, 0)), c.nHolds)
        << c.bSwitch << " " << c.nPlayMode << " " << c.nVersion;
  }
  g_SceneManager.m_nPlayMode = nSavedMode;
  g_nReadVersion = nSavedVersion;
}

}  // namespace
