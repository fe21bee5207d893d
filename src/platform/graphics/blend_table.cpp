// The blend table of 8-bit mode and its file.
#include <cstdio>

#include "host/fs/files.h"
#include "platform/graphics/device.h"
#include "platform/graphics/effects.h"

BYTE g_abHbtTable[HBT_TABLE_SIZE];

BOOL DDLoadHbtTable(BYTE* lpTable, const char* szFile) {
  if (g_lpDTCon) return TRUE;
  if (!lpTable || !szFile) return FALSE;
  if (PathIsDirectory(szFile)) return FALSE;  // a folder of that name opens, but holds no table
  std::FILE* fp = std::fopen(NativePath(szFile).c_str(), "rb");
  if (!fp) return FALSE;
  // A file shorter than a table fills its first entries; the others keep what they held.
  std::fread(lpTable, 1, HBT_TABLE_SIZE, fp);
  std::fclose(fp);
  return TRUE;
}
