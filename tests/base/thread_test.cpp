#include "base/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "base/globals.h"
#include "base/report_log.h"
#include "host/fs/files.h"
#include "host/fs/scoped_temp_folder.h"
#include "host/msg/clock.h"
#include "host/msg/messages.h"

namespace {

class Threads : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetThreadQueue();
    ASSERT_TRUE(ReportCreate((m_temp.Path() + "/Report_Game.txt").c_str()));
  }
  void TearDown() override {
    HostUseRealClock();
    HostResetThreadQueue();
  }
  std::string Report() {
    std::vector<uint8_t> bytes;
    ReadFileWhole(m_temp.Path() + "/Report_Game.txt", bytes);
    return std::string(bytes.begin(), bytes.end());
  }
  cScopedTempFolder m_temp;
};

// Takes thread messages until WM_QUIT, as the game's loops do.
unsigned QuitOnRequest(void*) {
  MSG msg{};
  while (GetMessage(&msg, nullptr, 0, 0)) {
  }
  return 1;
}

unsigned ReturnAtOnce(void* pArg) {
  ++*static_cast<std::atomic<int>*>(pArg);
  return 1;
}

// Ignores WM_QUIT for good.
unsigned NeverEnds(void*) {
  for (;;) Sleep(1);
}

// Waits (on a condition, not on time) until the thread's queue is gone, i.e. it has ended.
void WaitUntilEnded(DWORD dwId) {
  while (PostThreadMessage(dwId, WM_NULL, 0, 0)) std::this_thread::yield();
}

}  // namespace

TEST_F(Threads, StartedThreadCanBePostedToAtOnceAndWaitJoins) {
  cThread th;
  EXPECT_FALSE(th.HasThread());
  ASSERT_TRUE(th.Start(QuitOnRequest, nullptr));
  EXPECT_TRUE(th.HasThread());
  EXPECT_TRUE(PostThreadMessage(th.m_dwThreadId, WM_APP, 0, 0));  // the first post succeeds
  PostThreadMessage(th.m_dwThreadId, WM_QUIT, 0, 0);
  th.Wait();
  EXPECT_FALSE(th.HasThread());
  th.Wait();  // nothing left to wait for
  th.Exit();
}

TEST_F(Threads, StartOverAnEndedThreadThatWasNeverWaitedForJoinsItFirst) {
  std::atomic<int> nRuns{0};
  cThread th;
  ASSERT_TRUE(th.Start(ReturnAtOnce, &nRuns));
  WaitUntilEnded(th.m_dwThreadId);
  // Overwriting a joinable std::thread would end the program here.
  ASSERT_TRUE(th.Start(ReturnAtOnce, &nRuns));
  th.Wait();
  EXPECT_EQ(nRuns, 2);
}

TEST_F(Threads, StartOverARunningThreadIsRefused) {
  cThread th;
  ASSERT_TRUE(th.Start(QuitOnRequest, nullptr));
  EXPECT_FALSE(th.Start(QuitOnRequest, nullptr));
  th.Exit();
  EXPECT_FALSE(th.HasThread());
}

TEST_F(Threads, WaitAndExitFromTwoThreadsJoinOnce) {
  for (int i = 0; i < 20; ++i) {
    cThread th;
    ASSERT_TRUE(th.Start(QuitOnRequest, nullptr));
    std::thread waiter([&] { th.Wait(); });
    th.Exit();
    waiter.join();
    EXPECT_FALSE(th.HasThread());
    th.Exit();
    th.Wait();
  }
  EXPECT_EQ(Report().find("was left"), std::string::npos);
}

TEST_F(Threads, ExitOfAnIdleOrEndedThreadDoesNotWait) {
  HostUseFakeClock(5000);
  cThread th;
  th.Exit();  // idle: nothing
  std::atomic<int> nRuns{0};
  ASSERT_TRUE(th.Start(ReturnAtOnce, &nRuns));
  WaitUntilEnded(th.m_dwThreadId);
  th.Exit();
  EXPECT_FALSE(th.HasThread());
  EXPECT_EQ(timeGetTime(), 5000u);  // no poll was needed
}

TEST_F(Threads, ExitLeavesAThreadThatIgnoresQuitAfter200Polls) {
  HostUseFakeClock(0);
  cThread th;
  ASSERT_TRUE(th.Start(NeverEnds, nullptr));
  DWORD dwId = th.m_dwThreadId;
  std::thread waiter([&] { th.Wait(); });  // a starter waiting for it is let go too
  th.Exit();
  waiter.join();
  EXPECT_FALSE(th.HasThread());
  EXPECT_GE(timeGetTime(), 200u);
  EXPECT_TRUE(ThreadWasLeft());
  EXPECT_TRUE(HostQuitRequested(dwId));
  EXPECT_NE(Report().find("did not end and was left"), std::string::npos);
}

TEST_F(Threads, ExceptionLeavingTheProcedureIsReportedAndClosesTheMainWindow) {
  HWND hOld = g_hWnd;
  g_hWnd = HostCreateWindowHandle();
  cThread th;
  ASSERT_TRUE(th.Start([](void*) -> unsigned { throw std::out_of_range("vector index"); }, nullptr));
  th.Wait();
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, g_hWnd, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_CLOSE);
  EXPECT_NE(Report().find("out of range: vector index"), std::string::npos);

  ASSERT_TRUE(th.Start([](void*) -> unsigned { throw std::runtime_error("broken"); }, nullptr));
  th.Wait();
  EXPECT_TRUE(PeekMessage(&msg, g_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  EXPECT_NE(Report().find("exception: broken"), std::string::npos);
  HostDestroyWindowHandle(g_hWnd);
  g_hWnd = hOld;
}

namespace {

HWND g_hTestWnd = nullptr;
DWORD g_dwTestThread = 0;
std::atomic<bool> g_bPassedGate{false};

// Sends to the test thread's window (which suspends it meanwhile), then reaches a safe point.
unsigned SendThenSafePoint(void*) {
  SendMessage(g_hTestWnd, WM_USER + 5, 0, 0);
  PostThreadMessage(g_dwTestThread, WM_USER + 1, 0, 0);
  Sleep(0);
  g_bPassedGate = true;
  PostThreadMessage(g_dwTestThread, WM_USER + 2, 0, 0);
  return QuitOnRequest(nullptr);
}

}  // namespace

TEST_F(Threads, SuspendReturnsAtOnceEvenWhileTheTargetWaitsOnTheSuspender) {
  g_hTestWnd = HostCreateWindowHandle([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  g_dwTestThread = GetCurrentThreadId();
  g_bPassedGate = false;
  ASSERT_TRUE(thGame.Start(SendThenSafePoint, nullptr));
  WaitMessage();            // thGame now waits on us
  SuspendWorkerThreads();   // must not wait for it
  EXPECT_EQ(HostServeSends(), 1);
  MSG msg{};
  GetMessage(&msg, nullptr, 0, 0);
  EXPECT_EQ(msg.message, WM_USER + 1u);
  EXPECT_FALSE(g_bPassedGate);  // held at its Sleep
  ResumeWorkerThreads();
  GetMessage(&msg, nullptr, 0, 0);
  EXPECT_EQ(msg.message, WM_USER + 2u);
  EXPECT_TRUE(g_bPassedGate);
  // Exit works on a suspended thread: it resumes it first.
  SuspendWorkerThreads();
  thGame.Exit();
  EXPECT_FALSE(thGame.HasThread());
  HostDestroyWindowHandle(g_hTestWnd);
}
