#include "core/main_loop_pass.h"

#include <exception>

#include "core/globals.h"
#include "core/report_log.h"
#include "core/report_stderr.h"

// Handles at most one queued message per call. An exception thrown while dispatching is reported
// to stderr and asks the window to close with wParam 0, and the call still returns as dispatched.
int MainLoopPass(MSG* pMsg) {
  try {
    if (!PeekMessage(pMsg, nullptr, 0, 0, PM_REMOVE)) return MAINPASS_IDLE;
    if (pMsg->message == WM_QUIT) return MAINPASS_QUIT;
    TranslateMessage(pMsg);
    DispatchMessage(pMsg);
  } catch (const std::exception& e) {
    ReportPrintfStderr("%s", e.what());
    PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  } catch (...) {
    ReportPrintfStderr("unknown exception");
    PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  }
  return MAINPASS_DISPATCHED;
}
