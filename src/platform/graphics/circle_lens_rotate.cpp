// Geometric blits: a circular part of a picture, a ball lens over a picture, a rotated picture.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effect_kernels.h"
#include "platform/graphics/effect_rows.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/lens_offsets.h"

namespace {

// Half span of the circle of radius r at row offset i: floor(sqrt(r^2 - i^2)), at most r - 1.
int HalfSpan(int r, int i) {
  int64_t q = int64_t{r} * r - int64_t{i} * i;
  if (q <= 0) return 0;
  int s = static_cast<int>(std::floor(std::sqrt(static_cast<double>(q))));
  return std::min(s, r - 1);
}

}  // namespace

namespace fx {

namespace {

// The integers t with lo <= m * t + b < hi for one slope m, narrowed into [r0, r1) for any b.
// Rows differ only in b, so the divisions by |m| go through a reciprocal kept for the call
// (numerators stay below 2^52).
class cSolver {
 public:
  explicit cSolver(int64_t m) : m_nM(m) {
    if (m != 0) m_div.Set(static_cast<uint64_t>(m > 0 ? m : -m));
  }
  void Narrow(int64_t b, int64_t lo, int64_t hi, int64_t& r0, int64_t& r1) const {
    if (m_nM == 0) {
      if (b < lo || b >= hi) r1 = r0;
    } else if (m_nM > 0) {
      r0 = std::max(r0, Ceil(lo - b));
      r1 = std::min(r1, Floor(hi - 1 - b) + 1);
    } else {
      r0 = std::max(r0, Ceil(b - hi + 1));
      r1 = std::min(r1, Floor(b - lo) + 1);
    }
  }

