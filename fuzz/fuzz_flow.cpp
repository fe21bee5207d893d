// Reads a vector of flows from a record file image (u32 data version, then the vector), then
// writes what it read and reads that again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/record.h"
#include "data/flow.h"
#include "data/cmd.h"
#include "data/rec_vector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  g_nDataVersion = DATA_VERSION;
  g_bStripCR = 1;
  uint32_t nVersion = 0;
  std::memcpy(&nVersion, data, 4);
  if (nVersion > g_nDataVersion) return 0;  // refused as a newer file

  g_nReadVersion = nVersion;
  auto fp = cRecFile::Reader(std::vector<uint8_t>(data + 4, data + size));
  std::vector<cEdFlow> vecFlow;
  bool bOk = ReadNewVector(*fp, vecFlow);
  for (auto& f : vecFlow) f.ValidateRefs();
  if (!bOk) return 0;

  auto out = cRecFile::Writer();
  WriteVector(*out, vecFlow);
  g_nReadVersion = DATA_VERSION;
  auto again = cRecFile::Reader(out->Bytes());
  std::vector<cEdFlow> vecAgain;
  if (!ReadNewVector(*again, vecAgain) || again->BytesLeft() != 0) __builtin_trap();
  return 0;
}
