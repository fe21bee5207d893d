#include "base/dialog_request.h"

#include <gtest/gtest.h>

#include <thread>

#include "base/globals.h"
#include "base/user_messages.h"
#include "host/msg/messages.h"

TEST(DialogRequestTest, RequestThatCannotBeDeliveredIsCancelled) {
  HostResetThreadQueue();
  HostResetShutdown();
  // No window: the request fails at once.
  g_hWnd = nullptr;
  EXPECT_EQ(RequestNameInput(), 0);
  // A window whose thread never serves it: shutdown lets the waiting sender go.
  const HWND hWnd = HostCreateWindowHandle();
  g_hWnd = hWnd;
  int nResult = -1;
  std::thread sender([&] { nResult = RequestFileDialog(WM_GAME_OPENSTAGE); });
  HostBeginShutdown();
  sender.join();
  EXPECT_EQ(nResult, 0);
  // After shutdown began, a new request returns at once.
  EXPECT_EQ(RequestNameInput(), 0);
  HostDestroyWindowHandle(hWnd);
  g_hWnd = nullptr;
  HostResetShutdown();
  HostResetThreadQueue();
}
