/*
 * Tests the palette and fade effects in the fixture's modes. Each fade call moves one step and
 * returns true once the fade has ended, so every test runs its fades to the end and the next fade
 * starts from its beginning. The Direct3D fade lays a colour over the back buffer, a high-colour
 * DirectDraw fade blends a frozen first frame, and an 8-bit fade writes the screen palette and
 * uploads it. The other tests cover palette blending and rotation, the level-256 pixel fade, and
 * palette loads from pictures too small for the block.
 */
#include "effects_fixture.h"
#include "platform/graphics/effects.h"

namespace {

// Runs a fade to its end; the number of calls it took.
int RunFade(BOOL (*fade)(PALETTEENTRY*, int, int, BYTE, BYTE, BYTE, double, const PALETTEENTRY*, BYTE), double dStep) {
  // The cap of 1000 calls makes a fade that never ends return -1 and fail the count check instead
  // of hanging the test.
  for (int n = 1; n <= 1000; ++n)
    if (fade(g_ScreenPalette, 0, 255, 0, 0, 0, dStep, g_Palette, 0)) return n;
  return -1;
}

TEST_F(EffectsTest, FadesTakeTheirStepsAndStartAgain) {
  for (bool bD3D : {true, false}) {
    ASSERT_TRUE(Start(bD3D, 32));
    // Step 10 counts down 90, 80, … 0, which is ten calls. The second run also takes ten, so a
    // finished fade starts over.
    EXPECT_EQ(RunFade(DDFadeOut, 10), 10) << bD3D;
    EXPECT_EQ(RunFade(DDFadeOut, 10), 10) << bD3D;
    // Step 25 gives 90, 65, 40, 15, then 0 as the last step, which is five calls.
    EXPECT_EQ(RunFade(DDFadeIn, 25), 5) << bD3D;
    // With the last argument 1, the fade ends on its first call.
    EXPECT_TRUE(DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, 10, g_Palette, 1));
    EXPECT_TRUE(DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, 10, g_Palette, 1));
    // The device is released and the surface records are cleared, so the next Start in the loop
    // begins afresh.
    DDRelease();
    g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  }
}

TEST_F(EffectsTest, Direct3DFadeLaysTheColourOverTheScreen) {
  ASSERT_TRUE(Start(true, 32));
  DDFillRectColor(&g_BackBuffer, 0, 0, 640, 480, 0xFF808080);
  EXPECT_FALSE(DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, 45, g_Palette, 0));  // 90 degrees: unchanged
  EXPECT_EQ(ColorAt(&g_BackBuffer, 5, 5), 0x808080u);
  EXPECT_FALSE(DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, 45, g_Palette, 0));  // 45: alpha 255 - 180
  // At 45 degrees the black overlay has alpha 75, so grey 128 becomes 128·180/255 ≈ 90 = 0x5A.
  EXPECT_EQ(ColorAt(&g_BackBuffer, 5, 5), 0x5A5A5Au);
  EXPECT_TRUE(DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, 45, g_Palette, 0));  // 0: solid
  EXPECT_EQ(ColorAt(&g_BackBuffer, 639, 479), 0u);
  DDFillRectColor(&g_BackBuffer, 0, 0, 640, 480, 0xFF808080);
  // Level 255 returns 1 and leaves the grey as it was. At level 0 the red lies solid on the 10 by
  // 10 block, and (10,10) stays outside it.
  EXPECT_EQ(DDChangeColor(&g_BackBuffer, 0, 0, 10, 10, 255, 255, 0, 0), 1);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 5, 5), 0x808080u);
  DDChangeColor(&g_BackBuffer, 0, 0, 10, 10, 0, 255, 0, 0);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 5, 5), 0xFF0000u);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 10, 10), 0x808080u);
}

// A high-colour DirectDraw fade blends the picture of its first frame, whatever is drawn meanwhile.
TEST_F(EffectsTest, DirectDrawFadeBlendsTheFrozenFirstFrame) {
  ASSERT_TRUE(Start(false, 32));
  DDFillRectColor(&g_BackBuffer, 0, 0, 640, 480, 0x808080);
  // The first call, at 90 degrees, freezes this grey frame and leaves it unchanged.
  EXPECT_FALSE(DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, 30, g_Palette, 0));
  EXPECT_EQ(RawAt(&g_BackBuffer, 5, 5), 0x808080u);
  DDFillRectColor(&g_BackBuffer, 0, 0, 640, 480, 0xFFFFFF);
  EXPECT_FALSE(DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, 30, g_Palette, 0));  // 60 degrees: level 221
  // 0x6E is about 221/255 of the frozen 0x80, so the white painted after the first frame plays no
  // part.
  EXPECT_EQ(RawAt(&g_BackBuffer, 5, 5), 0x6E6E6Eu);
  // The fade is run to its end so that no later fade resumes it half way.
  RunFade(DDFadeOut, 30);
}

TEST_F(EffectsTest, EightBitFadeBlendsAndUploadsThePalette) {
  ASSERT_TRUE(Start(false, 8));
  for (int i = 0; i < 256; ++i) g_Palette[i] = PALETTEENTRY{200, 100, 50, 0};
  DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, 30, g_Palette, 0);  // 0 degrees: the colour itself
  EXPECT_EQ(g_lpDDPalette->Entries()[17].peRed, 0);
  // 200 and 100 scaled by level 127 come out as 99 and 49, rounded down.
  DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, 30, g_Palette, 0);  // 30 degrees: sin just below 0.5, level 127
  EXPECT_EQ(g_ScreenPalette[17].peRed, 99);
  EXPECT_EQ(g_lpDDPalette->Entries()[17].peGreen, 49);
  EXPECT_EQ(g_ScreenPalette[17].peFlags, 1);
  RunFade(DDFadeIn, 30);
}

