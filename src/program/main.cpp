// The program's entry: report log, one running copy, the main window, start-up, the game thread,
// the UI thread's message loop, shutdown.
#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/report_log.h"
#include "base/report_stderr.h"
#include "base/thread.h"
#include "base/user_messages.h"
#include "base/util.h"
#include "data/system_data.h"
#include "host/dialog/dlg_screen.h"
#include "host/dialog/message_box.h"
#include "host/dialog/message_box_window.h"
#include "host/fs/files.h"
#include "host/input/sdl_input.h"
#include "host/midi/midi_stream.h"
#include "host/msg/clock.h"
#include "host/msg/messages.h"
#include "host/present/display.h"
#include "host/present/window_place.h"
#include "host/present/window_presenter.h"
#include "host/process/single_instance.h"
#include "host/text/cp932.h"
#include "platform/gui/dialog_services.h"
#include "program/game_loop.h"
#include "program/game_mes_box.h"
#include "program/main_loop_pass.h"
#include "program/main_wnd.h"
#include "program/scene_manager.h"
#include "program/single_copy.h"
#include "program/startup.h"
#include "program/window_events.h"

namespace {

constexpr DWORD MAIN_STYLE = 0x80CB0000;  // popup, border, dialog frame, system menu, min/max boxes
constexpr int EXIT_FAILED = 1;

std::unique_ptr<iWindowPresenter> g_pPresenter;
uint64_t g_nLaunchMicros = 0;

// Says once in the report log how long the program took from its launch to its first frame; and
// the SoundFont, held back until then, may load now.
void ReportFirstFrame() {
  static bool s_bDone = false;
  if (s_bDone) return;
  uint64_t nFirst = HostFirstFrameMicros();
  if (nFirst == 0) return;
  s_bDone = true;
  HostMidiDeferSynthLoad(false);
  ReportPrintf("First frame : %llu ms", static_cast<unsigned long long>((nFirst - g_nLaunchMicros) / 1000));
}

// Buffers of a few hundred kilobytes come and go all through start-up and play (a picture file read,
// then decoded, then dropped). By default each is mapped afresh and unmapped when freed, so every one
// pays a page fault per 4 KB again; kept in the heap, the next one reuses pages already there.
void KeepFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
}

// Dialogs are drawn over the last game frame and shown in the game's window.
class cPresentedDialogScreen : public cDialogScreen {
 public:
  bool GrabFrame(std::vector<uint32_t>& vecPixel) override {
    const cFrame& frame = HostLastFrame();
    if (frame.nWidth != 640 || frame.nHeight != 480) return false;
    vecPixel = frame.vecPixels;
    return true;
  }
  void Show(const std::vector<uint32_t>& vecPixel) override {
    if (!g_pPresenter) return;
    cFrame frame;
    frame.nWidth = 640;
    frame.nHeight = 480;
    frame.vecPixels = vecPixel;
    g_pPresenter->Submit(frame);
    g_pPresenter->Pump();
  }
};
cPresentedDialogScreen g_DialogScreen;

void ShowMainWindow(bool bFullScreen) {
  if (g_pPresenter) return;
  HostCloseOwnDialogWindow();
  g_pPresenter = CreateSdlPresenter(Cp932ToUtf8(g_SystemData.m_strTitle).c_str(), bFullScreen);
  if (!g_pPresenter) return;
  InstallPresenter(g_pPresenter.get());
  HostSetDialogScreen(&g_DialogScreen);
  if (!HostDialogHeadless()) HostInstallMessageBoxPresenter();
  // The window is the application's active one once it shows; focus events follow it later.
  g_bAppActive = 1;
}

// A window event; and since only frames that change are shown, a window that lost its picture
// (uncovered, resized) is given it again.
void OnWindowEvent(const SDL_Event& ev) {
  HandleWindowEvent(ev);
  if (g_pPresenter && ev.type == SDL_WINDOWEVENT &&
      (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
    g_pPresenter->Redraw();
}

void PumpWindowEvents() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) OnWindowEvent(ev);
}

// The UI thread sleeps until there is work. With a real display it waits on the window's events, and
// posts, sends and frames to show push an event that wakes it; without one (the dummy driver) it waits
// on its message queue, which they wake directly. Either wait ends after a while to look for a close
// signal.
constexpr DWORD UI_WAIT_MS = 100;
Uint32 g_uWakeEvent = 0;

void PushWakeEvent() {
  SDL_Event ev{};
  ev.type = g_uWakeEvent;
  SDL_PushEvent(&ev);
}

