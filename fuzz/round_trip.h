// Reads a record file image (u32 data version, then one record body) into a new record; a record
// read whole is written and must read back whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/record.h"

// A reader over the body of a record file image, with the data version it names set for reading;
// null when the image is too short or names a newer version (refused as a newer file).
inline std::unique_ptr<cRecFile> OpenRecordImage(const uint8_t* data, size_t size) {
  if (size < 4) return nullptr;
  g_nDataVersion = DATA_VERSION;
  g_bStripCR = 1;
  uint32_t nVersion = 0;
  std::memcpy(&nVersion, data, 4);
  if (nVersion > g_nDataVersion) return nullptr;
  g_nReadVersion = nVersion;
  return cRecFile::Reader(std::vector<uint8_t>(data + 4, data + size));
}

template <class T, class FN>
int ReadWriteReadBack(const uint8_t* data, size_t size, FN&& fnAfterRead) {
  auto fp = OpenRecordImage(data, size);
  if (!fp) return 0;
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
