/*
 * These tests drive cWorldMapScene through the MenuSceneTest helpers (Update, ToMenu, Press)
 * against a small map written into the global g_WorldMapData and a start tile written into
 * g_SaveData. The fixture copies the global map before overwriting it and restores it on teardown,
 * so no other test sees this map. The tests cover how an event's stage entry is chosen from its
 * conditions, how the cursor walks and turns, the enter choice for optional and forced entries,
 * returning from a stage, leaving for the menu, and painting tiles that lie off the map.
 */
#include "frontend/world_map_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/world_map.h"
#include "menu_scene_fixture.h"
#include "program/sound_sink.h"

namespace {

// Builds one stage entry of an event with the given kind, stage number and ask flag. The stage
// path names a file the tests never create, so any attempt to enter the stage fails and the scene
// shows its message instead of changing scene.
cWorldEventStage Entry(int nKind, int nStageNo, int bAsk) {
  cWorldEventStage e;
  e.m_nKind = nKind;
  e.m_nStageNo = nStageNo;
  e.m_bAsk = bAsk;
  e.m_strStage = "missing.stg4";
  e.m_strName = "E";
  return e;
}

// A 6 x 4 map of passable chip 0, with chip 1 blocked at (1, 1) and (4, 1). Events: (3, 1) an
// optional stage entry (stage 5), (4, 1) a stage entry on the blocked chip (stage 6, optional),
// (2, 2) a wall on passable ground.
class WorldMapScene : public MenuSceneTest {
 protected:
  // Current and next scene both start at 1, so a test can see a scene change as m_nNextScene
  // moving away from 1.
  void SetUp() override {
    MenuSceneTest::SetUp();
    m_mapSaved = g_WorldMapData;
    g_SceneManager.m_nScene = g_SceneManager.m_nNextScene = 1;

    cWorldMapData& map = g_WorldMapData;
    map = cWorldMapData();
    // SetSize returns 1 on success; the cell vector used below must exist before it is written.
    ASSERT_EQ(map.SetSize(6, 4), 1);
    map.m_vecChip.assign(2, cWorldChip());
    map.m_vecChip[1].m_bBlocked = 1;
    // Cells are stored row by row with a power-of-two pitch, so (4, 1) lands at index (1 <<
    // m_nPitch_Shift) + 4.
    for (auto [x, y] : {std::pair{1, 1}, std::pair{4, 1}}) map.m_vecCell[(size_t(y) << map.m_nPitch_Shift) + x] = 1;
    map.m_vecEvent.assign(3, cWorldEvent());
    map.m_vecEvent[0].m_nX = 3, map.m_vecEvent[0].m_nY = 1;
    map.m_vecEvent[0].m_vecStage = {Entry(0, 5, 1)};
    map.m_vecEvent[1].m_nX = 4, map.m_vecEvent[1].m_nY = 1;
    map.m_vecEvent[1].m_vecStage = {Entry(0, 6, 1)};
    map.m_vecEvent[2].m_nX = 2, map.m_vecEvent[2].m_nY = 2;
    map.m_vecEvent[2].m_vecStage = {Entry(2, 0, 1)};

    // The start tile (2, 1) lies between the blocked chip at (1, 1) and the optional entry at (3,
    // 1), so one step either way hits one of them.
    g_SaveData.SetDefault();
    g_SaveData.m_nMapX = 2;
    g_SaveData.m_nMapY = 1;
    g_SaveData.m_nMapDir = 0;
  }
  void TearDown() override {
    g_WorldMapData = m_mapSaved;
    MenuSceneTest::TearDown();
  }
  cWorldMapData m_mapSaved;
};

TEST_F(WorldMapScene, EntryOfAnEventIsTheFirstWhoseConditionsPass) {
  struct CASE {
    const char* szWhat;
    int nVar, nCompare, nValue;  // the first entry's variable test (variable 3 holds nVar)
    int nFlag, bFlagSet;         // its appearance flag
    int nTotal;                  // its required score, against a total of 100
    bool bFirst;                 // the first entry is the one; else the second
  } cases[] = {
      {"no conditions", 0, 0, 0, 0, 0, 0, true},
      {"flag unset", 0, 0, 0, 9, 0, 0, false},
      {"flag set", 0, 0, 0, 9, 1, 0, true},
      {"score too low", 0, 0, 0, 0, 0, 101, false},
      {"score reached", 0, 0, 0, 0, 0, 100, true},
      {"equal passes", 4, 0, 4, 0, 0, 0, true},
      {"equal fails", 4, 0, 5, 0, 0, 0, false},
      {"divisible by 0 passes", 4, 6, 0, 0, 0, 0, true},
      {"not divisible by 0 fails", 4, 7, 0, 0, 0, 0, false},
      {"-7 divisible by 7", -7, 6, 7, 0, 0, 0, true},
      {"-7 not divisible by 7 fails", -7, 7, 7, 0, 0, 0, false},
      {"less", 3, 5, 4, 0, 0, 0, true},
      {"unknown code fails", 3, 8, 4, 0, 0, 0, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.szWhat);
    cWorldEvent ev;
    ev.m_vecStage = {Entry(0, 1, 1), Entry(0, 2, 1)};
    cWorldEventStage& first = ev.m_vecStage[0];
    first.m_nFlag = c.nFlag;
    first.m_nTotal = c.nTotal;
    // Cases with no variable test leave the entry's defaults, so the entry has no variable
    // condition at all.
    if (c.nCompare != 0 || c.nVar != 0) {
      first.m_nVar = 3;
      first.m_nCompare = c.nCompare;
      first.m_nValue = c.nValue;
    }
    // Both globals are written on every pass so a value left by an earlier case cannot decide a
    // later one. The score is fixed at 100, so a required total of 101 fails and 100 passes.
    g_SaveData.m_vecCommonVar[3] = c.nVar;
    g_SaveData.m_vecWorldFlag[9] = c.bFlagSet;
    g_SaveData.m_nTotalScore = 100;
    EXPECT_EQ(cWorldMapScene::FindStageEntry(&ev), c.bFirst ? &ev.m_vecStage[0] : &ev.m_vecStage[1]);
  }
  // A null event yields no entry rather than a dereference.
  EXPECT_EQ(cWorldMapScene::FindStageEntry(nullptr), nullptr);
}

TEST_F(WorldMapScene, WalkStopsAtEdgesBlockedChipsAndWallsButTurns) {
  struct CASE {
    const char* szWhat;
    int x, y;
    WORD wDir;
    int nToX, nToY, nFacing, nMapDir;  // nMapDir: the save data's facing afterwards (0 at start)
  } cases[] = {
      {"left edge: stays, turns", 0, 0, LEFT, 0, 0, 2, 2},
      {"bottom edge", 5, 3, DOWN, 5, 3, 0, 0},
      {"a step right", 2, 0, RIGHT, 3, 0, 3, 3},
      {"blocked chip without an entry", 0, 1, RIGHT, 0, 1, 3, 0},
      {"stage entry on a blocked chip is passable", 5, 1, LEFT, 4, 1, 2, 2},
      {"a wall on passable ground", 2, 1, DOWN, 2, 1, 0, 0},
      {"diagonal keys try left only: the wall at (2, 2)", 3, 2, LEFT | DOWN, 3, 2, 2, 0},
      {"right before down", 3, 2, RIGHT | DOWN, 4, 2, 3, 3},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.szWhat);
    cSoundSink sink;
    g_SaveData.m_nMapX = c.x;
    g_SaveData.m_nMapY = c.y;
    g_SaveData.m_nMapDir = 0;
    cWorldMapScene scene;
    // The first Update enters the scene and places the cursor on the save data's tile.
    scene.Update();  // Enter
    WORD w = c.wDir;
    scene.MoveMapCursor(&w);
    const CURSORSTATE& cur = *g_MenuCursor.m_pCur;
    EXPECT_EQ(cur.nCol, c.nToX);
    EXPECT_EQ(cur.nRow, c.nToY);
    EXPECT_EQ(scene.m_nFacing, c.nFacing);
    // Going by the table, a blocked chip or a wall turns the scene's facing but leaves the saved
    // direction alone, while the map edge updates both.
    EXPECT_EQ(g_SaveData.m_nMapDir, c.nMapDir);
    EXPECT_EQ(g_SaveData.m_nPrevMapX, c.x);  // the tile before the move
    // The cursor's pixel position stays at 288, 224, tile 9, 7 of the screen, whatever the tile,
    // so the map scrolls under it.
    EXPECT_EQ(cur.x, 288);
    EXPECT_EQ(cur.y, 224);
  }
}

