/*
 * Emulates per-thread message queues, window handles and cross-thread sends. One Registry that is
 * never freed, guarded by a single mutex, maps thread ids to ThreadState and window handles to
 * their owner and procedure; each thread reaches its own state through a thread_local Binding made
 * on first use. A post appends to the target queue and notifies its condition variable and waker.
 * A send queues a SendRequest on the owner and blocks the sender until the owner serves it in
 * HostServeSends, or until a cancel, shutdown or quit ends the wait. Pumping and waiting calls
 * pass HostSafePoint, where suspended or parked threads stop.
 */
#include "host/msg/messages.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "host/msg/clock.h"

namespace {

struct ThreadState;

struct SendRequest {
  // PENDING until the owner takes it, RUNNING while its procedure runs, then DONE with a result,
  // or CANCELLED when the sender gave up or the owner's list was dropped; the owner skips any
  // request that is not PENDING.
  enum eSTATE { PENDING, RUNNING, DONE, CANCELLED };
  HWND hWnd = nullptr;
  UINT uMsg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  eSTATE eState = PENDING;
  LRESULT lResult = 0;
  std::shared_ptr<ThreadState> pSender;
};

struct ThreadState {
  DWORD dwId = 0;
  std::deque<MSG> queue;
  std::deque<std::shared_ptr<SendRequest>> sends;
  std::condition_variable cv;
  // Set once WM_QUIT is posted; it ends this thread's own send waits and lets it through its safe
  // point while suspended.
  bool bQuit = false;
  // Set by HostWakeThread and consumed by WaitMessageTimeout.
  bool bWoken = false;
  // Called with the registry mutex held on each post or send to this thread, for loops that block
  // somewhere other than cv.
  WAKEFN pfnWake = nullptr;
  // Suspension count; resuming lowers it but not below 0.
  int nSuspend = 0;
  // Holds the thread at its next safe point; in this file only HostResetThreadQueue clears it.
  bool bParked = false;
};

struct WindowEntry {
  DWORD dwOwner = 0;
  WNDPROC pProc = nullptr;
};

struct Registry {
  std::mutex mtx;
  std::map<DWORD, std::shared_ptr<ThreadState>> threads;
  std::map<HWND, WindowEntry> windows;
  // Both counters start at 1: thread id 0 means no thread and window 0 would be a null handle.
  DWORD dwNextThreadId = 1;
  uintptr_t nNextWindow = 1;
  bool bShutdown = false;
};

// Outlives every thread that may still post, send or wait at exit.
Registry& R() {
  static Registry* s_pRegistry = new Registry;
  return *s_pRegistry;
}

// Releases the senders of every request still waiting in the thread's list (mutex held).
void CancelSendsLocked(ThreadState& st) {
  // Pending requests become CANCELLED, which ends their senders' wait; a RUNNING request keeps its
  // state and its sender waits on for the result.
  for (auto& req : st.sends) {
    if (req->eState == SendRequest::PENDING) req->eState = SendRequest::CANCELLED;
    if (req->pSender) req->pSender->cv.notify_all();
  }
  st.sends.clear();
}

void DropStateLocked(const std::shared_ptr<ThreadState>& pState) {
  auto it = R().threads.find(pState->dwId);
  // The map entry is erased only if it still points at this state, so an id now bound to another
  // state stays; the senders are released either way.
  if (it != R().threads.end() && it->second == pState) R().threads.erase(it);
  CancelSendsLocked(*pState);
}

// The calling thread's state; its queue goes when the thread ends.
struct Binding {
  std::shared_ptr<ThreadState> pState;
  // Runs at thread exit: the thread's queue leaves the registry and senders waiting on it are
  // released.
  ~Binding() {
    if (!pState) return;
    std::lock_guard lock(R().mtx);
    DropStateLocked(pState);
    pState.reset();
  }
};
thread_local Binding t_binding;

DWORD NextThreadIdLocked() {
  DWORD id = R().dwNextThreadId++;
  // Skips 0 when the counter wraps, since 0 stands for no thread.
  if (id == 0) id = R().dwNextThreadId++;
  return id;
}

ThreadState& CurrentLocked() {
  // The first registry call on a thread makes and registers its state, so any thread can post,
  // send or pump without setup.
  if (!t_binding.pState) {
    auto pState = std::make_shared<ThreadState>();
    pState->dwId = NextThreadIdLocked();
    R().threads[pState->dwId] = pState;
    t_binding.pState = pState;
  }
  return *t_binding.pState;
}

ThreadState* FindLocked(DWORD dwThreadId) {
  auto it = R().threads.find(dwThreadId);
  return it == R().threads.end() ? nullptr : it->second.get();
}

bool Matches(const MSG& msg, HWND hWnd, UINT uMin, UINT uMax) {
  if (hWnd != nullptr && msg.hwnd != hWnd) return false;
  // A null window matches any window and a 0..0 range matches any message; uMin 0x100 with uMax
  // 0x1FF keeps only messages in that range.
  if ((uMin != 0 || uMax != 0) && (msg.message < uMin || msg.message > uMax)) return false;
  return true;
}

bool HasMatchLocked(const ThreadState& st, HWND hWnd, UINT uMin, UINT uMax) {
  for (const MSG& msg : st.queue)
    if (Matches(msg, hWnd, uMin, uMax)) return true;
  return false;
}

// Tells a waiting thread that something came (mutex held).
void NotifyLocked(ThreadState& st) {
  st.cv.notify_all();
  if (st.pfnWake) st.pfnWake();
}

bool PostLocked(ThreadState& st, const MSG& msg) {
  st.queue.push_back(msg);
  if (msg.message == WM_QUIT) st.bQuit = true;
  NotifyLocked(st);
  return true;
}

// A request that has run: its result, and its sender may go on (mutex held).
void FinishSendLocked(SendRequest& req, LRESULT lResult) {
  req.lResult = lResult;
  req.eState = SendRequest::DONE;
  if (req.pSender) req.pSender->cv.notify_all();
}

// The send itself: false when the request was not handled (no window, shutdown, sender told to quit).
bool SendInternal(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  *pResult = 0;
  std::unique_lock lock(R().mtx);
  auto itWnd = R().windows.find(hWnd);
  if (itWnd == R().windows.end()) return false;
  ThreadState& me = CurrentLocked();
  // A send to a window of the calling thread calls its procedure directly with the lock released,
  // so the procedure may post or send in turn.
  if (itWnd->second.dwOwner == me.dwId) {
    WNDPROC pProc = itWnd->second.pProc;
    lock.unlock();
    if (pProc) *pResult = pProc(hWnd, uMsg, wParam, lParam);
    return true;
  }
  if (R().bShutdown || me.bQuit) return false;
  ThreadState* pOwner = FindLocked(itWnd->second.dwOwner);
  if (!pOwner) return false;
  auto req = std::make_shared<SendRequest>();
  req->hWnd = hWnd;
  req->uMsg = uMsg;
  req->wParam = wParam;
  req->lParam = lParam;
  req->pSender = t_binding.pState;
  pOwner->sends.push_back(req);
  NotifyLocked(*pOwner);
  // Waits on the sender's own cv, which FinishSendLocked, CancelSendsLocked, shutdown and a posted
  // quit all notify.
  me.cv.wait(lock, [&] {
    return req->eState == SendRequest::DONE || req->eState == SendRequest::CANCELLED || R().bShutdown || me.bQuit;
  });
  req->pSender.reset();
  if (req->eState == SendRequest::DONE) {
    *pResult = req->lResult;
    return true;
  }
  // A request still PENDING is marked so the owner skips it; a RUNNING one runs on and its result
  // is dropped.
  if (req->eState == SendRequest::PENDING) req->eState = SendRequest::CANCELLED;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- threads and their queues

DWORD GetCurrentThreadId() {
  std::lock_guard lock(R().mtx);
  return CurrentLocked().dwId;
}

// Makes a queue bound to no thread, so messages can be posted to its id before a thread adopts it
// with HostBindThreadQueue.
DWORD HostCreateThreadQueue() {
  std::lock_guard lock(R().mtx);
  auto pState = std::make_shared<ThreadState>();
  pState->dwId = NextThreadIdLocked();
  R().threads[pState->dwId] = pState;
  return pState->dwId;
}

void HostBindThreadQueue(DWORD dwThreadId) {
  std::lock_guard lock(R().mtx);
  auto it = R().threads.find(dwThreadId);
  if (it == R().threads.end()) {
    CurrentLocked();
    return;
  }
  // The thread's previous state leaves the registry before it adopts this queue; an unknown id
  // leaves the thread on its own lazily made queue.
  if (t_binding.pState && t_binding.pState != it->second) DropStateLocked(t_binding.pState);
  t_binding.pState = it->second;
}

void HostReleaseThreadQueue() {
  std::lock_guard lock(R().mtx);
  if (!t_binding.pState) return;
  DropStateLocked(t_binding.pState);
  t_binding.pState.reset();
}

void HostDiscardThreadQueue(DWORD dwThreadId) {
  std::lock_guard lock(R().mtx);
  auto it = R().threads.find(dwThreadId);
  if (it == R().threads.end()) return;
  // Keeps the state alive while it is dropped; a thread still bound to it keeps using it but no
  // longer gets posts or sends.
  auto pState = it->second;
  DropStateLocked(pState);
}

void HostResetThreadQueue() {
  std::lock_guard lock(R().mtx);
  ThreadState& me = CurrentLocked();
  me.queue.clear();
  me.bQuit = false;
  me.nSuspend = 0;
  me.bParked = false;
  // The id and the thread's windows stay; only queued messages, flags and pending sends go.
  CancelSendsLocked(me);
}

// ---------------------------------------------------------------- posting and taking

BOOL PostThreadMessage(DWORD dwThreadId, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  std::lock_guard lock(R().mtx);
  ThreadState* pState = FindLocked(dwThreadId);
  if (!pState) return FALSE;
  return PostLocked(*pState, MSG{nullptr, uMsg, wParam, lParam});
}

BOOL PostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  std::lock_guard lock(R().mtx);
  // A null window posts to the calling thread's own queue, which PostQuitMessage uses.
  if (hWnd == nullptr) return PostLocked(CurrentLocked(), MSG{nullptr, uMsg, wParam, lParam});
  auto itWnd = R().windows.find(hWnd);
  if (itWnd == R().windows.end()) return FALSE;
  ThreadState* pOwner = FindLocked(itWnd->second.dwOwner);
  if (!pOwner) return FALSE;
  return PostLocked(*pOwner, MSG{hWnd, uMsg, wParam, lParam});
}

void PostQuitMessage(int nExitCode) { PostMessage(nullptr, WM_QUIT, static_cast<WPARAM>(nExitCode), 0); }

bool HostQuitRequested() {
  std::lock_guard lock(R().mtx);
  return CurrentLocked().bQuit;
}

bool HostQuitRequested(DWORD dwThreadId) {
  std::lock_guard lock(R().mtx);
  ThreadState* pState = FindLocked(dwThreadId);
  return pState && pState->bQuit;
}

BOOL PeekMessage(MSG* pMsg, HWND hWnd, UINT uMin, UINT uMax, UINT uRemove) {
  HostSafePoint();
  // Serves pending sends before looking at posts, so a thread that only peeks still answers
  // senders.
  HostServeSends();
  std::lock_guard lock(R().mtx);
  auto& q = CurrentLocked().queue;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (!Matches(*it, hWnd, uMin, uMax)) continue;
    if (pMsg) *pMsg = *it;
    if (uRemove & PM_REMOVE) q.erase(it);
    return TRUE;
  }
  return FALSE;
}

