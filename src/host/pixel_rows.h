// Row kernels of the software devices: each blit decides once what it does (formats, colour key,
// scaling, overlap) and then runs one of these plain loops over raw pointers, row by row. The loops
// are written so that the compiler turns them into vector code.
//
//  - `SelectRow`: a run of pixels, each kept or skipped (`keep`, on the raw source value) and
//    converted (`conv`); with a keep that is always true and no conversion it is a copy.
//  - `SelectGatherRow`: the same through a table of source columns (nearest scaling, mirroring).
//  - `FillRow`, `MaskFillRow`: a solid run, and a solid run where a mask byte is set (glyphs).
//  - `BlitRows`: a whole blit over those kernels. Source and destination may be the same memory:
//    an unscaled blit then runs its rows in the order that reads every source row before it is
//    overwritten, and a run within one row goes through a small staging buffer in the direction
//    that does the same; nothing copies the surface. (A scaled blit whose source and destination
//    rectangles meet on one surface has no such order; its caller stages the source rectangle.)
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// The kernels are built several times where the compiler can (GCC on x86-64): for AVX-512, AVX2 and the base
// instruction set, one picked when the program loads.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define QM_ROW_KERNEL __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define QM_ROW_KERNEL
#endif

namespace pix {

// The pixel types of 1-, 2- and 4-byte formats.
template <int N>
struct PixelOfSize;
template <>
struct PixelOfSize<1> {
  using T = uint8_t;
};
template <>
struct PixelOfSize<2> {
  using T = uint16_t;
};
template <>
struct PixelOfSize<4> {
  using T = uint32_t;
};

// Keeps every pixel.
struct KeepAll {
  template <class T>
  constexpr bool operator()(T) const {
    return true;
  }
};
// Keeps every pixel whose raw value is not the key (a key the pixel type cannot hold keeps all).
template <class T>
struct KeepUnlessKey {
  T key;
  constexpr bool operator()(T v) const { return v != key; }
};
// Keeps every pixel that has one of the mask bits set.
template <class T>
struct KeepIfMask {
  T mask;
  constexpr bool operator()(T v) const { return (v & mask) != 0; }
};
// Stores the raw value in the destination's size (narrower destinations keep the low bytes).
template <class TD>
struct RawValue {
  template <class T>
  constexpr TD operator()(T v) const {
    return static_cast<TD>(v);
  }
};

template <class TD, class TS, class Keep, class Conv>
QM_ROW_KERNEL void SelectRow(TD* __restrict d, const TS* __restrict s, int n, Keep keep, Conv conv) {
  if constexpr (std::is_same_v<TD, TS> && std::is_same_v<Keep, KeepAll> && std::is_same_v<Conv, RawValue<TD>>) {
    std::memcpy(d, s, static_cast<size_t>(n) * sizeof(TD));
    return;
  }
  for (int i = 0; i < n; ++i) {
    TS v = s[i];
    TD c = conv(v);
    d[i] = keep(v) ? c : d[i];
  }
}

template <class TD, class TS, class Keep, class Conv>
QM_ROW_KERNEL void SelectGatherRow(TD* __restrict d, const TS* __restrict s, const int32_t* __restrict col, int n, Keep keep,
                            Conv conv) {
  for (int i = 0; i < n; ++i) {
    TS v = s[col[i]];
    TD c = conv(v);
    d[i] = keep(v) ? c : d[i];
  }
}

template <class T>
inline void FillRow(T* d, int n, T v) {
  std::fill_n(d, n, v);
}

template <class T>
QM_ROW_KERNEL void MaskFillRow(T* __restrict d, const uint8_t* __restrict mask, int n, T v) {
  for (int i = 0; i < n; ++i) d[i] = mask[i] ? v : d[i];
}

// One blit over the row kernels. Destination pixel (i, j) of the w x h run at pDst reads the source
// pixel (ColOf(i), RowOf(j)) counted from pSrc; RowOf gives -1 for a row that is not drawn.
// Unscaled blits have ColOf(i) = ColOf(0) + i. Scaled blits whose source and destination share
// memory must read from a staged copy of the source rectangle.
struct ROWBLIT {
  uint8_t* pDst;
  ptrdiff_t nDstPitch;  // bytes
  const uint8_t* pSrc;
  ptrdiff_t nSrcPitch;  // bytes
  int w, h;
  bool bScaled;
  bool bBottomUp;  // unscaled: the rows run from the last up (the destination lies below its source)
};

namespace rows_detail {

constexpr int CHUNK = 1024;

inline bool Overlap(const void* a, size_t na, const void* b, size_t nb) {
  auto pa = reinterpret_cast<uintptr_t>(a), pb = reinterpret_cast<uintptr_t>(b);
  return pa < pb + nb && pb < pa + na;
}

// A run whose source shares memory with its destination: the source goes through a staging
// buffer a chunk at a time, from the end the destination moves away from.
template <class TD, class TS, class Keep, class Conv>
void StagedRow(TD* d, const TS* s, int n, Keep keep, Conv conv) {
  TS buf[CHUNK];
  bool bBackward = reinterpret_cast<uintptr_t>(d) > reinterpret_cast<uintptr_t>(s);
  int nChunks = (n + CHUNK - 1) / CHUNK;
  for (int c = 0; c < nChunks; ++c) {
    int k = (bBackward ? nChunks - 1 - c : c) * CHUNK;
    int m = std::min(CHUNK, n - k);
    std::memcpy(buf, s + k, static_cast<size_t>(m) * sizeof(TS));
    SelectRow(d + k, buf, m, keep, conv);
  }
}

}  // namespace rows_detail

template <class TD, class TS, class Keep, class Conv, class RowOf, class ColOf>
void BlitRows(const ROWBLIT& b, RowOf rowOf, ColOf colOf, Keep keep, Conv conv) {
  if (b.w <= 0 || b.h <= 0) return;
  auto dstRow = [&](int j) { return reinterpret_cast<TD*>(b.pDst + b.nDstPitch * j); };
  auto srcRow = [&](int r) { return reinterpret_cast<const TS*>(b.pSrc + b.nSrcPitch * r); };
  if (!b.bScaled) {
    int c0 = colOf(0);
    size_t nDstBytes = static_cast<size_t>(b.w) * sizeof(TD), nSrcBytes = static_cast<size_t>(b.w) * sizeof(TS);
    for (int k = 0; k < b.h; ++k) {
      int j = b.bBottomUp ? b.h - 1 - k : k;
      int r = rowOf(j);
      if (r < 0) continue;
      TD* d = dstRow(j);
      const TS* s = srcRow(r) + c0;
      if (rows_detail::Overlap(d, nDstBytes, s, nSrcBytes))
        rows_detail::StagedRow(d, s, b.w, keep, conv);
      else
        SelectRow(d, s, b.w, keep, conv);
    }
    return;
  }
  // Scaled: a table of source columns a chunk of columns at a time. A row that reads the same
  // source row as the one above it repeats that row when every pixel is kept; a keyed one selects
  // again from the source pixels gathered for the row above.
  int32_t col[rows_detail::CHUNK];
  TS gathered[rows_detail::CHUNK];
  for (int i0 = 0; i0 < b.w; i0 += rows_detail::CHUNK) {
    int n = std::min(rows_detail::CHUNK, b.w - i0);
    for (int i = 0; i < n; ++i) col[i] = colOf(i0 + i);
    int nPrevRow = -1;
    for (int j = 0; j < b.h; ++j) {
      int r = rowOf(j);
      if (r < 0) {
        nPrevRow = -1;
        continue;
      }
      TD* d = dstRow(j) + i0;
      if constexpr (std::is_same_v<Keep, KeepAll>) {
        if (r == nPrevRow)
          std::memcpy(d, dstRow(j - 1) + i0, static_cast<size_t>(n) * sizeof(TD));
        else
          SelectGatherRow(d, srcRow(r), col, n, KeepAll{}, conv);
      } else {
        if (r != nPrevRow) SelectGatherRow(gathered, srcRow(r), col, n, KeepAll{}, RawValue<TS>{});
        SelectRow(d, gathered, n, keep, conv);
      }
      nPrevRow = r;
    }
  }
}

}  // namespace pix
