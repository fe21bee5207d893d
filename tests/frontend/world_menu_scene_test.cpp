#include "frontend/world_menu_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/save_slots.h"
#include "host/dialog/message_box.h"
#include "host/text/cp932.h"
#include "menu_scene_fixture.h"
#include "program/sound_sink.h"

namespace {

enum { SAVE_ITEM, AUTO_ITEM, BACK_ITEM, QUIT_ITEM };

class WorldMenuScene : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    std::filesystem::create_directories("user_data/story");
    g_SceneManager.m_nScene = g_SceneManager.m_nNextScene = 2;
    g_SaveData.SetDefault();
  }
  // The scene with the cursor on item nItem of the full menu, confirmed.
  static void Open(cWorldMenuScene& scene, int nItem) {
    ToMenu(scene);
    for (int i = 0; i < nItem; ++i) Press(scene, DOWN);
    Press(scene, CONFIRM);
  }
  qmtest::TempDir m_dir;
};

TEST_F(WorldMenuScene, SaveListStartsOnTheLastSlotAndStaysOpenAfterASave) {
  cSoundSink sink;
  {
    cWorldMenuScene scene;
    Open(scene, SAVE_ITEM);
    EXPECT_EQ(scene.m_nState, 2);
    Frame(scene, 0, 0);
    EXPECT_EQ(scene.m_nSaveRows, 10);
    EXPECT_EQ(scene.m_nSaveTop, 0);  // never saved: slot 1 at the top
    EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 0);
    for (int i = 0; i < 36; ++i) Press(scene, DOWN);
    Press(scene, CONFIRM);  // the choice opens on "no"
    Press(scene, UP);
    Press(scene, CONFIRM);
    EXPECT_EQ(g_SaveData.m_nSlot, 36);
    EXPECT_TRUE(std::filesystem::exists("user_data/story/Story37.dat"));
    EXPECT_TRUE(g_SaveSlots[36].m_bExists);  // the list shows the new stamp
    EXPECT_EQ(scene.m_nState, 2);            // and stays open
    EXPECT_EQ(scene.m_nSubState, 1);
    EXPECT_EQ(sink.Sounds().back(), 5);
    Press(scene, CANCEL);
    EXPECT_EQ(scene.m_nState, 1);
    EXPECT_EQ(g_MenuCursor.m_pCur->nRow, SAVE_ITEM);
  }
  cWorldMenuScene scene;
  Open(scene, SAVE_ITEM);
  Frame(scene, 0, 0);
  EXPECT_EQ(scene.m_nSaveTop, 36);  // reopened: slot 37 at the top, under the cursor
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 36);
}

TEST_F(WorldMenuScene, AutoSaveNeedsASlotAndSavesAtOnceWhenSwitchedOn) {
  cSoundSink sink;
  {
    cWorldMenuScene scene;
    Open(scene, AUTO_ITEM);
    EXPECT_EQ(scene.m_nSubState, 2);  // no slot yet: the message
    Press(scene, CONFIRM);
    EXPECT_EQ(scene.m_nState, 1);
    EXPECT_EQ(g_SaveData.m_bAutoSave, 0);
  }
  g_SaveData.m_nSlot = 4;
  g_SaveData.m_bAutoSave = 1;
  cWorldMenuScene scene;
  Open(scene, AUTO_ITEM);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 0);  // on "ON"
  Press(scene, CONFIRM);
  EXPECT_TRUE(std::filesystem::exists("user_data/story/Story05.dat"));
  EXPECT_EQ(g_SaveData.m_bAutoSave, 1);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, AUTO_ITEM);

  Press(scene, CONFIRM);
  Press(scene, DOWN);
  Press(scene, CONFIRM);
  EXPECT_EQ(g_SaveData.m_bAutoSave, 0);

  // Switched on from off: the slot written at once holds the switch on.
  Press(scene, CONFIRM);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 1);  // on "OFF"
  Press(scene, UP);
  Press(scene, CONFIRM);
  cSaveData slot;
  slot.SetDefault();
  ASSERT_EQ(slot.LoadFromSlot(4), 1);
  EXPECT_EQ(slot.m_bAutoSave, 1);
}

