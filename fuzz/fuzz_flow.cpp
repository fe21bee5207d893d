// Reads a vector of flows from a record file image (u32 data version, then the vector), then
// writes what it read and reads that again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/record.h"
#include "data/cmd.h"
#include "data/flow.h"
#include "data/rec_vector.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto fp = OpenRecordImage(data, size);
  if (!fp) return 0;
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
