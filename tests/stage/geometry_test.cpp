/*
 * Checks the position and movement arithmetic of cGameObject and the static helpers of cStageScene
 * against hand-traced numbers. Each test builds its own stage with ObjectStage and places bodies
 * with PlaceBody. It then writes scroll positions, limits or globals such as g_EdStage,
 * g_vBlockCell, g_SystemSD and g_SystemData directly before calling the method under test. The
 * block-cell and surface-table tests put those globals back at their end, so later tests see the
 * table they started with.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/graphics/device.h"
#include "platform/graphics/surface_table.h"
#include "stage/block_cell.h"
#include "stage/game_object.h"
#include "stage/object_stage.h"
#include "stage/stage_scene.h"

using qmtest::ObjectStage;
using qmtest::PlaceBody;

namespace {

// Stage 40 x 30 cells: stage x in [320, 1600), map [0, 1920); y in [320, 1280), map [0, 1600).
TEST(Geometry, AxisLimitCodes) {
  // Moving the scroll limits inside the stage, with the Y limit ending at 1000, lets the table
  // tell stage, margin and scroll-limit codes apart; in mode 0 a 32-pixel body's Y clamps at 1000
  // - 32 = 968.
  ObjectStage stage;
  stage.m_Scene.m_ScrollX.m_nLimitMin = 400;
  stage.m_Scene.m_ScrollY.m_nLimitMin = 400;
  stage.m_Scene.m_ScrollY.m_nLimitMax = 1000;
  // Each row feeds the same value to both axes: nMode picks the area LimitX and LimitY clamp to,
  // dOutX and dOutY are the positions after the call, and nCodeX and nCodeY are the returned
  // codes.
  struct Case {
    int nMode;
    double dIn;
    double dOutX, dOutY;
    int nCodeX, nCodeY;
  } cases[] = {
      {2, -3, 0, 0, 3, 3},            // clamped at the map's start
      {2, 330, 330, 330, 1, 1},        // inside the stage, before the scroll-limit area
      {2, 100, 100, 100, 2, 2},        // in the first margin
      {2, 500, 500, 500, 0, 0},        // inside everything
      {2, 980, 980, 980, 0, 4},        // y: body reaches the end of the scroll-limit area
      {2, 1270, 1270, 1270, 0, 5},     // y: in the bottom margin
      {2, 1590, 1590, 1568, 2, 6},     // x: right margin; y: clamped at the map bottom
      {2, 1900, 1888, 1568, 3, 6},     // clamped at the far edge: X does not tell the side
      {1, 300, 320, 320, 0, 0},        // stage area: clamped without a code
      {1, 350, 350, 350, 1, 1},
      {1, 990, 990, 990, 0, 4},
      {1, 1590, 1568, 1248, 0, 0},
      {0, 350, 400, 400, 0, 0},        // scroll-limit area
      {0, 1590, 1568, 968, 0, 0},
      {7, -50, -50, -50, 0, 0},        // unknown modes change nothing
  };
  for (const Case& k : cases) {
    // A fresh object for each row, so one row's clamp never carries into the next.
    cGameObject obj;
    // PlaceBody sets up the body whose edges the limits recompute. The raw coordinates are written
    // afterwards so LimitX and LimitY see them unclamped.
    PlaceBody(obj, 0, 0);
    obj.m_dX = k.dIn;
    obj.m_dY = k.dIn;
    EXPECT_EQ(obj.LimitX(k.nMode), k.nCodeX) << k.nMode << " " << k.dIn;
    EXPECT_EQ(obj.LimitY(k.nMode), k.nCodeY) << k.nMode << " " << k.dIn;
    EXPECT_EQ(obj.m_dX, k.dOutX);
    EXPECT_EQ(obj.m_dY, k.dOutY);
    // Clamping recomputes the inclusive right and bottom edges as position + 31, so they must
    // follow the clamped position.
    EXPECT_EQ(obj.m_dRight, obj.m_dX + 31);
    EXPECT_EQ(obj.m_dBottom, obj.m_dY + 31);
    // Cell indices are the truncated pixel coordinate shifted right by 5, so cells are 32 pixels
    // wide; for example 1568 >> 5 = 49.
    EXPECT_EQ(obj.m_nCellLeft, static_cast<int>(obj.m_dX) >> 5);
    EXPECT_EQ(obj.m_nCellBottom, static_cast<int>(obj.m_dBottom) >> 5);
  }
}

TEST(Geometry, SetScaleKeepsTheCentreAndDoublesTheSizes) {
  ObjectStage stage;
  cGameObject obj;
  // The doubled values below show what Init set: a 24 x 24 size, hit offsets 4 and 8, and 32 x 32
  // cells.
  obj.Init(1, 1, 0, 0, 0, nullptr, 0, 4, 8, 24, 24, 32, 32, 1, 0, 0);
  obj.m_dX = 500;
  obj.m_dY = 500;
  obj.SetScale(1, 1);
  EXPECT_EQ(obj.m_dX, 500);
  EXPECT_EQ(obj.m_nWidth, 24);
  // Doubling grows the width from 24 to 48 and moves X left by half the growth, 500 - 12 = 488, so
  // the centre stays at 512.
  obj.SetScale(2, 1);
  EXPECT_EQ(obj.m_dX, 488);
  EXPECT_EQ(obj.m_dY, 500);  // the root class keeps no footing
  EXPECT_EQ(obj.m_nWidth, 48);
  EXPECT_EQ(obj.m_nHeight, 48);
  EXPECT_EQ(obj.m_Area.nHitOffsetX, 8);
  EXPECT_EQ(obj.m_Area.nHitOffsetY, 16);
  EXPECT_EQ(obj.m_Area.nCellWidth, 64);
  EXPECT_EQ(obj.m_Area.nCellHeight, 64);
  EXPECT_EQ(obj.m_dRight, 488 + 47);
  // Scaling by (1, 2) after (2, 1) returns X and the width to their starting values.
  obj.SetScale(1, 2);
  EXPECT_EQ(obj.m_dX, 500);
  EXPECT_EQ(obj.m_nWidth, 24);
}

TEST(Geometry, StepsKeepTheSpeedLimit) {
  ObjectStage stage(40, 30, 1);  // one sub-step a frame: 6 pixels a sub-step at most
  cGameObject obj;
  PlaceBody(obj, 800, 800);
  // Each velocity is stepped on both axes. 50 and -50 are cut to the cap of 6, and the cut value
  // is written back into the velocity; 5.5 passes unchanged.
  for (double v : {50.0, -50.0, 5.5}) {
    const double dX = obj.m_dX, dY = obj.m_dY;
    obj.m_dVX = v;
    obj.m_dVY = v;
    obj.StepX(2);
    obj.StepY(2);
    // copysign keeps the sign of the cut value, so -50 yields -6.
    const double dExpect = std::fabs(v) > 6 ? std::copysign(6.0, v) : v;
    EXPECT_EQ(obj.m_dX - dX, dExpect);
    EXPECT_EQ(obj.m_dY - dY, dExpect);
    EXPECT_EQ(obj.m_dVX, dExpect);
  }
  g_EdStage.SetHitLevel(10);  // ten sub-steps: 60 pixels a frame, still 6 a sub-step
  obj.m_dVX = 50;
  const double dX = obj.m_dX;
  obj.StepX(2);
  EXPECT_EQ(obj.m_dX - dX, 6);
}

TEST(Geometry, GravityOnlyForWalkers) {
  ObjectStage stage(40, 30, 2);
  cGameObject obj;
  // In fly mode 0 one ApplyGravity adds a quarter of m_dGravity on this stage.
  obj.ApplyFlyMode(0);
  obj.ApplyGravity();
  EXPECT_EQ(obj.m_dVY, g_EdStage.m_dGravity / 4);
  // After switching to fly mode 1, the second ApplyGravity adds nothing, so the velocity keeps its
  // first value.
  obj.ApplyFlyMode(1);
  obj.ApplyGravity();
  EXPECT_EQ(obj.m_dVY, g_EdStage.m_dGravity / 4);
}

TEST(Geometry, DecelerateStopsAtZero) {
  cGameObject obj;
  // Decelerate moves the value toward zero by m_dStopDecel and snaps a magnitude under 0.5 to
  // zero; with bOn 0 it leaves the value alone.
  obj.m_dStopDecel = 0.5;
  struct Case {
    double dIn, dOut;
    BOOL bOn;
  } cases[] = {{0.3, 0, 1}, {-0.3, 0, 1}, {2, 1.5, 1}, {-2, -1.5, 1}, {0, 0, 1}, {0.3, 0.3, 0}};
  for (const Case& k : cases) {
    double d = k.dIn;
    obj.Decelerate(d, k.bOn);
    EXPECT_EQ(d, k.dOut) << k.dIn;
    // A negative value that reaches zero must give +0, not -0; for example -0.3 becomes +0.
    EXPECT_FALSE(std::signbit(d) && d == 0) << "no negative zero from " << k.dIn;
  }
}

TEST(Geometry, OnScreenAtTheBoundary) {
  ObjectStage stage;
  // With the scroll at (1000, 600), the table's edges show a view of X [1000, 1640) and Y [600,
  // 1080).
  stage.m_Scene.m_ScrollX.m_dPos = 1000;
  stage.m_Scene.m_ScrollY.m_dPos = 600;
  struct Case {
    double dX, dY;
    bool bOn;
  } cases[] = {
      {1000 - 32, 700, false}, {1000 - 31, 700, true},  // right edge 1 left of the view / touching
      {1639, 700, true},       {1640, 700, false},
      {1200, 600 - 32, false}, {1200, 600 - 31, true},
      {1200, 1079, true},      {1200, 1080, false},
  };
  for (const Case& k : cases) {
    cGameObject obj;
    PlaceBody(obj, k.dX, k.dY);
    EXPECT_EQ(obj.IsOnScreen(), k.bOn) << k.dX << ", " << k.dY;
  }
  cGameObject obj;
  PlaceBody(obj, 0, 700);  // off screen horizontally only
  // A 1 in the first argument stops the off-screen X from counting, so only (0, 1) reports false
  // here.
  EXPECT_FALSE(obj.IsOnScreenAxes(0, 1));
  EXPECT_TRUE(obj.IsOnScreenAxes(1, 0));
  EXPECT_TRUE(obj.IsOnScreenAxes(1, 1));
}

TEST(Geometry, StageAndOverlapTests) {
  ObjectStage stage;
  cGameObject obj;
  PlaceBody(obj, 320, 320);
  // IsInStage(0) checks the stage area starting at 320. IsInStage(1) checks the whole map, whose
  // last body position is 1920 - 32 = 1888 on X and 1600 - 32 = 1568 on Y.
  EXPECT_TRUE(obj.IsInStage(0));
  PlaceBody(obj, 319, 320);
  EXPECT_FALSE(obj.IsInStage(0));
  EXPECT_TRUE(obj.IsInStage(1));
  PlaceBody(obj, 1888, 1568);
  EXPECT_TRUE(obj.IsInStage(1));
  PlaceBody(obj, 1889, 1568);
  EXPECT_FALSE(obj.IsInStage(1));
  PlaceBody(obj, 100, 100);
  // The body spans [100, 131] inclusive, so a rectangle starting at 131 touches it and one
  // starting at 132 does not.
  EXPECT_TRUE(obj.BodyOverlaps(131, 131, 200, 200));  // edges included
  EXPECT_FALSE(obj.BodyOverlaps(132, 100, 200, 200));
  // A rectangle ending at 99 and 99.5 stays short of the body's left and top edges at 100.
  EXPECT_FALSE(obj.BodyOverlaps(0, 0, 99, 99.5));
}

TEST(Geometry, EraseAreaSides) {
  ObjectStage stage;
  stage.m_Scene.m_ScrollX.m_dPos = 640;
  stage.m_Scene.m_ScrollY.m_dPos = 640;
  // The view is [640, 1280) x [640, 1120); one cell beyond each side is still kept.
  auto Area = [](int bL, int bR, int bT, int bB) {
    // Builds an erase area with each side switched on by its flag and a margin of one cell on
    // every side.
    cEdEraseArea a;
    a.m_bLeft = bL, a.m_bRight = bR, a.m_bTop = bT, a.m_bBottom = bB;
    a.m_nLeft = a.m_nRight = a.m_nTop = a.m_nBottom = 1;
    return a;
  };
  struct Case {
    double dX, dY;
    cEdEraseArea area;
    bool bOut;
  } cases[] = {
      {577, 800, Area(1, 0, 0, 0), true},     // right edge 608 at 640 - 32 counts as beyond
      {578, 800, Area(1, 0, 0, 0), false},
      {575, 800, Area(0, 1, 1, 1), false},    // only other sides enabled
      {1312, 800, Area(0, 1, 0, 0), true},    // left edge at 640 + 640 + 32
      {1311, 800, Area(0, 1, 0, 0), false},
      {800, 1152, Area(0, 0, 0, 1), true},
      {800, 1151, Area(0, 0, 0, 1), false},
      {800, 577, Area(0, 0, 1, 0), true},
      {800, 578, Area(0, 0, 1, 0), false},
      {0, 800, Area(0, 0, 0, 0), true},       // at the map border whatever the sides
      {1888, 800, Area(0, 0, 0, 0), true},    // right edge at the map's last pixel
      {1887, 800, Area(0, 0, 0, 0), false},
      {800, 1568, Area(0, 0, 0, 0), true},
      {800, 1567, Area(0, 0, 0, 0), false},
      {800, 800, Area(1, 1, 1, 1), false},    // on screen
  };
  for (const Case& k : cases) {
    cGameObject obj;
    PlaceBody(obj, k.dX, k.dY);
    EXPECT_EQ(obj.IsOutsideEraseArea(k.area), k.bOut) << k.dX << ", " << k.dY;
  }
  // Scrolling back to the map's left edge puts a body at X 0 both on screen and on the border.
  stage.m_Scene.m_ScrollX.m_dPos = 0;
  cGameObject obj;
  PlaceBody(obj, 0, 800);
  EXPECT_FALSE(obj.IsOutsideEraseArea(Area(0, 0, 0, 0))) << "on screen wins over the map border";
}

TEST(Geometry, ImpactToVelocity) {
  ObjectStage stage(40, 30, 1);
  double vx = 3, vy = 4;
  // A zero impact leaves both velocity components as they were.
  cStageScene::ImpactToVelocity(vx, vy, 0, 1, 0);
  EXPECT_EQ(vx, 3);
  EXPECT_EQ(vy, 4);
  // With hit level 1, impact 10 on X gives (sqrt(1 + 128 * 10) - 1) / 2 = (sqrt(1281) - 1) / 2 ≈
  // 17.3955, and Y, with weight 0, becomes 0.
  cStageScene::ImpactToVelocity(vx, vy, 10, 1, 0);
  EXPECT_NEAR(vx, 17.395531, 1e-6);
  EXPECT_EQ(vx, (std::sqrt(1281.0) - 1) / 2);
  EXPECT_EQ(vy, 0);
  cStageScene::ImpactToVelocity(vx, vy, 10, -1, 0);
  EXPECT_EQ(vx, -(std::sqrt(1281.0) - 1) / 2);
  // A negative impact yields zero on both axes rather than a reversed speed.
  cStageScene::ImpactToVelocity(vx, vy, -10, 0, 0);
  EXPECT_EQ(vx, 0);
  EXPECT_EQ(vy, 0);
  cStageScene::ImpactToVelocity(vx, vy, 8, 3, -1);  // 6 and -2 shared by the axes
  EXPECT_EQ(vx, (std::sqrt(1 + 128 * 6.0) - 1) / 2);
  EXPECT_EQ(vy, -(std::sqrt(1 + 128 * 2.0) - 1) / 2);
  // At hit level 4, the expectation multiplies the root term by 4 and divides by 8 instead of 2.
  g_EdStage.SetHitLevel(4);
  cStageScene::ImpactToVelocity(vx, vy, 10, 0, 1);
  EXPECT_EQ(vx, 0);
  EXPECT_EQ(vy, (std::sqrt(1 + 128 * 4 * 10.0) - 1) / 8);
}

TEST(Geometry, ScreenRectFollowsTheScroll) {
  ObjectStage stage;
  cScroll& sx = stage.m_Scene.m_ScrollX;
  cScroll& sy = stage.m_Scene.m_ScrollY;
  sx.m_dPos = 100.7;
  sy.m_dPos = 50.7;
  cGameObject obj;
  obj.Init(1, 1, 0, 0, 0, nullptr, 0, 4, 6, 24, 26, 32, 32, 1, 0, 0);
  obj.m_dX = 300.5;
  obj.m_dY = 200.5;
  obj.UpdateScreenRect();
  EXPECT_EQ(obj.m_Area.nLeft, 196);  // trunc(296.5 - 100)
  EXPECT_EQ(obj.m_Area.nRight, 227);
  EXPECT_EQ(obj.m_Area.nTop, 144);   // trunc(194.5 - 50)
  // Fly mode 1, moving scrolls and a riding object together switch UpdateScreenRect to the
  // rounding traced in the comments on the next expectations.
  obj.ApplyFlyMode(1);
  sx.m_dAutoSpeed = 1;
  sy.m_dAutoSpeed = 1;
  obj.m_bAutoScroll = 1;
  obj.UpdateScreenRect();
  EXPECT_EQ(obj.m_Area.nLeft, 195);  // trunc(300.5 - 100.7) - 4
  EXPECT_EQ(obj.m_Area.nTop, 144);   // trunc(149.8) - 6 + 1
  sx.m_bAtLimit = 1;
  sy.m_bAtLimit = 1;
  obj.UpdateScreenRect();
  EXPECT_EQ(obj.m_Area.nLeft, 196);  // 300 - 100 - 4
  EXPECT_EQ(obj.m_Area.nTop, 144);   // 200 - 50 - 6
  EXPECT_EQ(obj.m_Area.nBottom, 175);
}

TEST(Geometry, SideSpans) {
  int lo = 0, hi = 0;
  // With the last flag 0 and no offsets, the span collapses to the centre, 100 + 32 / 2 = 116.
  cStageScene::CalcSideSpan(lo, hi, 100, 32, 0, 0, 0);
  EXPECT_EQ(lo, 116);
  EXPECT_EQ(hi, 116);
  // With flag 1 the span covers the whole side, from 100 to 132.
  cStageScene::CalcSideSpan(lo, hi, 100, 32, 0, 0, 1);
  EXPECT_EQ(lo, 100);
  EXPECT_EQ(hi, 132);
  // With a fifth argument of 10, the flagged span runs from 100 - 10 = 90 only to the centre at
  // 116.
  cStageScene::CalcSideSpan(lo, hi, 100, 32, 10, 0, 1);
  EXPECT_EQ(lo, 90);
  EXPECT_EQ(hi, 116);
  // With a sixth argument of 20, the unflagged span runs from the centre at 116 to 20 past the
  // side's end, 132 + 20 = 152.
  cStageScene::CalcSideSpan(lo, hi, 100, 32, 0, 20, 0);
  EXPECT_EQ(lo, 116);
  EXPECT_EQ(hi, 152);
}

TEST(Geometry, BlockCornersUseTheFaction) {
  ObjectStage stage(4, 4, 1);
  stage.m_Scene.m_ScrollX.m_nShift = 5;  // 24 map cells in rows of 32
  std::vector<cBlockCell> saved;
  // The global cell table is swapped out, so the test works on its own 32 x 24 grid; the original
  // is swapped back at the end.
  saved.swap(g_vBlockCell);
  g_vBlockCell.resize(32 * 24);
  for (cBlockCell& cell : g_vBlockCell) cell.m_nHitType = 0;
  cGameObject obj;
  obj.m_nFaction = 2;
  PlaceBody(obj, 10 * 32 + 8, 10 * 32 + 8);  // corners in cells 10 and 11 of both axes
  EXPECT_FALSE(obj.TouchesBlockCell());
  // Cells are indexed as column + (row << 5), so corner (11, 11) is 11 + 352 = 363.
  cBlockCell& corner = g_vBlockCell[11 + (11 << 5)];
  corner.m_nHitType = 1;
  EXPECT_TRUE(obj.TouchesBlockCell());
  // Passing 99 does not change the result for this cell.
  EXPECT_TRUE(obj.TouchesBlockCell(99));
  corner.m_nPassGroup = 2;  // the object's faction passes it
  EXPECT_FALSE(obj.TouchesBlockCell());
  corner.m_nPassGroup = -1;
  PlaceBody(obj, 10 * 32, 10 * 32);  // one cell exactly: the neighbour is not touched
  EXPECT_FALSE(obj.TouchesBlockCell());
  g_vBlockCell.swap(saved);
}

}  // namespace

namespace {

TEST(Geometry, ShotSheetStandsInForAMissingSurface) {
  ASSERT_EQ(g_lpDTCon, nullptr);  // no device: the DirectDraw rules apply
  DDRAWDATA dd{};
  // Entries 20 and 38 are saved and restored, so the shared surface table is left as it was found.
  DDSURFACEDATA saved20 = g_SystemSD[20], saved38 = g_SystemSD[38];
  g_SystemSD[20].lpDDraw = nullptr;
  g_SystemSD[38].lpDDraw = nullptr;
  // With both entries empty, mode 0 picks 38 and mode 1 keeps 20; with both loaded, the choice
  // flips.
  EXPECT_EQ(cStageScene::PickShotSheet(20, 0), 38);
  EXPECT_EQ(cStageScene::PickShotSheet(20, 1), 20);
  g_SystemSD[20].lpDDraw = &dd;
  g_SystemSD[38].lpDDraw = &dd;
  EXPECT_EQ(cStageScene::PickShotSheet(20, 0), 20);
  EXPECT_EQ(cStageScene::PickShotSheet(20, 1), 38);
  EXPECT_EQ(cStageScene::PickShotSheet(60, 0), 60) << "no copy beyond the table";
  g_SystemSD[20] = saved20;
  g_SystemSD[38] = saved38;
}

}  // namespace

namespace {

TEST(Geometry, WavesAndPerSecond) {
  ObjectStage stage(40, 30, 2);
  double dPhase = 700;
  // k is 90 degrees in radians.
  const double k = 90 * 0.017453292519943295;
  // At hit level 2 the phase moves on by 30 and wraps 730 to 10 at 720. The cosine is taken at k
  // times half the old phase plus 1, and the result is divided by 2.
  const double dSpeed = cStageScene::WaveSpeed(10, 90, dPhase, 30, 1);
  EXPECT_EQ(dSpeed, 10 * k * std::cos(k * (700 / 2.0 + 1)) / 2);
  EXPECT_EQ(dPhase, 10);  // 730 wraps at 720
  // WaveAccel adds 5 to the phase (10 becomes 15). It takes the sine at k * 5 and divides by 2
  // squared = 4.
  const double dAccel = cStageScene::WaveAccel(10, 90, dPhase, 5, 0);
  EXPECT_EQ(dAccel, -10 * k * k * std::sin(k * 5) / 4);
  EXPECT_EQ(dPhase, 15);
  // PerSecToStep divides by the hit level and by 60: 120 / 2 / 60 = 1.
  EXPECT_EQ(cStageScene::PerSecToStep(120), 120 / 2.0 * 0.016666666666666666);
}

TEST(Geometry, SideSpanAgainstAnotherObject) {
  ObjectStage stage;
  cGameObject self, other;
  PlaceBody(other, 500, 500, 32, 32);  // the body fills its cell down to the bottom
  struct Case {
    int nOtherStart, nOtherEnd, nOffset;
    BOOL bVertical;
    int bShrink;
    bool bIn;
  } cases[] = {
      {120, 151, 0, 0, 0, true},  {133, 164, 0, 0, 0, false}, {60, 99, 0, 0, 0, false},
      {60, 100, 0, 0, 0, true},   {133, 164, -1, 0, 0, true},
      // vertical, body reaching the cell bottom: the far end is the drawn bottom unless shrunk
      {60, 90, 0, 1, 0, true},    {60, 90, 0, 1, 1, false},
  };
  for (const Case& k : cases) {
    // The vertical-span flag is a global, so each row writes its own value and the rows do not
    // depend on their order.
    g_SystemData.m_bShrinkVertSpan = k.bShrink;
    // The other body's drawn bottom is reset to 140 before every call.
    other.m_Area.nBottom = 140;
    // self's side spans 100 to 132 inclusive. [120, 151] overlaps it, [133, 164] misses, an offset
    // of -1 pulls it back into touch, [60, 99] misses and [60, 100] touches.
    EXPECT_EQ(self.IsInSideSpan(100, 32, k.nOtherStart, k.nOtherEnd, k.nOffset, 0, 0, 1, k.bVertical, other), k.bIn)
        << k.nOtherStart << " " << k.bVertical << " " << k.bShrink;
  }
}

}  // namespace
