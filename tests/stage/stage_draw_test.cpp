// The passes of the stage drawing, by pixels on the software device.
#include <gtest/gtest.h>

#include "data/system_data.h"
#include "stage/stage_draw_fixture.h"

namespace {

constexpr uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF, KEY = 0xFF00FF;

cEdBackground Layer(int bFront = 0, double dRate = 1.0) {
  cEdBackground bg;
  bg.m_nDrawPass = bFront;
  bg.m_dScrollRateX = bg.m_dScrollRateY = dRate;
  return bg;
}

TEST_F(StageDrawTest, WithoutAShownLayerWithAPictureTheBackIsColour16) {
  struct CASE {
    const char* szName;
    std::vector<cEdBackground> vecLayer;
  };
  cEdBackground hidden = Layer();
  hidden.m_bShow = 0;
  Sheet(55, 64, 64, RED);  // the hidden layer's picture
  for (const CASE& c : {CASE{"no layer", {}}, CASE{"hidden layer", {hidden}}, CASE{"no picture", {hidden, Layer()}},
                        CASE{"front layer only", {Layer(1)}}}) {
    SCOPED_TRACE(c.szName);
    g_EdStage.m_vecBackground = c.vecLayer;
    ClearBack(WHITE);
    Scene().DrawBackgrounds(&g_BackBuffer, 0);
    EXPECT_EQ(At(0, 0), Pal(16));
    EXPECT_EQ(At(639, 479), Pal(16));
  }
}

TEST_F(StageDrawTest, TheFirstBackLayerIsOpaqueTheOthersKeyed) {
  Sheet(55, 64, 64, 0);  // transparent but for a red square
  Fill(55, 0, 0, 16, 16, RED);
  Sheet(56, 64, 64, 0);  // transparent but for a blue square
  Fill(56, 8, 8, 16, 16, BLUE);
  Sheet(57, 64, 64, 0);  // a front layer: keyed too
  Fill(57, 40, 40, 8, 8, GREEN);
  g_EdStage.m_vecBackground = {Layer(), Layer(), Layer(1)};
  ClearBack(WHITE);
  Scene().DrawBackgrounds(&g_BackBuffer, 0);
  EXPECT_EQ(At(2, 2), RED);
  EXPECT_EQ(At(10, 10), BLUE);
  EXPECT_EQ(At(30, 30), KEY);  // the first layer's transparent texels are copied as they are
  Scene().DrawBackgrounds(&g_BackBuffer, 1);
  EXPECT_EQ(At(42, 42), GREEN);
  EXPECT_EQ(At(30, 30), KEY);
}

// A 100 x 100 picture, red in its first column, blue in its first row, green elsewhere.
void StripedPicture() {
  StageDrawTest::Sheet(55, 100, 100, GREEN);
  StageDrawTest::Fill(55, 0, 0, 100, 1, BLUE);
  StageDrawTest::Fill(55, 0, 0, 1, 100, RED);
}

TEST_F(StageDrawTest, ALayerTilesTheViewFromItsSourcePosition) {
  StripedPicture();
  g_EdStage.m_vecBackground = {Layer()};
  struct CASE {
    double dScrollX, dScrollY;
    int nFirstRed;  // screen column of the first picture column
    int nFirstBlue; // screen row of the first picture row
  };
  // x rounds the scroll position, y truncates it; a negative source position wraps.
  for (CASE c : {CASE{320, 320, 0, 0}, CASE{409.5, 320.9, 10, 0}, CASE{310, 330, 10, 90}}) {
    SCOPED_TRACE(c.dScrollX);
    Scene().m_ScrollX.m_dPos = c.dScrollX;
    Scene().m_ScrollY.m_dPos = c.dScrollY;
    ClearBack(WHITE);
    Scene().DrawBackgrounds(&g_BackBuffer, 0);
    for (int x = 0; x < 640; ++x) EXPECT_EQ(At(x, 50) == RED, (x - c.nFirstRed) % 100 == 0) << x;
    for (int y = 0; y < 480; ++y) EXPECT_EQ(At(50, y) == BLUE, (y - c.nFirstBlue) % 100 == 0) << y;
  }
}

TEST_F(StageDrawTest, AutoScrollMovesOncePerFrameButInThePauseMenuAndWrapsInThePicture) {
  StripedPicture();
  cEdBackground bg = Layer(0, 30.0);
  bg.m_bAutoScrollX = 1;
  g_EdStage.m_vecBackground = {bg};
  Scene().ScrollBackgrounds();
  EXPECT_EQ(g_EdStage.m_vecBackground[0].m_dAutoOffsetX, 70.0);
  Scene().m_nState = cStageScene::STATE_PAUSE;
  Scene().ScrollBackgrounds();
  EXPECT_EQ(g_EdStage.m_vecBackground[0].m_dAutoOffsetX, 70.0);
  Scene().m_nState = cStageScene::STATE_CLEAR;
  Scene().ScrollBackgrounds();
  EXPECT_EQ(g_EdStage.m_vecBackground[0].m_dAutoOffsetX, 40.0);
  ClearBack(WHITE);
  Scene().DrawBackgrounds(&g_BackBuffer, 0);
  EXPECT_EQ(At(60, 50), RED);  // source x 40 at the view's left edge
}

TEST_F(StageDrawTest, OnlyTheFirstEightLayersAreScrolledAndDrawn) {
  g_EdStage.m_vecBackground.assign(9, Layer());
  for (int i = 0; i < 8; ++i) g_EdStage.m_vecBackground[static_cast<size_t>(i)].m_bShow = 0;
  cEdBackground& ninth = g_EdStage.m_vecBackground[8];
  ninth.m_bFill = 1;
  ninth.m_nFillColor = 200;
  ninth.m_bAutoScrollX = ninth.m_bAutoScrollY = 1;
  Scene().ScrollBackgrounds();
  Scene().DrawBackgrounds(&g_BackBuffer, 0);
  EXPECT_EQ(At(100, 100), Pal(16));
  EXPECT_EQ(ninth.m_dAutoOffsetX, 0.0);
  EXPECT_EQ(ninth.m_dAutoOffsetY, 0.0);
  // The eighth is drawn.
  g_EdStage.m_vecBackground[7].m_bShow = 1;
  g_EdStage.m_vecBackground[7].m_bFill = 1;
  g_EdStage.m_vecBackground[7].m_nFillColor = 200;
  Scene().DrawBackgrounds(&g_BackBuffer, 0);
  EXPECT_EQ(At(100, 100), Pal(200));
}

// Block sheet: cell 1 red, cell 2 green (graphic numbers run down the column).
void BlockSheets() {
  for (int nSlot : {2, 3}) {
    StageDrawTest::Sheet(nSlot, 64, 480, 0);
    StageDrawTest::Fill(nSlot, 0, 32, 32, 32, RED);
    StageDrawTest::Fill(nSlot, 0, 64, 32, 32, GREEN);
  }
  StageDrawTest::Sheet(43, 64, 480, 0);
}

TEST_F(StageDrawTest, CellsAreDrawnInTheirPassUnlessHiddenOrUnmet) {
  BlockSheets();
  g_EdStage.m_vecBackground = {};
  Cell(0, 0).m_nCell = 1;
  Cell(1, 0).m_nCell = 1;
  Cell(1, 0).m_bHidden = 1;
  Cell(2, 0).m_nCell = 1;
  Cell(2, 0).m_vecCond.resize(1);  // a condition that does not hold
  Cell(3, 0).m_nCell = 2;
  Cell(3, 0).m_nLayer = 1;
  Cell(20, 14).m_nCell = 2;  // partly in view after the scroll below
  Scene().m_ScrollX.m_dPos = 320 + 8;
  Scene().m_ScrollY.m_dPos = 320 + 4;
  ClearBack(WHITE);
  Scene().DrawBlocks(&g_BackBuffer, 0);
  EXPECT_EQ(At(0, 0), RED);
  EXPECT_EQ(At(23, 27), RED);
  EXPECT_EQ(At(24, 0), WHITE);
  EXPECT_EQ(At(40, 10), WHITE);  // hidden
  EXPECT_EQ(At(70, 10), WHITE);  // conditions unmet
  EXPECT_EQ(At(100, 10), WHITE); // the front cell waits for its pass
  EXPECT_EQ(At(639, 479), WHITE);
  Scene().DrawBlocks(&g_BackBuffer, 1);
  EXPECT_EQ(At(100, 10), GREEN);
}

TEST_F(StageDrawTest, ACellShowsItsOverlayIconOnlyWithTheSwitchAtOne) {
  BlockSheets();
  Fill(43, 32, 32, 32, 32, BLUE);  // icon 16
  for (int bIcon : {0, 1, 2}) {
    cEdBlock block;
    block.m_nCell = 1;
    block.m_bIcon = static_cast<int8_t>(bIcon);
    block.m_nIcon = 16;
    ClearBack(WHITE);
    block.Draw(&g_BackBuffer, 10, 10);
    EXPECT_EQ(At(20, 20), bIcon == 1 ? BLUE : RED) << bIcon;
  }
}

// Item sheet: every graphic red in frame 0 and blue in frame 1.
void ItemSheets() {
  for (int nSlot : {40, 41}) {
    StageDrawTest::Sheet(nSlot, 256, 480, RED);
    for (int x = 32; x < 256; x += 64) StageDrawTest::Fill(nSlot, x, 0, 32, 480, BLUE);
  }
  StageDrawTest::Sheet(43, 64, 480, 0);
}

// Character sheets: every cell of every sheet and copy cyan.
constexpr uint32_t CYAN = 0x00FFFF;
void CharaSheets() {
  for (int nSlot = 4; nSlot <= 39; ++nSlot) StageDrawTest::Sheet(nSlot, 480, 512, CYAN);
}

cItem& AddItem(int nZ, double dX, double dY) {
  cEdItem def;
  def.m_nCell = 1;
  def.m_nSheetKind = 2;
  def.m_nZ = static_cast<int8_t>(nZ);
  g_lstItem.emplace_back();
  cItem& item = g_lstItem.back();
  item.Init(1, def, 0);
  item.m_dX = dX;
  item.m_dY = dY;
  item.m_bInView = item.m_bAppeared = 1;
  return item;
}

cNpc& AddNpc(int nZ, double dX, double dY) {
  g_lstNpc.emplace_back();
  cNpc& npc = g_lstNpc.back();
  npc.m_nControl = 1;
  npc.m_Def.m_nZ = static_cast<int8_t>(nZ);
  npc.m_Def.m_nGraphicKind = 1;  // the character sheets
  npc.m_dX = dX;
  npc.m_dY = dY;
  npc.m_nWidth = npc.m_nHeight = 32;
  npc.m_Area.nCellWidth = npc.m_Area.nCellHeight = npc.m_Area.nBaseCellWidth = npc.m_Area.nBaseCellHeight = 32;
  npc.m_bInView = npc.m_bAppeared = 1;
  return npc;
}

cPlayer& AddHero(int nZ, double dX, double dY) {
  g_vPlayer.emplace_back();
  cPlayer& hero = g_vPlayer.back();
  hero.m_Def.m_nZ = static_cast<int8_t>(nZ);
  hero.m_Def.m_nGraphicKind = 1;
  hero.m_dX = dX;
  hero.m_dY = dY;
  hero.m_nWidth = hero.m_nHeight = 32;
  hero.m_Area.nCellWidth = hero.m_Area.nCellHeight = hero.m_Area.nBaseCellWidth = hero.m_Area.nBaseCellHeight = 32;
  hero.m_nHp = 1;
  return hero;
}

// Bodies and item cells placed here start at (100, 100) of the view.
constexpr double OBJ_X = 320 + 100, OBJ_Y = 320 + 100;

cItem& AddCornerItem(int nZ) {
  cItem& item = AddItem(nZ, OBJ_X, OBJ_Y);
  item.m_Area.nHitOffsetX = item.m_Area.nHitOffsetY = 0;
  return item;
}

TEST_F(StageDrawTest, DepthLayersDrawTheHeroThenItsItemsThenCharactersLayerByLayer) {
  ItemSheets();
  CharaSheets();
  g_EdStage.m_bDrawLayers = 1;
  AddCornerItem(0);
  AddNpc(7, OBJ_X + 16, OBJ_Y);
  Scene().Draw(1, 0, 0, 0);
  EXPECT_EQ(At(120, 110), CYAN);  // the layer-7 character covers the layer-0 item
  EXPECT_EQ(At(110, 110), RED);
  ClearObjects();
  AddCornerItem(3);
  AddHero(3, OBJ_X, OBJ_Y);
  AddNpc(2, OBJ_X, OBJ_Y);
  Scene().Draw(1, 0, 0, 0);
  EXPECT_EQ(At(100, 100), RED);  // the items of the hero's layer come after it, and after layer 2
}

TEST_F(StageDrawTest, WithoutDepthLayersEverythingIsDrawnOnceInOrder) {
  ItemSheets();
  CharaSheets();
  g_EdStage.m_bDrawLayers = 0;
  cItem& item = AddCornerItem(7);
  AddHero(5, OBJ_X, OBJ_Y);
  AddNpc(0, OBJ_X + 1, OBJ_Y + 1);
  cAnimeSequencer once = item.m_Anime;
  once.Update();
  Scene().Draw(1, 0, 0, 0);
  EXPECT_EQ(At(100, 100), RED);        // the item over the hero
  EXPECT_EQ(At(101, 101), CYAN);       // the character over the item
  EXPECT_EQ(item.m_Anime.m_nStep, once.m_nStep);
  EXPECT_EQ(item.m_Anime.m_nCounter, once.m_nCounter);
}

TEST_F(StageDrawTest, AFrontCellIsDrawnOverEveryDepthLayer) {
  ItemSheets();
  BlockSheets();
  g_EdStage.m_bDrawLayers = 1;
  AddCornerItem(7);
  Cell(3, 3).m_nCell = 2;  // (96, 96) .. (127, 127)
  Cell(3, 3).m_nLayer = 1;
  Scene().Draw(1, 0, 0, 0);
  EXPECT_EQ(At(110, 110), GREEN);
  EXPECT_EQ(At(130, 110), RED);
}

// A dead character whose display has ended leaves only on a frame of the game thread's own.
TEST_F(StageDrawTest, AHeldFrameKeepsAFinishedDeadCharacter) {
  cNpc& npc = AddNpc(3, OBJ_X, OBJ_Y);
  npc.m_bDead = 1;
  Scene().m_vecCharaByFaction[1].push_back(&npc);  // its definition's faction
  Scene().DrawHeld(1, 0, 0, 0);
  ASSERT_EQ(g_lstNpc.size(), 1u);
  EXPECT_EQ(Scene().m_vecCharaByFaction[1].size(), 1u);
  EXPECT_EQ(Scene().m_bHeldDraw, 0);
  Scene().Draw(1, 0, 0, 0);
  EXPECT_TRUE(g_lstNpc.empty());
  EXPECT_TRUE(Scene().m_vecCharaByFaction[1].empty());
}

TEST_F(StageDrawTest, TheTimeIsCentredInItsThreeCells) {
  Sheet(51, 320, 192, 0);
  Fill(51, 7 * 32, 160, 32, 32, RED);  // the digit 7
  Scene().m_bNoTimeLimit = 0;
  Scene().m_nTime = 7;
  ClearBack(WHITE);
  Scene().DrawTime(&g_BackBuffer, 0);
  EXPECT_EQ(At(272 + 16, 40), WHITE);
  EXPECT_EQ(At(304, 24), RED);
  EXPECT_EQ(At(335, 55), RED);
  EXPECT_EQ(At(336 + 16, 40), WHITE);
}

TEST_F(StageDrawTest, ThePauseMenuCanHideAllButTheBackgroundsAndTheTone) {
  BlockSheets();
  Cell(0, 0).m_nCell = 1;
  cEdBackground front = Layer(1);
  front.m_bFill = 1;  // a fill covers the whole view, so it is drawn in the back pass only
  g_EdStage.m_vecBackground = {Layer()};
  g_EdStage.m_vecBackground[0].m_bFill = 1;
  g_EdStage.m_vecBackground[0].m_nFillColor = 30;
  Scene().m_nState = cStageScene::STATE_PAUSE;
  for (int bHide : {0, 1}) {
    SCOPED_TRACE(bHide);
    g_SystemData.m_bPauseStatusPanel = bHide;
    Scene().m_ScreenColor.Set({255, 255, 255, 100, 0, 0, 0, 0});
    Scene().Draw(0, 1, 0, 0);
    // The white tone at full strength covers everything.
    EXPECT_EQ(At(300, 300), WHITE);
    Scene().m_ScreenColor = cScreenColor{};
    Scene().Draw(0, 1, 0, 0);
    EXPECT_EQ(At(300, 300), Pal(30));
    EXPECT_EQ(At(10, 10), bHide ? Pal(30) : RED);
  }
}

}  // namespace

