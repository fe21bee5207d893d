/*
 * Drives a small menu scene through cMenuScene's frame loop on the 32-bit DirectDraw device. The
 * tests check the fade-in, the hand-over to the next scene after the fade-out, the scene music
 * request, the close request when Enter throws text, and button masking. The fixture keeps and
 * restores the system data, the input, the scene manager's fields and the menu cursor. It sets a
 * fade time of 10, scene 3 and next scene 5, so each test starts from the same state.
 */
#include "frontend/menu_scene.h"

#include <string>

#include "data/record_fixture.h"
#include "data/system_data.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/effects_fixture.h"
#include "platform/input/input.h"
#include "platform/input/menu_cursor.h"
#include "program/scene_manager.h"
#include "program/sound_sink.h"
#include "test_support.h"

namespace {

// A menu scene of three states: fade-in, a menu that counts its frames, fade-out.
class cTestMenuScene : public cMenuScene {
 public:
  explicit cTestMenuScene(int bResetCursor) : cMenuScene(3, 15, 2, bResetCursor) {
    // Handlers are bound by index: state 0 fades in, state 1 runs Menu and state 2 fades out.
    SetStates<cTestMenuScene>({&cTestMenuScene::FadeIn, &cTestMenuScene::Menu, &cTestMenuScene::FadeOut});
  }
  // Counts its calls so tests can see that Enter runs only once; a set m_szThrow is thrown as a C
  // string before the music is asked for.
  void Enter() override {
    ++m_nEntered;
    if (m_szThrow) throw m_szThrow;
    PlaySceneBgm();
  }
  void Menu() { ++m_nMenuFrames; }
  void DrawScene() override { ++m_nDrawn; }

  const char* m_szThrow = nullptr;
  int m_nEntered = 0, m_nMenuFrames = 0, m_nDrawn = 0;
};

class MenuScene : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    HostResetThreadQueue();
    SetSystemVersions();
    m_sysSaved = g_SystemData;
    g_SystemData = cSystemData();
    ASSERT_TRUE(Start(false, 32));
    SettleFades();
    m_inputSaved = g_Input;
    g_Input.assign(1, cInput());
    g_SceneManager.m_nFadeTime = 10;
    // The hand-over shows as m_nScene moving from 3 to 5 while m_nPrevScene becomes 3.
    g_SceneManager.m_nScene = 3;
    g_SceneManager.m_nNextScene = 5;
    g_SceneManager.m_nPrevScene = 0;
    g_SceneManager.m_nSceneBgm = 0;
    g_MenuCursor.Reset();
  }
  void TearDown() override {
    SettleFades();  // the tests after these find the fades at rest
    g_Input = m_inputSaved;
    g_SystemData = m_sysSaved;
    g_SceneManager.m_nScene = g_SceneManager.m_nNextScene = g_SceneManager.m_nPrevScene = 0;
    g_SceneManager.m_nSceneBgm = 0;
    g_MenuCursor.Reset();
    HostResetThreadQueue();
    EffectsTest::TearDown();
  }
  // Frames until the state leaves nFrom (at most nLimit).
  static int FramesIn(cTestMenuScene& scene, int nFrom, int nLimit = 100) {
    int n = 0;
    while (scene.m_nState == nFrom && n < nLimit) {
      scene.Update();
      ++n;
    }
    return n;
  }
  cSystemData m_sysSaved;
  std::vector<cInput> m_inputSaved;
};

}  // namespace

TEST_F(MenuScene, TextThrownWhileEnteringClosesTheGame) {
  cSoundSink sink;
  cTestMenuScene scene(1);
  scene.m_szThrow = "no pictures";
  // The throw does not escape Update: the state still moves to 0, the fade-in draws in that frame,
  // and one close request is made.
  scene.Update();
  EXPECT_EQ(scene.m_nEntered, 1);
  EXPECT_EQ(scene.m_nState, 0);
  EXPECT_EQ(scene.m_nDrawn, 1);  // the fade-in ran in the same frame
  EXPECT_EQ(qmtest::TakeCloseRequests(), 1);
  // A second frame does not call Enter again.
  scene.Update();
  EXPECT_EQ(scene.m_nEntered, 1);
}

