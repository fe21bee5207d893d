/*
 * Hands out process-wide stamps 1, 2, 3 and on, distinct across threads and never 0.
 */
#include "host/pixel_store.h"

#include <atomic>

uint64_t cPixelStore::NewStamp() {
  static std::atomic<uint64_t> s_nLast{0};
  return s_nLast.fetch_add(1, std::memory_order_relaxed) + 1;
}
