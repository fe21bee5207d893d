/*
 * Checks one pass of the main loop with a window procedure that throws. The exception is written
 * to the report log and a WM_CLOSE is queued, which the next pass dispatches. A quit message makes
 * the pass return MAINPASS_QUIT with the exit code in wParam.
 */
#include "program/main_loop_pass.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/globals.h"
#include "test_support.h"

TEST(MainLoopPassTest, FailureEscapingAMessageIsReportedAndClosesTheWindowInOrder) {
  qmtest::TempDir dir;
  HostResetThreadQueue();
  HWND hOld = g_hWnd;
  g_hWnd = HostCreateWindowHandle([](HWND, UINT uMsg, WPARAM, LPARAM) -> LRESULT {
    if (uMsg == WM_USER) throw std::out_of_range("invalid vector<T> subscript");
    if (uMsg == WM_USER + 1) throw "text";
    return 0;
  });
  MSG msg{};
  EXPECT_EQ(MainLoopPass(&msg), MAINPASS_IDLE);
  PostMessage(g_hWnd, WM_USER, 0, 0);
  EXPECT_EQ(MainLoopPass(&msg), MAINPASS_DISPATCHED);
  EXPECT_EQ(MainLoopPass(&msg), MAINPASS_DISPATCHED);  // the loop goes on, to the close it was asked for
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
  PostMessage(g_hWnd, WM_USER + 1, 0, 0);  // not even an exception object
  EXPECT_EQ(MainLoopPass(&msg), MAINPASS_DISPATCHED);
  EXPECT_EQ(MainLoopPass(&msg), MAINPASS_DISPATCHED);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
  // A std exception is logged by its what() text and anything else as "unknown exception", each
  // line ending in CRLF.
  EXPECT_EQ(qmtest::ReportText(), "invalid vector<T> subscript\r\nunknown exception\r\n");

  PostQuitMessage(3);
  EXPECT_EQ(MainLoopPass(&msg), MAINPASS_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  HostDestroyWindowHandle(g_hWnd);
  g_hWnd = hOld;
  HostResetThreadQueue();
}
