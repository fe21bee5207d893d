#include "program/game_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "base/globals.h"
#include "host/msg/clock.h"
#include "host/msg/messages.h"
#include "program/main_wnd.h"

namespace {

// The game loop on the test thread, on the fake clock, with a main window of this thread whose
// posted messages stay in the queue for the test to read.
class GameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetThreadQueue();
    HostUseFakeClock(START);
    m_hOldWnd = g_hWnd;
    g_hWnd = HostCreateWindowHandle([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    m_bOldActive = g_bAppActive.load();
  }
  void TearDown() override {
    HostDestroyWindowHandle(g_hWnd);
    g_hWnd = m_hOldWnd;
    g_bAppActive = m_bOldActive;
    HostUseRealClock();
    HostResetThreadQueue();
  }
  // The messages posted to the main window.
  static std::vector<UINT> Posted() {
    std::vector<UINT> vec;
    MSG msg{};
    while (PeekMessage(&msg, g_hWnd, 0, 0, PM_REMOVE)) vec.push_back(msg.message);
    return vec;
  }
  static constexpr uint64_t START = 1000;
  HWND m_hOldWnd = nullptr;
  int32_t m_bOldActive = 0;
};

TEST_F(GameLoopTest, AFrameStepReturningZeroEndsTheLoopAndClosesTheWindow) {
  g_bAppActive = 1;
  PostThreadMessage(GetCurrentThreadId(), WM_APP, 0, 0);  // taken and passed over
  int nFrames = 0;
  EXPECT_EQ(GameLoop([&] { return ++nFrames < 3 ? 1 : 0; }), 1u);
  EXPECT_EQ(nFrames, 3);
  EXPECT_EQ(Posted(), std::vector<UINT>{WM_CLOSE});
}

TEST_F(GameLoopTest, QuitEndsTheLoopBeforeAnyFrameWithoutClosingTheWindow) {
  g_bAppActive = 1;
  PostThreadMessage(GetCurrentThreadId(), WM_APP, 0, 0);
  PostQuitMessage(0);
  int nFrames = 0;
  EXPECT_EQ(GameLoop([&] { return ++nFrames, 1; }), 1u);
  EXPECT_EQ(nFrames, 0);
  EXPECT_TRUE(Posted().empty());
}

TEST_F(GameLoopTest, NoFrameStepRunsWhileTheApplicationIsInactive) {
  g_bAppActive = 0;
  // Activated once the loop has waited in the background for 50 ms of the clock.
  std::atomic<bool> bLoopEnded{false};
  std::thread watcher([&] {
    while (!bLoopEnded && timeGetTime() < START + 50) std::this_thread::yield();
    g_bAppActive = 1;
  });
  std::vector<int> vecActiveAtFrame;
  GameLoop([&] {
    vecActiveAtFrame.push_back(g_bAppActive.load());
    return vecActiveAtFrame.size() < 2 ? 1 : 0;
  });
  bLoopEnded = true;
  watcher.join();
  EXPECT_EQ(vecActiveAtFrame, (std::vector<int>{1, 1}));
  EXPECT_GE(timeGetTime(), START + 50);
}

}  // namespace