TEST_F(WorldMapScene, ConfirmOpensTheChoiceUnlessTheEntryIsClearedWithoutReplay) {
  struct CASE {
    int bCleared, bReplay;
    bool bChoice;
  } cases[] = {{0, 0, true}, {1, 0, false}, {1, 1, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bCleared << c.bReplay);
    cSoundSink sink;
    g_WorldMapData.m_vecEvent[0].m_vecStage[0].m_bReplay = c.bReplay;
    // World flag 5 is set because the entry at (3, 1) is stage 5.
    g_SaveData.m_vecWorldFlag[5] = c.bCleared;
    g_SaveData.m_nMapX = 3;
    cWorldMapScene scene;
    ToMenu(scene);
    Press(scene, CONFIRM);
    EXPECT_EQ(scene.m_nState, c.bChoice ? 1 + 1 : 1);
    if (!c.bChoice) continue;
    // The stage file cannot be read: the message shows, and "enter" closes the choice like "no".
    EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 1);
    Press(scene, UP);
    Press(scene, CONFIRM);
    EXPECT_EQ(scene.m_nState, 1);
    EXPECT_EQ(g_MenuCursor.m_vecStack.size(), 1u);
    EXPECT_EQ(g_SceneManager.m_nNextScene, 1);
  }
}

