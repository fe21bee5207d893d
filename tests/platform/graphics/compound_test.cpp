/*
 * Checks the composite routines on a cleared 32-bit back buffer: numbers from a strip of digit
 * cells, a framed box, a sine wave of column strips, sliding bands, a card turn and a four-way
 * burst. Each test builds pictures with Make and probes raw pixels at computed positions.
 */
#include "effects_fixture.h"
#include "platform/graphics/compound.h"

namespace {

TEST_F(EffectsTest, NumberIsRightAlignedOrCentredInItsField) {
  ASSERT_TRUE(Start(false, 32));
  // Ten 8 x 8 digit cells; digit d has the raw colour d + 1.
  DDSURFACEDATA* digits = Make(80, 8, 0, [](int x, int) { return static_cast<uint32_t>(x / 8 + 1); });
  // Each case gives the value, the minimum field in cells and the centring flag. 7 in three cells
  // lands in the last cell when right-aligned and in the middle when centred; 12345 grows the
  // field to five cells.
  struct {
    int value, min, centre;
    std::vector<uint32_t> cells;  // colour of each 8-pixel cell from x = 0 (0 = empty)
  } cases[] = {{0, 1, 0, {1, 0}},          {7, 3, 0, {0, 0, 8, 0}},       {7, 3, 1, {0, 8, 0, 0}},
               {12345, 3, 0, {2, 3, 4, 5, 6, 0}}, {1000000000, 1, 0, {2, 1, 1, 1, 1, 1, 1, 1, 1, 1}}};
  for (auto& c : cases) {
    DDClear(&g_BackBuffer, 0);
    DDDrawNumber(&g_BackBuffer, 0, 0, 8, 8, digits, 0, 0, 0, c.value, c.min, c.centre);
    for (size_t k = 0; k < c.cells.size(); ++k)
      EXPECT_EQ(RawAt(&g_BackBuffer, static_cast<int>(k) * 8 + 3, 3), c.cells[k]) << c.value << " cell " << k;
  }
}

// The picture is copied with its transparent pixels. A 2-pixel frame of palette entry 9 (raw 9 as
// blue) lies outside the 6 x 4 box at (10,10): columns 8-9 and 16-17, rows 8-9 and 14-15, with row
// 16 untouched.
TEST_F(EffectsTest, FramedBoxCopiesThePictureAndOutlinesItOutside) {
  ASSERT_TRUE(Start(false, 32));
  g_Palette[9] = PALETTEENTRY{0, 0, 9, 0};
  DDSURFACEDATA* pic = Make(20, 20, 1, [](int, int) { return 0u; });  // transparent colour, copied anyway
  DDClearColor(&g_BackBuffer, 0x555555);
  DDDrawFramedBox(&g_BackBuffer, 10, 10, 6, 4, pic, 2, 9);
  EXPECT_EQ(Row(&g_BackBuffer, 7, 12, 12), (std::vector<uint32_t>{0x555555, 9, 9, 0, 0, 0, 0, 0, 0, 9, 9, 0x555555}));
  EXPECT_EQ(RawAt(&g_BackBuffer, 12, 8), 9u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 12, 15), 9u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 12, 16), 0x555555u);
}

TEST_F(EffectsTest, WaveDisplacesStripsOfThePictureAlongASine) {
  ASSERT_TRUE(Start(false, 32));
  DDSURFACEDATA* pic = Make(20, 10, 0, [](int x, int) { return static_cast<uint32_t>(x + 1); });
  // Amplitude 0 reproduces the picture.
  DDClear(&g_BackBuffer, 0);
  DDWaveBlt(&g_BackBuffer, 100, 100, 20, 10, 3, 0.0, 45, 1, pic, 0, 0, 0, 1);
  EXPECT_EQ(RawAt(&g_BackBuffer, 100, 100), 1u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 119, 109), 20u);
  // Strips of 7, 7 and 6 columns: angles 126, 252 and 378 degrees move them by 8, -9 and 3.
  DDClear(&g_BackBuffer, 0);
  // Ten times sin 252 degrees is -9.51, and the expected -9 shows the offset is cut toward zero.
  DDWaveBlt(&g_BackBuffer, 100, 100, 20, 10, 1, 10.0, 0, 7, pic, 0, 0, 0, 1);
  struct {
    int col, dy;
  } want[] = {{0, 8}, {6, 8}, {7, -9}, {13, -9}, {14, 3}, {19, 3}};
  for (auto w : want) {
    EXPECT_EQ(RawAt(&g_BackBuffer, 100 + w.col, 100 + w.dy), static_cast<uint32_t>(w.col + 1)) << w.col;
    // The pixel above each moved column stays clear, so a strip is shifted whole, not smeared.
    EXPECT_EQ(RawAt(&g_BackBuffer, 100 + w.col, 100 + w.dy - 1), 0u) << w.col;
  }
  DDClear(&g_BackBuffer, 0);
  // A strip width of 0 draws nothing.
  DDWaveBlt(&g_BackBuffer, 100, 100, 20, 10, 1, 10.0, 0, 0, pic, 0, 0, 0, 1);
  EXPECT_EQ(RawAt(&g_BackBuffer, 105, 105), 0u);
}

