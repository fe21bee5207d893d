/*
 * Runs each game worker on a std::thread and shares a cThreadRun with it. The thread marks that
 * record ended, and its owner reads the record to decide whether to join or detach. Start makes
 * the host message queue before the thread exists. RunThread binds that queue, runs the procedure,
 * turns an escaping exception into a failure report, then marks the run ended. Wait and Exit both
 * finish through Release, which acts only while the run is still current, so the join happens
 * once.
 */
#include "base/thread.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>

#include "base/failure_close.h"
#include "base/globals.h"
#include "base/guarded.h"
#include "base/report_log.h"
#include "host/msg/clock.h"
#include "host/msg/messages.h"

cThread thGame;
cThread thPause;
cThread thRanking;
cThread thLoad;

namespace {

// Set when Exit abandons a thread and never cleared afterward.
std::atomic<bool> g_bThreadLeft{false};

// 200 polls of 1 ms each, roughly 200 ms of grace before a thread is left.
constexpr int EXIT_POLLS = 200;

}  // namespace

// What one started thread shares with its cThread: whether it has ended, or was left.
class cThreadRun {
 public:
  void SetEnded() {
    std::lock_guard lock(m_mtx);
    m_bEnded = true;
    m_cv.notify_all();
  }
  void SetLeft() {
    std::lock_guard lock(m_mtx);
    m_bLeft = true;
    m_cv.notify_all();
  }
  bool Ended() {
    std::lock_guard lock(m_mtx);
    return m_bEnded;
  }
  // Until the thread has ended or was left.
  void WaitDone() {
    std::unique_lock lock(m_mtx);
    // Waking on m_bLeft lets a Wait on another thread return when Exit gives up; otherwise it
    // would block forever on a thread that never ends.
    m_cv.wait(lock, [&] { return m_bEnded || m_bLeft; });
  }
  // One poll of dwMs on the clock; true when the thread has ended.
  bool WaitEndedFor(DWORD dwMs) {
    std::unique_lock lock(m_mtx);
    return HostWaitFor(lock, m_cv, dwMs, [&] { return m_bEnded; });
  }

 private:
  std::mutex m_mtx;
  std::condition_variable m_cv;
  bool m_bEnded = false;
  bool m_bLeft = false;
};

namespace {

// A failure that left a thread's procedure closes the game, saying which thread and why.
void ThreadFailed(DWORD dwThreadId, const char* szWhat, const char* szText) {
  std::string strText;
  StrFormat(strText, "thread %u: %s%s", dwThreadId, szWhat, szText);
  ReportFailureAndClose(strText, g_hWnd);
}

// The run record is shared, so it outlives a detached thread's cThread.
void RunThread(DWORD dwThreadId, cThread::THREADPROC pProc, void* pArg, std::shared_ptr<cThreadRun> pRun) {
  HostBindThreadQueue(dwThreadId);
  try {
    pProc(pArg);
  } catch (const std::out_of_range& e) {
    ThreadFailed(dwThreadId, "out of range: ", e.what());
  } catch (const std::exception& e) {
    ThreadFailed(dwThreadId, "exception: ", e.what());
  } catch (const char* sz) {
    ThreadFailed(dwThreadId, "", sz ? sz : "");
  } catch (...) {
    ThreadFailed(dwThreadId, "unknown exception", "");
  }
  // Runs after every catch, so the run is marked ended whether the procedure returned or threw.
  pRun->SetEnded();
  HostReleaseThreadQueue();
}

}  // namespace

cThread::~cThread() { Exit(); }

bool cThread::HasThread() const {
  std::lock_guard lock(m_mtx);
  return m_pRun != nullptr;
}

BOOL cThread::Start(THREADPROC pProc, void* pArg) {
  std::shared_ptr<cThreadRun> pOld;
  {
    std::lock_guard lock(m_mtx);
    // The run is copied under the lock and used outside it, because Release takes the same
    // non-recursive mutex.
    pOld = m_pRun;
  }
  if (pOld) {
    if (!pOld->Ended()) {
      ReportPrintf("cThread::Start: thread %u still runs", m_dwThreadId);
      return 0;
    }
    Release(pOld);
  }
  std::lock_guard lock(m_mtx);
  // The lock was let go in between, so another caller may have started a thread.
  if (m_pRun) return 0;  // another thread started one meanwhile
  DWORD dwId = HostCreateThreadQueue();
  auto pRun = std::make_shared<cThreadRun>();
  try {
    m_hThread = std::thread(RunThread, dwId, std::move(pProc), pArg, pRun);
  } catch (const std::system_error&) {
    // The queue made for the thread is discarded when the thread cannot be created.
    HostDiscardThreadQueue(dwId);
    return 0;
  }
  m_dwThreadId = dwId;
  m_pRun = std::move(pRun);
  return 1;
}

void cThread::Release(const std::shared_ptr<cThreadRun>& pRun) {
  std::lock_guard lock(m_mtx);
  // A stale run means another caller has already released it, so nothing is done.
  if (m_pRun != pRun) return;
  if (m_hThread.joinable()) {
    // Only an ended thread is joined; a left thread is detached so the join cannot block.
    if (pRun->Ended())
      m_hThread.join();
    else
      m_hThread.detach();
  }
  m_pRun.reset();
}

void cThread::Wait() {
  std::shared_ptr<cThreadRun> pRun;
  {
    std::lock_guard lock(m_mtx);
    pRun = m_pRun;
  }
  if (!pRun) return;
  pRun->WaitDone();
  Release(pRun);
  HostSafePoint();
}

BOOL cThread::Suspend() {
  std::lock_guard lock(m_mtx);
  // With no thread, Suspend and Resume do nothing and report success.
  if (!m_pRun) return 1;
  HostSuspendThread(m_dwThreadId);
  return 1;
}

BOOL cThread::Resume() {
  std::lock_guard lock(m_mtx);
  if (!m_pRun) return 1;
  HostResumeThread(m_dwThreadId);
  return 1;
}

void cThread::Exit() {
  std::shared_ptr<cThreadRun> pRun;
  DWORD dwId;
  {
    std::lock_guard lock(m_mtx);
    pRun = m_pRun;
    dwId = m_dwThreadId;
  }
  if (!pRun) return;
  // Resumes first so that a thread held at its gate can run on and take the WM_QUIT.
  HostResumeThread(dwId);
  ECLogWrite("Exit A");
  PostThreadMessage(dwId, WM_QUIT, 0, 0);
  ECLogWrite("Exit B");
  ECLogWrite("Exit C");
  bool bEnded = pRun->Ended();
  // WM_QUIT is posted again after each failed poll, in case the thread missed the first one.
  for (int i = 0; !bEnded && i < EXIT_POLLS; ++i) {
    bEnded = pRun->WaitEndedFor(1);
    if (!bEnded) PostThreadMessage(dwId, WM_QUIT, 0, 0);
  }
  if (!bEnded) {
    // Parks the thread before it is marked left and detached.
    HostParkThread(dwId);
    g_bThreadLeft = true;
    pRun->SetLeft();
    ReportPrintf("cThread::Exit: thread %u did not end and was left", dwId);
  }
  ECLogWrite("Exit D");
  Release(pRun);
  ECLogWrite("Exit E");
}

void SuspendWorkerThreads() {
  thGame.Suspend();
  thPause.Suspend();
  thRanking.Suspend();
  thLoad.Suspend();
}

void ResumeWorkerThreads() {
  thGame.Resume();
  thPause.Resume();
  thRanking.Resume();
  thLoad.Resume();
}

bool ThreadWasLeft() { return g_bThreadLeft.load(); }
