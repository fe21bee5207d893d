// Items by pixels, and the lookup of palette items.
#include <gtest/gtest.h>

#include "data/common_palette.h"
#include "stage/stage_draw_fixture.h"

namespace {

// Checks item drawing by reading back pixels. SetUp paints graphic and icon sheets in fixed slots
// with distinct plain colours. MakeItem places an item at a fixed corner, and DrawOnWhite clears
// the back buffer to white, draws, and samples a pixel, so the colour read tells which frame or
// icon was drawn. A separate test checks FindPaletteItem's index bounds on the common and stage
// palettes, restoring both globals afterwards.
constexpr uint32_t RED = 0xFF0000, BLUE = 0x0000FF, GREEN = 0x00FF00, GREY = 0x808080, WHITE = 0xFFFFFF;
constexpr int LEFT = 50, TOP = 60;

class ItemDrawTest : public StageDrawTest {
 protected:
  void SetUp() override {
    StageDrawTest::SetUp();
    // Graphic 1: red in frame 0, blue in frame 1; both copies alike.
    for (int nSlot : {40, 41}) {
      Sheet(nSlot, 128, 480, 0);
      Fill(nSlot, 0, 32, 32, 32, RED);
      Fill(nSlot, 32, 32, 32, 32, BLUE);
    }
    // Icon 16 green, icon 14 grey, in the icon sheet and its stretch copy.
    for (int nSlot : {43, 44}) {
      Sheet(nSlot, 64, 480, 0);
      Fill(nSlot, 32, 32, 32, 32, GREEN);
      Fill(nSlot, 0, 448, 32, 32, GREY);
    }
  }

  // The item's cell width comes out as 32 times nScale, as the first test asserts, so edges and
  // centres below are computed from that.
  cItem MakeItem(int nScale) {
    cEdItem def;
    def.m_nCell = 1;
    def.m_nSheetKind = 2;
    def.m_nScale = static_cast<int8_t>(nScale);
    cItem item;
    item.Init(1, def, 0);
    item.m_Area.nLeft = LEFT;
    item.m_Area.nTop = TOP;
    return item;
  }
  // (LEFT + 10, TOP + 10) lies inside the item at every scale used, since the smallest cell is 32
  // pixels wide.
  uint32_t DrawOnWhite(cItem& item, int bPaused = 0) {
    ClearBack(WHITE);
    item.Draw(&g_BackBuffer, bPaused);
    return At(LEFT + 10, TOP + 10);
  }
};

TEST_F(ItemDrawTest, ASizeOneItemIsCopiedALargerOneStretched) {
  for (int nScale : {1, 3}) {
    SCOPED_TRACE(nScale);
    cItem item = MakeItem(nScale);
    const int nSize = 32 * nScale;
    ASSERT_EQ(item.m_Area.nCellWidth, nSize);
    EXPECT_EQ(DrawOnWhite(item), RED);
    EXPECT_EQ(At(LEFT, TOP), RED);
    EXPECT_EQ(At(LEFT + nSize - 1, TOP + nSize - 1), RED);
    EXPECT_EQ(At(LEFT + nSize, TOP + nSize - 1), WHITE);
    EXPECT_EQ(At(LEFT + nSize - 1, TOP + nSize), WHITE);
  }
}

TEST_F(ItemDrawTest, TheOverlayIconNeedsItsSwitchAtOne) {
  struct CASE {
    int nScale, bIcon, nIcon;
    uint32_t dwCentre;
  };
  // Only bIcon 1 overlays the icon; with 2 or 0 the red frame shows. At scale 3 the grey icon also
  // covers the far corner (95, 95), so it is stretched over the whole cell.
  for (CASE c : {CASE{1, 1, 16, GREEN}, CASE{1, 1, 14, GREY}, CASE{3, 1, 14, GREY}, CASE{1, 2, 16, RED},
                 CASE{1, 0, 16, RED}}) {
    SCOPED_TRACE(testing::Message() << c.nScale << " " << c.bIcon << " " << c.nIcon);
    cItem item = MakeItem(c.nScale);
    item.m_Def.m_bIcon = static_cast<int8_t>(c.bIcon);
    item.m_Def.m_nIcon = static_cast<int16_t>(c.nIcon);
    DrawOnWhite(item);
    const int nSize = 32 * c.nScale;
    EXPECT_EQ(At(LEFT + nSize / 2, TOP + nSize / 2), c.dwCentre);
    EXPECT_EQ(At(LEFT + nSize - 1, TOP + nSize - 1), c.dwCentre);
  }
}

TEST_F(ItemDrawTest, AHiddenItemDrawsNothing) {
  cItem item = MakeItem(1);
  item.m_Def.m_bHidden = 1;
  item.m_Def.m_bIcon = 1;
  EXPECT_EQ(DrawOnWhite(item), WHITE);
}

TEST_F(ItemDrawTest, FramesAlternateEveryFifteenDrawsAndStandWhenPaused) {
  cItem item = MakeItem(1);
  std::vector<uint32_t> vecSeen;
  for (int i = 0; i < 45; ++i) vecSeen.push_back(DrawOnWhite(item));
  // Worked: i = 13 gives 14 / 15 = 0 (red), i = 14 gives 1 (blue), i = 29 gives 2 (red). The 45
  // draws leave the item on blue, which paused draws then hold.
  for (int i = 0; i < 45; ++i) EXPECT_EQ(vecSeen[static_cast<size_t>(i)], (i + 1) / 15 % 2 ? BLUE : RED) << i;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(DrawOnWhite(item, 1), BLUE);
}

TEST(FindPaletteItem, TakesAnEntryOfTheCommonOrStagePaletteOrNothing) {
  const std::vector<cEdItem> vecOldCommon = g_CommonPalette.m_vecPalItem;
  const std::vector<cEdItem> vecOldStage = g_EdStage.m_vecPalItem;
  g_CommonPalette.m_vecPalItem.assign(3, cEdItem{});
  g_EdStage.m_vecPalItem.assign(2, cEdItem{});
  // Palettes 0 and 3 give nothing even at an index the filled palettes hold; 1 is the common
  // palette, 2 the stage's.
  for (int nPalette : {0, 3}) {
    EXPECT_EQ(FindPaletteItem(nPalette, 0), nullptr);
    EXPECT_EQ(FindPaletteItem(nPalette, 1), nullptr);
  }
  for (int nPalette : {1, 2}) {
    std::vector<cEdItem>& v = nPalette == 1 ? g_CommonPalette.m_vecPalItem : g_EdStage.m_vecPalItem;
    const int n = static_cast<int>(v.size());
    EXPECT_EQ(FindPaletteItem(nPalette, -1), nullptr);
    EXPECT_EQ(FindPaletteItem(nPalette, 0), &v.front());
    EXPECT_EQ(FindPaletteItem(nPalette, n - 1), &v.back());
    EXPECT_EQ(FindPaletteItem(nPalette, n), nullptr);
  }
  // Restored so later tests see the palettes as they were.
  g_CommonPalette.m_vecPalItem = vecOldCommon;
  g_EdStage.m_vecPalItem = vecOldStage;
}

}  // namespace