namespace {

// Status rows: row 4 (lives) alone, with its icon and room for nDigits digits.
void LivesRowAlone(int nDigits) {
  g_SystemData.m_vecStatusRow.assign(5, cSysStatusRow{});
  cSysStatusRow& row = g_SystemData.m_vecStatusRow[4];
  row.m_bShow = row.m_bIcon = 1;
  row.m_nWidth = nDigits;
}

TEST_F(StageDrawTest, TheStatusPanelSpreadsItsRowsOverTheWidth) {
  Sheet(46, 640, 20, 0);
  Sheet(49, 128, 192, 0);
  Fill(49, 64, 32, 16, 16, 0x0000FF);  // the lives icon
  Scene().m_bShowStatus = 1;
  for (int nDigits : {2, 5}) {
    SCOPED_TRACE(nDigits);
    LivesRowAlone(nDigits);
    const int g = (638 - (16 + nDigits * 16)) / 2;
    ClearBack(0xFFFFFF);
    Scene().DrawStatus(&g_BackBuffer);
    EXPECT_EQ(At(g - 1, 10), 0xFFFFFFu);
    EXPECT_EQ(At(g, 3), 0x0000FFu);
    EXPECT_EQ(At(g + 15, 18), 0x0000FFu);
    EXPECT_EQ(At(g + 16, 10), 0xFFFFFFu);
  }
  g_SystemData.m_vecStatusRow[4].m_bShow = 0;
  ClearBack(0xFFFFFF);
  Scene().DrawStatus(&g_BackBuffer);
  EXPECT_EQ(At(300, 3), 0xFFFFFFu);
}

}  // namespace

