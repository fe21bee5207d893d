// Reads a common palette file image (u32 data version, then the palette) into a new palette; a
// palette read whole is written and must read back whole.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/record.h"
#include "data/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  g_nDataVersion = DATA_VERSION;
  g_bStripCR = 1;
  uint32_t nVersion = 0;
  std::memcpy(&nVersion, data, 4);
  if (nVersion > g_nDataVersion) return 0;  // refused as a newer file

  g_nReadVersion = nVersion;
  auto fp = cRecFile::Reader(std::vector<uint8_t>(data + 4, data + size));
  cEdPalette pal;
  if (!pal.Read(*fp)) return 0;

  auto out = cRecFile::Writer();
  pal.Write(*out);
  g_nReadVersion = DATA_VERSION;
  auto again = cRecFile::Reader(out->Bytes());
  cEdPalette back;
  if (!back.Read(*again) || again->BytesLeft() != 0) __builtin_trap();
  return 0;
}
