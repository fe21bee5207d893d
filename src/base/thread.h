// Threads of the game: the game thread, the pause thread of stage play's modal waits, the ranking
// display and the stage loader. A thread cannot be suspended or killed from outside here, so
// Suspend closes a gate the thread passes at its safe points, and Exit leaves a thread that will not
// end (it then stands still at its next safe point, and the program ends with _exit after shutdown).
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "host/wintypes.h"

class cThreadRun;

class cThread {
 public:
  using THREADPROC = std::function<unsigned(void*)>;

  cThread() = default;
  ~cThread();
  cThread(const cThread&) = delete;
  cThread& operator=(const cThread&) = delete;

  // Starts pProc(pArg) at once. The thread's queue exists before it runs, so posts to m_dwThreadId
  // succeed at once. A thread that ended but was never waited for is joined first; a thread that
  // still runs is not replaced (0). 0 also when the thread cannot be created.
  BOOL Start(THREADPROC pProc, void* pArg);
  // Blocks until the thread has ended and joins it. Safe to call together with Exit from another
  // thread: the join happens once, the second caller finds nothing to do.
  void Wait();
  // Close and open the thread's gate; both return at once. TRUE when there is no thread.
  BOOL Suspend();
  BOOL Resume();
  // Resumes, posts WM_QUIT (which also sets the thread's quit flag), polls 200 times 1 ms for the end
  // (posting WM_QUIT again each time), joins; a thread that has not ended by then is left, parked at
  // its next safe point, and a report line is written.
  void Exit();

  // Whether a thread is held (running, or ended but not yet waited for).
  bool HasThread() const;

  DWORD m_dwThreadId = 0;

 private:
  // Joins (or, for a left thread, detaches) the thread of this run, once.
  void Release(const std::shared_ptr<cThreadRun>& pRun);

  mutable std::mutex m_mtx;
  std::thread m_hThread;
  std::shared_ptr<cThreadRun> m_pRun;
};

extern cThread thGame;
extern cThread thPause;
extern cThread thRanking;
extern cThread thLoad;

// Around every modal dialog of the UI thread: gates of thGame, thPause, thRanking, thLoad, in that order.
void SuspendWorkerThreads();
void ResumeWorkerThreads();

// Whether some thread was left by cThread::Exit; the program then ends with _exit after shutdown.
bool ThreadWasLeft();
