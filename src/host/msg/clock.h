// The millisecond clock and Sleep. The clock is 64-bit and monotonic, so it never wraps during a run.
// Tests switch to a fake clock that only moves when told to (or when a thread sleeps on it).
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "host/wintypes.h"

// Milliseconds on the monotonic clock (or the fake clock's reading).
uint64_t timeGetTime();

// The timer resolution is always 1 ms here; kept so start-up and shutdown read as they did.
UINT timeBeginPeriod(UINT uPeriod);
UINT timeEndPeriod(UINT uPeriod);

// A safe point, then a sleep of dwMs milliseconds on the clock (Sleep(0) only yields).
// With the fake clock the sleep advances the fake time at once and returns.
void Sleep(DWORD dwMs);

// The fake clock: installed with its reading set to nStart; the real clock comes back with HostUseRealClock.
void HostUseFakeClock(uint64_t nStart);
void HostUseRealClock();
bool HostClockIsFake();
// Moves the fake clock on (nothing with the real clock).
void HostAdvanceClock(uint64_t nMs);

// Sleeps on the clock without a safe point (what Sleep does after its safe point).
void HostClockSleep(DWORD dwMs);

// Waits on cv until pred holds or dwMs milliseconds of the clock have passed; returns pred().
// With the fake clock nothing blocks: the time is advanced by dwMs and pred is tested again.
template <class PRED>
bool HostWaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, DWORD dwMs, PRED pred) {
  if (pred()) return true;
  if (HostClockIsFake()) {
    lock.unlock();
    HostClockSleep(dwMs);
    lock.lock();
    return pred();
  }
  return cv.wait_for(lock, std::chrono::milliseconds(dwMs), pred);
}
