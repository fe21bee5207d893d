// Feeds arbitrary bytes to the System data reader as a record file of any version.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/system_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_nDataVersion = DATA_VERSION;
  g_bStripCR = 1;
  std::vector<uint8_t> bytes(data, data + size);
  if (bytes.size() < 4) return 0;
  uint32_t nVersion = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (uint32_t{bytes[3]} << 24);
  if (nVersion > DATA_VERSION) return 0;
  g_nReadVersion = nVersion;
  auto fp = cRecFile::Reader(std::vector<uint8_t>(bytes.begin() + 4, bytes.end()));
  cSystemData sd;
  if (sd.Read(*fp)) {
    auto out = cRecFile::Writer();
    sd.Write(*out);
    sd.GetRankGenreCount(0);
  }
  return 0;
}