 private:
  // floor(n / |m|) and ceil(n / |m|).
  int64_t Floor(int64_t n) const {
    return n >= 0 ? static_cast<int64_t>(m_div(static_cast<uint64_t>(n)))
                  : -static_cast<int64_t>(m_div(static_cast<uint64_t>(-n) + m_div.n - 1));
  }
  int64_t Ceil(int64_t n) const { return -Floor(-n); }
  int64_t m_nM;
  DIVIDER m_div;
};

// One lens pixel at offset (i, j) from the centre, decided as the rule says; kMode picks the
// device's case once per call.
enum class eLens { D3D16, D3D32, DD };

template <class T, eLens kCase>
void LensRows(cPairLock& lk, const LENS_ARGS& a, int64_t S) {
  const int64_t R = a.R;
  const bool bClear32 = kCase == eLens::D3D32 && a.bClear;
  const bool bBack = lk.Back();
  const LAYOUT16 L;
  const uint32_t t = g_dwTransmit;
  int64_t j0 = std::max<int64_t>(-R, -int64_t{a.cy}), j1 = std::min<int64_t>(R, int64_t{lk.DstH()} - 1 - a.cy);
  int64_t i0 = std::max<int64_t>(-R, -int64_t{a.cx}), i1 = std::min<int64_t>(R, int64_t{lk.DstW()} - 1 - a.cx);
  if (i1 < i0) return;
  std::vector<int64_t>& vecOi = RowScratch<int64_t, 5>(static_cast<size_t>(i1 - i0 + 1));
  std::vector<int64_t>& vecOj = RowScratch<int64_t, 6>(static_cast<size_t>(i1 - i0 + 1));
  for (int64_t j = j0; j <= j1; ++j) {
    uint8_t* const row = lk.DstPtr(static_cast<int>(a.cx + i0), static_cast<int>(a.cy + j));
    // The row's pixels inside the circle, |i| <= m; those outside are only cleared.
    const int64_t rem = R * R - j * j;
    int64_t m = static_cast<int64_t>(std::sqrt(static_cast<double>(rem)));
    while (m * m > rem) --m;
    while ((m + 1) * (m + 1) <= rem) ++m;
    const int64_t ia = std::max(i0, -m), ib = std::min(i1, m);
    if (bClear32)
      for (int64_t i = i0; i <= i1; ++i)
        if (i < ia || i > ib) Set<T>(row + static_cast<size_t>(i - i0) * sizeof(T), 0);
    if (ia > ib) continue;
    LensOffsets(j, ia, static_cast<int>(ib - ia + 1), S, a.H, vecOi.data(), vecOj.data());
    uint8_t* d = row + static_cast<size_t>(ia - i0) * sizeof(T);
    for (int64_t i = ia; i <= ib; ++i, d += sizeof(T)) {
      const int64_t oi = vecOi[static_cast<size_t>(i - ia)], oj = vecOj[static_cast<size_t>(i - ia)];
      int64_t tx = int64_t{a.scx} + oi, ty = int64_t{a.scy} + oj;
      if (!lk.InSrc(tx, ty)) {
        if (bClear32) Set<T>(d, 0);
        continue;
      }
      uint32_t v = Get<T>(lk.SrcPtr(static_cast<int>(tx), static_cast<int>(ty)));
      if constexpr (kCase == eLens::D3D16) {
        if (a.nMode == 1 && (v & 0xA000u) == 0) continue;
        Set<T>(d, static_cast<T>(bBack ? L.ToBack(v) : v));
      } else if constexpr (kCase == eLens::D3D32) {
        if ((v >> 24) == 0) {
          if (a.bClear) Set<T>(d, 0);
          continue;
        }
        Set<T>(d, static_cast<T>(v));
      } else {
        if (v == t) continue;
        Set<T>(d, static_cast<T>(v));
      }
    }
  }
}

// Draws n pixels of a rotated row from s0, the first pixel's source: pixel i reads the source
// (fx + i * c) >> 10 pixels across and (fy - i * sn) >> 10 rows down from it. Steps are counted in
// 32 bits unless the source is too large for that.
template <class T, bool kKey, bool kWide>
void RotateRun(uint8_t* d, const uint8_t* s0, int64_t n, int64_t fx, int64_t fy, int64_t c, int64_t sn, int64_t ss,
               KEY key, const LAYOUT16* pBack) {
  using I = std::conditional_t<kWide, int64_t, int32_t>;
  const I nB = static_cast<I>(sizeof(T)), iss = static_cast<I>(ss), ic = static_cast<I>(c), isn = static_cast<I>(sn);
  // In pieces of at most 2^20 pixels the products i * c stay within 32 bits.
  for (int64_t i0 = 0; i0 < n; i0 += int64_t{1} << 20) {
    const I m = static_cast<I>(std::min(n - i0, int64_t{1} << 20));
    const I ifx = static_cast<I>((fx + i0 * c) & 1023), ify = static_cast<I>((fy - i0 * sn) & 1023);
    const uint8_t* s = s0 + (((fy - i0 * sn) >> 10) * ss + ((fx + i0 * c) >> 10) * int64_t{sizeof(T)});
    uint8_t* dd = d + static_cast<size_t>(i0) * sizeof(T);
    for (I i = 0; i < m; ++i) {
      T v;
      std::memcpy(&v, s + (((ify - i * isn) >> 10) * iss + ((ifx + i * ic) >> 10) * nB), sizeof(T));
      if constexpr (kKey) {
        if (key.Clear(v)) continue;
      }
      if constexpr (sizeof(T) == 2) {
        if (pBack) v = static_cast<T>(pBack->ToBack(v));
      }
      Set<T>(dd + static_cast<size_t>(i) * sizeof(T), v);
    }
  }
}

#if defined(__SSE2__) && defined(__x86_64__)
// One pixel of a rotated run: the source pixel q stored at p unless it is transparent (kKey), in
// the back buffer's layout where pBack is given.
template <class T, bool kKey>
inline void PutRotated(uint8_t* p, const uint8_t* q, KEY key, const LAYOUT16* pBack) {
  T v = Get<T>(q);
  if constexpr (kKey) {
    if (key.Clear(v)) return;
  }
  if constexpr (sizeof(T) == 2) {
    if (pBack) v = static_cast<T>(pBack->ToBack(v));
  }
  Set<T>(p, v);
}

// The same for a run of at most 2^15 pixels from a source whose rows are at most 32767 bytes
// apart, four pixels a step: each lane packs a pixel's column and row steps from s0 into two 16-bit
// halves, and one multiply-add turns them into its byte offset.
template <class T, bool kKey>
void RotateRun4(uint8_t* d, const uint8_t* s0, int n, int fx, int fy, int c, int sn, int ss, KEY key,
                const LAYOUT16* pBack) {
  __m128i X = _mm_setr_epi32(fx, fx + c, fx + 2 * c, fx + 3 * c);
  __m128i Y = _mm_setr_epi32(fy, fy - sn, fy - 2 * sn, fy - 3 * sn);
  const __m128i dX = _mm_set1_epi32(4 * c), dY = _mm_set1_epi32(4 * sn);
  const __m128i low = _mm_set1_epi32(0xFFFF), mul = _mm_set1_epi32(static_cast<int>((uint32_t(ss) << 16) | sizeof(T)));
  auto put = [&](uint8_t* p, const uint8_t* q) { PutRotated<T, kKey>(p, q, key, pBack); };
  int i = 0;
  for (; i + 4 <= n; i += 4, d += 4 * sizeof(T)) {
    __m128i xy = _mm_or_si128(_mm_and_si128(_mm_srai_epi32(X, 10), low), _mm_slli_epi32(_mm_srai_epi32(Y, 10), 16));
    __m128i o = _mm_madd_epi16(xy, mul);
    X = _mm_add_epi32(X, dX);
    Y = _mm_sub_epi32(Y, dY);
    int64_t o01 = _mm_cvtsi128_si64(o), o23 = _mm_cvtsi128_si64(_mm_unpackhi_epi64(o, o));
    put(d, s0 + static_cast<int32_t>(o01));
    put(d + sizeof(T), s0 + (o01 >> 32));
    put(d + 2 * sizeof(T), s0 + static_cast<int32_t>(o23));
    put(d + 3 * sizeof(T), s0 + (o23 >> 32));
  }
  for (; i < n; ++i, d += sizeof(T)) put(d, s0 + (((fy - i * sn) >> 10) * ss + ((fx + i * c) >> 10) * int{sizeof(T)}));
}

// The same eight pixels a step where the processor has 256-bit integer vectors (asked once, when
// the program first rotates).
template <class T, bool kKey>
__attribute__((target("avx2"))) void RotateRun8(uint8_t* d, const uint8_t* s0, int n, int fx, int fy, int c, int sn,
                                               int ss, KEY key, const LAYOUT16* pBack) {
  const __m256i I = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i X = _mm256_add_epi32(_mm256_set1_epi32(fx), _mm256_mullo_epi32(I, _mm256_set1_epi32(c)));
  // The rows are kept 64 times larger, so a lane's upper half is its row step as it stands.
  __m256i Y = _mm256_slli_epi32(_mm256_sub_epi32(_mm256_set1_epi32(fy), _mm256_mullo_epi32(I, _mm256_set1_epi32(sn))), 6);
  const __m256i dX = _mm256_set1_epi32(8 * c), dY = _mm256_set1_epi32(8 * 64 * sn);
  const __m256i mul = _mm256_set1_epi32(static_cast<int>((uint32_t(ss) << 16) | sizeof(T)));
  // Two pixels from the two 32-bit offsets of a 64-bit lane.
  auto pair = [&](uint8_t* p, int64_t o) {
    PutRotated<T, kKey>(p, s0 + static_cast<int32_t>(o), key, pBack);
    PutRotated<T, kKey>(p + sizeof(T), s0 + (o >> 32), key, pBack);
  };
  int i = 0;
  for (; i + 8 <= n; i += 8, d += 8 * sizeof(T)) {
    __m256i o = _mm256_madd_epi16(_mm256_blend_epi16(_mm256_srai_epi32(X, 10), Y, 0xAA), mul);
    X = _mm256_add_epi32(X, dX);
    Y = _mm256_sub_epi32(Y, dY);
    __m128i lo = _mm256_castsi256_si128(o), hi = _mm256_extracti128_si256(o, 1);
    pair(d, _mm_cvtsi128_si64(lo));
    pair(d + 2 * sizeof(T), _mm_extract_epi64(lo, 1));
    pair(d + 4 * sizeof(T), _mm_cvtsi128_si64(hi));
    pair(d + 6 * sizeof(T), _mm_extract_epi64(hi, 1));
  }
  for (; i < n; ++i, d += sizeof(T))
    PutRotated<T, kKey>(d, s0 + (((fy - i * sn) >> 10) * ss + ((fx + i * c) >> 10) * int{sizeof(T)}), key, pBack);
}

// GCC takes the intrinsics' undefined start values for uninitialised ones.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Where RotateWindows16 reads: s0 and its row step, the last column and row from s0 at which a
// window may start (the source still has sixteen columns and as many rows as a step reaches over
// left there), and the transparent key.
struct WINDOWS16 {
  const uint8_t* s0;
  int ss, xHi, yHi;
  KEY key;
};

// One step of the lanes in mLanes, whose first column and row are (x0 + xo) >> 10 and
// (y0 + yo) >> 10; X and Y hold the lanes' columns and rows.
template <bool kKey, int kRows>
[[gnu::always_inline]] __attribute__((target("avx512f"))) inline void Windows16Step(
    WINDOWS16 w, uint8_t* d, __m512i X, __m512i Y, int x0, int y0, int xo, int yo, __mmask16 mLanes) {
  const int nX = std::min((x0 + xo) >> 10, w.xHi), nY = std::min((y0 + yo) >> 10, w.yHi);
  const __m512i idx = _mm512_sub_epi32(_mm512_srai_epi32(X, 10), _mm512_set1_epi32(nX));
  const __m512i row = _mm512_sub_epi32(_mm512_srai_epi32(Y, 10), _mm512_set1_epi32(nY));
  const uint8_t* p = w.s0 + static_cast<ptrdiff_t>(nY) * w.ss + static_cast<ptrdiff_t>(nX) * 4;
  __m512i v = _mm512_permutexvar_epi32(idx, _mm512_loadu_si512(p));
  // The row count is a constant here, which unrolls the loop over the rows.
  for (int r = 1; r < kRows; ++r) {
    p += w.ss;
    // Each row's pixels are picked apart from the others' and merged in after.
    __m512i u = _mm512_permutexvar_epi32(idx, _mm512_loadu_si512(p));
    // Kept whole, so the compiler does not merge the pick into v: the picks then run side by side
    // instead of waiting on one another.
    asm("" : "+v"(u));
    v = _mm512_mask_blend_epi32(_mm512_cmpeq_epi32_mask(row, _mm512_set1_epi32(r)), v, u);
  }
  if constexpr (kKey)
    mLanes &= static_cast<__mmask16>(~_mm512_cmpeq_epi32_mask(
        _mm512_and_si512(v, _mm512_set1_epi32(static_cast<int>(w.key.m))), _mm512_set1_epi32(static_cast<int>(w.key.k))));
  if (!kKey && mLanes == 0xFFFF)
    _mm512_storeu_si512(d, v);
  else
    _mm512_mask_storeu_epi32(d, mLanes, v);
}

// Sixteen 32-bit pixels a step through windows, where the processor has 512-bit vectors: no turn
// moves more than one column a pixel, so the sixteen source columns of a step lie within sixteen of
// each other. Each of the kRows source rows from the step's first is read as one window of sixteen
// pixels, and each lane takes its pixel from the window of its own row.
template <bool kKey, int kRows>
__attribute__((target("avx512f"))) void RotateWindows16(uint8_t* d, int n, int fx, int fy, int c, int sn,
                                                      const WINDOWS16 w) {
  const __m512i I = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  __m512i X = _mm512_add_epi32(_mm512_set1_epi32(fx), _mm512_mullo_epi32(I, _mm512_set1_epi32(c)));
  __m512i Y = _mm512_sub_epi32(_mm512_set1_epi32(fy), _mm512_mullo_epi32(I, _mm512_set1_epi32(sn)));
  const __m512i dX = _mm512_set1_epi32(16 * c), dY = _mm512_set1_epi32(16 * sn);
  // The lowest column and row of a step are lane 0's or its last lane's, by the signs of the steps.
  auto xo = [&](int nLast) { return c < 0 ? nLast * c : 0; };
  auto yo = [&](int nLast) { return sn > 0 ? -nLast * sn : 0; };
  const int xo15 = xo(15), yo15 = yo(15);
  int x0 = fx, y0 = fy;  // lane 0
  int i = 0;
  for (; i + 16 <= n; i += 16, d += 64, x0 += 16 * c, y0 -= 16 * sn) {
    Windows16Step<kKey, kRows>(w, d, X, Y, x0, y0, xo15, yo15, 0xFFFF);
    X = _mm512_add_epi32(X, dX);
    Y = _mm512_sub_epi32(Y, dY);
  }
  // The last few lanes, through a mask.
  if (const int m = n - i; m > 0)
    Windows16Step<kKey, kRows>(w, d, X, Y, x0, y0, xo(m - 1), yo(m - 1), static_cast<__mmask16>((1u << m) - 1));
}

// The runs for each count of window rows.
constexpr int MAX_WINDOW_ROWS = 6;
using WINDOWRUN = void (*)(uint8_t*, int, int, int, int, int, WINDOWS16);
template <bool kKey>
constexpr WINDOWRUN kWindowRuns[MAX_WINDOW_ROWS + 1] = {
    nullptr,
    &RotateWindows16<kKey, 1>,
    &RotateWindows16<kKey, 2>,
    &RotateWindows16<kKey, 3>,
    &RotateWindows16<kKey, 4>,
    &RotateWindows16<kKey, 5>,
    &RotateWindows16<kKey, 6>,
};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

// The rotated picture, row by row: each destination row is cut to the run whose source pixel lies
// inside both the picture rectangle and the source, so only pixels that are drawn are visited.
template <class T, bool kKey>
void RotateRows(cPairLock& lk, const ROTATE_ARGS& a, int64_t C, int64_t S, RUN us, RUN vs, eVectors eWidth) {
  const int64_t px = a.px, py = a.py;
  const KEY key = ClearKey(sizeof(T));
  const LAYOUT16 L;
  const LAYOUT16* pBack = sizeof(T) == 2 && lk.Back() ? &L : nullptr;
  const int64_t qx0 = std::max<int64_t>(0, -int64_t{a.sx}), qx1 = std::min<int64_t>(a.w, int64_t{lk.SrcW()} - a.sx);
  const int64_t qy0 = std::max<int64_t>(0, -int64_t{a.sy}), qy1 = std::min<int64_t>(a.h, int64_t{lk.SrcH()} - a.sy);
  if (qx1 <= qx0 || qy1 <= qy0) return;
  const uint8_t* src = lk.SrcPtr(0, 0);
  const int64_t ss = lk.SrcStride();
  // Every pixel read lies on the source, so steps between two of them fit 32 bits when the
  // source does.
  const bool bWide = ss * lk.SrcH() >= (int64_t{1} << 31);
  const int64_t base = (int64_t{a.sy} + py) * ss + (int64_t{a.sx} + px) * int64_t{sizeof(T)};
  // Each row's run first; then the runs are drawn in strips of kStrip columns, so the source rows a
  // strip reads stay few enough for the caches and the address translation buffers, and no run is
  // longer than the vector loops' 16-bit steps allow.
  std::vector<RUN>& runs = RowScratch<RUN, 1>(static_cast<size_t>(vs.c1 - vs.c0));
  int64_t lo = us.c1, hi = us.c0;
  const cSolver across(C), down(-S);
  for (int64_t v = vs.c0; v < vs.c1; ++v) {
    int64_t dv = v - py;
    int64_t r0 = us.c0 - px, r1 = us.c1 - px;
    across.Narrow(S * dv, 1024 * (qx0 - px), 1024 * (qx1 - px), r0, r1);
    down.Narrow(C * dv, 1024 * (qy0 - py), 1024 * (qy1 - py), r0, r1);
    runs[static_cast<size_t>(v - vs.c0)] = RUN{r0, r1};
    if (r1 > r0) lo = std::min(lo, r0), hi = std::max(hi, r1);
  }
  constexpr int64_t kStrip = 1024;
#if defined(__SSE2__) && defined(__x86_64__)
  static const bool bHasAvx2 = __builtin_cpu_supports("avx2");
  static const bool bHasAvx512 = __builtin_cpu_supports("avx512f");
  const bool bAvx2 = bHasAvx2 && eWidth != eVectors::Base;
  // Sixteen pixels of a row reach over at most nWindowRows source rows. Windows pay while they are
  // few: up to turns of about 19 degrees either side of level.
  const int nWindowRows = static_cast<int>((15 * std::abs(S) + 1023) >> 10) + 1;
  const bool bWindows = sizeof(T) == 4 && bHasAvx512 && eWidth == eVectors::Widest && ss <= 32767 &&
                        nWindowRows <= MAX_WINDOW_ROWS && lk.SrcW() >= 16 && lk.SrcH() >= nWindowRows;
#else
  (void)eWidth;
#endif
  for (int64_t c = lo; c < hi; c += kStrip) {
    for (int64_t v = vs.c0; v < vs.c1; ++v) {
      const RUN& run = runs[static_cast<size_t>(v - vs.c0)];
      int64_t r0 = std::max(run.c0, c), r1 = std::min(run.c1, c + kStrip);
      if (r1 <= r0) continue;
      int64_t dv = v - py;
      uint8_t* d = lk.DstPtr(static_cast<int>(a.x + r0), static_cast<int>(a.y + dv));
      int64_t t1 = C * r0 + S * dv, t2 = -S * r0 + C * dv;
      const uint8_t* s0 = src + (base + (t2 >> 10) * ss + (t1 >> 10) * int64_t{sizeof(T)});
#if defined(__SSE2__) && defined(__x86_64__)
      if constexpr (sizeof(T) == 4) {
        if (bWindows) {
          // The column and row of s0 in the source.
          const int64_t ax = int64_t{a.sx} + px + (t1 >> 10), ay = int64_t{a.sy} + py + (t2 >> 10);
          const WINDOWS16 w{s0, static_cast<int>(ss), static_cast<int>(lk.SrcW() - 16 - ax),
                            static_cast<int>(lk.SrcH() - nWindowRows - ay), key};
          const int nRun = static_cast<int>(r1 - r0), ifx = static_cast<int>(t1 & 1023), ify = static_cast<int>(t2 & 1023);
          const int ic = static_cast<int>(C), isn = static_cast<int>(S);
          kWindowRuns<kKey>[nWindowRows](d, nRun, ifx, ify, ic, isn, w);
          continue;
        }
      }
      if (ss <= 32767 && bAvx2) {
        RotateRun8<T, kKey>(d, s0, static_cast<int>(r1 - r0), static_cast<int>(t1 & 1023), static_cast<int>(t2 & 1023),
                            static_cast<int>(C), static_cast<int>(S), static_cast<int>(ss), key, pBack);
        continue;
      }
      if (ss <= 32767) {
        RotateRun4<T, kKey>(d, s0, static_cast<int>(r1 - r0), static_cast<int>(t1 & 1023), static_cast<int>(t2 & 1023),
                            static_cast<int>(C), static_cast<int>(S), static_cast<int>(ss), key, pBack);
        continue;
      }
#endif
      if (bWide)
        RotateRun<T, kKey, true>(d, s0, r1 - r0, t1 & 1023, t2 & 1023, C, S, ss, key, pBack);
      else
        RotateRun<T, kKey, false>(d, s0, r1 - r0, t1 & 1023, t2 & 1023, C, S, ss, key, pBack);
    }
  }
}

template <class T>
void RotateRowsKeyed(cPairLock& lk, const ROTATE_ARGS& a, int64_t C, int64_t S, RUN us, RUN vs, eVectors eWidth) {
  if (a.nMode == 1)
    RotateRows<T, true>(lk, a, C, S, us, vs, eWidth);
  else
    RotateRows<T, false>(lk, a, C, S, us, vs, eWidth);
}

}  // namespace

void Lens(cPairLock& lk, const LENS_ARGS& a) {
  int64_t S = static_cast<int64_t>(std::sqrt(static_cast<double>(int64_t{a.R} * a.R + int64_t{a.H} * a.H)));
  int nB = lk.Bytes();
  if (cPairLock::D3D() && nB == 2) return LensRows<uint16_t, eLens::D3D16>(lk, a, S);
  if (cPairLock::D3D() && nB == 4) return LensRows<uint32_t, eLens::D3D32>(lk, a, S);
  if (nB == 1) return LensRows<uint8_t, eLens::DD>(lk, a, S);
  if (nB == 2) return LensRows<uint16_t, eLens::DD>(lk, a, S);
  if (nB == 4) return LensRows<uint32_t, eLens::DD>(lk, a, S);
  ref::Lens(lk, a);
}

void Rotate(cPairLock& lk, const ROTATE_ARGS& a, eVectors eWidth) {
  TURN t = Turn(a);
  int64_t C = t.C, S = t.S, px = a.px, py = a.py;
  // The box around the turned corners, cut to the destination before anything is visited.
  RUN us{std::max(t.u0 - 2, px - a.x), std::min(t.u1 + 2, px - a.x + lk.DstW())};
  RUN vs{std::max(t.v0 - 2, py - a.y), std::min(t.v1 + 2, py - a.y + lk.DstH())};
  if (us.Empty() || vs.Empty()) return;
  switch (lk.Bytes()) {
    case 1: return RotateRowsKeyed<uint8_t>(lk, a, C, S, us, vs, eWidth);
    case 2: return RotateRowsKeyed<uint16_t>(lk, a, C, S, us, vs, eWidth);
    case 4: return RotateRowsKeyed<uint32_t>(lk, a, C, S, us, vs, eWidth);
    default: return ref::Rotate(lk, a);
  }
}

}  // namespace fx

