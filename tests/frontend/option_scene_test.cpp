#include "frontend/option_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/user_messages.h"
#include "data/option_data.h"
#include "data/record_fixture.h"
#include "data/system_data.h"
#include "frontend/name_input_dlg.h"
#include "host/dialog/dialog_fixture.h"
#include "host/input/vk_codes.h"
#include "host/msg/messages.h"
#include "host/text/cp932.h"
#include "menu_scene_fixture.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/font.h"
#include "platform/graphics/surface_lists.h"
#include "platform/input/input.h"
#include "platform/input/menu_cursor.h"
#include "platform/sound/bgm.h"
#include "program/main_wnd.h"
#include "program/scene_manager.h"
#include "program/sound_sink.h"
#include "stage/palette_anim.h"
#include "test_support.h"

namespace {

class OptionScene : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    HostForceDialogHeadless(1);
    HostClearDialogInput();
    HostClearKeys();
    m_optSaved = g_OptionData;
    g_OptionData = cOptionData();
    std::filesystem::create_directories("user_data");
    g_SceneManager.m_nScene = g_SceneManager.m_nNextScene = 5;
    g_SceneManager.m_nPlayMode = 5;
  }
  void TearDown() override {
    g_OptionData = m_optSaved;
    g_Bgm.Release();
    HostClearDialogInput();
    MenuSceneTest::TearDown();
  }
  // Frames until the list shows (the fade-in over).
  static void ToList(cOptionScene& scene) {
    ToMenu(scene);
    Frame(scene, 0, 0);
  }
  qmtest::TempDir m_dir;
  cOptionData m_optSaved;
};

TEST_F(OptionScene, ValuesWrapApplyAndCancelRestores) {
  struct CASE {
    const char* szWhat;
    int nRow;      // the item's row (all six items shown)
    int nStart;    // its stored value
    std::vector<WORD> keys;  // directions, then CONFIRM or CANCEL
    int nValue;
  } cases[] = {
      {"palette 23 up wraps to 0", 0, 23, {UP, CONFIRM}, 0},
      {"palette 0 down wraps to 23", 0, 0, {DOWN, CONFIRM}, 23},
      {"volume 10 up is 0", 2, 10, {UP, CONFIRM}, 0},
      {"cancel restores 10", 2, 10, {UP, UP, CANCEL}, 10},
      // A value stored outside the range steps from itself and then wraps.
      {"a stored volume of 15 down wraps to 0", 2, 15, {DOWN, CONFIRM}, 0},
      {"a stored volume of 50 up wraps to 0", 2, 50, {UP, CONFIRM}, 0},
      {"and a cancel keeps it as stored", 2, 50, {DOWN, CANCEL}, 50},
      {"a stored palette of -5 up wraps to 23", 0, -5, {UP, CONFIRM}, 23},
      {"a stored volume of 11 down is 10", 2, 11, {DOWN, CONFIRM}, 10},
      {"the largest stored value up wraps to 0", 0, 2147483647, {UP, CONFIRM}, 0},
      {"the smallest stored value down wraps to the maximum", 1, -2147483647 - 1, {DOWN, CONFIRM}, 1},
      {"music on up is off", 1, 1, {UP, CONFIRM}, 0},
      {"ranking mode 3 up is 0", 3, 3, {UP, CONFIRM}, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.szWhat);
    cSoundSink wnd;
    g_OptionData = cOptionData();
    int32_t* aField[] = {&g_OptionData.m_nPalette, &g_OptionData.m_bMusic, &g_OptionData.m_nSeVolume,
                         &g_OptionData.m_nRankMode};
    *aField[c.nRow] = c.nStart;
    cOptionScene scene;
    ToList(scene);
    for (int i = 0; i < c.nRow; ++i) Press(scene, DOWN);
    Press(scene, CONFIRM);
    ASSERT_EQ(scene.m_nSubState, 2);
    for (WORD w : c.keys) Press(scene, w);
    EXPECT_EQ(scene.m_nSubState, 1);
    EXPECT_EQ(*aField[c.nRow], c.nValue);
    EXPECT_EQ(g_MenuCursor.m_pCur->nRow, c.nRow);  // back on the item's row
    EXPECT_EQ(wnd.Sounds().back(), c.keys.back() == CONFIRM ? 1 : 2);
  }
}

TEST_F(OptionScene, LeavingWritesTheOptionsAndSwitchesTheMusic) {
  struct CASE {
    const char* szWhat;
    int bMusicAtStart;
    std::vector<WORD> keys;  // on the list, from the music row
    bool bBgmRunning;        // the music manager after leaving
  } cases[] = {
      {"music switched off, left by cancel", 1, {CONFIRM, UP, CONFIRM, CANCEL}, false},
      {"music switched on, left by the back item", 0, {CONFIRM, UP, CONFIRM, DOWN, DOWN, DOWN, DOWN, CONFIRM}, true},
      {"music toggled then cancelled: no change", 1, {CONFIRM, UP, CANCEL, CANCEL}, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.szWhat);
    cSoundSink wnd;
    std::filesystem::remove("user_data/Option.dat");
    g_OptionData = cOptionData();
    g_OptionData.m_strName = "aaa";
    g_OptionData.m_bMusic = c.bMusicAtStart;
    g_Bgm.Release();
    if (c.bMusicAtStart) g_Bgm.Init(1, g_aszOggFile, g_aszMidFile, 5);  // running even without a sound device
    g_SceneManager.m_nScene = 5;
    cOptionScene scene;
    ToList(scene);
    g_SceneManager.m_nSceneBgm = 7;
    Press(scene, DOWN);
    for (WORD w : c.keys) Press(scene, w);
    EXPECT_EQ(scene.m_nState, 2);
    Leave(scene);
    EXPECT_EQ(g_SceneManager.m_nScene, 0);
    EXPECT_EQ(g_SceneManager.m_nPrevScene, 5);
    EXPECT_EQ(qmtest::ReadAll("user_data/Option.dat").size(), 36u) << qmtest::ReportText();
    EXPECT_EQ(static_cast<bool>(g_Bgm.IsInit()), c.bBgmRunning);
    // A change of the switch makes the title start its music afresh.
    EXPECT_EQ(g_SceneManager.m_nSceneBgm, c.bBgmRunning == (c.bMusicAtStart != 0) ? 7 : 0);
  }
}

