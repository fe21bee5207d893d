/*
 * Runs one guarded pass of the UI thread's message loop.
 */
#include "program/main_loop_pass.h"

#include <exception>

#include "base/failure_close.h"
#include "base/globals.h"

int MainLoopPass(MSG* pMsg) {
  try {
    if (!PeekMessage(pMsg, nullptr, 0, 0, PM_REMOVE)) return MAINPASS_IDLE;
    if (pMsg->message == WM_QUIT) return MAINPASS_QUIT;
    TranslateMessage(pMsg);
    DispatchMessage(pMsg);
  } catch (const std::exception& e) {
    ReportFailureAndClose(e.what(), g_hWnd);
  } catch (...) {
    ReportFailureAndClose("unknown exception", g_hWnd);
  }
  // A caught failure still counts as dispatched, so the loop keeps running and later takes the
  // close it posted.
  return MAINPASS_DISPATCHED;
}
