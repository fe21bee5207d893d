/*
 * Tests the queue-based message layer. Posts land in per-thread queues that PeekMessage and
 * GetMessage filter by window and message range. SendMessage runs the handler on the window's
 * owning thread while the sender waits, and shutdown, WM_QUIT or a throwing handler release that
 * sender with zero. Nested pumps, the fake clock and the suspend gate all work through the same
 * queues. Each test resets the calling thread's queue first, and afterwards also clears shutdown
 * and restores the real clock.
 */
#include "host/msg/messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "host/msg/clock.h"

namespace {

class Messages : public ::testing::Test {
 protected:
  void SetUp() override { HostResetThreadQueue(); }
  void TearDown() override {
    HostResetShutdown();
    HostResetThreadQueue();
    HostUseRealClock();
  }
};

// Atomic because the procedure may run on a different thread from the one that reads these.
std::atomic<DWORD> g_dwProcThread{0};
std::atomic<int> g_nProcCalls{0};

// The result encodes message and wParam, so a test can tell which call produced it: WM_USER+5 with
// 7 gives (WM_USER+5)*1000+7.
LRESULT RecordingProc(HWND, UINT uMsg, WPARAM wParam, LPARAM) {
  g_dwProcThread = GetCurrentThreadId();
  ++g_nProcCalls;
  return static_cast<LRESULT>(uMsg) * 1000 + static_cast<LRESULT>(wParam);
}

// Waits (without a time limit) until a send for this thread is pending, then serves it.
int ServeNextSend() {
  // WaitMessage wakes for any pending work, so the loop repeats until a send is actually served.
  for (;;) {
    WaitMessage();
    if (int n = HostServeSends()) return n;
  }
}

}  // namespace

TEST_F(Messages, PeekFiltersAndQuitSetsTheFlag) {
  HWND hWnd = HostCreateWindowHandle(RecordingProc);
  ASSERT_TRUE(PostMessage(nullptr, WM_USER + 1, 1, 0));
  ASSERT_TRUE(PostMessage(hWnd, WM_USER + 2, 2, 0));
  MSG msg{};
  // The window filter finds the second post, leaving the thread message in place.
  EXPECT_TRUE(PeekMessage(&msg, hWnd, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 2u);
  // Neither queued message falls in this range, so nothing is removed.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER + 3, WM_USER + 9, PM_REMOVE));
  EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  // GetMessage returns the window message that is left, and dispatching it calls RecordingProc.
  EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(DispatchMessage(&msg), (WM_USER + 2) * 1000 + 2);

  EXPECT_FALSE(HostQuitRequested());
  PostQuitMessage(3);
  EXPECT_TRUE(HostQuitRequested());
  // GetMessage returns FALSE on WM_QUIT, carrying PostQuitMessage's code in wParam.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_TRUE(HostQuitRequested());  // the flag stays for loops that test it
  HostDestroyWindowHandle(hWnd);
  // Posting to a destroyed handle fails.
  EXPECT_FALSE(PostMessage(hWnd, WM_USER, 0, 0));
}

TEST_F(Messages, QueueOfANewThreadExistsBeforeItRunsAndGoesWithIt) {
  // The queue exists before any thread binds it, so posts succeed early and wait for the worker.
  DWORD dwId = HostCreateThreadQueue();
  // The first post succeeds, so a start-message loop ends at once.
  ASSERT_TRUE(PostThreadMessage(dwId, WM_APP, 0, 0));
  UINT uGot = 0;
  std::thread worker([&] {
    HostBindThreadQueue(dwId);
    MSG msg{};
    GetMessage(&msg, nullptr, 0, 0);
    uGot = msg.message;
    HostReleaseThreadQueue();
  });
  worker.join();
  EXPECT_EQ(uGot, WM_APP);
  // Once the worker releases the queue, posts to its id fail.
  EXPECT_FALSE(PostThreadMessage(dwId, WM_APP, 0, 0));
}

TEST_F(Messages, WindowsBelongToTheirThreadAndDestroySendsDestroy) {
  // Static, because a lambda that captures cannot be passed as the window procedure.
  static std::atomic<int> s_nDestroyed{0};
  HWND hWnd = HostCreateWindowHandle([](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_DESTROY) ++s_nDestroyed;
    return DefWindowProc(h, m, w, l);
  });
  s_nDestroyed = 0;
  EXPECT_EQ(HostWindowThread(hWnd), GetCurrentThreadId());
  // Another thread can neither dispatch to it nor destroy it.
  std::thread other([&] {
    MSG msg{hWnd, WM_CLOSE, 0, 0};
    DispatchMessage(&msg);
    EXPECT_FALSE(DestroyWindow(hWnd));
  });
  other.join();
  EXPECT_TRUE(IsWindow(hWnd));
  MSG msg{hWnd, WM_CLOSE, 0, 0};
  // On the owning thread WM_CLOSE destroys the window, and DefWindowProc's destroy sends
  // WM_DESTROY exactly once.
  DispatchMessage(&msg);
  EXPECT_EQ(s_nDestroyed, 1);
  EXPECT_FALSE(IsWindow(hWnd));
}

