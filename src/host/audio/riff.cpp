/*
 * Walks RIFF chunks in a byte span, which is either the reader's own copy of a file or memory the
 * caller keeps alive. Descend, Ascend and Read all move one shared position, m_qwPos.
 */
#include "host/audio/riff.h"

#include <algorithm>
#include <cstring>

#include "host/fs/files.h"

namespace {

DWORD LE32(const uint8_t* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}

}  // namespace

bool cRiffReader::OpenFile(const std::string& strNativePath) {
  if (!ReadFileWhole(strNativePath, m_vecOwned)) return false;
  // The span points into m_vecOwned. OpenMemory clears that vector, so memory passed there must
  // outlive the reading.
  m_bytes = m_vecOwned;
  m_qwPos = 0;
  return true;
}

void cRiffReader::OpenMemory(std::span<const uint8_t> bytes) {
  m_vecOwned.clear();
  m_bytes = bytes;
  m_qwPos = 0;
}

MMRESULT cRiffReader::Descend(MMCKINFO* pck, const MMCKINFO* pParent, UINT uFlags) {
  uint64_t qwEnd = m_bytes.size();
  // A parent chunk narrows the search to its data.
  if (pParent) qwEnd = std::min<uint64_t>(qwEnd, uint64_t{pParent->dwDataOffset} + pParent->cksize);
  const DWORD dwWantId = pck->ckid;
  const DWORD dwWantType = pck->fccType;
  while (m_qwPos + 8 <= qwEnd) {
    const uint8_t* p = m_bytes.data() + m_qwPos;
    MMCKINFO ck{LE32(p), LE32(p + 4), 0, static_cast<DWORD>(m_qwPos + 8), 0};
    const bool bList = ck.ckid == MakeFourCC('R', 'I', 'F', 'F') || ck.ckid == MakeFourCC('L', 'I', 'S', 'T');
    // RIFF and LIST chunks carry a 4-byte form type after the 8-byte header.
    if (bList && m_qwPos + 12 <= m_bytes.size()) ck.fccType = LE32(p + 8);
    bool bFound;
    if (uFlags & MMIO_FINDRIFF) {
      bFound = ck.ckid == MakeFourCC('R', 'I', 'F', 'F') && ck.fccType == dwWantType;
    } else if (uFlags & MMIO_FINDCHUNK) {
      bFound = ck.ckid == dwWantId;
    } else {
      bFound = true;
    }
    if (bFound) {
      // A list whose form type is cut off by the file's end fails rather than being returned.
      if (bList && m_qwPos + 12 > m_bytes.size()) return MMIOERR_CHUNKNOTFOUND;
      *pck = ck;
      m_qwPos += bList ? 12 : 8;
      return MMSYSERR_NOERROR;
    }
    // Skips the header, the data and the pad byte: cksize 5 moves 14 bytes.
    m_qwPos += 8 + uint64_t{ck.cksize} + (ck.cksize & 1);
  }
  return MMIOERR_CHUNKNOTFOUND;
}

MMRESULT cRiffReader::Ascend(const MMCKINFO* pck) {
  // Jumps to the end of the data plus the pad byte, clamped to the file's size.
  uint64_t qwEnd = uint64_t{pck->dwDataOffset} + pck->cksize + (pck->cksize & 1);
  if (qwEnd > m_bytes.size()) qwEnd = m_bytes.size();
  m_qwPos = qwEnd;
  return MMSYSERR_NOERROR;
}

DWORD cRiffReader::Read(void* pDst, DWORD nBytes) {
  if (m_qwPos >= m_bytes.size()) return 0;
  const DWORD n = static_cast<DWORD>(std::min<uint64_t>(nBytes, m_bytes.size() - m_qwPos));
  if (n > 0) std::memcpy(pDst, m_bytes.data() + m_qwPos, n);
  m_qwPos += n;
  return n;
}
