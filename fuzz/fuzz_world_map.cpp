// Feeds arbitrary bytes to the world-map reader as a record file of any version.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/world_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_nDataVersion = DATA_VERSION;
  g_bStripCR = 1;
  if (size < 4) return 0;
  uint32_t nVersion = data[0] | (data[1] << 8) | (data[2] << 16) | (uint32_t{data[3]} << 24);
  if (nVersion > DATA_VERSION) return 0;
  g_nReadVersion = nVersion;
  auto fp = cRecFile::Reader(std::vector<uint8_t>(data + 4, data + size));
  cWorldMapData map;
  if (map.Read(*fp)) {
    for (int y = -1; y <= map.m_nHeight; ++y)
      for (int x = -1; x <= map.m_nWidth && x < 64; ++x) map.GetCell(x, y);
    map.HasStageEntry("a.", 0, 0, 0);
    auto out = cRecFile::Writer();
    map.Write(*out);
  }
  return 0;
}