namespace {

TEST_F(StageDrawTest, TheHpBarFillsInProportionWithinItsFrame) {
  Sheet(46, 640, 20, 0);
  Sheet(49, 128, 192, 0);
  Fill(49, 0, 128, 50, 16, 0x00FF00);   // HP frame
  Fill(49, 0, 144, 128, 16, 0xFF0000);  // normal fills (the SP fill beside the HP one)
  Scene().m_bShowStatus = 1;
  g_SystemData.m_vecStatusRow.assign(5, cSysStatusRow{});
  g_SystemData.m_vecStatusRow[2].m_bShow = g_SystemData.m_vecStatusRow[2].m_bIcon = 1;
  cPlayer& hero = g_vPlayer.emplace_back();
  const int bx = (638 - 66) / 2 + 16;
  struct CASE {
    int nHp, nMax, nFill;
  };
  for (CASE c : {CASE{5, 0, 0}, CASE{5, 10, 25}, CASE{10, 10, 50}, CASE{20, 10, 50}, CASE{-3, 10, 0}}) {
    SCOPED_TRACE(testing::Message() << c.nHp << "/" << c.nMax);
    hero.m_nHp = c.nHp;
    hero.m_Def.m_nMaxHp = c.nMax;
    ClearBack(0xFFFFFF);
    Scene().DrawStatus(&g_BackBuffer);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(At(bx + i, 10), i < c.nFill ? 0xFF0000u : 0x00FF00u) << i;
    EXPECT_EQ(At(bx + 50, 10), 0xFFFFFFu);
  }
}

}  // namespace

namespace {

// Layer values outside 0..7 take the nearest layer, so such objects are drawn and a finished
// dead character still goes.
TEST_F(StageDrawTest, LayersOutsideTheEightTakeTheNearest) {
  ItemSheets();
  CharaSheets();
  g_EdStage.m_bDrawLayers = 1;
  AddCornerItem(-4);
  AddHero(9, OBJ_X + 200, OBJ_Y);
  cNpc& dead = AddNpc(12, OBJ_X, OBJ_Y + 100);
  dead.m_bDead = 1;
  Scene().Draw(1, 0, 0, 0);
  EXPECT_EQ(At(110, 110), RED);
  EXPECT_EQ(At(310, 110), CYAN);
  EXPECT_TRUE(g_lstNpc.empty());
}

}  // namespace
