#include "host/d3d9/parallelogram_row.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Pixels [k, n) one at a time.
void RowTail(const TLVERTEX* v, const PARALLELOGRAM& g, int y, int x0, int k, int n, int TW, int TH, uint8_t* pIn,
             int* pTx, int* pTy) {
  for (; k < n; ++k) pIn[k] = ParallelogramTexel(v, g, x0 + k, y, TW, TH, pTx[k], pTy[k]) ? 1 : 0;
}

#if defined(__x86_64__)
// The same sums as ParallelogramTexel in the same order, four pixels a lane each; products that
// do not depend on x are made once, as the same products. A group whose texels fall outside the
// texture (they wrap) goes pixel by pixel.
__attribute__((target("avx2"))) int RowAvx2(const TLVERTEX* v, const PARALLELOGRAM& g, int y, int x0, int n, int TW,
                                            int TH, uint8_t* pIn, int* pTx, int* pTy) {
  const double py = y - v[0].y;  // in float, as there
  const __m128 v0x = _mm_set1_ps(v[0].x);
  const __m256d pyfx = _mm256_set1_pd(py * g.fx), expy = _mm256_set1_pd(g.ex * py);
  const __m256d fy = _mm256_set1_pd(g.fy), ey = _mm256_set1_pd(g.ey), det = _mm256_set1_pd(g.det);
  const __m256d u0 = _mm256_set1_pd(v[0].u), ua = _mm256_set1_pd(v[2].u - v[0].u), ub = _mm256_set1_pd(v[1].u - v[0].u);
  const __m256d w0 = _mm256_set1_pd(v[0].v), wa = _mm256_set1_pd(v[2].v - v[0].v), wb = _mm256_set1_pd(v[1].v - v[0].v);
  const __m256d tw = _mm256_set1_pd(TW), th = _mm256_set1_pd(TH), zero = _mm256_setzero_pd(), one = _mm256_set1_pd(1);
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m256d px = _mm256_cvtps_pd(_mm_sub_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x0 + k), _mm_setr_epi32(0, 1, 2, 3))), v0x));
    const __m256d a = _mm256_div_pd(_mm256_sub_pd(_mm256_mul_pd(px, fy), pyfx), det);
    const __m256d b = _mm256_div_pd(_mm256_sub_pd(expy, _mm256_mul_pd(ey, px)), det);
    const __m256d out = _mm256_or_pd(_mm256_or_pd(_mm256_cmp_pd(a, zero, _CMP_LT_OQ), _mm256_cmp_pd(a, one, _CMP_GE_OQ)),
                                     _mm256_or_pd(_mm256_cmp_pd(b, zero, _CMP_LT_OQ), _mm256_cmp_pd(b, one, _CMP_GE_OQ)));
    const int nOut = _mm256_movemask_pd(out);
    for (int j = 0; j < 4; ++j) pIn[k + j] = (nOut >> j) & 1 ? 0 : 1;
    if (nOut == 0xF) continue;
    const __m256d u = _mm256_add_pd(_mm256_add_pd(u0, _mm256_mul_pd(a, ua)), _mm256_mul_pd(b, ub));
    const __m256d w = _mm256_add_pd(_mm256_add_pd(w0, _mm256_mul_pd(a, wa)), _mm256_mul_pd(b, wb));
    const __m256d fu = _mm256_floor_pd(_mm256_mul_pd(u, tw)), fw = _mm256_floor_pd(_mm256_mul_pd(w, th));
    // Lanes inside the quad whose texels lie inside the texture need no wrapping.
    const __m256d wrap =
        _mm256_or_pd(_mm256_or_pd(_mm256_cmp_pd(fu, zero, _CMP_LT_OQ), _mm256_cmp_pd(fu, tw, _CMP_GE_OQ)),
                     _mm256_or_pd(_mm256_cmp_pd(fw, zero, _CMP_LT_OQ), _mm256_cmp_pd(fw, th, _CMP_GE_OQ)));
    if (_mm256_movemask_pd(_mm256_andnot_pd(out, wrap)) != 0) {
      RowTail(v, g, y, x0, k, k + 4, TW, TH, pIn, pTx, pTy);
      continue;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pTx + k), _mm256_cvttpd_epi32(fu));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pTy + k), _mm256_cvttpd_epi32(fw));
  }
  return k;
}
#endif

}  // namespace

void ParallelogramRow(const TLVERTEX* v, const PARALLELOGRAM& g, int y, int x0, int n, int TW, int TH, uint8_t* pIn,
                      int* pTx, int* pTy, bool bBaseOnly) {
  int k = 0;
#if defined(__x86_64__)
  static const bool bAvx2 = __builtin_cpu_supports("avx2");
  if (bAvx2 && !bBaseOnly) k = RowAvx2(v, g, y, x0, n, TW, TH, pIn, pTx, pTy);
#else
  (void)bBaseOnly;
#endif
  RowTail(v, g, y, x0, k, n, TW, TH, pIn, pTx, pTy);
}
