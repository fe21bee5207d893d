// Reading the row lists of the databases and the frame lists that rows own. Both are a u32
// count followed by the element bodies. The count is bounded by the bytes left (every body takes
// at least 8 bytes), and elements are added one by one as their bodies are read, so a damaged
// count never allocates more than the file actually holds.
#pragma once
#include <cstdint>
#include <vector>

#include "base/record.h"

// A top-level database list: the rows it already holds are kept and read over, rows added at
// the end start as copies of the kind's default row, rows beyond the count are dropped.
template <class T>
bool ReadRowList(cRecFile& fp, std::vector<T>& v) {
  uint32_t n = 0;
  if (!fp.ReadU32(n)) return false;
  if (n > fp.BytesLeft() / 8) {
    fp.Fail();
    return false;
  }
  if (v.size() > n) v.resize(n);
  T def;
  def.RegisterFields(g_nDataVersion);
  for (size_t i = 0; i < n; ++i) {
    if (i == v.size()) v.push_back(def);
    if (!v[i].Read(fp)) return false;
  }
  return !fp.Failed();
}

// A list owned by a row: emptied, then filled with the kind's default element, each read.
template <class T>
bool ReadOwnedList(cRecFile& fp, std::vector<T>& v) {
  uint32_t n = 0;
  if (!fp.ReadU32(n)) return false;
  if (n > fp.BytesLeft() / 8) {
    fp.Fail();
    return false;
  }
  v.clear();
  for (size_t i = 0; i < n; ++i) {
    v.emplace_back();
    if (!v.back().Read(fp)) return false;
  }
  return !fp.Failed();
}
