// Reads a common palette file image into a new palette, writes it and reads it back.
#include "data/palette.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ReadWriteReadBack<cEdPalette>(data, size, [](cEdPalette&) {});
}
