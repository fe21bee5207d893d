#include <fstream>

#include "effects_fixture.h"
#include "platform/graphics/effects.h"

namespace {

void WriteBytes(const std::string& strPath, size_t n, uint8_t (*f)(size_t)) {
  std::ofstream o(strPath, std::ios::binary);
  for (size_t i = 0; i < n; ++i) o.put(static_cast<char>(f(i)));
}

TEST_F(EffectsTest, BlendTableFileMustHoldAWholeTable) {
  ASSERT_TRUE(Start(false, 8));
  std::filesystem::create_directories("bmp/hbt");
  std::vector<BYTE> table(HBT_TABLE_SIZE, 0xEE);
  EXPECT_FALSE(DDLoadHbtTable(table.data(), "bmp\\hbt\\hbt07.dat"));
  for (size_t n : {size_t{0}, size_t{1}, size_t{65535}}) {
    WriteBytes("bmp/hbt/hbt07.dat", n, [](size_t i) { return static_cast<uint8_t>(i); });
    EXPECT_FALSE(DDLoadHbtTable(table.data(), "bmp\\hbt\\hbt07.dat")) << n;
    EXPECT_EQ(table[0], 0xEE) << n;
  }
  WriteBytes("bmp/hbt/hbt07.dat", 65536, [](size_t i) { return static_cast<uint8_t>(i * 7); });
  EXPECT_TRUE(DDLoadHbtTable(table.data(), "bmp\\hbt\\hbt07.dat"));
  EXPECT_EQ(table[65535], static_cast<uint8_t>(65535 * 7));
}

TEST_F(EffectsTest, BlendTableIsNotReadInDirect3D) {
  ASSERT_TRUE(Start(true, 32));
  std::vector<BYTE> table(HBT_TABLE_SIZE, 0xEE);
  EXPECT_TRUE(DDLoadHbtTable(table.data(), "bmp\\hbt\\missing.dat"));
  EXPECT_EQ(table[5], 0xEE);
}

TEST_F(EffectsTest, EightBitHalfBlitMixesThroughTheTable) {
  ASSERT_TRUE(Start(false, 8));
  std::vector<BYTE> table(HBT_TABLE_SIZE);
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<BYTE>((i & 255) ^ (i >> 8));
  DDSURFACEDATA* src = Make(3, 1, 0, [](int x, int) { return x == 2 ? 0u : 5u; });
  DDSURFACEDATA* dst = Make(3, 1, 0, [](int x, int) { return x == 0 ? 0u : 9u; });
  ASSERT_TRUE(DDHalfBlt(dst, 0, 0, 3, 1, src, 0, 0, 1, table.data()));
  EXPECT_EQ(Row(dst, 0, 0, 3), (std::vector<uint32_t>{5, 5 ^ 9, 9}));
}

TEST_F(EffectsTest, ColourBlitHalvesTowardTheColourPerLevel) {
  ASSERT_TRUE(Start(false, 32));
  PALETTEENTRY pal[256] = {};
  pal[3] = PALETTEENTRY{0, 0, 0, 0};
  DDSURFACEDATA* white = Make(2, 1, 1, [](int x, int) { return x == 0 ? 0xFFFFFFu : 0u; });
  struct {
    int level;
    uint32_t want;
  } cases[] = {{1, 0x7F7F7F}, {4, 0x0F0F0F}, {0, 0xFFFFFF}, {1000000, 0}};
  for (auto c : cases) {
    DDSURFACEDATA* dst = Make(2, 1, 0, [](int, int) { return 0x123456u; });
    ASSERT_TRUE(DDColorBlt(dst, 0, 0, 2, 1, white, 0, 0, 1, pal, nullptr, 3, c.level));
    EXPECT_EQ(RawAt(dst, 0, 0), c.want) << c.level;
    EXPECT_EQ(RawAt(dst, 1, 0), 0x123456u) << c.level;  // under the transparent pixel
  }
}

TEST_F(EffectsTest, SixteenBitColourBlitOfLevelZeroLosesAStep) {
  ASSERT_TRUE(Start(false, 16));
  PALETTEENTRY pal[256] = {};
  DDSURFACEDATA* src = Make(1, 1, 0, [](int, int) { return (1u << g_SurfaceMask16[0]) | (31u << g_SurfaceMask16[2]); });
  DDSURFACEDATA* dst = Make(1, 1, 0, nullptr);
  ASSERT_TRUE(DDColorBlt(dst, 0, 0, 1, 1, src, 0, 0, 0, pal, nullptr, 0, 0));
  EXPECT_EQ(RawAt(dst, 0, 0), 31u << g_SurfaceMask16[2]);
}

TEST_F(EffectsTest, AlphaBlitOnARenderTarget) {
  ASSERT_TRUE(Start(true, 32));
  DDSURFACEDATA* pic = Make(4, 4, 0, [](int, int) { return 0xFF00FF00u; }, DTMEMORYTYPE_VIDEO_RT);
  DDFillRectColor(&g_BackBuffer, 0, 0, 16, 16, 0xFF0000FF);
  ASSERT_TRUE(DDAlphaBlt(&g_BackBuffer, 0, 0, 4, 4, pic, 0, 0, 0, nullptr, 255));
  EXPECT_EQ(ColorAt(&g_BackBuffer, 1, 1), 0x0000FFu);
  ASSERT_TRUE(DDAlphaBlt(&g_BackBuffer, 0, 0, 4, 4, pic, 0, 0, 0, nullptr, 128));
  EXPECT_EQ(ColorAt(&g_BackBuffer, 1, 1), 0x007F80u);
  ASSERT_TRUE(DDAlphaBlt(&g_BackBuffer, 0, 0, 4, 4, pic, 0, 0, 0, nullptr, 0));
  EXPECT_EQ(ColorAt(&g_BackBuffer, 1, 1), 0x00FF00u);
  // The tinted quad: level 1 weighs the picture 128 against the colour.
  PALETTEENTRY pal[256] = {};
  pal[7] = PALETTEENTRY{255, 0, 0, 0};
  ASSERT_TRUE(DDColorBlt(&g_BackBuffer, 8, 0, 4, 4, pic, 0, 0, 1, pal, nullptr, 7, 1));
  EXPECT_EQ(ColorAt(&g_BackBuffer, 9, 1), 0x7F8000u);
  ASSERT_TRUE(DDColorBlt(&g_BackBuffer, 12, 0, 4, 4, pic, 0, 0, 1, pal, nullptr, 7, 0));
  EXPECT_EQ(ColorAt(&g_BackBuffer, 13, 1), 0x0000FFu);
}

TEST_F(EffectsTest, LockPathBlendsIntoThe565BackBuffer) {
  ASSERT_TRUE(Start(true, 16));
  DDSURFACEDATA* pic = Make(2, 1, 1, [](int x, int) { return x == 0 ? 0x8000u | (31u << 5) : 0u; });
  DDFillRectColor(&g_BackBuffer, 0, 0, 4, 4, 0xFF000000);
  ASSERT_TRUE(DDHalfBlt(&g_BackBuffer, 0, 0, 2, 1, pic, 0, 0, 1, nullptr));
  EXPECT_EQ(RawAt(&g_BackBuffer, 0, 0), 31u << 5);  // (62 + 0) / 2 in the 6-bit green
  EXPECT_EQ(RawAt(&g_BackBuffer, 1, 0), 0u);
  PALETTEENTRY pal[256] = {};
  pal[2] = PALETTEENTRY{255, 0, 0, 0};
  ASSERT_TRUE(DDColorBlt(&g_BackBuffer, 0, 1, 2, 1, pic, 0, 0, 1, pal, nullptr, 2, 1));
  EXPECT_EQ(RawAt(&g_BackBuffer, 0, 1), (15u << 11) | (30u << 5));
}

}  // namespace
