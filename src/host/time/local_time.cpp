/*
 * Fills a SYSTEMTIME with the current local date and time, split into fields by localtime_r.
 */
#include "host/time/local_time.h"

#include <chrono>
#include <ctime>

void GetLocalTime(SYSTEMTIME* pTime) {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm tmLocal{};
  localtime_r(&t, &tmLocal);
  // The milliseconds come from the same clock reading as the seconds, so the fields agree. The
  // modulo keeps 0..999, and a negative remainder is clamped to 0.
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // tm counts years from 1900 and months from 0, so both are shifted. tm_wday already counts
  // Sunday as 0.
  pTime->wYear = static_cast<WORD>(tmLocal.tm_year + 1900);
  pTime->wMonth = static_cast<WORD>(tmLocal.tm_mon + 1);
  pTime->wDayOfWeek = static_cast<WORD>(tmLocal.tm_wday);
  pTime->wDay = static_cast<WORD>(tmLocal.tm_mday);
  pTime->wHour = static_cast<WORD>(tmLocal.tm_hour);
  pTime->wMinute = static_cast<WORD>(tmLocal.tm_min);
  pTime->wSecond = static_cast<WORD>(tmLocal.tm_sec);
  pTime->wMilliseconds = static_cast<WORD>(ms < 0 ? 0 : ms);
}
