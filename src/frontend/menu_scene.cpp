/*
 * Runs the frame loop that all menu scenes share. Update reads player 1's input, calls Enter once
 * on the first frame and then dispatches the handler for m_nState. FadeIn and FadeOut step the
 * palette fades. FadeOut hands over to the scene manager's next scene and records this scene as
 * the previous one. PlaySceneBgm asks the main window for the scene's music.
 */
#include "frontend/menu_scene.h"

#include <exception>
#include <string>

#include "base/globals.h"
#include "base/guarded.h"
#include "base/report_log.h"
#include "base/scene.h"
#include "base/user_messages.h"
#include "data/system_data.h"
#include "host/msg/messages.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surfaces.h"
#include "platform/input/input.h"
#include "platform/input/menu_cursor.h"

namespace {

constexpr DWORD HANDOVER_COLOUR = 16;

}  // namespace

cMenuScene::cMenuScene(int nKind, int nButtonMask, int nBgmSlot, int bResetCursor)
    : m_nKind(nKind), m_nButtonMask(nButtonMask), m_nBgmSlot(nBgmSlot), m_bResetCursor(bResetCursor) {}

void cMenuScene::Update() {
  // Input is read before any state runs, so handlers see this frame's repeats and one-shot
  // buttons.
  if (!g_Input.empty()) {
    g_Input[0].RepeatDir();
    g_Input[0].TriggerButtons(m_nButtonMask);
  }
  if (m_nState == -1) {
    // An exception thrown by Enter is logged as fatal, and the state still moves to 0.
    try {
      Enter();
    } catch (const char* sz) {
      ECLogFatal(g_hWnd, "%s", sz ? sz : "");
    } catch (const std::string& str) {
      ECLogFatal(g_hWnd, "%s", str.c_str());
    }
    m_nState = 0;
  }
  // A missing or null handler does nothing for that frame.
  STATEPROC p = VecAt(m_vecStateProc, m_nState);
  if (p) (this->*p)();
}

void cMenuScene::FadeIn() {
  DrawScene();
  if (DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, g_SceneManager.m_nFadeTime, g_Palette, 0)) m_nState = 1;
}

void cMenuScene::FadeOut() {
  if (!DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, g_SceneManager.m_nFadeTime, g_Palette, 0)) return;
  DDClear(&g_BackBuffer, HANDOVER_COLOUR);
  // The cursor is reset only for scenes built with bResetCursor.
  if (m_bResetCursor) g_MenuCursor.Reset();
  g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
  g_SceneManager.m_nPrevScene = m_nKind;
}

void cMenuScene::PlaySceneBgm() {
  int n = VecAt(g_SystemData.m_vecSysBgm, m_nBgmSlot);
  // The same nonzero music is not restarted; 0 always sends the request.
  if (n != 0 && n == g_SceneManager.m_nSceneBgm) return;
  g_SceneManager.m_nSceneBgm = n;
  SendMessage(g_hWnd, WM_GAME_PLAYBGM, static_cast<WPARAM>(m_nBgmSlot), 0);
}

