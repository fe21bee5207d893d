/*
 * Tests for the stage scene's set-up. Each test builds a small stage with StageBuilder, loads it
 * into a StageHarness, starts test play and runs a few frames, so that g_lpStageScene exists. It
 * then reads the globals the set-up fills (block cells, players, NPC lists, saved data), or
 * changes a setting and calls SetStage again on the live scene to check the result. SetFadeTime(1)
 * keeps each fade to one frame, so one or a few frames reach play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "data/save_data.h"
#include "demo/records.h"
#include "platform/graphics/device.h"
#include "platform/graphics/palette.h"
#include "platform/input/menu_cursor.h"
#include "stage/block_cell.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

// Dereferences the global scene pointer, so it is only valid once h.Start and a Run have created
// the scene.
cStageScene& Scene() { return *g_lpStageScene; }

// A stage nWidth blocks wide whose bottom row is solid and whose intro start is off. For example,
// Flat(20) is 20x15 with row 14 filled.
StageBuilder Flat(int nWidth, int nHeight = 15) {
  StageBuilder b(nWidth, nHeight);
  b.Row(nHeight - 1, std::string(static_cast<size_t>(nWidth), '#'));
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

// The X axis keeps a ten-cell border on each side, so the map is nWidth + 20 cells wide and its
// pitch is the next power of two (1 << nShift). Width 12 gives 32 cells, which is exactly a pitch
// of 32. Width 13 gives 33 cells, which rounds up to a pitch of 64. The Y axis uses no power of
// two: 15 + 20 = 35 rows with a shift of 0.
TEST(StageSetUpTest, BlockMapGeometryByWidth) {
  struct CASE {
    int nWidth, nShift, nPitch;
  };
  for (CASE c : {CASE{12, 5, 32}, CASE{13, 6, 64}, CASE{20, 6, 64}}) {
    SCOPED_TRACE(c.nWidth);
    StageHarness h;
    h.SetFadeTime(1);
    StageBuilder b = Flat(c.nWidth);
    b.Legend('b', StageBuilder::Solid(3)).Row(0, "b").Hero(0, 0);
    h.Load(b.Build());
    h.Start(eSTART::TEST_PLAY);
    h.Run("1");
    const cScroll& x = Scene().m_ScrollX;
    const cScroll& y = Scene().m_ScrollY;
    EXPECT_EQ(x.m_nShift, c.nShift);
    EXPECT_EQ(x.m_nPitch, c.nPitch);
    EXPECT_EQ(x.m_nCells, c.nWidth + 20);
    EXPECT_EQ(x.m_nExtent, 32 * c.nWidth + 640);
    EXPECT_EQ(y.m_nShift, 0);
    EXPECT_EQ(y.m_nPitch, 35);
    EXPECT_EQ(x.m_nStageMin, 320);
    EXPECT_EQ(x.m_nStageMax, (c.nWidth + 10) * 32);
    ASSERT_EQ(g_vBlockCell.size(), static_cast<size_t>(35 * c.nPitch));
    // A cell's index is (row << shift) + column. Map (10, 10) is stage cell (0, 0), where the 'b'
    // block of cell 3 sits.
    EXPECT_EQ(g_vBlockCell[static_cast<size_t>((10 << c.nShift) + 10)].m_nCell, 3);
    // Map row 24 is stage row 14 (10 + 14), which is Flat's floor.
    EXPECT_EQ(g_vBlockCell[static_cast<size_t>((24 << c.nShift) + 10)].m_nCell, 1);
    // Index 0 lies in the border, so it holds no block and no hit type.
    EXPECT_EQ(g_vBlockCell[0].m_nCell, 0);
    EXPECT_EQ(g_vBlockCell[0].m_nHitType, 0);
    // The first stage cell starts at (320, 320) of the map.
    const cPlayer& hero = g_vPlayer.front();
    // The hero's X carries its hit offset plus half a dot; taking both away leaves the cell's left
    // edge.
    EXPECT_EQ(hero.m_dX - hero.m_Area.nBaseHitOffsetX - 0.5, 320.0);
    EXPECT_EQ(hero.m_dY - hero.m_Area.nBaseHitOffsetY, 320.0);
  }
}

TEST(StageSetUpTest, ContactScheduleFromHitLevelAndChecks) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(Flat(20).Hero(2, 12).Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("1");
  struct CASE {
    int s, c;
    std::vector<int> v;
  };
  // Read from the cases, m_vecContactStep has m_nHitLevel entries. A sub level c between 1 and hit
  // level minus 1 marks c of them, for example (4, 2) gives 1,0,1,0. A sub level of 0 or below, or
  // one at the hit level or above, marks every entry.
  for (const CASE& c : {CASE{4, 2, {1, 0, 1, 0}}, CASE{3, 2, {1, 1, 0}}, CASE{4, 3, {1, 1, 1, 0}},
                        CASE{2, 5, {1, 1}}, CASE{4, 0, {1, 1, 1, 1}}, CASE{4, -1, {1, 1, 1, 1}}}) {
    g_EdStage.m_nHitLevel = c.s;
    g_EdStage.m_nSubLevel = c.c;
    // SetStage(0, 0) runs the set-up again on the live scene, using the g_EdStage values just
    // changed.
    Scene().SetStage(0, 0);
    EXPECT_EQ(Scene().m_vecContactStep, c.v) << c.s << " " << c.c;
  }
}

TEST(StageSetUpTest, StageMusic) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(Flat(20).Hero(2, 12).Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("2");
  struct CASE {
    int nBgm, bStart, bKeep, nPlaying;
    std::vector<int> vecWant;
  };
  const CASE cases[] = {
      {1, 1, 0, 1, {1}}, {1, 1, 1, 1, {}}, {1, 1, 1, 0, {1}}, {0, 1, 1, 0, {0}},
      {1, 0, 0, 1, {}},  {1, 0, 1, 1, {}}, {1, 0, 0, 0, {1}}, {0, 0, 1, 1, {0}},
  };
  for (const CASE& c : cases) {
    g_EdStage.m_nBgm = c.nBgm;
    g_EdStage.m_bBgmContinue = c.bKeep;
    g_SaveData.m_nStageBgm = c.nPlaying;
    // The callback is scheduled for the frame after the last one traced, so any tune this SetStage
    // starts shows up in Trace().back().
    h.Before(static_cast<int>(h.Trace().size()) + 1, [&c] { g_lpStageScene->SetStage(0, c.bStart); });
    h.Run("1");
    // An empty vecWant means the running tune is kept. For example, bgm 1 with continue on while
    // tune 1 plays starts nothing.
    EXPECT_EQ(h.Trace().back().vecMusic, c.vecWant)
        << "bgm " << c.nBgm << " start " << c.bStart << " keep " << c.bKeep << " playing " << c.nPlaying;
  }
}

TEST(StageSetUpTest, NextStartCellFacingAndScrollStart) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(Flat(40).Hero(20, 5).Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("1");
  cPlayer* pHero = &g_vPlayer.front();
  EXPECT_EQ(pHero->m_nDir, 1);
  // At the start the scroll centres on the hero horizontally.
  EXPECT_EQ(Scene().m_ScrollX.m_dPos, pHero->m_dX - 320 + pHero->m_nWidth / 2);
  EXPECT_EQ(Scene().m_ScrollY.m_dPos, 320);  // clamped: the stage is exactly one view high
  // With m_bNextStart set, the next SetStage places the hero at the saved cell and direction
  // instead of the placed character's own.
  g_SaveData.m_bNextStart = 1;
  g_SaveData.m_nNextStartX = 1;
  g_SaveData.m_nNextStartY = 12;
  g_SaveData.m_nNextStartDir = 0;
  Scene().SetStage(1, 0);
  pHero = &g_vPlayer.front();
  EXPECT_EQ(pHero->m_nDir, 0);
  EXPECT_EQ(pHero->m_dX, (1 + 10) * 32 + pHero->m_Area.nBaseHitOffsetX + 0.5);
  EXPECT_EQ(pHero->m_dY, (12 + 10) * 32 + pHero->m_Area.nBaseHitOffsetY);
  EXPECT_EQ(pHero->m_Anime.m_nPattern, 0);
  // The scroll starts clamped at the stage's left edge; the placement keeps the saved cell.
  EXPECT_EQ(Scene().m_ScrollX.m_dPos, 320);
  const cEdChara& placed = g_EdStage.m_vecPlacedChara[static_cast<size_t>(g_EdStage.GetHeroIndex())];
  EXPECT_EQ(placed.m_nX, 1);
  EXPECT_EQ(placed.m_nY, 12);
}

TEST(StageSetUpTest, FactionListsAndCharactersWithoutHitPoints) {
  StageHarness h;
  h.SetFadeTime(1);
  cEdChara dead = StageBuilder::PlainNpc(2);
  dead.m_nMaxHp = 0;
  // Of the five characters, the one with zero max HP is dropped, which leaves three NPCs.
  h.Load(Flat(20)
             .Hero(2, 12)
             .Npc(StageBuilder::PlainNpc(0), 5, 12)
             .Npc(StageBuilder::PlainNpc(2), 6, 12)
             .Npc(dead, 7, 12)
             .Npc(StageBuilder::PlainNpc(2), 8, 12)
             .Item(StageBuilder::PlainItem(2), 9, 12)
             .Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("1");
  // The character set up without hit points is gone before the first frame.
  ASSERT_EQ(g_lstNpc.size(), 3u);
  EXPECT_EQ(g_lstItem.size(), 1u);
  const auto& fac = Scene().m_vecCharaByFaction;
  ASSERT_EQ(fac.size(), 8u);
  const cPlayer& hero = g_vPlayer.front();
  // The hero and the three NPCs of factions 0 and 2 fill four entries among the first three of the
  // eight faction lists.
  EXPECT_EQ(fac[0].size() + fac[1].size() + fac[2].size(), 4u);
  EXPECT_EQ(fac[static_cast<size_t>(hero.m_nFaction)].front(), &hero);
  // The hero is counted out if it is in faction 2, which leaves the two living faction-2 NPCs.
  EXPECT_EQ(fac[2].size() - (hero.m_nFaction == 2 ? 1 : 0), 2u);
  for (const cNpc& npc : g_lstNpc) {
    EXPECT_EQ(npc.m_vecTarget[0], &hero);
    EXPECT_EQ(npc.m_pParent, nullptr);
    EXPECT_GT(npc.m_nHp, 0);
  }
  // Every character got the stage-start trigger, the hero first.
  const auto& fired = Scene().m_vecFiredTrigger;
  ASSERT_GE(fired.size(), 5u);
  EXPECT_EQ(fired[0], std::make_pair(hero.m_nId, 21));
  for (size_t i = 1; i < 5; ++i) EXPECT_EQ(fired[i].second, 21);
}

// A stage that tints itself red in a stage-start flow shows the tint from its first frame on: the
// set-up resets the colour tone before it fires the stage-start trigger.
TEST(StageSetUpTest, AToneSetByAStageStartFlowShows) {
  cEdChara hero = StageBuilder::DemoHero();
  cEdFlow tint;
  tint.m_nTrigger = 21;
  cEdCmd cmd = demo::ParamCmd(0, 33, {255, 0, 0, 100, 0, 0, 0, 0});  // "画面の色を変更": red, at once
  // Being parallel, the tone command takes effect within the stage-start trigger, before the first
  // frame is drawn.
  cmd.m_bParallel = 1;
  tint.m_vecCmd = {cmd};
  hero.m_vecFlow.push_back(tint);
  StageHarness h;
  h.SetFadeTime(1);
  h.SetPixels(true);
  h.Load(Flat(20).Hero(2, 12, hero).Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("5");
  ASSERT_EQ(Scene().m_nState, cStageScene::STATE_PLAY);
  EXPECT_EQ(Scene().m_ScreenColor.m_bRunning, 1);
  for (auto [x, y] : {std::pair{10, 100}, {320, 240}, {630, 470}}) EXPECT_EQ(h.Pixel(x, y), 0xFF0000u) << x << "," << y;
}

// The menu cursor starts whole at the scene's entry and at every set-up: one cleared state, with
// none that a menu before left below it.
TEST(StageSetUpTest, TheMenuCursorStartsWithOneClearedState) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(Flat(20).Hero(2, 12).Build());
  h.Start(eSTART::TEST_PLAY);
  // Leaves two states on the cursor stack, the lower one at row 3, so a reset has to drop the
  // extra state and clear the row.
  auto push = [] {
    g_MenuCursor.Push(1);
    g_MenuCursor.m_pCur->nRow = 3;
    g_MenuCursor.Push(1);
  };
  push();
  h.Run("3");
  EXPECT_EQ(g_MenuCursor.m_vecStack.size(), 1u);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 0);
  push();
  Scene().SetStage(1, 0);
  EXPECT_EQ(g_MenuCursor.m_vecStack.size(), 1u);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 0);
}

// In 8-bit colour a set-up shows the game palette again, whatever the display showed before (a
// tone left on it by the attempt before).
TEST(StageSetUpTest, EightBitSetUpShowsTheGamePalette) {
  StageHarness h;
  h.UseDirectDraw(8);
  h.SetFadeTime(1);
  h.Load(Flat(20).Hero(2, 12).Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("5");
  ASSERT_NE(g_lpDDPalette, nullptr);
  PALETTEENTRY aRed[256];
  for (PALETTEENTRY& e : aRed) e = PALETTEENTRY{255, 0, 0, 0};
  // The red goes into both the kept screen palette and the device palette, so the set-up has to
  // write g_Palette back to the device itself.
  std::memcpy(g_ScreenPalette, aRed, sizeof aRed);
  g_lpDDPalette->SetEntries(0, 0, 256, aRed);
  Scene().SetStage(1, 0);
  for (int i : {0, 16, 100, 255}) {
    const PALETTEENTRY& shown = g_lpDDPalette->Entries()[static_cast<size_t>(i)];
    EXPECT_EQ(shown.peRed, g_Palette[i].peRed) << i;
    EXPECT_EQ(shown.peGreen, g_Palette[i].peGreen) << i;
    EXPECT_EQ(shown.peBlue, g_Palette[i].peBlue) << i;
  }
}

}  // namespace
