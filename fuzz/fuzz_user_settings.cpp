// Reads a window-position file ("user_data\Window.dat", first byte even) or a start-choice file
// ("user_data\Boot.dat", first byte odd) image, writes it and reads it back.
#include "frontend/boot_data.h"
#include "program/window_pos.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] & 1) return ReadWriteReadBack<cBootData>(data + 1, size - 1, [](cBootData&) {});
  return ReadWriteReadBack<cWindowPos>(data + 1, size - 1, [](cWindowPos& pos) {
    if (pos.m_nX < 0 || pos.m_nY < 0) __builtin_trap();  // pulled onto the screen
  });
}