TEST_F(MenuScene, FadesInThenHandsOverAfterTheFadeOut) {
  cSoundSink sink;
  cTestMenuScene scene(1);
  // The scene starts in state -1, and its first Update moves it to 0.
  EXPECT_EQ(FramesIn(scene, -1), 1);
  EXPECT_EQ(scene.m_nState, 0);
  EXPECT_EQ(FramesIn(scene, 0) + 1, 10);  // ten steps of 10 degrees, the first one with Enter
  EXPECT_EQ(scene.m_nState, 1);
  EXPECT_EQ(scene.m_nDrawn, 10);
  scene.Update();
  EXPECT_EQ(scene.m_nMenuFrames, 1);

  // A second cursor level at row 3 makes the hand-over's reset visible: afterwards one level is
  // left, at row 0.
  g_MenuCursor.Push(0);
  g_MenuCursor.m_pCur->nRow = 3;
  scene.m_nState = 2;
  // Nine fade-out frames leave the scene at 3; the tenth frame, drawn on a cleared back buffer,
  // leaves palette entry 16's colour at the centre and hands over.
  EXPECT_EQ(FramesIn(scene, 2, 9), 9);
  EXPECT_EQ(g_SceneManager.m_nScene, 3);  // still fading
  DDClear(&g_BackBuffer, 0);
  scene.Update();
  const PALETTEENTRY& e = g_Palette[16];
  EXPECT_EQ(ColorAt(&g_BackBuffer, 320, 240), (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue);
  EXPECT_EQ(g_SceneManager.m_nScene, 5);
  EXPECT_EQ(g_SceneManager.m_nPrevScene, 3);
  EXPECT_EQ(g_MenuCursor.m_vecStack.size(), 1u);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 0);
}

// A scene that keeps the cursor (the world-map menu) hands over with the cursor as it was.
TEST_F(MenuScene, HandOverCanKeepTheCursor) {
  cSoundSink sink;
  // With bResetCursor 0, the row set during the menu survives the hand-over that ten fade-out
  // frames bring.
  cTestMenuScene scene(0);
  scene.Update();
  g_MenuCursor.m_pCur->nRow = 2;
  scene.m_nState = 2;
  EXPECT_EQ(FramesIn(scene, 2, 10), 10);
  EXPECT_EQ(g_SceneManager.m_nScene, 5);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 2);
}

TEST_F(MenuScene, SceneMusicIsAskedForOnlyWhenItChanges) {
  struct Case {
    int nNumber, nPlaying;
    bool bSent;
  } cases[] = {{0, 0, true}, {0, 7, true}, {5, 5, false}, {5, 3, true}, {5, 0, true}};
  for (const Case& k : cases) {
    cSoundSink sink;
    g_SystemData.m_vecSysBgm[2] = k.nNumber;
    g_SceneManager.m_nSceneBgm = k.nPlaying;
    cTestMenuScene scene(1);
    scene.Update();
    EXPECT_EQ(sink.Music(), k.bSent ? std::vector<int>{2} : std::vector<int>{}) << k.nNumber << " " << k.nPlaying;
    EXPECT_EQ(g_SceneManager.m_nSceneBgm, k.nNumber);
  }
}

// The scene's buttons pass once per press.
TEST_F(MenuScene, ButtonsOfTheMaskPassOncePerPress) {
  cSoundSink sink;
  cTestMenuScene scene(1);
  std::vector<WORD> seen;
  // Button 1 is held for three frames but reads back as 1 only on the first, because Update clears
  // it while the hold lasts.
  for (int i = 0; i < 3; ++i) {
    g_Input[0].m_wButton = 1;
    scene.Update();
    seen.push_back(g_Input[0].m_wButton);
  }
  EXPECT_EQ(seen, (std::vector<WORD>{1, 0, 0}));
}
