// Drawing the hero's hit-box display and its sight mask, by pixels.
#include "platform/graphics/gfx_fixture.h"

#include "data/system_data.h"
#include "platform/graphics/effects.h"
#include "player_stage.h"

namespace {

using qmtest::BlockStage;

class PlayerDrawTest : public GfxTest {
 protected:
  // The colour of palette entry n as the fixture's palette gives it.
  static uint32_t Pal(int n) {
    const PALETTEENTRY& e = g_Palette[n];
    return (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
  }
  // The hero with its drawn cell at (300, 200) of the screen.
  static cPlayer& ScreenHero() {
    qmtest::SetNewStageBoxes(g_EdStage);
    cPlayer& hero = qmtest::PlaceHero(qmtest::HeroDef(), 640, 600);
    hero.m_Area.nLeft = 300;
    hero.m_Area.nTop = 200;
    hero.m_Def.m_bTransparent = 1;  // no picture under the boxes
    return hero;
  }

  // Draws the display 34 times: a filled body and an outlined shot box.
  void CheckBoxes(bool bD3D) {
    ASSERT_TRUE(Init(bD3D, bD3D ? 32 : 8, 0));
    BlockStage st;
    g_EdStage.m_nHitBoxShow1 = 1;   // body 16 x 24 at (308, 208): filled, colour 0
    g_EdStage.m_nHitBoxShow3 = 2;   // shot box 12 x 8 at (310, 212): outline, colour 2
    g_EdStage.m_nHitBoxColor3 = 2;
    g_EdStage.m_nHitBoxShow4 = 0;   // item box: not shown
    g_EdStage.m_nHitBoxColor4 = 7;
    g_SystemData.m_bPaletteAnim = 1;
    cPlayer& hero = ScreenHero();
    auto at = [&](int x, int y) { return bD3D ? ColorAt(&g_BackBuffer, x, y) : RawAt(&g_BackBuffer, x, y); };
    auto colour = [&](int n) { return bD3D ? Pal(n) : static_cast<uint32_t>(n); };
    for (int nDraw = 0; nDraw < 34; ++nDraw) {
      DDClear(&g_BackBuffer, 5);
      hero.Draw(&g_BackBuffer, 0);
      // 8-bit screens with a cycling palette keep the colour; others step it every 8 draws.
      const int nStep = bD3D ? (nDraw & 31) >> 3 : 0;
      EXPECT_EQ(at(308, 208), colour(208 + nStep)) << nDraw;
      EXPECT_EQ(at(323, 231), colour(208 + nStep)) << nDraw;
      EXPECT_EQ(at(307, 208), colour(5));
      EXPECT_EQ(at(310, 212), colour(216 + nStep)) << nDraw;
      EXPECT_EQ(at(321, 219), colour(216 + nStep)) << nDraw;
      EXPECT_EQ(at(315, 215), colour(208 + nStep)) << nDraw;  // inside the outline
    }
    for (const HITVIEW& v : hero.m_vecHitView) {
      if (v.nType == HITVIEW_SHOT) EXPECT_EQ(v.nCounter, 34 & 31);
      if (v.nType == HITVIEW_ITEM) EXPECT_EQ(v.nCounter, 0);  // not shown: not counted
    }
  }
};

TEST_F(PlayerDrawTest, BoxesAreFilledOrOutlinedInCyclingColours) { CheckBoxes(true); }

TEST_F(PlayerDrawTest, APaletteThatCyclesKeepsTheBoxColours) { CheckBoxes(false); }

TEST_F(PlayerDrawTest, SightMaskCoversTheViewAndLeavesItsShapeClear) {
  ASSERT_TRUE(Init(true, 32, 1));
  BlockStage st;
  cPlayer& hero = ScreenHero();
  DDSURFACEDATA& mask = g_SystemSD[65];
  auto makeMask = [&](int r) {
    DDReleaseSurface(&mask);
    ASSERT_TRUE(DDCreateSurface(&mask, 1280 + 2 * r, 960 + 2 * r, 1, 1, 0, 0, 0));
    DDClear(&mask, 16);
    if (r == 0) return;
    DDSURFACEDATA stencil;
    ASSERT_TRUE(DDCreateSurface(&stencil, 2 * r, 2 * r, 1, 1, 0, 0, 0));
    DDClear(&stencil, 0);
    DDCircleBlt(&mask, mask.nWidth / 2, mask.nHeight / 2, mask.nWidth, mask.nHeight, r, 1, &stencil, r, r, 0);
    DDReleaseSurface(&stencil);
  };
  auto drawn = [&](int nShape) {
    hero.m_Def.m_nSightShape = static_cast<int8_t>(nShape);
    DDClear(&g_BackBuffer, 5);
    hero.DrawSight(&g_BackBuffer);
  };
  // Radius 0: everything is covered.
  makeMask(0);
  drawn(1);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{316, 216}, std::pair{639, 479}})
    EXPECT_EQ(ColorAt(&g_BackBuffer, x, y), Pal(16)) << x << "," << y;
  // Shape 0 shows everything.
  drawn(0);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 0, 0), Pal(5));
  // A circle of 32 around the cell's centre (316, 216); ahead of the hero (facing right) its
  // centre moves to the cell's left + 32.
  hero.m_nSight = 32;
  makeMask(32);
  drawn(1);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 316, 216), Pal(5));
  EXPECT_EQ(ColorAt(&g_BackBuffer, 316 + 28, 216), Pal(5));
  EXPECT_EQ(ColorAt(&g_BackBuffer, 316 + 40, 216), Pal(16));
  EXPECT_EQ(ColorAt(&g_BackBuffer, 316, 216 + 40), Pal(16));
  drawn(2);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 332 + 28, 216), Pal(5));
  EXPECT_EQ(ColorAt(&g_BackBuffer, 300 - 8, 216), Pal(16));
  hero.m_nDir = 0;
  drawn(2);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 300 - 28, 216), Pal(5));
  EXPECT_EQ(ColorAt(&g_BackBuffer, 340, 216), Pal(16));
  // Without a mask nothing is hidden.
  DDReleaseSurface(&mask);
  drawn(1);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 0, 0), Pal(5));
}

}  // namespace
