// Reads a System data file image of any version into a new record, writes it and reads it back.
#include "data/system_data.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ReadWriteReadBack<cSystemData>(data, size, [](cSystemData& sd) {
    for (int c = 0; c < SYS_CATEGORIES; ++c) sd.GetRankGenreCount(c);
    GetFontFaceName(sd.m_nFontFace);
  });
}
