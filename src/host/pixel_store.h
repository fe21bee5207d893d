// The pixel bytes of a software surface. A new store reads as zero, as a new surface does, and a
// store filled whole with one value reads as that value, but neither is written until its bytes
// are first reached: a store nobody reads or draws on is never written, so its pages are never
// touched either. A caller that writes every byte before anything reads them takes them with
// Overwrite, and then no fill happens at all. Large stores take large pages (host/process/large_block.h).
// A store's stamp tells whether it may have been written since the stamp was last read: every way to
// its bytes for writing gives it a new stamp, one no other store ever had.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <utility>

#include "host/process/large_block.h"

class cPixelStore {
 public:
  cPixelStore() = default;
  explicit cPixelStore(size_t nBytes) { Reset(nBytes); }
  cPixelStore(const cPixelStore& o) : cPixelStore(o.m_nBytes) { CopyFrom(o); }
  cPixelStore(cPixelStore&& o) noexcept { swap(o); }
  cPixelStore& operator=(const cPixelStore& o) {
    if (this == &o) return *this;
    if (m_nBytes != o.m_nBytes) Reset(o.m_nBytes);
    CopyFrom(o);
    return *this;
  }
  cPixelStore& operator=(cPixelStore&& o) noexcept {
    cPixelStore old(std::move(o));
    swap(old);
    return *this;
  }

  // nBytes that read as zero.
  void Reset(size_t nBytes) {
    m_bWritten = true;
    m_p = NewLargeBlock(nBytes);
    m_nBytes = nBytes;
    FillLater(0, 1);
  }
  // Every nValueBytes-wide pixel (1 to 4 bytes, little-endian) reads as dwValue from now on, without
  // writing them now.
  void FillLater(uint32_t dwValue, int nValueBytes) {
    m_bWritten = true;
    m_bFillPending = true;
    m_dwFill = dwValue;
    m_nFillBytes = std::clamp(nValueBytes, 1, 4);
  }

  size_t size() const { return m_nBytes; }
  // Whether a fill is still to be written; every pixel then reads as PendingValue.
  bool FillPending() const { return m_bFillPending; }
  uint32_t PendingValue() const { return m_dwFill; }

  // The bytes, for reading them or writing some of them. Reaching a store writes its pending fill
  // first, so a const store may do so too: what it reads as stays the same.
  uint8_t* data() {
    m_bWritten = true;
    return Written();
  }
  const uint8_t* data() const { return Written(); }
  std::span<uint8_t> Span() { return {data(), m_nBytes}; }
  // The bytes, for a caller that writes every one of them before anything reads them.
  uint8_t* Overwrite() {
    m_bWritten = true;
    m_bFillPending = false;
    return m_p.get();
  }
  // Takes the bytes of a store of the same size (a store of another size is left as it is).
  void CopyFrom(const cPixelStore& src) {
    if (src.m_nBytes != m_nBytes || &src == this) return;
    if (src.m_bFillPending) {
      FillLater(src.m_dwFill, src.m_nFillBytes);
      return;
    }
    if (m_nBytes) std::memcpy(Overwrite(), src.m_p.get(), m_nBytes);
  }
  void swap(cPixelStore& o) noexcept {
    m_bWritten = o.m_bWritten = true;
    std::swap(m_p, o.m_p);
    std::swap(m_nBytes, o.m_nBytes);
    std::swap(m_bFillPending, o.m_bFillPending);
    std::swap(m_dwFill, o.m_dwFill);
    std::swap(m_nFillBytes, o.m_nFillBytes);
  }
  // The same value until the bytes may have been written: reached for writing, filled, reset or
  // swapped (reading them through a const store keeps it).
  uint64_t Stamp() const {
    if (m_bWritten) {
      m_nStamp = NewStamp();
      m_bWritten = false;
    }
    return m_nStamp;
  }
  // Says that bytes reached earlier were written since (a lock that hands them out, on its release).
  void MarkWritten() { m_bWritten = true; }

 private:
  static uint64_t NewStamp();  // never the same twice in a process
  uint8_t* Written() const {
    if (m_bFillPending) {
      WriteFill();
      m_bFillPending = false;
    }
    return m_p.get();
  }
  void WriteFill() const {
    uint8_t* p = m_p.get();
    const size_t n = m_nBytes;
    uint8_t ab[4];
    for (int i = 0; i < 4; ++i) ab[i] = static_cast<uint8_t>(m_dwFill >> (8 * i));
    const bool bOneByte = std::all_of(ab + 1, ab + m_nFillBytes, [&](uint8_t b) { return b == ab[0]; });
    if (bOneByte || n < static_cast<size_t>(m_nFillBytes)) {
      if (n) std::memset(p, ab[0], n);
    } else if (m_nFillBytes == 4 && n % 4 == 0) {
      std::fill_n(reinterpret_cast<uint32_t*>(p), n / 4, m_dwFill);  // the storage is aligned for it
    } else if (m_nFillBytes == 2 && n % 2 == 0) {
      std::fill_n(reinterpret_cast<uint16_t*>(p), n / 2, static_cast<uint16_t>(m_dwFill));
    } else {
      // The first value, then the bytes written so far copied on after themselves.
      std::memcpy(p, ab, static_cast<size_t>(m_nFillBytes));
      for (size_t nDone = static_cast<size_t>(m_nFillBytes); nDone < n;) {
        const size_t nCopy = std::min(nDone, n - nDone);
        std::memcpy(p + nDone, p, nCopy);
        nDone += nCopy;
      }
    }
  }

  LARGEBLOCK m_p;
  size_t m_nBytes = 0;
  mutable bool m_bFillPending = false;
  uint32_t m_dwFill = 0;
  int m_nFillBytes = 1;
  mutable bool m_bWritten = true;
  mutable uint64_t m_nStamp = 0;
};
