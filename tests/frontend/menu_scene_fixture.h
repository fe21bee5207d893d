// A menu scene on the 32-bit DirectDraw software device, driven frame by frame with player 1's
// input: the globals a menu scene touches are kept and put back, and fades start from rest.
#pragma once
#include <vector>

#include "data/record_fixture.h"
#include "data/save_data.h"
#include "data/system_data.h"
#include "platform/graphics/effects_fixture.h"
#include "platform/input/input.h"
#include "platform/input/menu_cursor.h"
#include "program/scene_manager.h"
#include "test_support.h"

class MenuSceneTest : public EffectsTest {
 protected:
  // Keys of a press: direction bits, or a button bit marked with BUTTON.
  static constexpr WORD LEFT = 1, RIGHT = 2, UP = 4, DOWN = 8;
  static constexpr WORD BUTTON = 0x100, CONFIRM = BUTTON | 1, CANCEL = BUTTON | 2;

  void SetUp() override {
    EffectsTest::SetUp();
    HostResetThreadQueue();
    SetSystemVersions();
    m_sysSaved = g_SystemData;
    m_saveSaved = g_SaveData;
    g_SystemData = cSystemData();
    ASSERT_TRUE(Start(false, 32));
    SettleFades();
    m_inputSaved = g_Input;
    g_Input.assign(1, cInput());
    g_SceneManager.m_nFadeTime = 30;  // fades of three steps
    g_SceneManager.m_nPrevScene = 0;
    g_SceneManager.m_nSceneBgm = 0;
    g_SceneManager.m_bRanking = 0;
    g_MenuCursor.Reset();
  }
  void TearDown() override {
    SettleFades();
    g_Input = m_inputSaved;
    g_SystemData = m_sysSaved;
    g_SaveData = m_saveSaved;
    g_SceneManager.m_nScene = g_SceneManager.m_nNextScene = g_SceneManager.m_nPrevScene = 0;
    g_SceneManager.m_nPlayMode = 0;
    g_SceneManager.m_nSceneBgm = 0;
    g_MenuCursor.Reset();
    qmtest::TakeCloseRequests();
    HostResetThreadQueue();
    EffectsTest::TearDown();
  }
  // One frame with these directions and buttons held.
  template <class SCENE>
  static void Frame(SCENE& scene, WORD wDir, WORD wButton) {
    g_Input[0].m_wDir = wDir;
    g_Input[0].m_wButton = wButton;
    scene.Update();
  }
  // A press: one frame held, one released.
  template <class SCENE>
  static void Press(SCENE& scene, WORD wKey) {
    const WORD w = wKey & 0xFF;
    Frame(scene, (wKey & BUTTON) ? 0 : w, (wKey & BUTTON) ? w : 0);
    Frame(scene, 0, 0);
  }
  // Frames until the fade-in is over (state 1).
  template <class SCENE>
  static void ToMenu(SCENE& scene) {
    for (int i = 0; i < 20 && scene.m_nState != 1; ++i) Frame(scene, 0, 0);
  }
  // Frames until the scene manager has changed scene.
  template <class SCENE>
  static void Leave(SCENE& scene) {
    const int nScene = g_SceneManager.m_nScene;
    for (int i = 0; i < 20 && g_SceneManager.m_nScene == nScene; ++i) Frame(scene, 0, 0);
  }

  cSystemData m_sysSaved;
  cSaveData m_saveSaved;
  std::vector<cInput> m_inputSaved;
};
