// Reads a ranking file image, ranks a few values in every table, writes it and reads it back.
#include "data/ranking.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ReadWriteReadBack<cRanking>(data, size, [](cRanking& r) {
    if (r.m_vecTable.size() != RANKING_TABLES) __builtin_trap();
    for (auto& t : r.m_vecTable) {
      if (t.m_vecEntry.size() != RANKING_ENTRIES) __builtin_trap();
      for (int v : {-2147483647 - 1, 0, 300, 2147483647}) t.GetRank(v);
      t.Insert("abc", 300);
      if (t.m_vecEntry.size() != RANKING_ENTRIES) __builtin_trap();
    }
  });
}
