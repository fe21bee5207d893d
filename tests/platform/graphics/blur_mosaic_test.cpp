/*
 * Checks DDBlur and DDMosaic on surfaces made with Make, at 8, 16 and 32 bits, by reading raw
 * pixels back with RawAt or Row. The cases cover window and block averaging, transparent mode 1,
 * wide 16-bit windows, the 5-6-5 back buffer, failed locks and in-place blurring.
 */
#include "effects_fixture.h"
#include "platform/graphics/effects.h"

namespace {

// A reach of 0 leaves the destination untouched. With 1 and 1, each pixel averages itself with its
// neighbours up and left, cut at the edges: (1,0) is (0x10 + 0x20) / 2 = 0x18, and (1,1) is (0x10
// + 0x20 + 0x30 + 0x40) / 4 = 0x28.
TEST_F(EffectsTest, BlurAveragesTheWindowUpAndLeft) {
  ASSERT_TRUE(Start(false, 32));
  uint32_t v[2][2] = {{0x10, 0x20}, {0x30, 0x40}};
  DDSURFACEDATA* src = Make(2, 2, 0, [&](int x, int y) { return v[y][x]; });
  DDSURFACEDATA* dst = Make(2, 2, 0, [](int, int) { return 0x777777u; });
  EXPECT_TRUE(DDBlur(dst, 0, 0, 2, 2, 0, 1, src, 0, 0, 0));
  EXPECT_EQ(RawAt(dst, 0, 0), 0x777777u);
  EXPECT_TRUE(DDBlur(dst, 0, 0, 2, 2, 1, 1, src, 0, 0, 0));
  EXPECT_EQ(RawAt(dst, 0, 0), 0x10u);
  EXPECT_EQ(RawAt(dst, 1, 0), 0x18u);
  EXPECT_EQ(RawAt(dst, 1, 1), 0x28u);
}

// In mode 1, a pixel whose source is transparent keeps its colour even though its window holds
// opaque pixels, as (3,2) does. The average takes only opaque pixels, so (1,1) stays 0x80; mode 0
// counts the clear ones too, giving 0x80 / 4 = 0x20.
TEST_F(EffectsTest, BlurOfACharacterKeepsItsSurroundingsAndEdge) {
  ASSERT_TRUE(Start(false, 32));
  DDSURFACEDATA* src = Make(4, 4, 1, [](int x, int y) { return (x == 1 || x == 2) && (y == 1 || y == 2) ? 0x80u : 0u; });
  DDSURFACEDATA* dst = Make(4, 4, 0, [](int, int) { return 0x111111u; });
  ASSERT_TRUE(DDBlur(dst, 0, 0, 4, 4, 1, 1, src, 0, 0, 1));
  EXPECT_EQ(RawAt(dst, 0, 0), 0x111111u);
  EXPECT_EQ(RawAt(dst, 3, 2), 0x111111u);
  EXPECT_EQ(RawAt(dst, 1, 1), 0x80u);
  EXPECT_EQ(RawAt(dst, 2, 2), 0x80u);
  ASSERT_TRUE(DDBlur(dst, 0, 0, 4, 4, 1, 1, src, 0, 0, 0));
  EXPECT_EQ(RawAt(dst, 1, 1), 0x20u);
  EXPECT_EQ(RawAt(dst, 0, 0), 0u);
}

// A window of 256 x 256 pixels of full red: 16-bit sums and counts would wrap (the count to 0).
TEST_F(EffectsTest, BlurOfWideWindowsDoesNotWrap) {
  ASSERT_TRUE(Start(true, 16));
  DDSURFACEDATA* src = Make(256, 256, 1, [](int, int) { return 0x8000u | (31u << 10); });
  DDSURFACEDATA* dst = Make(256, 256, 1, [](int, int) { return 0u; });
  ASSERT_TRUE(DDBlur(dst, 0, 0, 256, 256, 128, 128, src, 0, 0, 0));
  // A uniform picture must average back to itself, which wrapped sums or counts would not give.
  EXPECT_EQ(RawAt(dst, 128, 128), 0x8000u | (31u << 10));
  // (0,255) lies on the left edge, so its window is cut to one column.
  EXPECT_EQ(RawAt(dst, 0, 255), 0x8000u | (31u << 10));
}

// The source is A1R5G5B5 with green 31 and blue 3. On the 5-6-5 back buffer the alpha bit goes and
// green doubles to 62, for blur and mosaic alike.
TEST_F(EffectsTest, EffectsOntoTheFullScreenBackBufferWrite565) {
  ASSERT_TRUE(Start(true, 16));
  DDSURFACEDATA* src = Make(8, 8, 1, [](int, int) { return 0x8000u | (31u << 5) | 3u; });
  ASSERT_TRUE(DDBlur(&g_BackBuffer, 0, 0, 8, 8, 1, 1, src, 0, 0, 0));
  EXPECT_EQ(RawAt(&g_BackBuffer, 4, 4), (62u << 5) | 3u);
  ASSERT_TRUE(DDMosaic(&g_BackBuffer, 10, 0, 8, 8, 4, src, 0, 0, 0));
  EXPECT_EQ(RawAt(&g_BackBuffer, 17, 7), (62u << 5) | 3u);
  // Onto a work texture the blur sets the alpha bit and the mosaic copies its samples.
  DDSURFACEDATA* work = Make(8, 8, 1, [](int, int) { return 0u; });
  // 0x2000 is bit 13, which is red 8 in the field at bits 10 to 14, with blue 7 and no alpha bit.
  DDSURFACEDATA* src2 = Make(8, 8, 1, [](int, int) { return 0x2000u | 7u; });
  ASSERT_TRUE(DDBlur(work, 0, 0, 8, 8, 1, 1, src2, 0, 0, 0));
  EXPECT_EQ(RawAt(work, 3, 3), 0x8000u | (8u << 10) | 7u);
  ASSERT_TRUE(DDMosaic(work, 0, 0, 8, 8, 4, src2, 0, 0, 0));
  EXPECT_EQ(RawAt(work, 3, 3), 0x2007u);
}

// Blocks start at multiples of 100, so (599,0) samples block 6 and (600,0) block 7. The last
// 40-column and 80-row blocks are still drawn.
TEST_F(EffectsTest, MosaicBlocksStartEverySizePixels) {
  ASSERT_TRUE(Start(false, 32));
  DDSURFACEDATA* src = Make(640, 480, 0, [](int x, int y) { return static_cast<uint32_t>((x / 100 + 1) << 8 | (y / 100 + 1)); });
  ASSERT_TRUE(DDMosaic(&g_BackBuffer, 0, 0, 640, 480, 100, src, 0, 0, 0));
  EXPECT_EQ(RawAt(&g_BackBuffer, 599, 0), 0x601u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 600, 0), 0x701u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 639, 479), 0x705u);
  // Averages per block; in mode 1 transparent pixels are left out and a clear block is left alone.
  DDSURFACEDATA* spr = Make(4, 2, 1, [](int x, int y) { return x < 2 ? (y == 0 ? 0x10u : 0u) : 0u; });
  DDClearColor(&g_BackBuffer, 0x333333);
  // The left block has two opaque 0x10 pixels and averages 0x10; mode 0 averages all four, 0x20 /
  // 4 = 0x8.
  ASSERT_TRUE(DDMosaic(&g_BackBuffer, 0, 0, 4, 2, 2, spr, 0, 0, 1));
  EXPECT_EQ(RawAt(&g_BackBuffer, 1, 1), 0x10u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 3, 1), 0x333333u);
  ASSERT_TRUE(DDMosaic(&g_BackBuffer, 0, 0, 4, 2, 2, spr, 0, 0, 0));
  EXPECT_EQ(RawAt(&g_BackBuffer, 1, 1), 0x8u);
  // Size 0 does nothing; a destination that cannot be locked fails.
  EXPECT_TRUE(DDMosaic(&g_BackBuffer, 0, 0, 4, 2, 0, spr, 0, 0, 0));
  // A default record has no surface to lock, so both effects fail.
  DDSURFACEDATA none;
  EXPECT_FALSE(DDMosaic(&none, 0, 0, 4, 2, 2, spr, 0, 0, 0));
  EXPECT_FALSE(DDBlur(&none, 0, 0, 4, 2, 2, 2, spr, 0, 0, 0));
}

