// The surfaces the stage builds for its drawing: the shot cell sheets and the sight mask.
#include <gtest/gtest.h>

#include "stage/stage_draw_fixture.h"

namespace {

constexpr uint32_t RED = 0xFF0000, BLUE = 0x0000FF;

TEST_F(StageDrawTest, ShotCellsAreCentredInTheirCells) {
  Sheet(20, 128, 480, RED);  // the shot sheet (its right-facing copy mirrors it)
  Sheet(63, 256, 960, BLUE);
  Scene().BuildShotCellSheets();
  DDSURFACEDATA* lpCells = &g_SystemSD[63];
  const uint32_t dwClear = ColorAt(lpCells, 0, 0);
  EXPECT_NE(dwClear, BLUE);
  EXPECT_NE(dwClear, RED);
  struct CASE {
    int x, y;
    bool bShot;
  };
  for (CASE c : {CASE{8, 8, true}, CASE{23, 23, true}, CASE{7, 8, false}, CASE{24, 23, false},
                 CASE{32 * 7 + 8, 32 * 29 + 8, true}, CASE{32 * 7 + 31, 32 * 29 + 31, false}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(ColorAt(lpCells, c.x, c.y), c.bShot ? RED : dwClear);
  }
}

TEST_F(StageDrawTest, TheSightMaskCoversAllButTheWindowOfTheSight) {
  cPlayer& hero = g_vPlayer.emplace_back();
  DDSURFACEDATA mask, stencil;
  struct CASE {
    int nSight, nShape;
    bool bOpenCentre, bOpenCorner;  // the window's centre, and the corner of its square
  };
  for (CASE c : {CASE{0, 1, false, false}, CASE{40, 3, true, true}, CASE{40, 1, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.nSight << " " << c.nShape);
    hero.m_nSight = c.nSight;
    hero.m_Def.m_nSightShape = static_cast<int8_t>(c.nShape);
    CreateSightSurface(&mask, &stencil);
    ASSERT_EQ(mask.nWidth, 1280 + 2 * c.nSight);
    ASSERT_EQ(mask.nHeight, 960 + 2 * c.nSight);
    const int cx = mask.nWidth / 2, cy = mask.nHeight / 2;
    // An open pixel is the transparent colour, a covered one colour 16.
    EXPECT_EQ(ColorAt(&mask, cx, cy) != Pal(16), c.bOpenCentre);
    EXPECT_EQ(ColorAt(&mask, cx - c.nSight + 1, cy - c.nSight + 1) != Pal(16), c.bOpenCorner);
    EXPECT_EQ(ColorAt(&mask, 0, 0), Pal(16));
  }
  DDReleaseSurface(&mask);
  DDReleaseSurface(&stencil);
}

}  // namespace
