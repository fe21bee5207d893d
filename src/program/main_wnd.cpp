#include "program/main_wnd.h"

#include <cerrno>
#include <memory>
#include <new>
#include <string>

#include "base/dialog_request.h"
#include "base/failure_close.h"
#include "base/globals.h"
#include "base/guarded.h"
#include "base/path_table.h"
#include "base/report_log.h"
#include "base/report_stderr.h"
#include "base/sys_ini.h"
#include "base/thread.h"
#include "base/user_messages.h"
#include "base/util.h"
#include "data/play_start.h"
#include "frontend/file_dlg.h"
#include "frontend/name_input_dlg.h"
#include "host/input/vk_codes.h"
#include "host/present/window_place.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/gui/wnd_list.h"
#include "platform/sound/bgm.h"
#include "platform/sound/bgm_request.h"
#include "platform/sound/sound_effect.h"
#include "platform/sound/sound_table.h"
#include "program/scene_manager.h"
#include "program/window_pos.h"
#include "stage/replay_link.h"
#include "stage/stage_scene.h"

cMainWnd g_MainWnd;

std::atomic<uint8_t> g_bGameStarted{0};
std::atomic<int32_t> g_bCloseRequested{0};

namespace {

constexpr int WINDOW_POS_PATH = 47;  // user_data\Window.dat

// A modal dialog over the game: the graphics let it show, the worker threads wait at their gates.
template <class DLG, class... ARGS>
int RunDialogFrame(ARGS&&... args) {
  DDSetDialogMode(1);
  SuspendWorkerThreads();
  int nResult = 0;
  std::unique_ptr<DLG> pDlg(new (std::nothrow) DLG(std::forward<ARGS>(args)...));
  if (!pDlg)
    OutOfMemory();
  else
    nResult = pDlg->DoModal(0);
  pDlg.reset();
  DDSetDialogMode(0);
  ResumeWorkerThreads();
  return nResult;
}

void SaveWindowPos() {
  WINDOWPLACE place = HostGetWindowPlace();
  if (place.bMinimized) return;
  g_WindowPos.Set(place.x, place.y, place.nWidth, place.nHeight, place.bMaximized ? 1 : 0);
  if (!g_WindowPos.Save(g_astrPath[WINDOW_POS_PATH])) ReportSaveFailed(g_astrPath[WINDOW_POS_PATH].c_str(), errno);
}

}  // namespace

void cMainWnd::Init(int nID, HWND hParent, void*) {
  cWnd::Init(nID, hParent, nullptr);
  m_pProc = &cMainWnd::StaticWndProc;
  if (m_hWnd) HostSetWindowProc(m_hWnd, m_pProc);
}

void cMainWnd::NotifyEditorStart() { ECLogPrintf("NotifyEditorStart"); }

void cMainWnd::NotifyEditorEnd(int nValue) { ECLogPrintf("NotifyEditorEnd %d", nValue); }

LRESULT cMainWnd::StaticWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return g_MainWnd.WindowProc(hWnd, uMsg, wParam, lParam);
}

int cMainWnd::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int nResult = cWnd::MsgProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_CREATE) OnCreate();
  return nResult;
}

int cMainWnd::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  m_hWnd = hWnd;
  m_bFirstMsg = 1;
  UpdateMouse(0, 7);
  switch (uMsg) {
    case WM_CREATE:
      m_bCreated = 1;
      return 0;
    case WM_DESTROY:
      ECLogPrintf("WM_DESTROY");
      m_hWnd = nullptr;
      g_hWnd = nullptr;
      if (g_bFromEditor) NotifyEditorEnd(1);
      PostQuitMessage(0);
      return 0;
    case WM_MOVE: {
      POINT tl{0, 0};
      POINT br{m_rcClient.cx, m_rcClient.cy};
      ClientToScreen(hWnd, &tl);
      ClientToScreen(hWnd, &br);
      g_rcWindow = RECT{tl.x, tl.y, br.x, br.y};
      return 0;
    }
    case WM_SIZE:
      UpdateStyle();
      if (m_hToolBar) SendMessage(m_hToolBar, uMsg, wParam, lParam);
      return 0;
    case WM_PAINT:
      // The window shows the newest presented frame by itself on every pump.
      return 0;
    case WM_CLOSE:
      return OnClose(hWnd, wParam);
    case WM_ACTIVATEAPP:
      if (!g_bAppActive.load() && wParam && g_lpDTCon && !g_bWindowModeCfg) SendMessage(hWnd, WM_GAME_RESTORE, 0, 0);
      g_bAppActive = static_cast<int32_t>(wParam != 0);
      return 0;
    case WM_GETMINMAXINFO:
      if (g_lpDDrawCon) GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) PostMessage(hWnd, WM_CLOSE, CLOSE_ASKED, 0);
      return 0;
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      return 0;
    case WM_GAME_NAMEINPUT:
      return OnNameInput();
    case WM_GAME_OPENSTAGE:
      return OnOpenFile(0);
    case WM_GAME_OPENREPLAY:
      return OnOpenFile(1);
    case WM_GAME_SAVEREPLAY:
      return OnSaveReplay(wParam);
    case WM_GAME_PLAYSE:
      return OnPlaySE(wParam);
    case WM_GAME_PLAYBGM:
      PlayBgmRequest(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case WM_GAME_RESTORE:
      DDRestoreSurface();
      return 0;
    default:
      return static_cast<int>(DefWindowProc(hWnd, uMsg, wParam, lParam));
  }
}

