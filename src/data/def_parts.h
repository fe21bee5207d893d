// Pieces the block, character and item definitions share: the parts read after the record
// body and the small upgrade of shot-sheet pictures.
#pragma once
#include <cstdint>
#include <vector>

#include "base/record.h"

// A 16-bit grid position part.
inline bool ReadI16(cRecFile& fp, int16_t& v) { return fp.ReadBytes(&v, 2); }
inline void WriteI16(cRecFile& fp, int16_t v) { fp.WriteBytes(&v, 2); }

// The inherit flags: u32 n, then n bytes. A list longer than the groups a definition has keeps its
// extra flags (they are written back unchanged; nothing copies for them).
inline bool ReadFlagList(cRecFile& fp, std::vector<uint8_t>& vecFlag) { return ReadValueVector(fp, vecFlag); }
inline void WriteFlagList(cRecFile& fp, const std::vector<uint8_t>& vecFlag) { WriteValueVector(fp, vecFlag); }

// Files before 219 counted shot-sheet pictures from 0; the sheet now starts at 1 and ends at 119.
inline int16_t ShiftShotCell(int16_t nCell) {
  int n = nCell + 1;
  return static_cast<int16_t>(n > 119 ? 119 : n);
}
constexpr uint32_t SHOT_CELL_SHIFT_VERSION = 219;
constexpr int SHEET_SHOT = 3;
constexpr int SHEET_BITMAP = 4;
