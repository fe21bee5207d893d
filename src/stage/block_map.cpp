/*
 * Sizes the block map and spreads the contact pass over a frame's sub-steps. Both functions are
 * pure and share no state.
 */
#include "stage/block_map.h"

#include <bit>
#include <climits>

bool SizeBlockMap(int32_t nWidth, int32_t nHeight, BLOCKMAPSIZE& size) {
  if (nWidth < 0 || nHeight < 0) return false;
  const int64_t nRowCells = int64_t{nWidth} + 2 * BLOCK_MARGIN;
  const int64_t nRows = int64_t{nHeight} + 2 * BLOCK_MARGIN;
  // The pitch is the smallest power of two that holds the row. Width 100 gives 120 cells,
  // bit_width(119) is 7 and the pitch is 128. A row of exactly 128 cells keeps pitch 128.
  const int nShift = std::bit_width(static_cast<uint64_t>(nRowCells - 1));
  const int64_t nPitch = int64_t{1} << nShift;
  if (nPitch > INT_MAX || nRows > INT_MAX / nPitch) return false;
  size.nShift = nShift;
  size.nPitch = static_cast<int32_t>(nPitch);
  size.nRows = static_cast<int32_t>(nRows);
  size.nCells = static_cast<size_t>(nRows * nPitch);
  return true;
}

std::vector<int> MakeContactSchedule(int nSubSteps, int nChecks) {
  if (nSubSteps <= 0) return {};
  // Lets the rounding of p skip a check at the end; the last sub-step then makes it up. With 10
  // sub-steps and 3 checks, p is 0, 3.33 and 6.67, so sub-steps 0, 3 and 6 are flagged.
  if (nChecks <= 0 || nChecks >= nSubSteps) return std::vector<int>(static_cast<size_t>(nSubSteps), 1);
  std::vector<int> v(static_cast<size_t>(nSubSteps), 0);
  const double dStep = static_cast<double>(nSubSteps) / nChecks;
  double p = 0.0;
  int nCount = 0;
  do {
    v[static_cast<size_t>(static_cast<int>(p))] = 1;
    p += dStep;
    ++nCount;
  } while (static_cast<int>(p) < nSubSteps);
  if (nCount < nChecks) v.back() = 1;
  return v;
}
