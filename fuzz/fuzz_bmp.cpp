// Feeds arbitrary bytes to the BMP decoder.
#include <cstddef>
#include <cstdint>

#include "host/gdi/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cBitmap bmp;
  if (DecodeBmp(std::span<const uint8_t>(data, size), bmp)) {
    // The volatile sum keeps each ColorAt read from being optimised away; stepping by 7 samples
    // pixels across the whole decoded image.
    volatile uint32_t sink = 0;
    for (int y = 0; y < bmp.m_nHeight; y += 7)
      for (int x = 0; x < bmp.m_nWidth; x += 7) sink = sink + bmp.ColorAt(x, y);
  }
  return 0;
}
