/*
 * Drives the stage select scene with player 1's presses on the menu fixture. The tests check how
 * many worlds are listed, scrolling and paging over 25 worlds, and the return to the remembered
 * cursor and top row. They also check a confirm with no stage files and the ranking buttons. The
 * fixture sets scene 3, save kind 1 and a remembered cursor and top of 0, and resets the save
 * data; the preview shows in g_SaveData.m_strStagePath.
 */
#include "frontend/stage_select_scene.h"

#include <gtest/gtest.h>

#include <vector>

#include "menu_scene_fixture.h"
#include "program/sound_sink.h"

namespace {

class StageSelectScene : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    g_SceneManager.m_nScene = g_SceneManager.m_nNextScene = 3;
    g_SceneManager.m_nSaveKind = 1;
    g_SceneManager.m_nSelectCursor = g_SceneManager.m_nSelectTop = 0;
    g_SaveData.SetDefault();
  }
  void TearDown() override {
    g_SceneManager.m_nSaveKind = 0;
    g_SceneManager.m_nSelectCursor = g_SceneManager.m_nSelectTop = 0;
    MenuSceneTest::TearDown();
  }
};

TEST_F(StageSelectScene, ListsTheOpenedWorldsOrAll) {
  cSoundSink sink;
  g_SystemData.m_nStageCount = 25;
  g_SaveData.m_nStageOpen = 1;
  g_SystemData.m_bSelectAll = 0;
  {
    cStageSelectScene scene;
    ToMenu(scene);
    // With m_bSelectAll 0 only the m_nStageOpen opened worlds are listed; once it is set, all 25
    // are listed, ten rows at a time.
    EXPECT_EQ(scene.m_nWorldCount, 1);  // a fresh challenge
    EXPECT_EQ(scene.m_nVisibleRows, 1);
  }
  g_SystemData.m_bSelectAll = 1;
  cStageSelectScene scene;
  ToMenu(scene);
  EXPECT_EQ(scene.m_nWorldCount, 25);
  EXPECT_EQ(scene.m_nVisibleRows, 10);
  EXPECT_NE(g_SaveData.m_strStagePath.find("c01."), std::string::npos) << g_SaveData.m_strStagePath;  // world 1
}

TEST_F(StageSelectScene, TwentyFiveWorldsScrollAndPage) {
  cSoundSink sink;
  g_SystemData.m_nStageCount = 25;
  g_SystemData.m_bSelectAll = 1;
  cStageSelectScene scene;
  ToMenu(scene);
  // Ten downs put the cursor on row 10, one past the ten visible rows, so the list scrolls by one.
  for (int i = 0; i < 10; ++i) Press(scene, DOWN);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 10);
  EXPECT_EQ(scene.m_nTop, 1);  // down from row 9 scrolls by one
  Press(scene, RIGHT);
  EXPECT_EQ(scene.m_nTop, 10);  // a page of nine
  // From a top of 10 a page would reach 19, past 15, the last top that still shows ten rows, so
  // the top stops at 15 and the third right changes nothing.
  Press(scene, RIGHT);
  Press(scene, RIGHT);
  Frame(scene, 0, 0);
  EXPECT_EQ(scene.m_nTop, 15);  // the last page shows rows 15..24
  EXPECT_EQ(scene.m_nVisibleRows, 10);
  // Rows are 32 pixels apart, starting at y 160 for the top row.
  EXPECT_EQ(g_MenuCursor.m_pCur->y, 160 + 32 * (g_MenuCursor.m_pCur->nRow - 15));
  // The preview follows the cursor.
  EXPECT_NE(g_SaveData.m_strStagePath.find("c" + std::to_string(g_MenuCursor.m_pCur->nRow + 1) + "."), std::string::npos);
}

TEST_F(StageSelectScene, ComesBackOnTheWorldJustPlayedAndAMissingFileKeepsTheList) {
  cSoundSink sink;
  g_SystemData.m_nStageCount = 25;
  g_SystemData.m_bSelectAll = 1;
  g_SceneManager.m_nSelectCursor = 17;
  g_SceneManager.m_nSelectTop = 12;
  cStageSelectScene scene;
  ToMenu(scene);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 17);
  EXPECT_EQ(scene.m_nTop, 12);
  EXPECT_NE(g_SaveData.m_strStagePath.find("c18."), std::string::npos);
  // With no stage files, the confirm plays sound 3 and stays in the menu state 1; the cancel then
  // starts the fade-out toward scene 0.
  Press(scene, CONFIRM);  // no stage files here
  EXPECT_EQ(scene.m_nState, 1);
  EXPECT_EQ(sink.Sounds().back(), 3);
  Press(scene, CANCEL);
  EXPECT_EQ(scene.m_nState, 2);
  EXPECT_EQ(g_SceneManager.m_nNextScene, 0);
}

TEST_F(StageSelectScene, RankingButtonsWithoutARankingChangeNothingVisible) {
  cSoundSink sink;
  g_SaveData.m_nStageOpen = 3;
  g_SaveData.m_bShowRanking = 1;
  g_SystemData.m_vecRankSetting[1].m_bRanking = 0;
  cStageSelectScene scene;
  ToMenu(scene);
  // With m_vecRankSetting[1] set to no ranking, button 8 leaves m_bShowRanking alone and button 4
  // clears it; neither makes a sound.
  Frame(scene, 0, 8);
  Frame(scene, 0, 0);
  EXPECT_EQ(g_SaveData.m_bShowRanking, 1);
  Frame(scene, 0, 4);
  EXPECT_EQ(g_SaveData.m_bShowRanking, 0);  // cleared without a sound
  EXPECT_TRUE(sink.Sounds().empty());
}

}  // namespace
