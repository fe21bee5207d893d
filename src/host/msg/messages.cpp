#include "host/msg/messages.h"

#include <deque>
#include <map>
#include <mutex>

namespace {

struct Queues {
  std::mutex mtx;
  std::map<DWORD, std::deque<MSG>> byThread;
  std::map<HWND, DWORD> windowOwner;
  DWORD nextThreadId = 1;
  uintptr_t nextWindow = 1;
};

Queues& Q() {
  static Queues* s_pQueues = new Queues;  // outlives every thread that may still post at exit
  return *s_pQueues;
}

}  // namespace

DWORD GetCurrentThreadId() {
  thread_local DWORD t_dwId = 0;
  if (t_dwId == 0) {
    std::lock_guard lock(Q().mtx);
    t_dwId = Q().nextThreadId++;
    Q().byThread[t_dwId];
  }
  return t_dwId;
}

BOOL PostThreadMessage(DWORD dwThreadId, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  std::lock_guard lock(Q().mtx);
  auto it = Q().byThread.find(dwThreadId);
  if (it == Q().byThread.end()) return FALSE;
  it->second.push_back(MSG{nullptr, uMsg, wParam, lParam});
  return TRUE;
}

BOOL PostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (hWnd == nullptr) return PostThreadMessage(GetCurrentThreadId(), uMsg, wParam, lParam);
  std::lock_guard lock(Q().mtx);
  auto owner = Q().windowOwner.find(hWnd);
  if (owner == Q().windowOwner.end()) return FALSE;
  Q().byThread[owner->second].push_back(MSG{hWnd, uMsg, wParam, lParam});
  return TRUE;
}

BOOL PeekMessage(MSG* pMsg, HWND hWnd, UINT uMin, UINT uMax, UINT uRemove) {
  DWORD tid = GetCurrentThreadId();
  std::lock_guard lock(Q().mtx);
  auto& q = Q().byThread[tid];
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (hWnd != nullptr && it->hwnd != hWnd) continue;
    if ((uMin != 0 || uMax != 0) && (it->message < uMin || it->message > uMax)) continue;
    if (pMsg) *pMsg = *it;
    if (uRemove & PM_REMOVE) q.erase(it);
    return TRUE;
  }
  return FALSE;
}

HWND HostCreateWindowHandle() {
  DWORD tid = GetCurrentThreadId();
  std::lock_guard lock(Q().mtx);
  HWND h = reinterpret_cast<HWND>(Q().nextWindow++);
  Q().windowOwner[h] = tid;
  return h;
}

void HostDestroyWindowHandle(HWND hWnd) {
  std::lock_guard lock(Q().mtx);
  Q().windowOwner.erase(hWnd);
}