// At 8 bits the blur succeeds but leaves the cleared 0. The mosaic copies each block's top-left
// pixel: (3,3) takes (2,2), which is 2 * 4 + 2 + 1 = 11.
TEST_F(EffectsTest, EightBitBlurDrawsNothingAndMosaicTakesTopLeft) {
  ASSERT_TRUE(Start(false, 8));
  DDSURFACEDATA* src = Make(4, 4, 0, [](int x, int y) { return static_cast<uint32_t>(y * 4 + x + 1); });
  DDClear(&g_BackBuffer, 0);
  EXPECT_TRUE(DDBlur(&g_BackBuffer, 0, 0, 4, 4, 1, 1, src, 0, 0, 0));
  EXPECT_EQ(RawAt(&g_BackBuffer, 1, 1), 0u);
  EXPECT_TRUE(DDMosaic(&g_BackBuffer, 0, 0, 4, 4, 2, src, 0, 0, 0));
  EXPECT_EQ(RawAt(&g_BackBuffer, 3, 3), 11u);
}

// A surface blurred onto itself reads the picture as it was before the call.
TEST_F(EffectsTest, BlurInPlaceReadsTheOriginal) {
  ASSERT_TRUE(Start(false, 32));
  DDSURFACEDATA* sd = Make(3, 1, 0, [](int x, int) { return x == 0 ? 0x30u : 0u; });
  // With the row 0x30, 0, 0, x = 2 averages 0 and 0 to 0; reading the freshly written 0x18 would
  // have given 0xC.
  ASSERT_TRUE(DDBlur(sd, 0, 0, 3, 1, 1, 1, sd, 0, 0, 0));
  EXPECT_EQ(Row(sd, 0, 0, 3), (std::vector<uint32_t>{0x30, 0x18, 0}));
}

}  // namespace
