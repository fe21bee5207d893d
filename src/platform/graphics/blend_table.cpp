// The blend table of 8-bit mode and its file.
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/fs/files.h"
#include "platform/graphics/device.h"
#include "platform/graphics/effects.h"

BYTE g_abHbtTable[HBT_TABLE_SIZE];

BOOL DDLoadHbtTable(BYTE* lpTable, const char* szFile) {
  if (g_lpDTCon) return TRUE;
  if (!lpTable || !szFile) return FALSE;
  std::FILE* fp = std::fopen(NativePath(szFile).c_str(), "rb");
  if (!fp) return FALSE;
  // The table is only replaced by a whole one: a short file leaves it as it was and fails.
  std::vector<BYTE> vecBuf(HBT_TABLE_SIZE);
  size_t n = std::fread(vecBuf.data(), 1, vecBuf.size(), fp);
  std::fclose(fp);
  if (n != vecBuf.size()) return FALSE;
  std::memcpy(lpTable, vecBuf.data(), vecBuf.size());
  return TRUE;
}