TEST_F(OptionScene, NameItemAsksOnceAndShowsTheNewNameAtOnce) {
  cSoundSink wnd;
  wnd.m_fnNameInput = [] { cNameInputDlg().DoModal(0); };
  g_OptionData.m_strName = "a";  // glyphs are boxes here: the new name shows by its length
  Font16.Init(SJC("ＭＳ ゴシック"), 0, 16, 16, 16, 241, nullptr, 1, 240, nullptr, 0);
  cOptionScene scene;
  ToList(scene);
  for (int i = 0; i < 4; ++i) Press(scene, DOWN);
  auto nameCell = [] {
    std::vector<uint32_t> v;
    for (int y = 160; y < 176; ++y)
      for (uint32_t c : Row(&g_BackBuffer, 208, y, 48)) v.push_back(c);
    return v;
  };
  const std::vector<uint32_t> before = nameCell();
  HostQueueText("abc");
  HostQueueKey(VK_RETURN);
  Press(scene, CONFIRM);
  EXPECT_EQ(wnd.m_nNameRequests, 1);
  EXPECT_EQ(g_OptionData.m_strName, "abc");
  EXPECT_NE(nameCell(), before);  // the screen shows the new name
  EXPECT_EQ(scene.m_nSubState, 1);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 4);
  Font16.Release();
}

TEST_F(OptionScene, OnlyTheFirstSixEntriesAreItemsAndNoneEnabledShowsThePalette) {
  cSoundSink wnd;
  g_SystemData.m_vecOptionCmd.resize(8);
  for (cCmd& cmd : g_SystemData.m_vecOptionCmd) cmd.m_bEnable = 1;
  cOptionScene a;
  a.Update();
  EXPECT_EQ(a.m_nItemCount, 6);

  for (cCmd& cmd : g_SystemData.m_vecOptionCmd) cmd.m_bEnable = 0;
  cOptionScene b;
  b.Update();
  EXPECT_EQ(b.m_nItemCount, 1);
  EXPECT_EQ(b.m_anItem[0], 0);
}

// In 8-bit colour a palette whose blend table is missing is reported and not taken: the palette
// shown keeps its number, so the options never store one that the next start cannot load.
TEST_F(OptionScene, EightBitPaletteThatCannotLoadKeepsTheOneShown) {
  DDRelease();
  g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  g_bDDInit = 0;
  ASSERT_TRUE(Start(false, 8));
  WriteBmp8(g_SystemSDInfo[0].szFileName, 4, 4, [](int, int) { return 0; });
  std::filesystem::create_directories("bmp/hbt");
  for (const char* szFile : {"bmp/hbt/hbt00.dat", "bmp/hbt/hbt01.dat", "bmp/hbt/hbt23.dat"})
    WriteFileWhole(szFile, std::vector<uint8_t>(HBT_TABLE_SIZE, 1));
  struct CASE {
    const char* szWhat;
    int nStart;
    std::vector<WORD> keys;
    int nValue;
    const char* szBox;  // the file reported, or null
  } cases[] = {
      {"up onto a missing table", 1, {UP, CONFIRM}, 1, "bmp\\hbt\\hbt02.dat"},
      {"down onto a loadable one", 1, {DOWN, CONFIRM}, 0, nullptr},
      {"down from 0 wraps to 23", 0, {DOWN, CONFIRM}, 23, nullptr},
      {"up from 23 wraps to 0", 23, {UP, CONFIRM}, 0, nullptr},
      {"past the missing one and back", 1, {UP, DOWN, CONFIRM}, 0, "bmp\\hbt\\hbt02.dat"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.szWhat);
    cSoundSink wnd;
    g_OptionData = cOptionData();
    g_OptionData.m_nPalette = c.nStart;
    ASSERT_EQ(LoadHbtPalette(c.nStart), 1);
    cOptionScene scene;
    ToList(scene);
    m_strLastBox.clear();  // the pictures of the screen are not in this folder
    Press(scene, CONFIRM);
    for (WORD w : c.keys) Press(scene, w);
    EXPECT_EQ(g_OptionData.m_nPalette, c.nValue);
    EXPECT_EQ(m_strLastBox, c.szBox ? c.szBox + SJ(" の読み込みに失敗！") : std::string());
  }
}

// A ranking mode past the end of the mode names goes through the guarded access (kept as the
// game has always done): the game is asked to close.
TEST_F(OptionScene, RankingModePastTheNamesClosesTheGame) {
  cSoundSink wnd;
  qmtest::TakeCloseRequests();
  g_OptionData.m_nRankMode = 7;
  cOptionScene scene;
  scene.Update();
  EXPECT_GE(qmtest::TakeCloseRequests(), 1);
}

}  // namespace
