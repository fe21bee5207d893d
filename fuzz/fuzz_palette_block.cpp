// Arbitrary bytes as the two palette files of the display: the blend table of 8-bit colour and
// the palette picture read on 16- and 32-bit colour from its block of pixels. The loaders read
// files by name, so each input is a file in memory (a memfd named by its /proc path): nothing
// touches the disk.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/device.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static const bool s_bReady = [] {
    return DDInit(false, nullptr, 640, 480, 32, 0, 0, 1, 60, 0, nullptr, nullptr, 0, 0);
  }();
  static const int s_fd = memfd_create("fuzz_palette", MFD_CLOEXEC);
  if (!s_bReady || s_fd < 0) return 0;
  static const std::string s_strFile = "/proc/self/fd/" + std::to_string(s_fd);
  if (ftruncate(s_fd, 0) != 0 || pwrite(s_fd, pData, nSize, 0) != static_cast<ssize_t>(nSize)) return 0;
  const char* szFile = s_strFile.c_str();
  std::vector<BYTE> vecTable(HBT_TABLE_SIZE, 0x5A);
  // A file is read as far as it goes: its first bytes fill the table's first entries and the rest
  // keep what they held.
  if (!DDLoadHbtTable(vecTable.data(), szFile)) __builtin_trap();
  const size_t nTable = static_cast<size_t>(HBT_TABLE_SIZE), nRead = nSize < nTable ? nSize : nTable;
  for (size_t i = 0; i < nTable; ++i)
    if (vecTable[i] != (i < nRead ? pData[i] : 0x5A)) __builtin_trap();
  PALETTEENTRY aPal[256] = {};
  DDLoadPaletteFromFile(aPal, szFile, 0);
  return 0;
}