BOOL GetMessage(MSG* pMsg, HWND hWnd, UINT uMin, UINT uMax) {
  MSG msg{};
  for (;;) {
    if (PeekMessage(&msg, hWnd, uMin, uMax, PM_REMOVE)) break;
    std::unique_lock lock(R().mtx);
    ThreadState& me = CurrentLocked();
    // Wakes for sends too: the next PeekMessage serves them, and the loop waits again if no
    // matching post came.
    me.cv.wait(lock, [&] { return !me.sends.empty() || HasMatchLocked(me, hWnd, uMin, uMax); });
  }
  if (pMsg) *pMsg = msg;
  // WM_QUIT gives FALSE but is still handed back through pMsg.
  return msg.message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage() {
  HostSafePoint();
  {
    std::unique_lock lock(R().mtx);
    ThreadState& me = CurrentLocked();
    me.cv.wait(lock, [&] { return !me.sends.empty() || !me.queue.empty(); });
  }
  HostSafePoint();
  return TRUE;
}

BOOL WaitMessageTimeout(DWORD dwMs) {
  HostSafePoint();
  bool bGot;
  {
    std::unique_lock lock(R().mtx);
    ThreadState& me = CurrentLocked();
    // bWoken lets HostWakeThread end the wait with no message, and clearing it after each wait
    // makes one wake end one wait; under the fake clock the wait moves time on by dwMs.
    bGot = HostWaitFor(lock, me.cv, dwMs, [&] { return me.bWoken || !me.sends.empty() || !me.queue.empty(); });
    me.bWoken = false;
  }
  HostSafePoint();
  return bGot ? TRUE : FALSE;
}

void HostWakeThread(DWORD dwThreadId) {
  std::lock_guard lock(R().mtx);
  if (ThreadState* p = FindLocked(dwThreadId)) {
    p->bWoken = true;
    NotifyLocked(*p);
  }
}

void HostSetThreadWaker(DWORD dwThreadId, WAKEFN pfnWake) {
  std::lock_guard lock(R().mtx);
  if (ThreadState* p = FindLocked(dwThreadId)) p->pfnWake = pfnWake;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessage(const MSG* pMsg) {
  if (!pMsg || !pMsg->hwnd) return 0;
  WNDPROC pProc = nullptr;
  {
    std::lock_guard lock(R().mtx);
    auto itWnd = R().windows.find(pMsg->hwnd);
    // Thread messages (null window) and windows owned by another thread give 0 undispatched.
    if (itWnd == R().windows.end() || itWnd->second.dwOwner != CurrentLocked().dwId) return 0;
    pProc = itWnd->second.pProc;
  }
  return pProc ? pProc(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam) : 0;
}

int HostPumpNested(MSG* pMsg) {
  MSG msg{};
  if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return PUMP_IDLE;
  if (pMsg) *pMsg = msg;
  // Quit and close requests stop a nested pump and stay queued; anything else is dispatched here.
  if (msg.message == WM_QUIT || msg.message == WM_HOST_CLOSEREQUEST) {
    // Back to the front of the queue: the loop that owns the thread takes it next.
    std::lock_guard lock(R().mtx);
    ThreadState& me = CurrentLocked();
    me.queue.push_front(msg);
    if (msg.message == WM_QUIT) me.bQuit = true;
    return PUMP_QUIT;
  }
  TranslateMessage(&msg);
  DispatchMessage(&msg);
  return PUMP_DISPATCHED;
}

// ---------------------------------------------------------------- windows

HWND HostCreateWindowHandle(WNDPROC pProc) {
  std::lock_guard lock(R().mtx);
  DWORD dwOwner = CurrentLocked().dwId;
  // Handles are consecutive numbers, not reused during a run.
  HWND hWnd = reinterpret_cast<HWND>(R().nNextWindow++);
  R().windows[hWnd] = WindowEntry{dwOwner, pProc};
  return hWnd;
}

void HostSetWindowProc(HWND hWnd, WNDPROC pProc) {
  std::lock_guard lock(R().mtx);
  auto itWnd = R().windows.find(hWnd);
  if (itWnd != R().windows.end()) itWnd->second.pProc = pProc;
}

void HostDestroyWindowHandle(HWND hWnd) {
  std::lock_guard lock(R().mtx);
  R().windows.erase(hWnd);
}

BOOL IsWindow(HWND hWnd) {
  std::lock_guard lock(R().mtx);
  return R().windows.count(hWnd) ? TRUE : FALSE;
}

DWORD HostWindowThread(HWND hWnd) {
  std::lock_guard lock(R().mtx);
  auto itWnd = R().windows.find(hWnd);
  return itWnd == R().windows.end() ? 0 : itWnd->second.dwOwner;
}

BOOL DestroyWindow(HWND hWnd) {
  WNDPROC pProc = nullptr;
  {
    std::lock_guard lock(R().mtx);
    auto itWnd = R().windows.find(hWnd);
    // Only the owning thread may destroy a window; WM_DESTROY reaches its procedure outside the
    // lock.
    if (itWnd == R().windows.end() || itWnd->second.dwOwner != CurrentLocked().dwId) return FALSE;
    pProc = itWnd->second.pProc;
  }
  // The handle goes even when the procedure fails on its WM_DESTROY.
  struct HANDLEGONE {
    HWND hWnd;
    ~HANDLEGONE() { HostDestroyWindowHandle(hWnd); }
  } gone{hWnd};
  if (pProc) pProc(hWnd, WM_DESTROY, 0, 0);
  return TRUE;
}

LRESULT DefWindowProc(HWND hWnd, UINT uMsg, WPARAM, LPARAM) {
  if (uMsg == WM_CLOSE) DestroyWindow(hWnd);
  return 0;
}

// ---------------------------------------------------------------- sends

LRESULT SendMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  SendInternal(hWnd, uMsg, wParam, lParam, &lResult);
  return lResult;
}

// Serves requests in arrival order with the lock released around each procedure; requests no
// longer PENDING are dropped uncounted. If a procedure throws, its sender gets 0 and the requests
// behind it wait for the next call.
int HostServeSends() {
  int nServed = 0;
  std::unique_lock lock(R().mtx);
  ThreadState& me = CurrentLocked();
  while (!me.sends.empty()) {
    auto req = me.sends.front();
    me.sends.pop_front();
    if (req->eState != SendRequest::PENDING) continue;
    req->eState = SendRequest::RUNNING;
    WNDPROC pProc = nullptr;
    auto itWnd = R().windows.find(req->hWnd);
    if (itWnd != R().windows.end()) pProc = itWnd->second.pProc;
    lock.unlock();
    LRESULT lResult = 0;
    try {
      if (pProc) lResult = pProc(req->hWnd, req->uMsg, req->wParam, req->lParam);
    } catch (...) {
      // The sender gets 0 at once; the failure goes on to the loop that pumped.
      lock.lock();
      FinishSendLocked(*req, 0);
      throw;
    }
    lock.lock();
    FinishSendLocked(*req, lResult);
    ++nServed;
  }
  return nServed;
}

BOOL SendDialogRequest(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, const std::atomic<int32_t>& bDone) {
  LRESULT lResult = 0;
  if (!SendInternal(hWnd, uMsg, wParam, lParam, &lResult)) return FALSE;
  // The send only hands the request over; completion is signalled through bDone, polled each
  // millisecond until shutdown or a quit stops it.
  while (!bDone.load()) {
    if (HostShutdownBegun() || HostQuitRequested()) return FALSE;
    Sleep(1);
  }
  return TRUE;
}

void HostBeginShutdown() {
  std::lock_guard lock(R().mtx);
  R().bShutdown = true;
  // Cancels every pending send and wakes every thread, so senders and waiters that test the
  // shutdown flag return.
  for (auto& [id, pState] : R().threads) {
    CancelSendsLocked(*pState);
    pState->cv.notify_all();
  }
}

bool HostShutdownBegun() {
  std::lock_guard lock(R().mtx);
  return R().bShutdown;
}

void HostResetShutdown() {
  std::lock_guard lock(R().mtx);
  R().bShutdown = false;
}

// ---------------------------------------------------------------- suspension gates

BOOL HostSuspendThread(DWORD dwThreadId) {
  std::lock_guard lock(R().mtx);
  ThreadState* pState = FindLocked(dwThreadId);
  if (!pState) return FALSE;
  // Suspensions nest: each one needs its own HostResumeThread before the thread passes its safe
  // point.
  ++pState->nSuspend;
  return TRUE;
}

BOOL HostResumeThread(DWORD dwThreadId) {
  std::lock_guard lock(R().mtx);
  ThreadState* pState = FindLocked(dwThreadId);
  if (!pState) return FALSE;
  if (pState->nSuspend > 0) --pState->nSuspend;
  pState->cv.notify_all();
  return TRUE;
}

void HostParkThread(DWORD dwThreadId) {
  std::lock_guard lock(R().mtx);
  if (ThreadState* pState = FindLocked(dwThreadId)) pState->bParked = true;
}

void HostSafePoint() {
  std::unique_lock lock(R().mtx);
  ThreadState& me = CurrentLocked();
  // A posted WM_QUIT lets a suspended thread through, but not a parked one.
  me.cv.wait(lock, [&] { return !me.bParked && (me.nSuspend == 0 || me.bQuit); });
}