TEST_F(Messages, SendOnTheOwnerThreadIsADirectCall) {
  HWND hWnd = HostCreateWindowHandle(RecordingProc);
  g_nProcCalls = 0;
  EXPECT_EQ(SendMessage(hWnd, WM_USER + 5, 7, 0), (WM_USER + 5) * 1000 + 7);
  EXPECT_EQ(g_nProcCalls, 1);
  HostDestroyWindowHandle(hWnd);
}

TEST_F(Messages, SendFromAnotherThreadRunsOnTheOwnerInItsPump) {
  HWND hWnd = HostCreateWindowHandle(RecordingProc);
  DWORD dwUi = GetCurrentThreadId();
  LRESULT lResult = 0;
  std::thread sender([&] { lResult = SendMessage(hWnd, WM_USER + 6, 4, 0); });
  // One send was served, and the handler ran on the UI thread, not the sender's.
  EXPECT_EQ(ServeNextSend(), 1);
  sender.join();
  EXPECT_EQ(lResult, (WM_USER + 6) * 1000 + 4);
  EXPECT_EQ(g_dwProcThread, dwUi);

  // A plain PeekMessage serves sends too, as every pump must.
  std::thread sender2([&] { lResult = SendMessage(hWnd, WM_USER + 7, 1, 0); });
  MSG msg{};
  WaitMessage();  // returns once the send is pending
  // The send is served inside PeekMessage, but it is not returned as a message, so the queue reads
  // as empty.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  sender2.join();
  EXPECT_EQ(lResult, (WM_USER + 7) * 1000 + 1);
  HostDestroyWindowHandle(hWnd);
}

TEST_F(Messages, SendWhoseHandlerFailsReleasesItsSenderWithZero) {
  HWND hWnd = HostCreateWindowHandle([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { throw std::runtime_error("x"); });
  LRESULT lResult = -1;
  std::thread sender([&] { lResult = SendMessage(hWnd, WM_USER + 8, 0, 0); });
  WaitMessage();  // returns once the send is pending
  // The exception leaves HostServeSends on the owner, yet the sender is still answered, with 0.
  EXPECT_THROW(HostServeSends(), std::runtime_error);
  sender.join();  // let go at once, not at shutdown
  EXPECT_EQ(lResult, 0);
  HostDestroyWindowHandle(hWnd);
}

TEST_F(Messages, ShutdownReleasesWaitingSendersAndLaterSendsReturnAtOnce) {
  HWND hWnd = HostCreateWindowHandle(RecordingProc);
  g_nProcCalls = 0;
  LRESULT lResult = -1;
  std::thread sender([&] { lResult = SendMessage(hWnd, WM_USER + 1, 0, 0); });
  WaitMessage();  // the send is pending
  // Shutdown answers the waiting sender with 0 and drops its request.
  HostBeginShutdown();
  sender.join();
  EXPECT_EQ(lResult, 0);
  EXPECT_EQ(HostServeSends(), 0);  // the cancelled request does not run later
  EXPECT_EQ(g_nProcCalls, 0);

  std::atomic<int32_t> bDone{0};
  BOOL bDialog = TRUE;
  std::thread late([&] {
    lResult = SendMessage(hWnd, WM_USER + 1, 0, 0);
    // After shutdown both kinds of send return at once without running the handler.
    bDialog = SendDialogRequest(hWnd, WM_USER + 2, 0, 0, bDone);
  });
  late.join();
  EXPECT_EQ(lResult, 0);
  EXPECT_FALSE(bDialog);
  EXPECT_EQ(g_nProcCalls, 0);
  HostDestroyWindowHandle(hWnd);
}

TEST_F(Messages, SenderToldToQuitStopsWaiting) {
  HWND hWnd = HostCreateWindowHandle(RecordingProc);
  DWORD dwId = HostCreateThreadQueue();
  LRESULT lResult = -1;
  std::thread sender([&] {
    // The sender has its own queue, so a WM_QUIT posted there can end its wait.
    HostBindThreadQueue(dwId);
    lResult = SendMessage(hWnd, WM_USER + 1, 0, 0);
    HostReleaseThreadQueue();
  });
  WaitMessage();
  PostThreadMessage(dwId, WM_QUIT, 0, 0);
  sender.join();
  EXPECT_EQ(lResult, 0);
  HostDestroyWindowHandle(hWnd);
}

TEST_F(Messages, DialogRequestWaitsForItsDoneFlag) {
  static std::atomic<int32_t> s_bDone{0};
  HWND hWnd = HostCreateWindowHandle([](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
    s_bDone = 1;
    return 0;
  });
  s_bDone = 0;
  BOOL bResult = FALSE;
  // SendDialogRequest returns TRUE once the handler has set the flag it watches.
  std::thread sender([&] { bResult = SendDialogRequest(hWnd, WM_USER + 1, 0, 0, s_bDone); });
  ServeNextSend();
  sender.join();
  EXPECT_TRUE(bResult);
  EXPECT_EQ(s_bDone, 1);
  HostDestroyWindowHandle(hWnd);
}

// A window procedure that runs a modal loop of its own, as a dialog does.
LRESULT NestedLoopProc(HWND, UINT uMsg, WPARAM, LPARAM) {
  // Only WM_USER+1 enters the loop, which ends with 1 when the nested pump reports a quit.
  if (uMsg != WM_USER + 1) return 0;
  for (;;) {
    if (HostPumpNested() == PUMP_QUIT) return 1;
  }
}

TEST_F(Messages, NestedLoopPutsQuitBackSoTheMainLoopEnds) {
  HWND hWnd = HostCreateWindowHandle(NestedLoopProc);
  PostMessage(hWnd, WM_USER + 1, 0, 0);
  PostQuitMessage(5);
  PostMessage(nullptr, WM_USER + 2, 0, 0);
  // The main loop: the first message opens the nested loop, which takes WM_QUIT.
  MSG msg{};
  int nPasses = 0;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    DispatchMessage(&msg);
    // Fails the test if the main loop takes more than four passes, instead of spinning.
    ASSERT_LT(++nPasses, 5);
  }
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 5u);
  // One dispatch opened the nested loop, and the quit it put back ended the main loop.
  EXPECT_EQ(nPasses, 1);
  HostDestroyWindowHandle(hWnd);
}