// A save into a slot and the auto-save switched on, on a full disk: each shows a box saying which
// file and why, the slot keeps what it held, and the menu goes on.
TEST_F(WorldMenuScene, SavesOnAFullDiskSayWhyInABoxAndTheMenuGoesOn) {
  cSoundSink sink;
  std::vector<std::string> vecBox;
  SetMessageBoxResponder([&](const std::string& strText, const std::string&, UINT) {
    vecBox.push_back(Cp932ToUtf8(strText));
    return IDOK;
  });
  g_SaveData.m_strName = "old";
  ASSERT_EQ(g_SaveData.SaveToSlot(0), 1);
  const std::string strOld = qmtest::ReadAll("user_data/story/Story01.dat");
  g_SaveData.m_strName = "new";
  qmtest::FullDisk disk;
  cWorldMenuScene scene;
  Open(scene, SAVE_ITEM);
  Frame(scene, 0, 0);
  vecBox.clear();  // the fixture has no pictures to load: what entering said of them
  qmtest::TakeCloseRequests();
  Press(scene, CONFIRM);
  Press(scene, UP);
  Press(scene, CONFIRM);
  EXPECT_EQ(scene.m_nState, 2);  // the list stays open
  EXPECT_EQ(scene.m_nSubState, 1);
  Press(scene, CANCEL);
  Press(scene, DOWN);
  Press(scene, CONFIRM);  // auto-save: the choice opens on "OFF"
  Press(scene, UP);
  Press(scene, CONFIRM);
  EXPECT_EQ(scene.m_nState, 1);
  const std::string strWhy = "user_data\\story\\Story01.dat の保存に失敗しました！\nディスクの空き容量が足りません。";
  EXPECT_EQ(vecBox, std::vector<std::string>(2, strWhy));
  EXPECT_EQ(qmtest::ReadAll("user_data/story/Story01.dat"), strOld);
  EXPECT_NE(qmtest::ReportText().find(SJ("Story01.dat の保存に失敗しました！")), std::string::npos);
  EXPECT_EQ(qmtest::TakeCloseRequests(), 0);
  SetMessageBoxResponder({});
}

TEST_F(WorldMenuScene, QuitAndBackLeaveTheMenuAndTheChoiceCanBeDeclined) {
  struct CASE {
    const char* szWhat;
    std::vector<WORD> keys;  // from the item menu
    int nState;              // afterwards
    int nNextScene;
  } cases[] = {
      {"quit, no", {DOWN, DOWN, DOWN, CONFIRM, CONFIRM}, 1, 2},
      {"quit, cancel", {DOWN, DOWN, DOWN, CONFIRM, CANCEL}, 1, 2},
      {"quit, yes", {DOWN, DOWN, DOWN, CONFIRM, UP, CONFIRM}, 6, 0},
      {"back item", {DOWN, DOWN, CONFIRM}, 6, 1},
      {"cancel", {CANCEL}, 6, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.szWhat);
    cSoundSink sink;
    g_SceneManager.m_nNextScene = 2;
    cWorldMenuScene scene;
    ToMenu(scene);
    for (WORD w : c.keys) Press(scene, w);
    EXPECT_EQ(scene.m_nState, c.nState);
    EXPECT_EQ(g_SceneManager.m_nNextScene, c.nNextScene);
    if (c.nState == 1) EXPECT_EQ(g_MenuCursor.m_pCur->nRow, QUIT_ITEM);
  }
}

TEST_F(WorldMenuScene, OneEnabledItemMakesOneRowAndCancelStillReturnsToTheMap) {
  cSoundSink sink;
  for (int k = 0; k < 4; ++k) g_SystemData.m_vecWorldMenuCmd[static_cast<size_t>(k)].m_bEnable = k == QUIT_ITEM;
  cWorldMenuScene scene;
  ToMenu(scene);
  EXPECT_EQ(scene.m_nItemCount, 1);
  EXPECT_EQ(scene.m_anItem[0], QUIT_ITEM);
  Press(scene, DOWN);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 0);
  Press(scene, CANCEL);
  EXPECT_EQ(g_SceneManager.m_nNextScene, 1);
  Leave(scene);
  EXPECT_EQ(g_SceneManager.m_nScene, 1);
  EXPECT_EQ(g_SceneManager.m_nPrevScene, 2);
  EXPECT_EQ(scene.m_nState, -1);
}

}  // namespace