TEST_F(EffectsTest, SplitPushesAlternateBandsAndDropsTheRemainder) {
  ASSERT_TRUE(Start(false, 32));
  DDSURFACEDATA* pic = Make(10, 20, 0, [](int, int y) { return static_cast<uint32_t>(y + 1); });
  DDClear(&g_BackBuffer, 0);
  // Bands are 6 rows tall and move alternately right and left by 3. 20 rows hold three whole bands
  // (18 rows), so rows 18 and 19 are dropped.
  DDSplitBlt(&g_BackBuffer, 100, 100, 10, 20, 6, 3, pic, 0, 0, 0, 0);
  EXPECT_EQ(RawAt(&g_BackBuffer, 103, 100), 1u);   // band 1 moved right by 3
  EXPECT_EQ(RawAt(&g_BackBuffer, 102, 100), 0u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 97, 106), 7u);    // band 2 moved left by 3
  EXPECT_EQ(RawAt(&g_BackBuffer, 107, 106), 0u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 103, 117), 18u);  // band 3
  EXPECT_EQ(RawAt(&g_BackBuffer, 105, 118), 0u);   // the last 2 rows are no band
  DDClear(&g_BackBuffer, 0);
  // A band height of 0 copies the picture unshifted, down to its last row.
  DDSplitBlt(&g_BackBuffer, 100, 100, 10, 20, 0, 3, pic, 0, 0, 0, 0);
  EXPECT_EQ(RawAt(&g_BackBuffer, 100, 119), 20u);
}

// The card turn: inset on each side and the side shown, per counter, for a 64-wide picture.
TEST_F(EffectsTest, TurnSqueezesAndFlipsAtItsNarrowest) {
  ASSERT_TRUE(Start(false, 32));
  DDSURFACEDATA* front = Make(64, 4, 0, [](int, int) { return 0xAu; });
  DDSURFACEDATA* back = Make(64, 4, 0, [](int, int) { return 0xBu; });
  struct {
    int counter, inset;
    uint32_t side;
  } cases[] = {{0, 0, 0xA}, {31, 31, 0xA}, {32, 31, 0xB}, {63, 0, 0xB}, {64, 0, 0xB}, {96, 31, 0xA}, {127, 0, 0xA}};
  for (auto c : cases) {
    DDClear(&g_BackBuffer, 0);
    DDTurnBlt(&g_BackBuffer, 0, 0, 64, 4, front, 0, 0, back, 0, 0, 64, 4, 0, c.counter, 0);
    EXPECT_EQ(RawAt(&g_BackBuffer, c.inset, 1), c.side) << c.counter;
    // Column inset - 1 lies outside the picture only when the inset is not 0.
    if (c.inset) {
      EXPECT_EQ(RawAt(&g_BackBuffer, c.inset - 1, 1), 0u) << c.counter;
    }
    EXPECT_EQ(RawAt(&g_BackBuffer, 63 - c.inset, 1), c.side) << c.counter;
  }
  // Other modes and pictures narrower than two pixels draw nothing.
  DDClear(&g_BackBuffer, 0);
  DDTurnBlt(&g_BackBuffer, 0, 0, 64, 4, front, 0, 0, back, 0, 0, 64, 4, 0, 5, 2);
  for (int w : {0, 1}) DDTurnBlt(&g_BackBuffer, 0, 0, w, 4, front, 0, 0, back, 0, 0, 64, 4, 0, 5, 0);
  DDTurnBlt(&g_BackBuffer, 0, 0, 4, 1, front, 0, 0, back, 0, 0, 64, 4, 0, 5, 1);
  // This one pixel stays clear through all four calls above.
  EXPECT_EQ(RawAt(&g_BackBuffer, 0, 0), 0u);
}

TEST_F(EffectsTest, BurstPushesTheQuartersApart) {
  ASSERT_TRUE(Start(false, 32));
  DDSURFACEDATA* pic = Make(9, 9, 0, [](int x, int y) { return static_cast<uint32_t>((y < 4 ? 0 : 2) + (x < 4 ? 1 : 2)); });
  DDClear(&g_BackBuffer, 0);
  // Each 4 x 4 quarter of the 9 x 9 picture moves 5 pixels away from the centre. The top-left
  // quarter starts at (95,95) and the right ones at 100 + 4 + 5 = 109, so the bottom-right quarter
  // covers 109 to 112.
  DDBurstBlt(&g_BackBuffer, 100, 100, 9, 9, pic, 0, 0, 5, 0);
  EXPECT_EQ(RawAt(&g_BackBuffer, 95, 95), 1u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 100 + 4 + 5, 95), 2u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 95, 100 + 4 + 5), 3u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 112, 112), 4u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 113, 113), 0u);  // the odd last row and column are not drawn
}

}  // namespace