TEST_F(WorldMapScene, ForcedEntryIsEnteredAtOnceAndStepsBackWhenDeclined) {
  cSoundSink sink;
  g_WorldMapData.m_vecEvent[0].m_vecStage[0].m_bAsk = 0;  // forced
  cWorldMapScene scene;
  ToMenu(scene);
  // Stepping onto a forced entry opens the choice at once and stores the new tile in the save
  // data.
  Press(scene, RIGHT);  // onto (3, 1)
  EXPECT_EQ(scene.m_nState, 2);
  EXPECT_EQ(g_SaveData.m_nMapX, 3);
  Press(scene, CANCEL);
  EXPECT_EQ(scene.m_nState, 1);
  EXPECT_EQ(g_MenuCursor.m_pCur->nCol, 2);  // stepped off the entry
  EXPECT_EQ(sink.Sounds(), (std::vector<int>{1, 2}));
}

TEST_F(WorldMapScene, BackFromAFailedStageLandsOnTheTileItCameFromUnlessCleared) {
  for (int bCleared : {0, 1}) {
    SCOPED_TRACE(bCleared);
    cSoundSink sink;
    g_SaveData.m_nMapX = 3;
    g_SaveData.m_nPrevMapX = 2;
    g_SaveData.m_nPrevMapY = 1;
    g_SaveData.m_bBackToMap = 1;
    g_SaveData.m_vecWorldFlag[5] = bCleared;
    cWorldMapScene scene;
    ToMenu(scene);
    // Entering clears the return flag. The cursor goes back to the previous tile only when stage 5
    // is not cleared.
    EXPECT_EQ(g_SaveData.m_bBackToMap, 0);
    EXPECT_EQ(g_MenuCursor.m_pCur->nCol, bCleared ? 3 : 2);
  }
}

TEST_F(WorldMapScene, CancelGoesToTheMenuAndForcedEntryThatCannotLoadClosesTheGame) {
  {
    cSoundSink sink;
    cWorldMapScene scene;
    ToMenu(scene);
    Press(scene, CANCEL);
    EXPECT_EQ(scene.m_nState, 3);
    // Scene 2 is the number the world menu scene runs under in its own tests.
    EXPECT_EQ(g_SceneManager.m_nNextScene, 2);
    EXPECT_EQ(sink.Sounds(), std::vector<int>{4});
  }
  cSoundSink sink;
  // Drains close requests left over from earlier scenes, so the count checked below comes only
  // from this entry.
  qmtest::TakeCloseRequests();
  g_WorldMapData.m_vecEvent[0].m_vecStage[0].m_bAsk = 0;
  g_SaveData.m_nMapX = 3;
  cWorldMapScene scene;
  ToMenu(scene);
  EXPECT_GE(qmtest::TakeCloseRequests(), 1);
  EXPECT_EQ(scene.m_nState, 1);
}

TEST_F(WorldMapScene, TilesOffTheMapShowTheBackgroundColour) {
  cSoundSink sink;
  g_WorldMapData.m_nBackColor = 16;
  DDSURFACEDATA* dst = Make(640, 480, 0, nullptr);
  DDSURFACEDATA* chips = Make(160, 32, 1, [](int, int) { return 0x00FF00u; });
  cWorldMapScene scene;
  scene.Update();
  DDSURFACEDATA saved = g_SystemSD[52];
  // The chip sheet slot is swapped for a plain green surface and restored right after drawing, so
  // later tests see the original.
  g_SystemSD[52] = *chips;
  // A camera of -9, -7 tiles draws tile (0, 0) at pixels 288, 224. The 6 x 4 map then spans x 288
  // to 479 and y 224 to 351, which the probes below step just inside and just outside.
  scene.m_nCameraX = -9;  // the cursor on tile (0, 0)
  scene.m_nCameraY = -7;
  scene.DrawMapLayer(dst);
  g_SystemSD[52] = saved;
  const PALETTEENTRY& e = g_Palette[16];
  // Packs palette entry 16 as 0xRRGGBB to match ColorAt.
  const uint32_t nBack = (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
  EXPECT_EQ(ColorAt(dst, 9 * 32 - 1, 7 * 32), nBack);    // left of the map
  EXPECT_EQ(ColorAt(dst, 9 * 32, 7 * 32 - 1), nBack);    // above it
  EXPECT_EQ(ColorAt(dst, 9 * 32, 7 * 32), 0x00FF00u);    // tile (0, 0)
  EXPECT_EQ(ColorAt(dst, 15 * 32 - 1, 11 * 32 - 1), 0x00FF00u);  // tile (5, 3)
  EXPECT_EQ(ColorAt(dst, 15 * 32, 7 * 32), nBack);       // right of the map
}

}  // namespace