int cMainWnd::OnClose(HWND hWnd, WPARAM wParam) {
  // While the box of a failure is open the close under way waits for it; it goes on afterwards.
  if (m_bFailureBoxOpen) return 0;
  // The first close says how the program ends; the closes that follow it only carry it out.
  if (m_nCloseReason == CLOSEREASON_NONE) {
    m_nCloseReason = wParam == CLOSE_ASKED ? CLOSEREASON_PLAYER : CLOSEREASON_FAILURE;
    // A failure that closes the game is told to the player, unless a box has told it already.
    std::string strWhy;
    if (m_nCloseReason == CLOSEREASON_FAILURE && TakeFailureForBox(strWhy)) {
      m_bFailureBoxOpen = true;
      ErrorBoxSaid(strWhy.c_str());
      m_bFailureBoxOpen = false;
    }
  }
  // Before the game runs, a close (a fatal report, Escape) must not tear the window down under
  // start-up: start-up sees the request and ends itself.
  if (!g_bGameStarted.load()) {
    g_bCloseRequested = 1;
    return 0;
  }
  if (g_SysIni.m_nWindowMode != 0) SaveWindowPos();
  if (thPause.HasThread() && !HostShutdownBegun()) {
    ECLogPrintf("WM_CLOSE thPause.m_hThread");
    if (cStageScene* pStage = GetStageScene()) pStage->m_bQuit = 1;
    PostThreadMessage(thPause.m_dwThreadId, WM_QUIT, 0, 0);
    return 0;
  }
  ECLogPrintf("%s", SJC("WM_CLOSE 成功！"));
  HostBeginShutdown();
  g_Bgm.Stop();
  thLoad.Exit();
  thPause.Exit();
  thRanking.Exit();
  ECLogPrintf("thPause.Exit()");
  thGame.Exit();
  ECLogPrintf("thGame.Exit()");
  DestroyWindow(hWnd);
  return 0;
}

int cMainWnd::OnNameInput() {
  RunDialogFrame<cNameInputDlg>(102, this, 1, &g_WndList);
  g_bNameInputDone = 1;
  return 0;
}

int cMainWnd::OnOpenFile(int nMode) {
  std::string strPath;
  int nChosen = RunDialogFrame<cFileDlg>(104, this, 1, &g_WndList, &strPath, nMode);
  // A file that cannot be played has been reported (box and log line) by its loader; the game
  // goes on from the title as after a cancelled choice.
  bool bLoaded = false;
  if (nChosen) {
    if (nMode == 0) {
      bLoaded = StartFreePlay(strPath.c_str(), 0) != 0;
    } else {
      REPLAYLINK& link = ReplayLink();
      bLoaded = link.fnLoad && link.fnLoad(strPath);
      if (bLoaded && link.fnSetPlayFile) link.fnSetPlayFile(strPath);
    }
  }
  g_bFileDlgResult = bLoaded ? 1 : 0;
  g_bFileDlgDone = 1;
  return 0;
}

int cMainWnd::OnSaveReplay(WPARAM wParam) {
  REPLAYLINK& link = ReplayLink();
  std::string strPath = link.fnMakeName ? link.fnMakeName() : std::string();
  if (strPath.empty()) {
    g_bFileDlgResult = 0;
    g_bFileDlgDone = 1;
    return 0;
  }
  int nChosen = RunDialogFrame<cFileDlg>(104, this, 1, &g_WndList, &strPath, 2);
  if (nChosen) {
    // A replay that cannot be written has been reported in a box; play goes on.
    if (link.fnSave) link.fnSave(strPath, wParam == 1 ? 1 : 0);
    g_bFileDlgResult = 1;
  } else {
    g_bFileDlgResult = 0;
  }
  g_bFileDlgDone = 1;
  return 0;
}

int cMainWnd::OnPlaySE(WPARAM wParam) {
  if (g_SoundData.empty()) return 0;
  int n = static_cast<int>(wParam);
  if (wParam >= g_SoundData.size()) {
    ReportBadIndex("err V[%d] ( %d , %d )", n, static_cast<int>(g_SoundData.size()), 284);
    n = 0;
  }
  DS_Play(&g_SoundData[static_cast<size_t>(n)], 0);
  return 0;
}
