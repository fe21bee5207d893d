// Reads a replay file image (u32 data version, stage body, input record, status) as the replay
// loader does; a replay read whole is written again and must read back whole.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/save_data.h"
#include "data/stage.h"
#include "round_trip.h"
#include "stage/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto fp = OpenRecordImage(data, size);
  if (!fp) return 0;
  cEdStage stage, start;
  cSaveData status;
  cReplay replay;
  if (!replay.LoadFrom(*fp, stage, start, status)) return 0;
  uint16_t wDir = 0, wButton = 0;
  for (int i = 0; i < 1000 && !replay.Play(wDir, wButton); ++i) {
  }

  auto out = cRecFile::Writer();
  stage.WriteReplay(*out, start);
  replay.Write(*out);
  status.Write(*out);
  g_nReadVersion = DATA_VERSION;
  auto again = cRecFile::Reader(out->Bytes());
  cEdStage stage2, start2;
  cSaveData status2;
  cReplay back;
  if (!back.LoadFrom(*again, stage2, start2, status2) || again->BytesLeft() != 0) __builtin_trap();
  return 0;
}
