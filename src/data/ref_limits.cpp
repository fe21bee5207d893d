/*
 * Keeps one function-local static set of answer functions and asks each, giving INT_MAX counts, no
 * sword frames or false when a member is empty.
 */
#include "data/ref_limits.h"

#include <climits>

REFLIMITS& RefLimits() {
  static REFLIMITS s_limits;
  return s_limits;
}

int RefDatabaseRows(DBLIST nDb) {
  const auto& f = RefLimits().fnDatabaseRows;
  return f ? f(nDb) : INT_MAX;
}

bool RefSwordFrameTimes(int nRow, std::vector<int32_t>& vecTimes) {
  // Cleared first, so the caller sees no earlier frames even when no answer function is set.
  vecTimes.clear();
  const auto& f = RefLimits().fnSwordFrameTimes;
  return f ? f(nRow, vecTimes) : false;
}

int RefPaletteCount(int nPalette, PALLIST nList) {
  const auto& f = RefLimits().fnPaletteCount;
  return f ? f(nPalette, nList) : INT_MAX;
}

bool RefKeepTestFlows() {
  const auto& fEditor = RefLimits().fnFromEditor;
  const auto& fKeep = RefLimits().fnKeepFlaggedFlows;
  return (fEditor && fEditor()) || (fKeep && fKeep());
}