TEST_F(Messages, CloseRequestEndsNestedLoopsAndStaysForTheMainLoop) {
  HWND hWnd = HostCreateWindowHandle(NestedLoopProc);
  PostMessage(hWnd, WM_USER + 1, 0, 0);
  // Posted from another thread, as the signal watcher does: a waiting loop wakes.
  std::thread poster([dwMe = GetCurrentThreadId()] { PostThreadMessage(dwMe, WM_HOST_CLOSEREQUEST, 0, 0); });
  poster.join();
  MSG msg{};
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  // The nested loop returned 1 on the close request, and the request stays queued for the main
  // loop.
  EXPECT_EQ(DispatchMessage(&msg), 1);  // the nested loop ended on the request
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_HOST_CLOSEREQUEST);
  EXPECT_FALSE(HostQuitRequested());  // not a quit: senders to this thread still get answers
  HostDestroyWindowHandle(hWnd);
}

TEST_F(Messages, TimedWaitWithTheFakeClockMovesTheClockInsteadOfBlocking) {
  HostUseFakeClock(1000);
  // With the fake clock and nothing queued, the wait moves the clock by its 50 ms and returns
  // FALSE.
  EXPECT_FALSE(WaitMessageTimeout(50));
  EXPECT_EQ(timeGetTime(), 1050u);
  PostMessage(nullptr, WM_USER, 0, 0);
  EXPECT_TRUE(WaitMessageTimeout(50));
  // A queued message ends the wait at once, so the clock stays at 1050.
  EXPECT_EQ(timeGetTime(), 1050u);
}

TEST_F(Messages, GateHoldsAThreadAtItsSafePointUntilResumedOrToldToQuit) {
  // Runs once released by resume and once by WM_QUIT, each with a fresh queue.
  for (bool bQuit : {false, true}) {
    DWORD dwId = HostCreateThreadQueue();
    DWORD dwTest = GetCurrentThreadId();
    std::atomic<bool> bPassed{false};
    // Suspending succeeds before the worker has even bound the queue.
    ASSERT_TRUE(HostSuspendThread(dwId));  // returns at once
    std::thread worker([&] {
      HostBindThreadQueue(dwId);
      PostThreadMessage(dwTest, WM_USER + 1, 0, 0);
      HostSafePoint();
      bPassed = true;
      PostThreadMessage(dwTest, WM_USER + 2, 0, 0);
      HostReleaseThreadQueue();
    });
    MSG msg{};
    // WM_USER+1 shows the worker reached its safe point, where it blocks until released.
    GetMessage(&msg, nullptr, 0, 0);
    EXPECT_EQ(msg.message, WM_USER + 1u);
    EXPECT_FALSE(bPassed);
    if (bQuit)
      PostThreadMessage(dwId, WM_QUIT, 0, 0);
    else
      HostResumeThread(dwId);
    GetMessage(&msg, nullptr, 0, 0);
    EXPECT_EQ(msg.message, WM_USER + 2u);
    worker.join();
    EXPECT_TRUE(bPassed);
  }
}
