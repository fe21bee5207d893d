// Reads a save file image of any version into a new record, runs what the game does with a
// loaded play, writes it and reads it back.
#include "data/save_data.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ReadWriteReadBack<cSaveData>(data, size, [](cSaveData& sd) {
    sd.NextRankGenre(0, 1);
    sd.ClearCarryOnMiss();
    sd.CalcTotalScore();
    sd.KeepStartState();
    sd.RestoreStartState(1);
  });
}
