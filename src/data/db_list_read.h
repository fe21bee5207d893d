// Reading the row lists of the databases and the frame lists that rows own. Both are a u32
// count followed by the element bodies; the count is bounded by the bytes left (every body takes
// at least 8 bytes), so a damaged count never reaches a resize.
#pragma once
#include <cstdint>
#include <vector>

#include "core/record.h"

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
  T def;
  def.RegisterFields(g_nDataVersion);
  v.resize(n, def);
  for (auto& e : v)
    if (!e.Read(fp)) return false;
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
  v.resize(n);
  for (auto& e : v)
    if (!e.Read(fp)) return false;
  return !fp.Failed();
}
