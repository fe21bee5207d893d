// Reads a world-map file image into a new map, looks at the cells of its first 64 rows and columns
// (and round them), writes it and reads it back.
#include "data/world_map.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ReadWriteReadBack<cWorldMapData>(data, size, [](cWorldMapData& map) {
    for (int y = -1; y <= map.m_nHeight && y < 64; ++y)
      for (int x = -1; x <= map.m_nWidth && x < 64; ++x) map.GetCell(x, y);
    map.HasStageEntry("a.", 0, 0, 0);
  });
}
