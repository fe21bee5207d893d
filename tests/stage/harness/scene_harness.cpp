/*
 * Adds to the stage harness the global state the front-end scenes need, starts the scene manager
 * on the title, and reads the current scene's state, sounds and window closes back. The
 * constructor makes dialogs headless with box fonts, sends dialog requests through the main
 * window's own handler, and loads the options and world map as start-up would. StartTitle deletes
 * any scenes and points current, next and previous scene at the title, with its fades reset. The
 * destructor returns those globals to their defaults, so values left by one test do not reach the
 * next harness.
 */
#include "stage/harness/scene_harness.h"

#include "base/dialog_request.h"
#include "base/globals.h"
#include "base/path_table.h"
#include "data/data_paths.h"
#include "data/option_data.h"
#include "data/world_map.h"
#include "frontend/title_scene.h"
#include "frontend/world_map_scene.h"
#include "host/dialog/dlg_font.h"
#include "host/dialog/dlg_input.h"
#include "host/dialog/dlg_screen.h"
#include "host/fs/files.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/frame_timer.h"
#include "platform/graphics/palette.h"
#include "platform/input/menu_cursor.h"
#include "program/main_wnd.h"
#include "program/scene_manager.h"
#include "program/startup.h"
#include "stage/stage_scene.h"

namespace qmstage {

SceneHarness::SceneHarness(eGlyphMode glyphs, eDRAW draw) : StageHarness(glyphs, draw) {
  HostForceDialogHeadless(1);
  DlgFontSetBoxMode(true);
  // Any dialog input still queued from an earlier harness is dropped before scripts queue their
  // own.
  HostClearDialogInput();
  HostSetDialogScreen(nullptr);
  // The requests go to the main window's own handler, as in the game.
  m_fnDialog = [](UINT uMsg, WPARAM wParam) { cMainWnd::StaticWndProc(g_hWnd, uMsg, wParam, 0); };
  TitleLayout() = TITLELAYOUT{};
  g_MenuCursor.Reset();
  ResetWalkerTurn();
  // What start-up makes and loads for the scenes: the user folders, the player's options and the
  // world map.
  for (const char* szFolder : g_aszStartFolder) CreateFolder(szFolder);
  g_OptionData = cOptionData();
  LoadOptionData(g_OptionData);
  g_WorldMapData.Load(g_astrPath[PATH_WORLDMAP]);
}

SceneHarness::~SceneHarness() {
  // Runs before the StageHarness destructor, so the scenes are deleted while the device and window
  // they use still exist.
  DeleteAllScenes();
  HostClearDialogInput();
  g_bFileDlgDone = 0;
  g_bFileDlgResult = 0;
  TitleLayout() = TITLELAYOUT{};
  g_MenuCursor.Reset();
  g_SceneManager.m_nSceneBgm = 0;
  g_SceneManager.m_bRanking = 0;
  g_OptionData = cOptionData();
  g_WorldMapData = cWorldMapData();
}

void SceneHarness::StartTitle(int nPlayMode, int nFadeTime) {
  cSceneManager& mgr = g_SceneManager;
  DeleteAllScenes();
  mgr.m_nScene = mgr.m_nNextScene = mgr.m_nPrevScene = SCENE_TITLE;
  mgr.m_nPlayMode = nPlayMode;
  mgr.m_nSaveKind = 0;
  mgr.m_bRanking = 0;
  mgr.m_nSceneBgm = 0;
  mgr.m_nFps = 60;
  mgr.m_nFadeTime = nFadeTime;
  SetFadeTime(nFadeTime);
  // Calling both fades once puts their counters back at the start, as Start does for stage runs.
  DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, 90, g_Palette, 1);
  DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, 90, g_Palette, 1);
  ResetFrameTimers();
}

cTitleScene* SceneHarness::Title() { return dynamic_cast<cTitleScene*>(GetScene(SCENE_TITLE)); }

// A menu or stage scene that is current wins; otherwise the title is asked while it exists, then
// any stage scene; -2 marks that neither exists.
int SceneHarness::State() {
  cScene* pNow = GetScene(g_SceneManager.m_nScene);
  if (auto* p = dynamic_cast<cMenuScene*>(pNow)) return p->m_nState;
  if (auto* p = dynamic_cast<cStageScene*>(pNow)) return p->m_nState;
  if (cTitleScene* p = Title()) return p->m_nState;
  if (cStageScene* p = GetStageScene()) return p->m_nState;
  return -2;
}

std::vector<int> SceneHarness::Sounds(size_t nFrom) const {
  std::vector<int> v;
  // An nFrom at or past the trace's end gives an empty list.
  for (size_t i = nFrom; i < Trace().size(); ++i) v.insert(v.end(), Trace()[i].vecSound.begin(), Trace()[i].vecSound.end());
  return v;
}

int SceneHarness::Closes() const {
  int n = 0;
  // Record moves the close count into each record and resets it, so summing every record gives the
  // total for the run.
  for (const TRACE& t : Trace()) n += t.nCloses;
  return n;
}

}  // namespace qmstage
