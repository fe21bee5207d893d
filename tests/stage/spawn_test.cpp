/*
 * Tests how the scene spawns placed and summoned characters and items, and how SummonBlock writes,
 * erases or refuses a cell. Every test builds its own SpawnStage, which sets character and item
 * sizes and cuts the common palette to one empty block; the destructor restores that palette.
 * Spawns take their serial from a counter passed by reference, which is used and then incremented
 * only when something is placed. The expected pixels show stage cell (c, r) at pixels ((c + 10) ×
 * 32, (r + 10) × 32) for spawned objects, while SummonBlock and Cell share plain cell coordinates.
 */
#include <gtest/gtest.h>

#include "block_stage.h"
#include "data/common_palette.h"
#include "data/edshot.h"

namespace {

using qmtest::BlockStage;
using qmtest::PlaceChara;

// A block stage whose characters have 24 x 24 bodies and whose items 16 x 16, with the empty block
// as entry 0 of the common palette.
class SpawnStage : public BlockStage {
 public:
  // Defaults are 12 × 12 cells at hit level 1. The palette copy is taken in the initializer,
  // before the body overwrites it.
  explicit SpawnStage(int nCellsX = 12, int nCellsY = 12, int nHitLevel = 1)
      : BlockStage(nCellsX, nCellsY, nHitLevel), m_vecSavedPalette(g_CommonPalette.m_vecPalBlock) {
    g_EdStage.m_nCharaBodyW = g_EdStage.m_nCharaBodyH = 24;
    g_EdStage.m_bCharaBodyBottom = 0;
    g_EdStage.m_nItemHitW = g_EdStage.m_nItemHitH = 16;
    cEdBlock empty;
    empty.m_nCell = 0;
    empty.m_nHitType = 0;
    // The brick is never in this palette, so it is handed to SummonBlock directly.
    g_CommonPalette.m_vecPalBlock.assign(1, empty);
  }
  ~SpawnStage() { g_CommonPalette.m_vecPalBlock = m_vecSavedPalette; }

