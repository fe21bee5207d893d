// Reads a record file image (u32 data version, then one record body) into a new record; a record
// read whole is written and must read back whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/record.h"

template <class T, class FN>
int ReadWriteReadBack(const uint8_t* data, size_t size, FN&& fnAfterRead) {
  if (size < 4) return 0;
  g_nDataVersion = DATA_VERSION;
  g_bStripCR = 1;
  uint32_t nVersion = 0;
  std::memcpy(&nVersion, data, 4);
  if (nVersion > g_nDataVersion) return 0;  // refused as a newer file

  g_nReadVersion = nVersion;
  auto fp = cRecFile::Reader(std::vector<uint8_t>(data + 4, data + size));
  T rec;
  if (!rec.Read(*fp)) return 0;
  fnAfterRead(rec);

  auto out = cRecFile::Writer();
  rec.Write(*out);
  g_nReadVersion = DATA_VERSION;
  auto again = cRecFile::Reader(out->Bytes());
  T back;
  if (!back.Read(*again) || again->BytesLeft() != 0) __builtin_trap();
  return 0;
}
