// Reads a stage file image into a new stage, as the loader thread does, writes it and reads it
// back.
#include "data/stage.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ReadWriteReadBack<cEdStage>(data, size, [](cEdStage& stage) { stage.GetHeroIndex(); });
}
