// The block map's geometry and the contact schedule of a stage's sub-steps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The map holds the stage's cells and a margin of 10 cells on every side. A row holds a power of two
// cells (the pitch, 2^shift, at least width + 20); there are height + 20 rows.
struct BLOCKMAPSIZE {
  int32_t nShift = 0;
  int32_t nPitch = 0;
  int32_t nRows = 0;
  size_t nCells = 0;
};
constexpr int BLOCK_MARGIN = 10;
// Sizes the map in 64 bits; false for a negative size or a map of more cells than an int counts.
bool SizeBlockMap(int32_t nWidth, int32_t nHeight, BLOCKMAPSIZE& size);

// One entry per sub-step, 1 where the contact pass runs: nChecks spread evenly over nSubSteps,
// every sub-step when nChecks is 0. A negative count acts as 0 would; a count of nSubSteps or more
// flags every sub-step.
std::vector<int> MakeContactSchedule(int nSubSteps, int nChecks);
