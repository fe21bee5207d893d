// Keying 32-bit texels onto a 32-bit row many at a time, as long as their alphas are 0 or 255: a
// texel of alpha 255 is written with the bits of nKeep, one of alpha 0 leaves the pixel. Each
// kernel stops before the first group holding another alpha and returns how many pixels it
// landed; the caller draws the rest of the row. With bOverClear the row counts as cleared to nClear
// and is not read: a texel of alpha 0 gives nClear. The plain loop they must match is
// d3drow::KeyRow (after d3drow::FillRow under a clear).
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>

namespace d3dkey {

// Eight texels at a time; the last n % 8 are left to the caller.
__attribute__((target("avx2"))) inline int KeyRowWhileKeyed8(uint8_t* pDst, const uint32_t* s, int n, uint32_t nKeep,
                                                             bool bOverClear, uint32_t nClear) {
  const __m256i one = _mm256_set1_epi32(1), mid = _mm256_set1_epi32(0xFE), zero = _mm256_setzero_si256();
  const __m256i keep = _mm256_set1_epi32(static_cast<int>(nKeep));
  const __m256i clear = _mm256_set1_epi32(static_cast<int>(nClear));
  int k = 0;
  for (; k + 8 <= n; k += 8) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + k));
    const __m256i a = _mm256_srli_epi32(v, 24);
    const __m256i m = _mm256_and_si256(_mm256_add_epi32(a, one), mid);  // 0 for alphas 0 and 255 alone
    if (!_mm256_testz_si256(m, m)) break;
    __m256i* d = reinterpret_cast<__m256i*>(pDst + static_cast<ptrdiff_t>(k) * 4);
    const __m256i under = bOverClear ? clear : _mm256_loadu_si256(d);
    _mm256_storeu_si256(d, _mm256_blendv_epi8(_mm256_and_si256(v, keep), under, _mm256_cmpeq_epi32(a, zero)));
  }
  return k;
}

// Sixteen texels at a time, the last fewer than sixteen as one more group: the pixels a texel of
// alpha 0 leaves are neither read nor written.
__attribute__((target("avx512f"))) inline int KeyRowWhileKeyed16(uint8_t* pDst, const uint32_t* s, int n,
                                                                 uint32_t nKeep, bool bOverClear, uint32_t nClear) {
  const __m512i one = _mm512_set1_epi32(1), mid = _mm512_set1_epi32(0xFE);
  const __m512i alpha = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
  const __m512i keep = _mm512_set1_epi32(static_cast<int>(nKeep));
  const __m512i clear = _mm512_set1_epi32(static_cast<int>(nClear));
  int k = 0;
  while (k < n) {
    const int m = std::min(n - k, 16);
    const __mmask16 lanes = static_cast<__mmask16>(m == 16 ? 0xFFFFu : (1u << m) - 1);
    const __m512i v = _mm512_maskz_loadu_epi32(lanes, s + k);  // lanes beyond the row read as alpha 0
    if (_mm512_test_epi32_mask(_mm512_add_epi32(_mm512_maskz_srli_epi32(lanes, v, 24), one), mid)) break;
    const __mmask16 drawn = _mm512_mask_test_epi32_mask(lanes, v, alpha);
    uint8_t* d = pDst + static_cast<ptrdiff_t>(k) * 4;
    const __m512i px = _mm512_and_si512(v, keep);
    if (bOverClear)
      _mm512_mask_storeu_epi32(d, lanes, _mm512_mask_blend_epi32(drawn, clear, px));
    else
      _mm512_mask_storeu_epi32(d, drawn, px);
    k += m;
  }
  return k;
}

// KeyRowWhileKeyed16 over nRows rows, row r at pDst + r * nPitch keying texels texRow(r), while
// each row keys whole: returns the first row that did not, with the pixels it landed in nLanded,
// or nRows.
template <class TEXROWFN>
__attribute__((target("avx512f"))) inline int KeyRowsWhileKeyed16(uint8_t* pDst, ptrdiff_t nPitch, TEXROWFN texRow,
                                                                  int n, int nRows, uint32_t nKeep, bool bOverClear,
                                                                  uint32_t nClear, int& nLanded) {
  for (int r = 0; r < nRows; ++r) {
    nLanded = KeyRowWhileKeyed16(pDst + r * nPitch, texRow(r), n, nKeep, bOverClear, nClear);
    if (nLanded != n) return r;
  }
  return nRows;
}

inline bool HaveAvx2() {
  static const bool bHave = __builtin_cpu_supports("avx2");
  return bHave;
}
inline bool HaveAvx512() {
  static const bool bHave = __builtin_cpu_supports("avx512f");
  return bHave;
}

}  // namespace d3dkey
#endif
