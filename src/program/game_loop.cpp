#include "program/game_loop.h"

#include "base/failure_close.h"
#include "base/globals.h"
#include "base/report_log.h"
#include "host/msg/messages.h"
#include "program/main_wnd.h"

unsigned GameLoop(const std::function<int()>& fnFrame) {
  MSG msg{};
  for (;;) {
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        ECLogPrintf("GameLoop WM_QUIT!");
        return 1;
      }
      continue;
    }
    if (!g_bAppActive.load()) {
      // In the background the game waits; a posted message (quit) wakes it at once.
      WaitMessageTimeout(10);
      continue;
    }
    if (!fnFrame()) break;
  }
  // A frame step that failed has said why; one that could not would close without a word.
  if (!FailureReported()) ReportFailure("a frame of the game could not be run");
  PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  return 1;
}
