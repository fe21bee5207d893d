// A stand-in main window that records the sound and music requests sent to it, installed as
// g_hWnd for the life of the sink. A name-entry request runs m_fnNameInput (when set) and then
// reports the dialog done, as the main window does.
#pragma once
#include <functional>
#include <mutex>
#include <vector>

#include "base/dialog_request.h"
#include "base/globals.h"
#include "base/user_messages.h"
#include "host/msg/messages.h"
#include "program/main_wnd.h"

class cSoundSink {
 public:
  cSoundSink() {
    Current() = this;
    m_hOld = g_hWnd;
    m_hWnd = HostCreateWindowHandle(&Proc);
    g_hWnd = m_hWnd;
  }
  ~cSoundSink() {
    g_hWnd = m_hOld;
    HostDestroyWindowHandle(m_hWnd);
    Current() = nullptr;
  }
  cSoundSink(const cSoundSink&) = delete;
  cSoundSink& operator=(const cSoundSink&) = delete;

  std::vector<int> Sounds() {
    std::lock_guard lock(m_mtx);
    return m_vecSE;
  }
  std::vector<int> Music() {
    std::lock_guard lock(m_mtx);
    return m_vecBgm;
  }
  void Clear() {
    std::lock_guard lock(m_mtx);
    m_vecSE.clear();
    m_vecBgm.clear();
  }
  HWND m_hWnd = nullptr;
  std::function<void()> m_fnNameInput;
  int m_nNameRequests = 0;

 private:
  static cSoundSink*& Current() {
    static cSoundSink* s_p = nullptr;
    return s_p;
  }
  static LRESULT Proc(HWND, UINT uMsg, WPARAM wParam, LPARAM) {
    cSoundSink* p = Current();
    if (!p) return 0;
    if (uMsg == WM_GAME_NAMEINPUT) {
      ++p->m_nNameRequests;
      if (p->m_fnNameInput) p->m_fnNameInput();
      g_bNameInputDone = 1;
      return 0;
    }
    std::lock_guard lock(p->m_mtx);
    if (uMsg == WM_GAME_PLAYSE) p->m_vecSE.push_back(static_cast<int>(wParam));
    if (uMsg == WM_GAME_PLAYBGM) p->m_vecBgm.push_back(static_cast<int>(wParam));
    return 0;
  }
  HWND m_hOld = nullptr;
  std::mutex m_mtx;
  std::vector<int> m_vecSE, m_vecBgm;
};
