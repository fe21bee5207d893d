/*
 * Exercises the effect blits on surfaces built by the fixture: the blend table file, the
 * table-mixed half blit in 8 bits, colour blits that halve toward a palette colour per level,
 * alpha and tinted blits on a render target, and the blending path into a 565 back buffer. Each
 * test starts the fixture in a chosen mode and depth before making surfaces, and reads results
 * back through the fixture's pixel helpers.
 */
#include <fstream>

#include "effects_fixture.h"
#include "platform/graphics/effects.h"

namespace {

// None of the checked offsets 0, 1, 65534 and 65535 gives 0xEE (they give 1, 8, 243 and 250), so a
// read entry never looks like an untouched one.
uint8_t Pattern(size_t i) { return static_cast<uint8_t>(i * 7 + 1); }

void WriteBytes(const std::string& strPath, size_t n, uint8_t (*f)(size_t)) {
  std::ofstream o(strPath, std::ios::binary);
  for (size_t i = 0; i < n; ++i) o.put(static_cast<char>(f(i)));
}

// A file is read up to a table's length: a shorter one fills the first entries and the others keep
// what they held; only a file that cannot be opened fails, leaving the table as it was.
TEST_F(EffectsTest, BlendTableFileIsReadAsFarAsItGoes) {
  ASSERT_TRUE(Start(false, 8));
  std::filesystem::create_directories("bmp/hbt");
  struct CASE {
    const char* szWhat;
    long nBytes;  // the file's length; -1 no file, -2 a folder of that name
    bool bRead;
    size_t nFilled;  // entries that come from the file
  } cases[] = {
      {"missing", -1, false, 0},   {"a folder", -2, false, 0},      {"empty", 0, true, 0},
      {"one byte", 1, true, 1},   {"one short", 65535, true, 65535}, {"whole", 65536, true, 65536},
      {"longer", 70000, true, 65536},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.szWhat);
    // Removing the path first keeps each case from seeing the file or folder the case before left
    // behind.
    std::filesystem::remove_all("bmp/hbt/hbt07.dat");
    if (c.nBytes == -2) std::filesystem::create_directories("bmp/hbt/hbt07.dat");
    if (c.nBytes >= 0) WriteBytes("bmp/hbt/hbt07.dat", static_cast<size_t>(c.nBytes), Pattern);
    // The 0xEE fill marks the entries the read leaves alone.
    std::vector<BYTE> table(HBT_TABLE_SIZE, 0xEE);
    EXPECT_EQ(DDLoadHbtTable(table.data(), "bmp\\hbt\\hbt07.dat"), c.bRead ? TRUE : FALSE);
    // The two first and two last entries tell a short read from a full one: "one short" leaves
    // only the last at 0xEE.
    for (size_t i : {size_t{0}, size_t{1}, size_t{65534}, size_t{65535}})
      EXPECT_EQ(table[i], i < c.nFilled ? Pattern(i) : 0xEE) << i;
  }
}

TEST_F(EffectsTest, BlendTableIsNotReadInDirect3D) {
  ASSERT_TRUE(Start(true, 32));
  std::vector<BYTE> table(HBT_TABLE_SIZE, 0xEE);
  // In Direct3D mode the load reports success without reading, so even a missing file leaves the
  // table as it was.
  EXPECT_TRUE(DDLoadHbtTable(table.data(), "bmp\\hbt\\missing.dat"));
  EXPECT_EQ(table[5], 0xEE);
}

TEST_F(EffectsTest, EightBitHalfBlitMixesThroughTheTable) {
  ASSERT_TRUE(Start(false, 8));
  std::vector<BYTE> table(HBT_TABLE_SIZE);
  // Each entry XORs the two bytes of its index, the same either way round, so a mixed pixel of 5
  // and 9 reads 5 ^ 9 = 12.
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<BYTE>((i & 255) ^ (i >> 8));
  DDSURFACEDATA* src = Make(3, 1, 0, [](int x, int) { return x == 2 ? 0u : 5u; });
  DDSURFACEDATA* dst = Make(3, 1, 0, [](int x, int) { return x == 0 ? 0u : 9u; });
  ASSERT_TRUE(DDHalfBlt(dst, 0, 0, 3, 1, src, 0, 0, 1, table.data()));
  // The source's 0 at x = 2 leaves the destination's 9, so it is not mixed.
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
  // Each level halves once toward the black palette entry: level 1 turns 0xFF into 0x7F, level 4
  // into 0x0F, level 0 copies the colour and a huge level reaches 0.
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
  // Channel 0 at 1 ends at 0 while channel 2 keeps 31: the lowest step is lost even at level 0.
  ASSERT_TRUE(DDColorBlt(dst, 0, 0, 1, 1, src, 0, 0, 0, pal, nullptr, 0, 0));
  EXPECT_EQ(RawAt(dst, 0, 0), 31u << g_SurfaceMask16[2]);
}

TEST_F(EffectsTest, AlphaBlitOnARenderTarget) {
  ASSERT_TRUE(Start(true, 32));
  DDSURFACEDATA* pic = Make(4, 4, 0, [](int, int) { return 0xFF00FF00u; }, DTMEMORYTYPE_VIDEO_RT);
  DDFillRectColor(&g_BackBuffer, 0, 0, 16, 16, 0xFF0000FF);
  // Alpha 255 keeps the blue back buffer and 0 shows the green picture whole, so the value weighs
  // the destination; 128 splits it 0x7F to 0x80.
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
  // At level 0 the tinted quad leaves the blue back buffer showing.
  ASSERT_TRUE(DDColorBlt(&g_BackBuffer, 12, 0, 4, 4, pic, 0, 0, 1, pal, nullptr, 7, 0));
  EXPECT_EQ(ColorAt(&g_BackBuffer, 13, 1), 0x0000FFu);
}

TEST_F(EffectsTest, LockPathBlendsIntoThe565BackBuffer) {
  ASSERT_TRUE(Start(true, 16));
  DDSURFACEDATA* pic = Make(2, 1, 1, [](int x, int) { return x == 0 ? 0x8000u | (31u << 5) : 0u; });
  DDFillRectColor(&g_BackBuffer, 0, 0, 4, 4, 0xFF000000);
  ASSERT_TRUE(DDHalfBlt(&g_BackBuffer, 0, 0, 2, 1, pic, 0, 0, 1, nullptr));
  EXPECT_EQ(RawAt(&g_BackBuffer, 0, 0), 31u << 5);  // (62 + 0) / 2 in the 6-bit green
  // Nothing is drawn for the second source pixel, so the black fill stays.
  EXPECT_EQ(RawAt(&g_BackBuffer, 1, 0), 0u);
  PALETTEENTRY pal[256] = {};
  pal[2] = PALETTEENTRY{255, 0, 0, 0};
  ASSERT_TRUE(DDColorBlt(&g_BackBuffer, 0, 1, 2, 1, pic, 0, 0, 1, pal, nullptr, 2, 1));
  // Picture and colour weigh about the same at level 1: red 0 against 31 gives 15, and the
  // picture's green gives 30.
  EXPECT_EQ(RawAt(&g_BackBuffer, 0, 1), (15u << 11) | (30u << 5));
}

}  // namespace