 private:
  std::vector<cEdBlock> m_vecSavedPalette;
};

// Control 1 makes the definition computer controlled.
cEdChara Walker() {
  cEdChara def;
  def.m_nControl = 1;
  def.m_nPassGroup = 1;
  def.m_nGraphicNo = 1;
  return def;
}

// Cell 5 is the value the tests look for to see that a brick landed.
cEdBlock Brick() {
  cEdBlock b;
  b.m_nCell = 5;
  b.m_nHitType = 1;
  return b;
}

TEST(Spawn, CopiesTakeSerialsInTurnAndACopyOutsideTheStageTakesNone) {
  SpawnStage st;
  cEdChara def = Walker();
  // With offsets -400, -200, 0 and 200, copy 0 lands at 324.5 - 400 = -75.5, left of the map. It
  // is dropped without a serial, so copies 1 to 3 take serials 5, 6 and 7 and the counter ends at
  // 8.
  def.m_nCloneCount = 3;      // four copies
  def.m_nCloneOffsetX = -400; // the first lies left of the map
  def.m_nCloneStepX = 200;
  int nCounter = 5;
  st.m_Scene.SpawnPlacedChara(g_lstNpc, 0, 2, nCounter, def, nullptr);
  ASSERT_EQ(g_lstNpc.size(), 3u);
  EXPECT_EQ(nCounter, 8);
  int i = 1;
  for (const cNpc& npc : g_lstNpc) {
    EXPECT_EQ(npc.m_nId, 4 + i);
    EXPECT_EQ(npc.m_sClone, i);
    // A 24-pixel body is centred in a 32-pixel cell: 4 pixels in, plus half a pixel in x. The
    // right edge is x + 23.
    EXPECT_EQ(npc.m_dX, 10 * 32 + 4 + 0.5 - 400 + 200 * i);
    EXPECT_EQ(npc.m_dY, 12 * 32 + 4);
    EXPECT_EQ(npc.m_dRight, npc.m_dX + 23);
    EXPECT_EQ(npc.m_dHomeX, 10 * 32 + 16 - 400 + 200 * i);
    ++i;
  }
  // A negative clone count places nothing and uses no serial.
  def.m_nCloneCount = -1;
  st.m_Scene.SpawnPlacedChara(g_lstNpc, 0, 2, nCounter, def, nullptr);
  EXPECT_EQ(g_lstNpc.size(), 3u);
  EXPECT_EQ(nCounter, 8);
}

TEST(Spawn, CopiesShareTheHomeOfThePlacementWhenTheSwitchIsOn) {
  SpawnStage st;
  // With the switch on, the copy 40 pixels lower still takes the placement cell's centre as its
  // home.
  g_SystemData.m_bCopySharesHome = 1;
  cEdChara def = Walker();
  def.m_nCloneCount = 1;
  def.m_nCloneStepY = 40;
  int nCounter = 0;
  st.m_Scene.SpawnPlacedChara(g_lstNpc, 3, 2, nCounter, def, nullptr);
  ASSERT_EQ(g_lstNpc.size(), 2u);
  EXPECT_EQ(g_lstNpc.back().m_dY, 12 * 32 + 4 + 40);
  for (const cNpc& npc : g_lstNpc) {
    EXPECT_EQ(npc.m_dHomeX, 13 * 32 + 16);
    EXPECT_EQ(npc.m_dHomeY, 12 * 32 + 16);
  }
}

TEST(Spawn, ACarriedItemGoesWithItsCharacter) {
  SpawnStage st;
  cEdItem itemDef;
  itemDef.m_nCell = 7;
  cItem carried;
  carried.Init(3, itemDef, 1);
  int nCounter = 0;
  // The carried item is copied into the character's m_Item; without one, that item keeps cell 0.
  st.m_Scene.SpawnPlacedChara(g_lstNpc, 3, 2, nCounter, Walker(), &carried);
  ASSERT_EQ(g_lstNpc.size(), 1u);
  EXPECT_EQ(g_lstNpc.front().m_Item.m_Def.m_nCell, 7);
  EXPECT_EQ(g_lstNpc.front().m_Item.m_nId, 3);
  st.m_Scene.SpawnPlacedChara(g_lstNpc, 4, 2, nCounter, Walker(), nullptr);
  EXPECT_EQ(g_lstNpc.back().m_Item.m_Def.m_nCell, 0);
}

TEST(Spawn, PlacedItemsTakeTheirPixelOffsets) {
  SpawnStage st;
  cEdItem def;
  def.m_nOptionA = 5;
  def.m_nOptionB = -3;
  int nCounter = 2;
  st.m_Scene.SpawnPlacedItem(g_lstItem, 1, 1, nCounter, def);
  ASSERT_EQ(g_lstItem.size(), 1u);
  const cItem& item = g_lstItem.front();
  EXPECT_EQ(item.m_nId, 2);
  EXPECT_EQ(nCounter, 3);
  // A 16-pixel item sits 8 pixels into its cell, with half a pixel more in x. Option A shifts x by
  // 5 and option B shifts y by -3.
  EXPECT_EQ(item.m_dX, 11 * 32 + 8 + 0.5 + 5);
  EXPECT_EQ(item.m_dY, 11 * 32 + 8 - 3);
  EXPECT_EQ(item.m_dRight, item.m_dX + 15);
  // -2000 pixels puts the item outside the map. It is dropped, and the counter stays at 3.
  def.m_nOptionA = -2000;  // out of the map: dropped
  st.m_Scene.SpawnPlacedItem(g_lstItem, 1, 1, nCounter, def);
  EXPECT_EQ(g_lstItem.size(), 1u);
  EXPECT_EQ(nCounter, 3);
}

TEST(Spawn, ASummonPointRoundsHalfACellUp) {
  struct CASE {
    double x;
    int nColumn;
  };
  // The column changes at 15.5 pixels past a cell's left edge. 47.5 = 32 + 15.5 reaches column 2
  // while 47.4 stays in 1, and 143.5 = 4 × 32 + 15.5 reaches 5. The cell to the left must stay
  // empty.
  for (const CASE& c : {CASE{47.4, 1}, CASE{47.5, 2}, CASE{32 * 4 + 15.5, 5}}) {
    SpawnStage st;
    cEdShot shot;
    st.m_Scene.SummonBlock(c.x, 100, shot, Brick());
    EXPECT_EQ(st.Cell(c.nColumn, 3).m_nCell, 5) << c.x;
    EXPECT_EQ(st.Cell(c.nColumn - 1, 3).m_nCell, 0) << c.x;
  }
}

TEST(Spawn, ASummonOutsideTheMapColumnsChangesNothing) {
  SpawnStage st(13, 12);  // 33 columns in rows of 64 cells
  const std::vector<cBlockCell> before = g_vBlockCell;
  cEdShot shot;
  // Left of column 0, past the last column inside the row's pitch, and at the pitch (the next row).
  for (double x : {-40.0, 40 * 32.0, 64 * 32.0 - 16, -16.0 - 64 * 32, 100000.0}) {
    EXPECT_EQ(st.m_Scene.SummonBlock(x, 100, shot, Brick()), 0) << x;
  }
  // y = -40 and y = 1024 fall outside the rows. Each refused summon returns 0.
  EXPECT_EQ(st.m_Scene.SummonBlock(100, -40, shot, Brick()), 0);
  EXPECT_EQ(st.m_Scene.SummonBlock(100, 32 * 32.0, shot, Brick()), 0);
  for (size_t i = 0; i < before.size(); ++i) ASSERT_EQ(g_vBlockCell[i].m_nCell, before[i].m_nCell) << i;
  // 1008 + 16.5 = 1024.5, which is column 32, the last one inside the map.
  EXPECT_EQ(st.m_Scene.SummonBlock(32 * 32.0 - 16, 100, shot, Brick()), 1);  // the last column
  EXPECT_EQ(st.Cell(32, 3).m_nCell, 5);
}

TEST(Spawn, BlockModesPlaceEraseAndToggleOnce) {
  SpawnStage st;
  cEdShot shot;
  const double x = 3 * 32, y = 4 * 32;
  shot.m_nBlockMode = 2;
  // Mode 2 places on an empty cell and records the cell's index in m_vecOnceCell.
  st.m_Scene.SummonBlock(x, y, shot, Brick());  // toggles an empty cell on
  EXPECT_EQ(st.Cell(3, 4).m_nCell, 5);
  EXPECT_EQ(st.m_Scene.m_vecOnceCell, std::vector<int>{st.Index(3, 4)});
  shot.m_nBlockMode = 1;
  st.Cell(3, 4).m_byCondLatch = 1;
  // Mode 1 clears the cell's graphic, its hit type and its latch.
  st.m_Scene.SummonBlock(x, y, shot, Brick());  // erases
  EXPECT_EQ(st.Cell(3, 4).m_nCell, 0);
  EXPECT_EQ(st.Cell(3, 4).m_nHitType, 0);
  EXPECT_EQ(st.Cell(3, 4).m_byCondLatch, 0);
  shot.m_nBlockMode = 2;
  // The cell is still listed in m_vecOnceCell after the erase, so mode 2 refuses it.
  EXPECT_EQ(st.m_Scene.SummonBlock(x, y, shot, Brick()), 0);  // a used cell stays alone
  EXPECT_EQ(st.Cell(3, 4).m_nCell, 0);
  // A shown block toggles off, once.
  st.Put(5, 4, 1);
  EXPECT_EQ(st.m_Scene.SummonBlock(5 * 32, y, shot, Brick()), 1);
  EXPECT_EQ(st.Cell(5, 4).m_nCell, 0);
  EXPECT_EQ(st.m_Scene.m_vecOnceCell.size(), 2u);
  shot.m_nBlockMode = 3;
  // Mode 3 on an empty cell returns 0 and leaves the cell empty.
  EXPECT_EQ(st.m_Scene.SummonBlock(7 * 32, y, shot, Brick()), 0);
  EXPECT_EQ(st.Cell(7, 4).m_nCell, 0);
}

TEST(Spawn, ProtectedCells) {
  SpawnStage st;
  cEdShot shot;
  cBlockCell& shown = st.Put(3, 4, 1);
  shown.m_bProtected = 1;
  // A protected shown cell refuses the summon and keeps cell 1.
  EXPECT_EQ(st.m_Scene.SummonBlock(3 * 32, 4 * 32, shot, Brick()), 0);
  EXPECT_EQ(shown.m_nCell, 1);
  // A hidden protected cell may be overwritten unless hidden blocks are protected too.
  cBlockCell& hidden = st.Cell(4, 4);
  hidden.m_bProtected = 1;
  g_SystemData.m_bProtectHiddenBlocks = 1;
  EXPECT_EQ(st.m_Scene.SummonBlock(4 * 32, 4 * 32, shot, Brick()), 0);
  EXPECT_EQ(hidden.m_nCell, 0);
  g_SystemData.m_bProtectHiddenBlocks = 0;
  EXPECT_EQ(st.m_Scene.SummonBlock(4 * 32, 4 * 32, shot, Brick()), 1);
  EXPECT_EQ(hidden.m_nCell, 5);
}

TEST(Spawn, ARefusedSummonLeavesTheCellAsItWasWithGrace2) {
  SpawnStage st;
  cPlayer& hero = g_vPlayer.emplace_back();
  PlaceChara(hero, 3 * 32 + 4, 4 * 32 + 4, 0);
  cBlockCell& cell = st.Cell(3, 4);
  cell.m_byCondLatch = 1;
  cell.m_nIcon = 9;
  cEdShot shot;
  shot.m_nShotOpt10 = 1;
  // With m_nShotOpt10 set, a hero overlapping the cell refuses the summon. The icon and latch
  // stay, but the hero still gets an overlap grace of 2.
  EXPECT_EQ(st.m_Scene.SummonBlock(3 * 32, 4 * 32, shot, Brick()), 0);
  EXPECT_EQ(cell.m_nCell, 0);
  EXPECT_EQ(cell.m_nIcon, 9);
  EXPECT_EQ(cell.m_byCondLatch, 1);
  EXPECT_EQ(hero.m_nOverlapGrace, 2);
  // Mode 2 refused: the cell is not used up.
  shot.m_nBlockMode = 2;
  EXPECT_EQ(st.m_Scene.SummonBlock(3 * 32, 4 * 32, shot, Brick()), 0);
  EXPECT_TRUE(st.m_Scene.m_vecOnceCell.empty());
  // Not refused: placed over the hero, who still gets the grace.
  hero.m_nOverlapGrace = 0;
  shot = cEdShot{};
  // A default shot places the brick over the hero and clears the latch; the grace is set again.
  EXPECT_EQ(st.m_Scene.SummonBlock(3 * 32, 4 * 32, shot, Brick()), 1);
  EXPECT_EQ(cell.m_nCell, 5);
  EXPECT_EQ(cell.m_byCondLatch, 0);
  EXPECT_EQ(hero.m_nOverlapGrace, 2);
  // A character refuses only with its own switch.
  cNpc& npc = g_lstNpc.emplace_back();
  PlaceChara(npc, 6 * 32 + 4, 4 * 32 + 4);
  shot.m_nShotOpt10 = 1;
  // For a character, m_nShotOpt10 alone does not refuse; m_nShotOpt11 is needed as well.
  EXPECT_EQ(st.m_Scene.SummonBlock(6 * 32, 4 * 32, shot, Brick()), 1);
  shot.m_nShotOpt11 = 1;
  // 193 + 16.5 = 209.5 still falls in column 6.
  EXPECT_EQ(st.m_Scene.SummonBlock(6 * 32 + 1, 4 * 32, shot, Brick()), 0);  // same cell again: refused
}

TEST(Spawn, SummonedCharactersInsideAWallAreDroppedWithoutASerial) {
  SpawnStage st(12, 12, 2);
  cPlayer& hero = g_vPlayer.emplace_back();
  PlaceChara(hero, 400, 400, 0);
  cNpc summoner;
  summoner.m_nId = 40;
  st.Put(15, 15, 1);
  cEdShot shot;
  shot.m_bLimitRange = 1;
  shot.m_nRange = 5;
  shot.m_nShotOpt12 = 1;
  shot.m_bAttack = 1;
  shot.m_nAttack = 3;
  cEdChara def = Walker();
  def.m_nScore = 100;
  int nCounter = 10;
  // Cell (15, 15) holds a block, so the character would start inside a wall. It is dropped and the
  // counter stays at 10.
  st.m_Scene.SpawnSummonedChara(g_lstNpc, 15 * 32, 15 * 32, 2, 1, shot, def, nCounter, &summoner);
  EXPECT_TRUE(g_lstNpc.empty());
  EXPECT_EQ(nCounter, 10);
  st.m_Scene.SpawnSummonedChara(g_lstNpc, 13 * 32, 15 * 32, 2, 1, shot, def, nCounter, &summoner);
  ASSERT_EQ(g_lstNpc.size(), 1u);
  EXPECT_EQ(nCounter, 11);
  cNpc& npc = g_lstNpc.front();
  // The serial is the counter's value before the increment, 10. Faction 2 and facing 1 come
  // straight from the arguments, and m_nShotOpt12 zeroes the score.
  EXPECT_EQ(npc.m_nId, 10);
  EXPECT_EQ(npc.m_nFaction, 2);
  EXPECT_EQ(npc.m_nDir, 1);
  EXPECT_EQ(npc.m_Def.m_nScore, 0);
  EXPECT_EQ(npc.m_dX, 13 * 32 + 4);
  EXPECT_EQ(npc.m_dY, 15 * 32 + 4);
  EXPECT_EQ(npc.m_nLife, 60);  // 5 tenths at 2 sub-steps
  EXPECT_EQ(npc.m_pParent, &summoner);
  // Target slot 0 points at the hero, and relay follows m_bAttack with m_nAttack as the relay
  // group.
  EXPECT_EQ(npc.m_vecTarget[0], &hero);
  EXPECT_EQ(npc.m_bRelayToParent, 1);
  EXPECT_EQ(npc.m_byRelayGroup, 3);
  ASSERT_EQ(st.m_Scene.m_vecCharaByFaction[2].size(), 1u);
  EXPECT_EQ(st.m_Scene.m_vecCharaByFaction[2].front(), &npc);
  // The list is emptied while the local summoner, which the spawned character's parent points to,
  // still exists.
  g_lstNpc.clear();
}

TEST(Spawn, SummonedItemsLiveTheirTime) {
  SpawnStage st(12, 12, 2);
  cEdShot shot;
  shot.m_bLimitRange = 1;
  shot.m_nRange = 5;
  cEdItem def;
  def.m_nOptionA = 2;
  int nCounter = 0;
  SpawnSummonedItem(g_lstItem, 12 * 32, 12 * 32, shot, def, nCounter);
  ASSERT_EQ(g_lstItem.size(), 1u);
  EXPECT_EQ(nCounter, 1);
  // Range 5 at two sub-steps gives 60 frames, as for characters.
  EXPECT_EQ(g_lstItem.front().m_nLife, 60);
  // Unlike a placed item, no half pixel is added; option A adds 2.
  EXPECT_EQ(g_lstItem.front().m_dX, 12 * 32 + 8 + 2);
  // A summon left of the map is dropped without a serial.
  SpawnSummonedItem(g_lstItem, -100, 12 * 32, shot, def, nCounter);
  EXPECT_EQ(g_lstItem.size(), 1u);
  EXPECT_EQ(nCounter, 1);
}

TEST(Item, InitCarriedAndLying) {
  SpawnStage st;
  cEdItem def;
  def.m_nScale = 0;
  cItem lying;
  lying.Init(4, def, 0);
  // Init writes scale 1 back into a definition whose scale is 0.
  EXPECT_EQ(def.m_nScale, 1);  // fixed in the given definition
  EXPECT_EQ(lying.m_nWidth, 16);
  EXPECT_EQ(lying.m_Area.nHitOffsetX, 8);
  EXPECT_TRUE(lying.m_bFlying);
  EXPECT_EQ(lying.m_byBlockHit, 0);
  EXPECT_FALSE(lying.m_bAppeared);
  def.m_nScale = 3;
  cItem big;
  big.Init(5, def, 0);
  // The width is the item hit width times the scale: 16 × 3 = 48.
  EXPECT_EQ(big.m_nWidth, 48);
  cItem carried;
  carried.Init(6, def, 1);
  // The third argument 1 makes a carried item, which keeps the unscaled width and counts as
  // already appeared.
  EXPECT_EQ(carried.m_nWidth, 16);  // a carried item keeps size 1
  EXPECT_TRUE(carried.m_bAppeared);
  EXPECT_TRUE(carried.m_bCarried);
}

TEST(Item, PlaceAtCellAndKeepFooting) {
  SpawnStage st;
  cEdItem def;
  cItem item;
  item.Init(1, def, 0);
  item.PlaceAtCell(2, 3);
  EXPECT_EQ(item.m_dX, 12 * 32 + 8 + 0.5);
  EXPECT_EQ(item.m_dY, 13 * 32 + 8);
  EXPECT_EQ(item.m_dBottom, 13 * 32 + 8 + 15);
  // The test expects KeepFooting(3, 1) to lift the item 48 pixels and KeepFooting(3, 3) then to
  // leave it where it is.
  item.KeepFooting(3, 1);  // 2 x (16 + 8) up
  EXPECT_EQ(item.m_dY, 13 * 32 + 8 - 48);
  item.KeepFooting(3, 3);
  EXPECT_EQ(item.m_dY, 13 * 32 + 8 - 48);
}

}  // namespace
