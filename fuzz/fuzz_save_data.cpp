// Feeds arbitrary bytes to the save-data reader as a record file of any version.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_nDataVersion = DATA_VERSION;
  g_bStripCR = 1;
  if (size < 4) return 0;
  uint32_t nVersion = data[0] | (data[1] << 8) | (data[2] << 16) | (uint32_t{data[3]} << 24);
  if (nVersion > DATA_VERSION) return 0;
  g_nReadVersion = nVersion;
  auto fp = cRecFile::Reader(std::vector<uint8_t>(data + 4, data + size));
  cSaveData sd;
  if (sd.Read(*fp)) {
    sd.NextRankGenre(0, 1);
    sd.ClearCarryOnMiss();
    sd.CalcTotalScore();
    auto out = cRecFile::Writer();
    sd.Write(*out);
  }
  return 0;
}