int DDCircleBlt(DDSURFACEDATA* lpDstSD, int cx, int cy, int hw, int hh, int r, int nStep, DDSURFACEDATA* lpSrcSD,
                int scx, int scy, int nFlags) {
  if (r <= 0 || nStep <= 0 || !lpDstSD || !lpSrcSD) return 0;
  DDSURFACEDATA* src = lpSrcSD;
  DDResolveLink(&src);
  int nLeft = std::max(scx - hw, 0), nRight = std::min(scx + hw, src->nWidth);
  auto span = [&](int nRow, int nHigh, int s) {
    int a = std::max(scx - s, nLeft), b = std::min(scx + s, nRight);
    if (b <= a) return;
    if (g_lpDTCon)
      DDStretchBlt(lpDstSD, cx + (a - scx), cy + nRow, b - a, nHigh, lpSrcSD, a, scy + nRow, b - a, nHigh, nFlags);
    else
      DDBlt(lpDstSD, cx + (a - scx), cy + nRow, b - a, nHigh, lpSrcSD, a, scy + nRow, nFlags);
  };
  DDBeginSpriteBatch(0);
  if (nStep == 1) {
    for (int i = r - 1; i >= -r; --i) {
      if (i >= hh) continue;
      if (i < -hh) break;
      span(i, 1, HalfSpan(r, i));
    }
  } else {
    for (int b = r - nStep; b >= -r; b -= nStep) {
      if (b >= hh) continue;
      if (b + nStep - 1 < -hh) break;
      if (b + nStep > hh) b = hh - nStep;
      if (b < -hh) b = -hh;
      span(b, nStep, HalfSpan(r, b + (nStep >> 1)));
    }
  }
  DDEndSpriteBatch();
  return 1;
}

