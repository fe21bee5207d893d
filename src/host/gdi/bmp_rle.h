// Run-length pixel streams of 8-bit and 4-bit BMP files.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

// Expands a run-length stream (8 or 4 bits per pixel, rows bottom-up as the file keeps them) into
// vecIndex, width x height indices top-down. vecIndex must hold width x height entries, all 0:
// pixels the stream skips stay index 0. A run past the end of its row is clipped to the row, and
// a stream cut short ends the picture where it stops.
void DecodeBmpRle(std::span<const uint8_t> stream, int nBitCount, int nWidth, int nHeight,
                  std::vector<uint8_t>& vecIndex);
