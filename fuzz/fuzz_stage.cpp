// Reads a stage file image (u32 data version, then the stage body) into a new stage, as the
// loader thread does; a stage read whole is written and must read back whole.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/record.h"
#include "data/stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  g_nDataVersion = DATA_VERSION;
  g_bStripCR = 1;
  uint32_t nVersion = 0;
  std::memcpy(&nVersion, data, 4);
  if (nVersion > g_nDataVersion) return 0;  // refused as a newer file

  g_nReadVersion = nVersion;
  auto fp = cRecFile::Reader(std::vector<uint8_t>(data + 4, data + size));
  cEdStage stage;
  if (!stage.Read(*fp)) return 0;
  stage.GetHeroIndex();

  auto out = cRecFile::Writer();
  stage.Write(*out);
  g_nReadVersion = DATA_VERSION;
  auto again = cRecFile::Reader(out->Bytes());
  cEdStage back;
  if (!back.Read(*again) || again->BytesLeft() != 0) __builtin_trap();
  return 0;
}
