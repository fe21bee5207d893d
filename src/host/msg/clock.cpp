/*
 * Serves the millisecond clock from the steady clock, or from an atomic fake reading that tests
 * set and move on; sleeping on the fake clock advances that reading instead of blocking.
 */
#include "host/msg/clock.h"

#include <atomic>
#include <thread>

#include "host/msg/messages.h"

namespace {

std::atomic<bool> g_bFake{false};
std::atomic<uint64_t> g_nFakeNow{0};

uint64_t RealNow() {
  using namespace std::chrono;
  // Milliseconds since the steady clock's epoch; only differences between readings mean anything.
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

uint64_t timeGetTime() { return g_bFake.load() ? g_nFakeNow.load() : RealNow(); }

UINT timeBeginPeriod(UINT) { return 0; }
UINT timeEndPeriod(UINT) { return 0; }

void HostUseFakeClock(uint64_t nStart) {
  g_nFakeNow = nStart;
  g_bFake = true;
}

void HostUseRealClock() { g_bFake = false; }

bool HostClockIsFake() { return g_bFake.load(); }

void HostAdvanceClock(uint64_t nMs) {
  if (g_bFake.load()) g_nFakeNow += nMs;
}

void HostClockSleep(DWORD dwMs) {
  if (g_bFake.load()) {
    // A fake sleep moves time on at once and yields so other threads get to run.
    g_nFakeNow += dwMs;
    std::this_thread::yield();
    return;
  }
  if (dwMs == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(dwMs));
}

void Sleep(DWORD dwMs) {
  HostSafePoint();
  HostClockSleep(dwMs);
}
