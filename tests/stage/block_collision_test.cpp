/*
 * Checks the scene's collision with grid cells: how edge and foot samples pick a cell, how the
 * side, floor and ceiling corrections move a body to a cell edge and fire triggers, how the pass
 * order follows the motion, and the screen limits and stuck test. Each test makes a BlockStage and
 * sets cells with Put(column, row, hit kind, and optionally a faction that passes), where hit 1
 * stops and hit 2 is deadly. Cells are 32 pixels, so a coordinate's cell is coordinate >> 5. The
 * methods return 0, or 2 when the character is lost.
 */
#include <gtest/gtest.h>

#include "block_stage.h"

namespace {

using qmtest::BlockStage;
using qmtest::PlaceChara;
using TRIGGERS = std::vector<std::pair<int, int>>;

// Worked numbers: at size 1, y 41 samples 41 and 64, and 64 >> 5 = 2 reaches row 2, while y 40
// samples 40 and 63 and stays in row 1. At size 3, y 27 ends on 96 (row 3) and y 26 ends on 95
// (row 2).
TEST(BlockEdges, SideSamplesSpanTheBodyOneBasePixelShortOfEachSize) {
  struct CASE {
    int nScale, y, nSolidRow;
    bool bFound;
  };
  // A 24-pixel body samples y, y + 23 at size 1 and y, y + 23, y + 46, y + 69 at size 3.
  const CASE aCase[] = {{1, 41, 2, true}, {1, 40, 2, false}, {3, 27, 3, true}, {3, 26, 3, false}};
  for (const CASE& c : aCase) {
    BlockStage st;
    st.Put(3, c.nSolidRow, 1);
    cNpc npc;
    PlaceChara(npc, 100, c.y, 1, 1, 0, 32, 24);
    npc.m_Def.m_nScale = static_cast<int8_t>(c.nScale);
    // With nothing solid met, the result is the cell under the first sample, not 0.
    const int nExpect = c.bFound ? st.Index(3, c.nSolidRow) : st.Index(3, c.y >> 5);
    EXPECT_EQ(st.m_Scene.FindEdgeCell(npc, 100, c.y, 100, c.y + 24 * c.nScale - 1), nExpect) << c.y;
  }
}

TEST(BlockEdges, TheStrongestCellWinsAndTiesKeepTheEarlierOrMiddleSample) {
  BlockStage st;
  cNpc npc;
  PlaceChara(npc, 48, 0);
  // Vertical: equal cells keep the earlier sample, a deadly one beats a solid one.
  st.Put(3, 1, 1);
  st.Put(3, 2, 1);
  EXPECT_EQ(st.m_Scene.FindEdgeCell(npc, 100, 50, 100, 81), st.Index(3, 1));
  st.Put(3, 2, 2);
  EXPECT_EQ(st.m_Scene.FindEdgeCell(npc, 100, 50, 100, 81), st.Index(3, 2));
  // Horizontal over a passable and a solid cell: the solid one; over 1 and 2: the deadly one.
  st.Put(2, 5, 1);
  EXPECT_EQ(st.m_Scene.FindEdgeCell(npc, 48, 170, 79, 170), st.Index(2, 5));
  st.Put(1, 5, 2);
  EXPECT_EQ(st.m_Scene.FindEdgeCell(npc, 48, 170, 79, 170), st.Index(1, 5));
  // Equal cells: the sample nearer the middle, the earlier one at equal distance.
  st.Put(1, 5, 1);
  EXPECT_EQ(st.m_Scene.FindEdgeCell(npc, 48, 170, 79, 170), st.Index(1, 5));
  st.Put(3, 5, 1);
  npc.m_Def.m_nScale = 2;  // samples 40, 71, 102 around the middle 71
  // All three cells in row 5 now hold hit 1, so the middle sample's column 2 is chosen.
  EXPECT_EQ(st.m_Scene.FindEdgeCell(npc, 40, 170, 103, 170), st.Index(2, 5));
  // Neither vertical nor horizontal, or a negative size: cell 0.
  EXPECT_EQ(st.m_Scene.FindEdgeCell(npc, 40, 170, 103, 171), 0);
  npc.m_Def.m_nScale = -1;
  EXPECT_EQ(st.m_Scene.FindEdgeCell(npc, 48, 170, 79, 170), 0);
}

// The hero spans columns 1 and 2 with its bottom in row 5 (160 to 191). The foot search picks
// column 2, while the edge search along the same bottom line keeps the earlier sample, column 1.
TEST(BlockEdges, TheFootCellPrefersTheCentreOfTheFeet) {
  BlockStage st;
  st.Put(1, 5, 1);
  st.Put(2, 5, 1);
  cPlayer hero;
  PlaceChara(hero, 48, 160 - 32 + 10, 0);  // bottom in row 5, feet over columns 1 and 2
  EXPECT_EQ(st.m_Scene.FindFootCell(hero), st.Index(2, 5));
  const int y = static_cast<int>(hero.m_dBottom);
  EXPECT_EQ(st.m_Scene.FindEdgeCell(hero, 48, y, 79, y), st.Index(1, 5));
  st.Put(1, 5, 2);  // a stronger cell still wins
  EXPECT_EQ(st.m_Scene.FindFootCell(hero), st.Index(1, 5));
}

// The default body is 32 pixels wide, as right 95.4 and x 64.4 show. A left edge at 63.4 in solid
// column 1 moves 1 pixel to 64.4, keeping the fraction and clearing the horizontal inertia. A
// right edge at 101.4 in column 3 moves back to 95.4, just left of the cell at 96. Each side fires
// two shared triggers, then 11 for left or 12 for right.
TEST(BlockCollision, SideCorrectionsKeepTheFractionAndFireTheirTriggers) {
  BlockStage st;
  st.Put(1, 2, 1);
  st.Put(3, 2, 1);
  cNpc npc;
  npc.m_nId = 7;
  PlaceChara(npc, 63.4, 64);
  npc.m_dInertiaX = 2;
  EXPECT_EQ(st.m_Scene.HitBlockLeft(npc), 0);
  EXPECT_DOUBLE_EQ(npc.m_dX, 64.4);
  EXPECT_TRUE(npc.m_bHitLeft);
  EXPECT_EQ(npc.m_dInertiaX, 0);
  EXPECT_EQ(npc.m_nWallSide, 0);
  EXPECT_EQ(st.m_Scene.m_vecFiredTrigger, (TRIGGERS{{7, 9}, {7, 10}, {7, 11}}));
  st.m_Scene.m_vecFiredTrigger.clear();
  PlaceChara(npc, 70.4, 64);  // right edge 101.4 in column 3
  EXPECT_EQ(st.m_Scene.HitBlockRight(npc), 0);
  EXPECT_DOUBLE_EQ(npc.m_dX, 64.4);
  EXPECT_DOUBLE_EQ(npc.m_dRight, 95.4);
  EXPECT_TRUE(npc.m_bHitRight);
  EXPECT_EQ(npc.m_nWallSide, 1);
  EXPECT_EQ(st.m_Scene.m_vecFiredTrigger, (TRIGGERS{{7, 9}, {7, 10}, {7, 12}}));
}

// The bottom at 97.3 lies in row 3 (96 to 127), and falling at speed 1 it lands at 95.3, two
// pixels up, keeping the fraction. The speed, the airborne, jumping and impact flags are cleared
// and the foot cell is recorded.
TEST(BlockCollision, LandingAndHeadHitsMoveToTheCellEdge) {
  BlockStage st;
  st.Put(3, 3, 1);
  cNpc npc;
  npc.m_nId = 4;
  PlaceChara(npc, 100, 97.3 - 31);
  npc.m_dVY = 1;
  npc.m_bJumping = npc.m_bImpact = 1;
  EXPECT_EQ(st.m_Scene.CollideBlocksY(npc), 0);
  EXPECT_DOUBLE_EQ(npc.m_dBottom, 95.3);
  EXPECT_EQ(npc.m_dVY, 0);
  EXPECT_TRUE(npc.m_bHitBottom);
  EXPECT_FALSE(npc.m_bAirborne || npc.m_bJumping || npc.m_bImpact);
  EXPECT_EQ(npc.m_pFootCell, &st.Cell(3, 3));
  EXPECT_EQ(npc.m_nFootCellPrev, st.Index(3, 3));
  EXPECT_EQ(st.m_Scene.m_vecFiredTrigger, (TRIGGERS{{4, 9}, {4, 13}, {4, 15}}));

  st.m_Scene.m_vecFiredTrigger.clear();
  PlaceChara(npc, 100, 95.7 - 31);
  npc.Land();  // (95 mod 32) + 1 = 32 pixels up
  EXPECT_DOUBLE_EQ(npc.m_dBottom, 63.7);

  st.m_Scene.m_vecFiredTrigger.clear();
  st.Put(3, 2, 1);
  PlaceChara(npc, 100, 64.0);
  npc.m_dVY = -3;
  npc.m_dImpactVY = -1;
  EXPECT_EQ(st.m_Scene.HitBlockCeiling(npc), 0);  // a top on a cell boundary moves a whole cell
  EXPECT_EQ(npc.m_dY, 96.0);
  EXPECT_EQ(npc.m_dVY, 0);
  EXPECT_EQ(npc.m_dImpactVY, 0);
  EXPECT_TRUE(npc.m_bHitTop && npc.m_bHeadBlocked && npc.m_bJumping && npc.m_bJumpUp);
  EXPECT_EQ(st.m_Scene.m_vecFiredTrigger, (TRIGGERS{{4, 9}, {4, 13}, {4, 14}}));
  // With the switch on a head hit keeps the vertical impact.
  g_SystemData.m_bCeilingKeepsImpact = 1;
  PlaceChara(npc, 100, 64.0);
  npc.m_dImpactVY = -1;
  st.m_Scene.HitBlockCeiling(npc);
  EXPECT_EQ(npc.m_dImpactVY, -1);
}

// The left edge at 383.4 is in column 11 (352 to 383), so a stop moves it to 384.4. In the table,
// faction 3 and an unmet condition pass through, fly mode 1 is never stopped, and fly mode 3
// returns 2 on either hit kind. A deadly cell returns 2 for the hero (control 0) but only stops a
// computer character.
TEST(BlockCollision, HitTypeTable) {
  struct CASE {
    int nFaction, nHit, nControl, nFlyMode;
    bool bCondUnmet;
    int nResult;
    bool bStopped;
  };
  // Pass-through faction 3; the left edge sits in the cell at x = 383.4.
  const CASE aCase[] = {
      {1, 1, 1, 0, false, 0, true},  {3, 1, 1, 0, false, 0, false}, {1, 0, 1, 0, false, 0, false},
      {1, 2, 1, 0, false, 0, true},  {1, 2, 0, 0, false, 2, false}, {3, 2, 0, 0, false, 0, false},
      {1, 1, 0, 0, false, 0, true},  {1, 1, 1, 1, false, 0, false}, {1, 1, 1, 2, false, 0, true},
      {1, 1, 1, 3, false, 2, false}, {1, 2, 1, 3, false, 2, false}, {1, 1, 1, 0, true, 0, false},
      {1, 2, 0, 0, true, 0, false},
  };
  for (const CASE& c : aCase) {
    BlockStage st;
    cBlockCell& cell = st.Put(11, 12, c.nHit, 3);
    // A condition added with default values counts as unmet, and the cell then neither stops nor
    // kills.
    if (c.bCondUnmet) cell.m_vecCond.emplace_back();
    cPlayer hero;
    cNpc npc;
    // The cChara reference lets the same calls and checks run on whichever of hero or npc the
    // control selects.
    cChara& ch = c.nControl == 0 ? static_cast<cChara&>(hero) : npc;
    if (c.nControl == 0) PlaceChara(hero, 383.4, 384, 0, c.nFaction, c.nFlyMode);
    else PlaceChara(npc, 383.4, 384, 1, c.nFaction, c.nFlyMode);
    SCOPED_TRACE(testing::Message() << "faction " << c.nFaction << " hit " << c.nHit << " control " << c.nControl
                                    << " fly " << c.nFlyMode << " unmet " << c.bCondUnmet);
    EXPECT_EQ(st.m_Scene.HitBlockLeft(ch), c.nResult);
    EXPECT_DOUBLE_EQ(ch.m_dX, c.bStopped ? 384.4 : 383.4);
    EXPECT_EQ(ch.m_bHitLeft, c.bStopped ? 1 : 0);
  }
}

// The cell's top is 416, and each body's bottom is 2 pixels into it. The hero returns 2 and still
// records the foot cell index, the computer character lands with its bottom at 415, and a fly mode
// 3 flyer returns 2.
TEST(BlockCollision, DeadlyFloorsKillTheHeroAndCarryComputerCharacters) {
  BlockStage st;
  st.Put(11, 13, 2);
  cPlayer hero;
  PlaceChara(hero, 352.5, 416 + 2 - 32, 0);
  hero.m_dVY = 1;
  EXPECT_EQ(st.m_Scene.CollideBlocksY(hero), 2);
  EXPECT_EQ(hero.m_nFootCellPrev, st.Index(11, 13));
  cNpc npc;
  PlaceChara(npc, 352.5, 416 + 2 - 32);
  npc.m_dVY = 1;
  EXPECT_EQ(st.m_Scene.CollideBlocksY(npc), 0);
  EXPECT_DOUBLE_EQ(npc.m_dBottom, 415);
  cNpc flyer;
  PlaceChara(flyer, 352.5, 416 + 2 - 32, 1, 1, 3);
  EXPECT_EQ(st.m_Scene.CollideBlocksY(flyer), 2);
}

// Rising at -1, the walker's foot cell is recorded but its bottom stays at 97.3, and the
// floor-and-ceiling check moves nothing either. With the global switch on, the same pass lands it
// at 95.3.
TEST(BlockCollision, ARisingWalkerIsNotLandedUnlessTheSwitchSaysSo) {
  BlockStage st;
  st.Put(3, 3, 1);
  cNpc npc;
  PlaceChara(npc, 100, 97.3 - 31);
  npc.m_dVY = -1;
  EXPECT_EQ(st.m_Scene.CollideBlocksY(npc), 0);
  EXPECT_DOUBLE_EQ(npc.m_dBottom, 97.3);
  EXPECT_EQ(npc.m_pFootCell, &st.Cell(3, 3));
  EXPECT_EQ(st.m_Scene.CheckFloorAndCeiling(npc), 0);
  EXPECT_DOUBLE_EQ(npc.m_dBottom, 97.3);
  g_SystemData.m_bLandWhileRising = 1;
  EXPECT_EQ(st.m_Scene.CollideBlocksY(npc), 0);
  EXPECT_DOUBLE_EQ(npc.m_dBottom, 95.3);
}

// With nothing under it, the character stays grounded for 15 floor checks and becomes airborne on
// the 16th. A rider on a platform never becomes airborne and keeps its jump readiness off; off the
// platform it becomes airborne at once, with the jump ready.
TEST(BlockCollision, WalkingOffALedgeCountsAsStandingFor8FramesOfSubSteps) {
  BlockStage st(12, 12, 2);  // 2 sub-steps: 16 of them
  cNpc npc;
  PlaceChara(npc, 100, 100);
  npc.m_bAirborne = 0;
  for (int i = 1; i < 16; ++i) st.m_Scene.HitBlockFloor(npc);
  EXPECT_FALSE(npc.m_bAirborne);
  EXPECT_EQ(npc.m_pFootCell, nullptr);
  st.m_Scene.HitBlockFloor(npc);
  EXPECT_TRUE(npc.m_bAirborne);

  cPlayer& rider = g_vPlayer.emplace_back();
  PlaceChara(rider, 400, 400, 0);
  rider.m_bAirborne = 0;
  rider.m_bOnPlatform = 1;
  for (int i = 0; i < 20; ++i) st.m_Scene.HitBlockFloor(rider);
  EXPECT_FALSE(rider.m_bAirborne);
  EXPECT_FALSE(rider.m_bJumpReady);
  rider.m_bOnPlatform = 0;
  st.m_Scene.HitBlockFloor(rider);
  EXPECT_TRUE(rider.m_bAirborne);
  EXPECT_TRUE(rider.m_bJumpReady);
}

// The 16-pixel body spans 380.4 to 395.4, so both sides touch walls. Moving right, the right
// side's trigger 12 fires before the left's 11; moving left, the order is reversed.
TEST(BlockCollision, PassesTestTheSideOfTheMotionFirst) {
  BlockStage st;
  // Between two walls the side of the motion is met first.
  st.Put(11, 12, 1);
  st.Put(12, 12, 1);
  cNpc npc;
  npc.m_nId = 2;
  PlaceChara(npc, 380.4, 384, 1, 1, 0, 16, 32);  // 380.4 .. 395.4: left in 11, right in 12
  npc.m_dVX = 1;
  EXPECT_EQ(st.m_Scene.CollideBlocksX(npc), 0);
  EXPECT_EQ(st.m_Scene.m_vecFiredTrigger, (TRIGGERS{{2, 9}, {2, 10}, {2, 12}, {2, 9}, {2, 10}, {2, 11}}));
  st.m_Scene.m_vecFiredTrigger.clear();
  PlaceChara(npc, 380.4, 384, 1, 1, 0, 16, 32);
  npc.m_dVX = -1;
  EXPECT_EQ(st.m_Scene.CollideBlocksX(npc), 0);
  EXPECT_EQ(st.m_Scene.m_vecFiredTrigger, (TRIGGERS{{2, 9}, {2, 10}, {2, 11}, {2, 9}, {2, 10}, {2, 12}}));
  // A death on the first side ends the pass.
  st.Put(11, 12, 2);
  cPlayer hero;
  PlaceChara(hero, 380.4, 384, 0, 1, 0, 16, 32);
  hero.m_dVX = -1;
  // The deadly left side met first returns 2 before the right side is tested, so m_bHitRight stays
  // clear.
  EXPECT_EQ(st.m_Scene.CollideBlocksX(hero), 2);
  EXPECT_FALSE(hero.m_bHitRight);
  // A flyer with contact mode 0 is not tested at all and keeps its foot cell.
  cNpc ghost;
  PlaceChara(ghost, 383.4, 384, 1, 1, 1);
  ghost.m_pFootCell = &st.Cell(0, 0);
  EXPECT_EQ(st.m_Scene.CollideBlocksY(ghost), 0);
  EXPECT_EQ(ghost.m_pFootCell, &st.Cell(0, 0));
  EXPECT_EQ(st.m_Scene.RecheckBlocksX(ghost), 0);
  EXPECT_EQ(st.m_Scene.CheckFloorAndCeiling(ghost), 0);
}

// The view starts at 320 and is 480 high, so a 32-high body is held at 320 + 480 - 32 - 1 = 767.
// With auto-scroll, a walking hero below the view returns 2; a fly mode 2 hero is held at 767 or
// at the top, 320, and returns 0.
TEST(BlockCollision, TheVerticalScreenLimitLosesAWalkingHeroAndHoldsAFlyingOne) {
  BlockStage st(40, 30);
  cScroll& sy = st.m_Scene.m_ScrollY;
  sy.m_bAutoScroll = 1;
  sy.m_dAutoSpeed = 0.5;
  sy.m_dPos = 320;
  cPlayer hero;
  PlaceChara(hero, 400, 790, 0);
  EXPECT_EQ(st.m_Scene.LimitToScreenY(hero), 2);
  EXPECT_EQ(hero.m_dY, 320 + 480 - 32 - 1);
  EXPECT_TRUE(hero.m_bHitBottom);
  cPlayer flyer;
  PlaceChara(flyer, 400, 790, 0, 1, 2);
  EXPECT_EQ(st.m_Scene.LimitToScreenY(flyer), 0);
  EXPECT_EQ(flyer.m_dY, 767);
  PlaceChara(flyer, 400, 300.5, 0, 1, 2);
  EXPECT_EQ(st.m_Scene.LimitToScreenY(flyer), 0);
  EXPECT_EQ(flyer.m_dY, 320);
  EXPECT_TRUE(flyer.m_bHitTop);
  // Without auto-scroll a walking hero is not held.
  sy.m_bAutoScroll = 0;
  PlaceChara(hero, 400, 790, 0);
  EXPECT_EQ(st.m_Scene.LimitToScreenY(hero), 0);
  EXPECT_EQ(hero.m_dY, 790);
}

// With the view 640 wide from 320, the right limit is 320 + 640 - 32 - 1 = 927 and the left limit
// is 320.
TEST(BlockCollision, TheHorizontalScreenLimitStopsOnePixelInsideTheView) {
  BlockStage st(40, 30);
  cScroll& sx = st.m_Scene.m_ScrollX;
  sx.m_bAutoScroll = 1;
  sx.m_dAutoSpeed = 0.5;
  sx.m_dPos = 320;
  cPlayer hero;
  PlaceChara(hero, 940, 400, 0);
  st.m_Scene.LimitToScreenX(hero);
  EXPECT_EQ(hero.m_dX, 320 + 640 - 32 - 1);
  EXPECT_TRUE(hero.m_bHitRight);
  PlaceChara(hero, 300, 400, 0);
  st.m_Scene.LimitToScreenX(hero);
  EXPECT_EQ(hero.m_dX, 320);
  EXPECT_TRUE(hero.m_bHitLeft);
}

// The npc (170 to 201) lies inside cell (5, 5), which faction 3 passes. The block character at 190
// overlaps it, so it is stuck again whatever its faction, unless that block character is dead.
TEST(BlockCollision, StuckInABlockOrABlockCharacter) {
  BlockStage st;
  st.Put(5, 5, 1, 3);
  cNpc npc;
  PlaceChara(npc, 5 * 32 + 10, 5 * 32 + 10);
  EXPECT_EQ(st.m_Scene.IsInBlock(npc), 1);
  npc.m_nFaction = 3;  // its faction passes the cell
  EXPECT_EQ(st.m_Scene.IsInBlock(npc), 0);
  cNpc& wall = g_lstNpc.emplace_back();
  wall.m_nId = 9;
  PlaceChara(wall, 5 * 32 + 30, 5 * 32 + 30);
  wall.m_Def.m_bBlockChara = 1;
  wall.m_bAppeared = 1;
  EXPECT_EQ(st.m_Scene.IsInBlock(npc), 1);
  wall.m_bDead = 1;
  EXPECT_EQ(st.m_Scene.IsInBlock(npc), 0);
  wall.m_bDead = 0;
  PlaceChara(npc, 5 * 32 + 10, 5 * 32 + 10, 1, 1, 1);  // a flyer passing blocks is never stuck
  EXPECT_EQ(st.m_Scene.IsInBlock(npc), 0);
}

}  // namespace
