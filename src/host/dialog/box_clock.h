// How long boxes and dialogs have stood open: the time a person took to answer them, which is no
// work of the program's own (the first-frame figure of the report log leaves it out).
#pragma once
#include <cstdint>

// Microseconds during which at least one box or dialog stood open, up to now.
uint64_t HostBoxOpenMicros();

// Counts the time from its making to its end as time a box stood open; boxes open at the same
// time (nested, or on two threads) count once.
class cBoxOpenTime {
 public:
  cBoxOpenTime();
  ~cBoxOpenTime();
  cBoxOpenTime(const cBoxOpenTime&) = delete;
  cBoxOpenTime& operator=(const cBoxOpenTime&) = delete;
};
