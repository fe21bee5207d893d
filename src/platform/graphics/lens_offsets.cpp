/*
 * Computes the lens source offsets for a horizontal run of pixels by two paths. One is a scalar
 * loop in double precision; the other, on x86-64 only, is a four-lane AVX2 loop chosen only when
 * the processor reports AVX2 at run time. LensOffsets lets the vector loop take as many whole
 * groups of four as fit, then hands the rest to the scalar loop, starting from the index the
 * vector loop returns. The vector loop sends any group it cannot convert within 32 bits back to
 * the scalar loop.
 */
#include "platform/graphics/lens_offsets.h"

#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace fx {

namespace {

// Fills entries k up to n. It is the whole computation on the base path and the fallback for the
// vector path. Example: i = 3, j = 0, S = 5, H = 4 gives a root of sqrt(25 - 9) = 4, so poi = 3 *
// 4 / 4 + 0.5 = 3.5, cast to 3, and poj = 0.
void OffsetsTail(int64_t j, int64_t i0, int k, int n, int64_t S, int H, int64_t* poi, int64_t* poj) {
  for (; k < n; ++k) {
    const int64_t i = i0 + k;
    const double dY = std::sqrt(static_cast<double>(S * S - i * i - j * j));
    poi[k] = i;
    poj[k] = j;
    if (dY != 0) {
      poi[k] = static_cast<int64_t>(static_cast<double>(i) * H / dY + 0.5);
      poj[k] = static_cast<int64_t>(static_cast<double>(j) * H / dY + 0.5);
    }
  }
}

#if defined(__x86_64__)
// The same operations in the same order, a pixel a lane; a group with a root of 0 or an offset
// beyond 32 bits goes one at a time.
__attribute__((target("avx2"))) int OffsetsAvx2(int64_t j, int64_t i0, int n, int64_t S, int H, int64_t* poi,
                                                int64_t* poj) {
  const __m256d h = _mm256_set1_pd(H), half = _mm256_set1_pd(0.5), zero = _mm256_setzero_pd();
  const __m256d lim = _mm256_set1_pd(2147483647.0), nlim = _mm256_set1_pd(-2147483648.0);
  const __m256d nj = _mm256_set1_pd(static_cast<double>(j) * H);
  // The j part of the root's argument is the same for the whole run, so it is taken once; this
  // integer subtraction equals the scalar's S * S - i * i - j * j.
  const int64_t q0 = S * S - j * j;
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    double aq[4], ai[4];
    for (int l = 0; l < 4; ++l) {
      const int64_t i = i0 + k + l;
      aq[l] = static_cast<double>(q0 - i * i);
      ai[l] = static_cast<double>(i);
    }
    const __m256d dY = _mm256_sqrt_pd(_mm256_loadu_pd(aq));
    const __m256d oi = _mm256_add_pd(_mm256_div_pd(_mm256_mul_pd(_mm256_loadu_pd(ai), h), dY), half);
    const __m256d oj = _mm256_add_pd(_mm256_div_pd(nj, dY), half);
    // A lane is bad when its root is 0, where the scalar path keeps (i, j), or when an offset does
    // not fit a 32-bit integer, which the 32-bit conversion below cannot hold.
    const __m256d bad = _mm256_or_pd(
        _mm256_cmp_pd(dY, zero, _CMP_EQ_OQ),
        _mm256_or_pd(_mm256_or_pd(_mm256_cmp_pd(oi, lim, _CMP_GE_OQ), _mm256_cmp_pd(oi, nlim, _CMP_LE_OQ)),
                     _mm256_or_pd(_mm256_cmp_pd(oj, lim, _CMP_GE_OQ), _mm256_cmp_pd(oj, nlim, _CMP_LE_OQ))));
    if (_mm256_movemask_pd(bad) != 0) {
      OffsetsTail(j, i0, k, k + 4, S, H, poi, poj);
      continue;
    }
    // The conversion truncates towards zero, as the scalar cast does; the 32-bit results are then
    // widened into the 64-bit outputs.
    alignas(16) int32_t ri[4], rj[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(ri), _mm256_cvttpd_epi32(oi));
    _mm_store_si128(reinterpret_cast<__m128i*>(rj), _mm256_cvttpd_epi32(oj));
    for (int l = 0; l < 4; ++l) {
      poi[k + l] = ri[l];
      poj[k + l] = rj[l];
    }
  }
  // Returns the first index not yet written, a multiple of four, from which the caller's scalar
  // pass finishes the run.
  return k;
}
#endif

}  // namespace

void LensOffsets(int64_t j, int64_t i0, int n, int64_t S, int H, int64_t* poi, int64_t* poj, bool bBaseOnly) {
  int k = 0;
#if defined(__x86_64__)
  // The processor check runs once, on the first call; bBaseOnly forces the scalar path for every
  // pixel.
  static const bool bAvx2 = __builtin_cpu_supports("avx2");
  if (bAvx2 && !bBaseOnly) k = OffsetsAvx2(j, i0, n, S, H, poi, poj);
#else
  (void)bBaseOnly;
#endif
  OffsetsTail(j, i0, k, n, S, H, poi, poj);
}

}  // namespace fx