TEST_F(EffectsTest, PaletteBlendAndRotation) {
  PALETTEENTRY src[256], dst[256];
  for (int i = 0; i < 256; ++i) src[i] = PALETTEENTRY{static_cast<BYTE>(i), 255, 3, 0};
  // These values match x·128/256 rounded down: 201 gives 100, 255 gives 127 and 3 gives 1.
  DDBlendPalette(dst, 0, 255, 128, 0, 0, 0, src);
  EXPECT_EQ(dst[201].peRed, 100);
  EXPECT_EQ(dst[201].peGreen, 127);
  EXPECT_EQ(dst[201].peBlue, 1);
  // Level 256 copies the source unchanged over entries 10..20 and sets their flags to 1. The
  // colour 9,9,9 does not show.
  DDBlendPalette(dst, 10, 20, 256, 9, 9, 9, src);
  EXPECT_EQ(dst[15].peRed, 15);
  EXPECT_EQ(dst[15].peFlags, 1);
  // With direction 1 each entry takes the source entry 16 further on, wrapping inside 16..207.
  // Entry 208 lies outside the range and ends as the source's.
  DDRotatePalette(dst, 16, 207, 16, 1, src);
  EXPECT_EQ(dst[16].peRed, 32);
  EXPECT_EQ(dst[192].peRed, 16);
  EXPECT_EQ(dst[207].peRed, 31);
  EXPECT_EQ(dst[208].peRed, 208);
  // Direction 0 shifts the other way: entry 16 takes source 192, and entry 32 takes source 16.
  DDRotatePalette(dst, 16, 207, 16, 0, src);
  EXPECT_EQ(dst[16].peRed, 192);
  EXPECT_EQ(dst[32].peRed, 16);
  // Mode 2 leaves every entry equal to the source.
  DDRotatePalette(dst, 16, 207, 16, 2, src);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(dst[i].peRed, i);
}

TEST_F(EffectsTest, PixelFadeOfLevel256) {
  ASSERT_TRUE(Start(false, 32));
  // At level 256 the three colour bytes of the source are copied. At x = 2 that gives 0x80A0C0.
  DDSURFACEDATA* src = Make(3, 1, 0, [](int x, int) { return 0xAB000000u | static_cast<uint32_t>(x * 0x405060); });
  DDSURFACEDATA* dst = Make(3, 1, 0, [](int, int) { return 0xCD000000u; });
  EXPECT_EQ(DDFade_UnPal(dst, 256, 1, 2, 3, src), 1);
  EXPECT_EQ(RawAt(dst, 2, 0), 0xCD000000u | 0x80A0C0u);  // the fourth byte is not written
  for (DDSURFACEDATA& sd : m_vecOwned) DDReleaseSurface(&sd);  // before the device that made them
  m_vecOwned.clear();
  DDRelease();
  g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  ASSERT_TRUE(Start(false, 16));
  auto px = [](uint32_t r) { return r << g_SurfaceMask16[0]; };
  DDSURFACEDATA* s16 = Make(3, 1, 0, [&](int x, int) { return px(x == 0 ? 0 : x == 1 ? 1 : 31); });
  DDSURFACEDATA* d16 = Make(3, 1, 0, nullptr);
  // At 16 bits, red 1 comes out as 0 while red 31 stays 31.
  EXPECT_EQ(DDFade_UnPal(d16, 256, 0, 0, 0, s16), 1);
  EXPECT_EQ(Row(d16, 0, 0, 3), (std::vector<uint32_t>{0, 0, px(31)}));
  DDSURFACEDATA none;
  // A record that was never created returns 0.
  EXPECT_EQ(DDFade_UnPal(&none, 256, 0, 0, 0, s16), 0);
}

}  // namespace

namespace {

// The palette block lies at rows 8..23: a smaller picture fails the load and changes nothing.
TEST_F(EffectsTest, PalettePictureSmallerThanTheBlockFails) {
  ASSERT_TRUE(Start(false, 32));
  for (int i = 0; i < 256; ++i) g_Palette[i] = PALETTEENTRY{1, 2, 3, 4};
  struct {
    int w, h;
    bool ok;
  } cases[] = {{16, 24, true}, {15, 24, false}, {16, 23, false}, {1, 1, false}};
  for (auto c : cases) {
    WriteBmp24("bmp\\plt\\Palette.bmp", c.w, c.h, [](int, int) { return 0x0A0B0C; });
    PALETTEENTRY pal[256];
    for (auto& e : pal) e = PALETTEENTRY{9, 9, 9, 9};
    EXPECT_EQ(DDLoadPaletteFromFile(pal, "bmp\\plt\\Palette.bmp", 0), c.ok) << c.w << "x" << c.h;
    // Only a successful load writes entry 255 with the picture's red. Otherwise the 9 set above
    // remains.
    EXPECT_EQ(pal[255].peRed, c.ok ? 0x0A : 9) << c.w << "x" << c.h;
  }
  DDSURFACEDATA* tiny = Make(4, 4, 0, [](int, int) { return 0x0A0B0Cu; });
  PALETTEENTRY pal[256] = {};
  EXPECT_EQ(DDSetPalette_UnPal(pal, tiny), 0);
}

}  // namespace
