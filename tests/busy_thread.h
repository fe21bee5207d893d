// A worker thread kept busy for as long as the object lives, so that every other Start of it is
// refused: the way tests take the path of a thread that could not be started.
#pragma once
#include <atomic>

#include "base/thread.h"
#include "host/msg/clock.h"

class BusyThread {
 public:
  explicit BusyThread(cThread& th) : m_th(th) {
    m_bStarted = m_th.Start(
        [this](void*) -> unsigned {
          while (!m_bRelease) HostClockSleep(0);
          return 0;
        },
        nullptr) != 0;
  }
  ~BusyThread() {
    m_bRelease = true;
    if (m_bStarted) m_th.Wait();
  }
  BusyThread(const BusyThread&) = delete;
  BusyThread& operator=(const BusyThread&) = delete;

  bool Started() const { return m_bStarted; }

 private:
  cThread& m_th;
  std::atomic<bool> m_bRelease{false};
  bool m_bStarted = false;
};