BOOL DDLensBlt(DDSURFACEDATA* lpDstSD, int cx, int cy, int R, int H, DDSURFACEDATA* lpSrcSD, int scx, int scy,
               int nMode, int bClear) {
  if (H < 0 || R < 0 || !lpDstSD || !lpSrcSD) return FALSE;
  int64_t S = static_cast<int64_t>(std::sqrt(static_cast<double>(int64_t{R} * R + int64_t{H} * H)));
  if (S <= H) return FALSE;
  fx::cPairLock lk;
  if (!lk.Lock(lpDstSD, lpSrcSD)) return FALSE;
  fx::Lens(lk, fx::LENS_ARGS{cx, cy, R, H, scx, scy, nMode, bClear});
  return TRUE;
}

BOOL DDRotateBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int px, int py, int nAngle,
                 DDSURFACEDATA* lpSrcSD, int sx, int sy, int nMode) {
  if (!lpDstSD || !lpSrcSD) return g_lpDTCon ? TRUE : FALSE;
  double a = nAngle * 0.017453292519943278;
  if (g_lpDTCon) {
    int sw = w, sh = h;
    DDMirrorSrcRect(lpSrcSD, &sx, &sy, &sw, &sh);
    DDResolveLink(&lpDstSD);
    DDResolveLink(&lpSrcSD);
    DDRedirectVirBackBuffer(&lpDstSD);
    DDRedirectVirBackBuffer(&lpSrcSD);
    DTDATA* pd = lpDstSD->lpDT;
    DTDATA* ps = lpSrcSD->lpDT;
    if (pd && ps && pd->bRenderTarget && ps->nMemType != DTMEMORYTYPE_SYSTEM && ps->lpTexture && ps->lpVB &&
        pd->lpSurface && g_lpDevice) {
      double c = std::cos(a), s = std::sin(a);
      float tw = static_cast<float>(lpSrcSD->nTexWidth > 0 ? lpSrcSD->nTexWidth : 1);
      float th = static_cast<float>(lpSrcSD->nTexHeight > 0 ? lpSrcSD->nTexHeight : 1);
      auto corner = [&](double dx, double dy, float u, float v) {
        return TLVERTEX{static_cast<float>(x - 0.5 + dx * c - dy * s), static_cast<float>(y - 0.5 + dx * s + dy * c), 0,
                        1, g_lpDTCon->dwDiffuse, u / tw, v / th};
      };
      float u0 = static_cast<float>(sx), v0 = static_cast<float>(sy);
      float u1 = static_cast<float>(sx + sw), v1 = static_cast<float>(sy + sh);
      TLVERTEX v[4] = {corner(-px, -py, u0, v0), corner(-px, h - py, u0, v1), corner(w - px, -py, u1, v0),
                       corner(w - px, h - py, u1, v1)};
      void* p = nullptr;
      if (FAILED(ps->lpVB->Lock(0, sizeof v, &p, 0))) return TRUE;
      std::memcpy(p, v, sizeof v);
      ps->lpVB->Unlock();
      if (!DDBeginScene() || !DDSetRenderTarget(0, lpDstSD)) return TRUE;
      SoftD3D9Device& d = *g_lpDevice;
      d.SetTextureStageState(0, D3DTSS_COLOROP, static_cast<DWORD>(g_lpDTCon->nColorOp));
      d.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
      d.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
      d.SetTextureStageState(0, D3DTSS_ALPHAOP, static_cast<DWORD>(g_lpDTCon->nAlphaOp));
      d.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
      d.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
      d.SetTexture(0, ps->lpTexture);
      d.SetStreamSource(0, ps->lpVB, 0, sizeof(TLVERTEX));
      d.SetFVF(D3DFVF_TLVERTEX);
      d.DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
      RestoreTarget();
      return TRUE;
    }
  }
  fx::cPairLock lk;
  if (!lk.Lock(lpDstSD, lpSrcSD)) return FALSE;
  fx::Rotate(lk, fx::ROTATE_ARGS{x, y, w, h, px, py, nAngle, sx, sy, nMode});
  return TRUE;
}
