#include "host/present/display.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace {

uint64_t RealNow() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}
void RealSleepUntil(uint64_t t) {
  uint64_t now = RealNow();
  if (t > now) std::this_thread::sleep_for(std::chrono::microseconds(t - now));
}

// The time of blank k.
uint64_t BlankTime(uint64_t k) { return k * 1000000u / cVBlankClock::REFRESH_HZ; }
uint64_t BlankIndexAfter(uint64_t t) {
  uint64_t k = t * cVBlankClock::REFRESH_HZ / 1000000u;
  while (BlankTime(k) <= t) ++k;
  return k;
}

struct cDisplayState {
  std::mutex mtx;
  FRAMESINK fnSink;
  cFrame last;
  uint64_t nFrames = 0;
  cDesktopMode desktop;
  int nCursor = 0;
  int nShow = 0;
};
cDisplayState& D() {
  static cDisplayState* s_p = new cDisplayState;  // lives until process exit; threads may still present
  return *s_p;
}

}  // namespace

cVBlankClock::cVBlankClock() { SetClock({}, {}); }

void cVBlankClock::SetClock(NOWFN fnNow, SLEEPFN fnSleepUntil) {
  m_fnNow = fnNow ? std::move(fnNow) : NOWFN(RealNow);
  m_fnSleep = fnSleepUntil ? std::move(fnSleepUntil) : SLEEPFN(RealSleepUntil);
}
uint64_t cVBlankClock::Now() const { return m_fnNow(); }
uint64_t cVBlankClock::NextBlank() const { return BlankTime(BlankIndexAfter(Now())); }
uint64_t cVBlankClock::WaitForBlank() {
  uint64_t t = NextBlank();
  m_fnSleep(t);
  return t;
}
bool cVBlankClock::InBlank() const {
  uint64_t t = Now();
  uint64_t k = t * REFRESH_HZ / 1000000u;
  return t - BlankTime(k) < 1000000u / REFRESH_HZ / 20;
}

cVBlankClock& HostVBlank() {
  static cVBlankClock s_clock;
  return s_clock;
}

void HostSetFrameSink(FRAMESINK fn) {
  std::lock_guard lock(D().mtx);
  D().fnSink = std::move(fn);
}

void HostPresentFrame(cFrame&& frame) {
  FRAMESINK fn;
  {
    std::lock_guard lock(D().mtx);
    D().last = std::move(frame);
    ++D().nFrames;
    fn = D().fnSink;
  }
  if (fn) fn(D().last);
}

const cFrame& HostLastFrame() { return D().last; }
uint64_t HostFrameCount() { return D().nFrames; }
cDesktopMode& HostDesktop() { return D().desktop; }

int HostShowCursor(BOOL bShow) { return bShow ? ++D().nCursor : --D().nCursor; }
int HostCursorCount() { return D().nCursor; }

void HostShowWindow(HWND, int nCmdShow) { D().nShow = nCmdShow; }
int HostLastShowCommand() { return D().nShow; }
