// Reading a vector of records whose new elements carry their constructor's defaults.
#pragma once
#include <vector>

#include "base/record.h"

// u32 count, then each element's body; the count is bounded by the bytes left (a body takes
// at least 8 bytes). The vector is emptied first and filled with new elements.
template <class T>
bool ReadNewVector(cRecFile& fp, std::vector<T>& v) {
  return ReadVector(fp, v, true);
}
