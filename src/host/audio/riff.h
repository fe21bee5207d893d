// RIFF files read the way the multimedia file functions read them: descend into a chunk found by
// its id (or a RIFF chunk by its form type), read, ascend past the chunk. Every step is bounded
// by the bytes of the file and of the parent chunk.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/audio/mmresult.h"
#include "host/wintypes.h"

constexpr UINT MMIO_FINDCHUNK = 0x0010;
constexpr UINT MMIO_FINDRIFF = 0x0020;


constexpr DWORD MakeFourCC(char a, char b, char c, char d) {
  return static_cast<DWORD>(static_cast<uint8_t>(a)) | static_cast<DWORD>(static_cast<uint8_t>(b)) << 8 |
         static_cast<DWORD>(static_cast<uint8_t>(c)) << 16 | static_cast<DWORD>(static_cast<uint8_t>(d)) << 24;
}

struct MMCKINFO {
  DWORD ckid;
  DWORD cksize;
  DWORD fccType;
  DWORD dwDataOffset;
  DWORD dwFlags;
};

class cRiffReader {
 public:
  // Reads the whole file; false when it cannot be read.
  bool OpenFile(const std::string& strNativePath);
  void OpenMemory(std::span<const uint8_t> bytes);

  // pck->ckid (MMIO_FINDCHUNK) or pck->fccType (MMIO_FINDRIFF) names what to find, searching from
  // the current position to the end of pParent (or of the file). On success the position is at
  // the chunk's data (after the form type of a RIFF chunk).
  MMRESULT Descend(MMCKINFO* pck, const MMCKINFO* pParent, UINT uFlags);
  // Moves past the end of the chunk (and its pad byte).
  MMRESULT Ascend(const MMCKINFO* pck);
  // Copies up to nBytes from the current position; returns the bytes copied.
  DWORD Read(void* pDst, DWORD nBytes);
  uint64_t BytesLeft() const { return m_qwPos < m_bytes.size() ? m_bytes.size() - m_qwPos : 0; }

 private:
  std::vector<uint8_t> m_vecOwned;
  std::span<const uint8_t> m_bytes;
  uint64_t m_qwPos = 0;
};