bool UiWaitsOnWindowEvents() {
  const char* szDriver = SDL_GetCurrentVideoDriver();
  return szDriver && std::strcmp(szDriver, "dummy") != 0 && std::strcmp(szDriver, "offscreen") != 0;
}

void WaitForWork(bool bOnWindowEvents) {
  if (!bOnWindowEvents) {
    WaitMessageTimeout(UI_WAIT_MS);
    return;
  }
  SDL_Event ev;
  if (SDL_WaitEventTimeout(&ev, static_cast<int>(UI_WAIT_MS))) OnWindowEvent(ev);
}

// The Windows form, relative to the project folder, of a path given on the command line.
std::string CommandLinePath(const char* szArg) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(szArg, ec);
  std::string strPath = WindowsPath(ec ? std::string(szArg) : p.lexically_normal().string());
  MakeRelativePath(strPath);
  return strPath;
}

int RunMessageLoop() {
  MSG msg{};
  bool bOnWindowEvents = UiWaitsOnWindowEvents();
  if (bOnWindowEvents) {
    g_uWakeEvent = SDL_RegisterEvents(1);
    if (g_uWakeEvent == static_cast<Uint32>(-1))
      bOnWindowEvents = false;
    else
      HostSetThreadWaker(GetCurrentThreadId(), &PushWakeEvent);
  }
  for (;;) {
    PumpWindowEvents();
    if (HostTakeCloseSignal() && g_hWnd) PostMessage(g_hWnd, WM_CLOSE, CLOSE_ASKED, 0);
    int nPass = MainLoopPass(&msg);
    if (nPass == MAINPASS_QUIT) {
      HostSetThreadWaker(GetCurrentThreadId(), nullptr);
      return static_cast<int>(msg.wParam);
    }
    if (g_pPresenter) g_pPresenter->Pump();
    ReportFirstFrame();
    if (nPass == MAINPASS_IDLE && HostFrameCount() == 0) HostPrepareFrame(640, 480);
    if (nPass == MAINPASS_IDLE) WaitForWork(bOnWindowEvents);
  }
}

// Why no window can be shown, or "" when one can: the video start failed, or SDL fell back to a
// driver without a screen that nobody asked for (it would run on with no window).
std::string NoDisplayReason(int nVideoInit) {
  if (nVideoInit != 0) {
    const char* szDisplay = SDL_getenv("DISPLAY");
    const char* szAsked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return std::string("no video device can be opened (") +
           (szDisplay && *szDisplay ? std::string("DISPLAY=") + szDisplay : std::string("DISPLAY is not set")) +
           (szAsked ? std::string(", SDL_VIDEODRIVER=") + szAsked : std::string()) + ")";
  }
  const char* szDriver = SDL_GetCurrentVideoDriver();
  if (!szDriver) return "no video driver";
  if (SDL_strcasecmp(szDriver, "offscreen") != 0 && SDL_strcasecmp(szDriver, "dummy") != 0) return "";
  const char* szAsked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (szAsked && SDL_strcasestr(szAsked, szDriver)) return "";
  return std::string("no screen to open a window on (only the ") + szDriver + " video driver is available)";
}

// A start that fails before the report log exists: the lines of the reason on one line of stderr,
// and for a player who started the game from the desktop in a plain box of its own (when there is
// a screen to show it on).
int FailBeforeTheLog(const std::vector<std::string>& vecLine) {
  std::string strLine, strBox;
  for (const std::string& str : vecLine) {
    strLine += (strLine.empty() ? "" : " ") + str;
    strBox += (strBox.empty() ? "" : "\n") + str;
  }
  std::fprintf(stderr, "%s\n", strLine.c_str());
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const int nVideo = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (NoDisplayReason(nVideo).empty() && !HostDialogHeadless()) {
    HostInstallMessageBoxPresenter();
    HostMessageBox(Utf8ToCp932(strBox).c_str(), SJC("エラー"), MB_OK);
    HostCloseOwnDialogWindow();
  }
  SDL_Quit();
  return EXIT_FAILED;
}

int Finish(int nStatus) {
  g_pPresenter.reset();
  InstallPresenter(nullptr);
  HostSetDialogScreen(nullptr);
  HostCloseOwnDialogWindow();  // before SDL goes
  HostInputShutdown();
  HostReleaseInstanceLock();
  // A thread left behind, or the SoundFont still loading: no global may die under them.
  if (ThreadWasLeft() || HostMidiSynthLoading()) _exit(nStatus);
  SDL_Quit();
  return nStatus;
}

}  // namespace

