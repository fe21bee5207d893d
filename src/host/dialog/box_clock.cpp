#include "host/dialog/box_clock.h"

#include <chrono>
#include <mutex>

namespace {

struct cBoxClock {
  std::mutex mtx;
  int nOpen = 0;
  uint64_t nSince = 0;  // when the first of the boxes open now opened
  uint64_t nClosed = 0;  // the time of every stretch that has ended
};
cBoxClock& C() {
  static cBoxClock* s_p = new cBoxClock;  // boxes may stand open while the process ends
  return *s_p;
}

uint64_t Now() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

}  // namespace

uint64_t HostBoxOpenMicros() {
  std::lock_guard lock(C().mtx);
  return C().nClosed + (C().nOpen > 0 ? Now() - C().nSince : 0);
}

cBoxOpenTime::cBoxOpenTime() {
  std::lock_guard lock(C().mtx);
  if (C().nOpen++ == 0) C().nSince = Now();
}

cBoxOpenTime::~cBoxOpenTime() {
  std::lock_guard lock(C().mtx);
  if (--C().nOpen == 0) C().nClosed += Now() - C().nSince;
}
