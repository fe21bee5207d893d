// Whether a number read from a command or a definition names a row of a database list. A number
// outside it is reported the way the guarded access reports it (and the program told to close),
// so that the caller makes nothing of it; a negative 16-bit value counts as outside.
#pragma once
#include <cstdint>
#include <vector>

#include "base/guarded.h"

template <class T>
bool CheckRow(const std::vector<T>& vec, int nRow) {
  const int n = static_cast<int16_t>(nRow);
  if (n >= 0 && static_cast<size_t>(n) < vec.size()) return true;
  ReportBadIndex("err V[%d] ( %d , %d )", n, static_cast<int>(vec.size()), static_cast<int>(sizeof(T)));
  return false;
}