int main(int argc, char** argv) {
  g_nLaunchMicros = RealMicros();
  KeepFreedMemory();
  std::string strFile;
  int nCmdShow = SW_SHOWNORMAL;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--from-editor") == 0)
      nCmdShow = 5;
    else if (strFile.empty())
      strFile = CommandLinePath(argv[i]);
  }

  ECLogSetup(0, "EC_Game.txt");
  std::string strReport = CurrentDirectory();
  if (strReport.empty()) {
    const std::string strErrno = std::strerror(errno);
    return FailBeforeTheLog({"cannot read the working folder:", strErrno});
  }
  strReport += "/Report_Game.txt";
  g_bFromEditor = nCmdShow == 5;
  HostInstallCloseSignals();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const int nVideo = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  SetMesBoxHook(&GameMesBox);
  // Boxes can be shown from here on, before any window of the game: the restart question first.
  InstallDialogServices();

  // The lock comes before the report log: a copy that does not run must leave the log of the
  // running copy as it is (it says why on stderr and, asking, in its box).
  if (int nCopy = TakeSingleInstance(); nCopy != SINGLECOPY_TAKEN)
    return Finish(nCopy == SINGLECOPY_DECLINED ? 0 : EXIT_FAILED);
  if (!ReportCreate(strReport.c_str())) {
    const std::string strErrno = std::strerror(errno);
    HostReleaseInstanceLock();
    return FailBeforeTheLog(
        {"cannot write the report log", strReport + ":", strErrno, "(the project folder must be writable)"});
  }
  ReportPrintf("App : ver %s", "807");
  ReportSystemInfo();
  if (std::string strWhy = NoDisplayReason(nVideo); !strWhy.empty()) {
    ReportPrintfStderr("no display: %s", strWhy.c_str());
    return Finish(EXIT_FAILED);
  }
  HostReadDesktopDepth();

  HWND hWnd = HostCreateWindowHandle(&cMainWnd::StaticWndProc);
  if (!hWnd) {
    ErrorBox(SJC("ウインドウが生成出来ません！"));
    return Finish(EXIT_FAILED);
  }
  g_MainWnd.m_hWnd = hWnd;
  g_MainWnd.SetCreateSize(640, 480, 100, 100, 640, 480, MAIN_STYLE, 0, 0, 0, 0, 0);
  HostRegisterTopWindow(hWnd, RECT{0, 0, g_MainWnd.m_rcOuter.cx, g_MainWnd.m_rcOuter.cy}, MAIN_STYLE);
  SendMessage(hWnd, WM_CREATE, 0, 0);
  g_MainWnd.CenterOnDesktop();
  HostSetShowWindowHandler(&ShowMainWindow);
  if (g_bFromEditor) g_MainWnd.NotifyEditorStart();

  auto endEarly = [&](int nStatus) {
    Shutdown();
    if (g_bFromEditor) g_MainWnd.NotifyEditorEnd(0);
    if (IsWindow(hWnd)) {
      g_bGameStarted = 1;  // the close now goes the whole way
      DestroyWindow(hWnd);
    }
    return Finish(nStatus);
  };
  HostMidiDeferSynthLoad(true);  // until the first frame is shown
  int nStart = StartUp(strFile.c_str(), nCmdShow);
  if (nStart != STARTUP_OK) return endEarly(nStart == STARTUP_STOPPED ? 0 : EXIT_FAILED);

  g_bGameStarted = 1;
  if (g_bCloseRequested.load()) PostMessage(hWnd, WM_CLOSE, 0, 0);
  // A game thread that cannot start could never take its start message: close instead of waiting.
  if (!thGame.Start([](void*) { return GameLoop([] { return FrameStep(); }); }, nullptr)) {
    ErrorBox(SJC("ゲームスレッドを開始出来ません！"));
    return endEarly(EXIT_FAILED);
  }
  while (!PostThreadMessage(thGame.m_dwThreadId, WM_APP, 0, 0)) {
  }
  int nStatus = RunMessageLoop();
  Shutdown();
  if (g_MainWnd.ClosedOnFailure()) {
    // Whatever posted the close, a script must not take this end for a normal one.
    ReportPrintfStderr("the game closed after an error (exit status 1)");
    nStatus = EXIT_FAILED;
  }
  return Finish(nStatus);
}
