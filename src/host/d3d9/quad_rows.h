// Row kernels of the software Direct3D device: plain loops over raw rows that the compiler
// vectorises, one per kind of work a quad or a clear can be. Every kernel gives the bytes that the
// per-pixel rules of host/pixel_rules.h give; the device picks the kernel once per call.
//
// Colours between the stages are ARGB8888 values ("shaded colours"); rows are raw bytes of the
// surface's own format.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "host/pixel_rules.h"

namespace d3drow {

using pix::Fmt;

// Row drivers are built twice, for AVX2 and for the base instruction set, and the loader picks the
// one the processor runs; the kernels inlined into them are plain loops either way.
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__) && !defined(__clang__)
#define QM_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QM_ROW_CLONES
#endif

// Work is cut into chunks of this many pixels, so the stage buffers live on the stack.
constexpr int CHUNK = 256;

// x / 255 for x up to 65534, with no division.
constexpr uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }
// x / 255 rounded down for x < 65280 (every blend and narrowing here), kept in 16 bits so the
// loops stay in 16-bit lanes.
constexpr uint16_t Div255x16(uint16_t x) {
  const uint16_t t = static_cast<uint16_t>(static_cast<uint16_t>(x + 1) + static_cast<uint16_t>(x >> 8));
  return static_cast<uint16_t>(t >> 8);
}

template <Fmt F>
constexpr bool IS32 = F == Fmt::A8R8G8B8 || F == Fmt::X8R8G8B8;
template <Fmt F>
using PIXEL = std::conditional_t<IS32<F>, uint32_t, uint16_t>;
// Whether a format keeps alpha.
template <Fmt F>
constexpr bool HAS_ALPHA = F == Fmt::A8R8G8B8 || F == Fmt::A1R5G5B5;

template <Fmt F>
inline PIXEL<F> LoadPx(const uint8_t* pRow, ptrdiff_t i) {
  PIXEL<F> v;
  std::memcpy(&v, pRow + i * static_cast<ptrdiff_t>(sizeof v), sizeof v);
  return v;
}
template <Fmt F>
inline void StorePx(uint8_t* pRow, ptrdiff_t i, uint32_t v) {
  PIXEL<F> p = static_cast<PIXEL<F>>(v);
  std::memcpy(pRow + i * static_cast<ptrdiff_t>(sizeof p), &p, sizeof p);
}

// pix::Decode as a shaded colour.
template <Fmt F>
inline uint32_t DecodePx(uint32_t v) {
  if constexpr (F == Fmt::A8R8G8B8) {
    return v;
  } else if constexpr (F == Fmt::X8R8G8B8) {
    return v | 0xFF000000u;
  } else if constexpr (F == Fmt::R5G6B5) {
    uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
    return 0xFF000000u | (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
  } else {
    uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
    uint32_t a = F == Fmt::X1R5G5B5 ? 0xFF000000u : (0u - ((v >> 15) & 1)) << 24;
    return a | (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
  }
}

constexpr uint32_t Narrow5(uint32_t v) { return Div255(v * 31 + 127); }
constexpr uint32_t Narrow6(uint32_t v) { return Div255(v * 63 + 127); }

// pix::Encode of a shaded colour.
template <Fmt F>
inline uint32_t EncodePx(uint32_t c) {
  if constexpr (F == Fmt::A8R8G8B8) {
    return c;
  } else if constexpr (F == Fmt::X8R8G8B8) {
    return c & 0x00FFFFFFu;
  } else {
    uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    if constexpr (F == Fmt::R5G6B5) return (Narrow5(r) << 11) | (Narrow6(g) << 5) | Narrow5(b);
    uint32_t a = F == Fmt::A1R5G5B5 ? (c >> 31) << 15 : 0;
    return a | (Narrow5(r) << 10) | (Narrow5(g) << 5) | Narrow5(b);
  }
}

// ------------------------------------------------------------------------- source stage

// Shaded colours of n texels of a texture row: texel column tx0 + k, or pTx[k] with a column table.
template <Fmt S>
[[gnu::always_inline]] inline void FetchRow(uint32_t* pOut, const uint8_t* pRow, const int* pTx, int tx0, int n) {
  if (pTx) {
    for (int k = 0; k < n; ++k) pOut[k] = DecodePx<S>(LoadPx<S>(pRow, pTx[k]));
  } else {
    const uint8_t* p = pRow + static_cast<ptrdiff_t>(tx0) * static_cast<ptrdiff_t>(sizeof(PIXEL<S>));
    for (int k = 0; k < n; ++k) pOut[k] = DecodePx<S>(LoadPx<S>(p, k));
  }
}

// The texture stage as one table per channel (a, r, g, b): each shaded channel is a function of the
// same texel channel.
struct CHANNELLUT {
  uint8_t a[256], r[256], g[256], b[256];
};
[[gnu::always_inline]] inline void ApplyLut(uint32_t* p, int n, const CHANNELLUT& t) {
  for (int k = 0; k < n; ++k) {
    uint32_t c = p[k];
    p[k] = (uint32_t{t.a[c >> 24]} << 24) | (uint32_t{t.r[(c >> 16) & 0xFF]} << 16) |
           (uint32_t{t.g[(c >> 8) & 0xFF]} << 8) | t.b[c & 0xFF];
  }
}
// Modulates each byte by the factor of its channel: p = (p*m + 127) / 255, m holding the four
// factors of a pixel over and over.
[[gnu::always_inline]] inline void ModulateBytes(uint8_t* p, const uint8_t* m, size_t n) {
  for (size_t k = 0; k < n; ++k) p[k] = static_cast<uint8_t>(Div255x16(static_cast<uint16_t>(p[k] * m[k] + 127)));
}
// Puts one alpha into every shaded colour.
[[gnu::always_inline]] inline void SetAlpha(uint32_t* p, int n, uint32_t a) {
  for (int k = 0; k < n; ++k) p[k] = (p[k] & 0x00FFFFFFu) | (a << 24);
}

// Whether every alpha of the shaded colours is 0 or 255.
[[gnu::always_inline]] inline bool AlphaIsKey(const uint32_t* s, int n) {
  uint32_t nMid = 0;
  for (int k = 0; k < n; ++k) nMid |= ((s[k] >> 24) + 1) & 0xFEu;  // 0 for 0 and 255 alone
  return nMid == 0;
}

// ------------------------------------------------------------------------- byte blends

// d = (s*a + d*(255-a) + 127) / 255 over n bytes with one alpha.
[[gnu::always_inline]] inline void BlendBytesConst(uint8_t* d, const uint8_t* s, size_t n, uint32_t a) {
  uint32_t ia = 255 - a;
  for (size_t k = 0; k < n; ++k)
    d[k] = static_cast<uint8_t>(Div255x16(static_cast<uint16_t>(s[k] * a + d[k] * ia + 127)));
}
// The same with an alpha per byte.
[[gnu::always_inline]] inline void BlendBytes(uint8_t* d, const uint8_t* s, const uint8_t* w, size_t n) {
  for (size_t k = 0; k < n; ++k) {
    uint32_t a = w[k];
    d[k] = static_cast<uint8_t>(Div255x16(static_cast<uint16_t>(s[k] * a + d[k] * (255 - a) + 127)));
  }
}
// Each shaded colour's alpha, four times, as the per-byte weights of BlendBytes.
[[gnu::always_inline]] inline void SpreadAlpha(uint32_t* w, const uint32_t* s, int n) {
  for (int k = 0; k < n; ++k) w[k] = (s[k] >> 24) * 0x01010101u;
}

// ------------------------------------------------------------------------- destination stage

// The ways a shaded colour lands on the target.
enum class eLand : uint8_t {
  COPY,        // written as it is (no blending, or an alpha of 255)
  KEY,         // alphas are 0 or 255: written or left
  CONSTBLEND,  // blended with one alpha
  PIXELBLEND,  // blended with each colour's own alpha; an alpha of 0 leaves the pixel
};

template <Fmt D>
[[gnu::always_inline]] inline void CopyRow(uint8_t* d, const uint32_t* s, int n) {
  for (int k = 0; k < n; ++k) StorePx<D>(d, k, EncodePx<D>(s[k]));
}
template <Fmt D>
[[gnu::always_inline]] inline void KeyRow(uint8_t* d, const uint32_t* s, int n) {
  for (int k = 0; k < n; ++k) {
    uint32_t old = LoadPx<D>(d, k);
    StorePx<D>(d, k, (s[k] >> 24) ? EncodePx<D>(s[k]) : old);
  }
}
template <Fmt D>
[[gnu::always_inline]] inline void FillRow(uint8_t* d, uint32_t v, int n) {
  for (int k = 0; k < n; ++k) StorePx<D>(d, k, v);
}

// Blends n shaded colours onto a row. For CONSTBLEND the colours' alpha must be a (the target's
// alpha is blended with it), unless the target keeps no alpha.
template <Fmt D>
[[gnu::always_inline]] inline void BlendRow(uint8_t* d, const uint32_t* s, int n, bool bConst, uint32_t a) {
  alignas(16) uint32_t aw[CHUNK];
  if (!bConst) SpreadAlpha(aw, s, n);
  const uint8_t* ps = reinterpret_cast<const uint8_t*>(s);
  const uint8_t* pw = reinterpret_cast<const uint8_t*>(aw);
  size_t nBytes = static_cast<size_t>(n) * 4;
  if constexpr (IS32<D>) {
    if (bConst)
      BlendBytesConst(d, ps, nBytes, a);
    else
      BlendBytes(d, ps, pw, nBytes);
    if constexpr (D == Fmt::X8R8G8B8) {
      // The target keeps no alpha: it is written as 0, except where nothing was drawn (an alpha
      // of 0 left all four bytes as they were).
      if (bConst) {
        for (int k = 0; k < n; ++k) StorePx<D>(d, k, LoadPx<D>(d, k) & 0x00FFFFFFu);
      } else {
        for (int k = 0; k < n; ++k) {
          uint32_t v = LoadPx<D>(d, k);
          StorePx<D>(d, k, (s[k] >> 24) ? v & 0x00FFFFFFu : v);
        }
      }
    }
  } else {
    alignas(16) uint32_t aDst[CHUNK];
    for (int k = 0; k < n; ++k) aDst[k] = DecodePx<D>(LoadPx<D>(d, k));
    uint8_t* pd = reinterpret_cast<uint8_t*>(aDst);
    if (bConst)
      BlendBytesConst(pd, ps, nBytes, a);
    else
      BlendBytes(pd, ps, pw, nBytes);
    for (int k = 0; k < n; ++k) {
      uint32_t old = LoadPx<D>(d, k);
      StorePx<D>(d, k, bConst || (s[k] >> 24) ? EncodePx<D>(aDst[k]) : old);
    }
  }
}

// One colour c blended at one alpha a onto a 32-bit row, two channels of a pixel at a time in the
// halves of a 32-bit word (no half carries into the other: each stays below 65408). A target that
// keeps no alpha gets 0 as its alpha.
template <Fmt D>
[[gnu::always_inline]] inline void BlendSolidRow(uint8_t* d, uint32_t c, int n, uint32_t a) {
  static_assert(IS32<D>);
  const uint32_t ia = 255 - a;
  const uint32_t nAddBR = (c & 0x00FF00FFu) * a + 0x007F007Fu, nAddAG = ((c >> 8) & 0x00FF00FFu) * a + 0x007F007Fu;
  const uint32_t nKeepAG = D == Fmt::X8R8G8B8 ? 0x000000FFu : 0x00FF00FFu;
  auto div255 = [](uint32_t x) {
    const uint32_t t = x + 0x00010001u + ((x >> 8) & 0x00FF00FFu);
    return (t >> 8) & 0x00FF00FFu;
  };
  for (int k = 0; k < n; ++k) {
    const uint32_t v = LoadPx<D>(d, k);
    const uint32_t br = div255((v & 0x00FF00FFu) * ia + nAddBR);
    const uint32_t ag = div255(((v >> 8) & 0x00FF00FFu) * ia + nAddAG) & nKeepAG;
    StorePx<D>(d, k, br | (ag << 8));
  }
}

// Lands n shaded colours on a row of the target.
template <Fmt D>
[[gnu::always_inline]] inline void LandRow(uint8_t* d, const uint32_t* s, int n, eLand land, uint32_t a) {
  switch (land) {
    case eLand::COPY: CopyRow<D>(d, s, n); break;
    case eLand::KEY: KeyRow<D>(d, s, n); break;
    case eLand::CONSTBLEND: BlendRow<D>(d, s, n, true, a); break;
    case eLand::PIXELBLEND:
      if (AlphaIsKey(s, n))
        KeyRow<D>(d, s, n);
      else
        BlendRow<D>(d, s, n, false, 0);
      break;
  }
}

// ------------------------------------------------------------------- 16-bit texels to 16-bit rows

// The 8-bit channels of a 16-bit pixel, in 16-bit arithmetic so that the loops run in 16-bit lanes.
template <Fmt F>
inline void Channels16(uint16_t v, uint16_t& r, uint16_t& g, uint16_t& b) {
  if constexpr (F == Fmt::R5G6B5) {
    uint16_t r5 = (v >> 11) & 31, g6 = (v >> 5) & 63, b5 = v & 31;
    r = static_cast<uint16_t>((r5 << 3) | (r5 >> 2));
    g = static_cast<uint16_t>((g6 << 2) | (g6 >> 4));
    b = static_cast<uint16_t>((b5 << 3) | (b5 >> 2));
  } else {
    uint16_t r5 = (v >> 10) & 31, g5 = (v >> 5) & 31, b5 = v & 31;
    r = static_cast<uint16_t>((r5 << 3) | (r5 >> 2));
    g = static_cast<uint16_t>((g5 << 3) | (g5 >> 2));
    b = static_cast<uint16_t>((b5 << 3) | (b5 >> 2));
  }
}
inline uint16_t Narrow5x16(uint16_t v) { return Div255x16(static_cast<uint16_t>(v * 31 + 127)); }
inline uint16_t Narrow6x16(uint16_t v) { return Div255x16(static_cast<uint16_t>(v * 63 + 127)); }
// A 16-bit pixel of 8-bit channels; bAlpha is the 1-bit alpha (alpha of 128 up).
template <Fmt F>
inline uint16_t Pack16(uint16_t r, uint16_t g, uint16_t b, bool bAlpha) {
  if constexpr (F == Fmt::R5G6B5)
    return static_cast<uint16_t>((Narrow5x16(r) << 11) | (Narrow6x16(g) << 5) | Narrow5x16(b));
  uint16_t a = F == Fmt::A1R5G5B5 && bAlpha ? 0x8000 : 0;
  return static_cast<uint16_t>(a | (Narrow5x16(r) << 10) | (Narrow5x16(g) << 5) | Narrow5x16(b));
}
template <Fmt F>
inline bool Alpha16(uint16_t v) {
  return F != Fmt::A1R5G5B5 || (v & 0x8000);
}

// Texels of format S straight onto a row of format D: copied with their own alpha bit (or with
// nAlpha when bOne), keyed by their alpha bit, or blended at one alpha.
template <Fmt S, Fmt D>
[[gnu::always_inline]] inline void Land16(uint8_t* d, const uint8_t* s, int n, eLand land, bool bOne, uint32_t nAlpha) {
  uint16_t r, g, b, dr, dg, db;
  switch (land) {
    case eLand::COPY:
      for (int k = 0; k < n; ++k) {
        uint16_t v = LoadPx<S>(s, k);
        Channels16<S>(v, r, g, b);
        StorePx<D>(d, k, Pack16<D>(r, g, b, bOne ? nAlpha >= 128 : Alpha16<S>(v)));
      }
      break;
    case eLand::KEY:
      for (int k = 0; k < n; ++k) {
        uint16_t v = LoadPx<S>(s, k), old = LoadPx<D>(d, k);
        Channels16<S>(v, r, g, b);
        StorePx<D>(d, k, Alpha16<S>(v) ? Pack16<D>(r, g, b, true) : old);
      }
      break;
    default: {
      const uint16_t a = static_cast<uint16_t>(nAlpha), ia = static_cast<uint16_t>(255 - nAlpha);
      // The target's alpha, 0 or 255, blends with a: 255 stays 255; 0 becomes a*a/255.
      const bool bFromClear = Div255(nAlpha * nAlpha + 127) >= 128;
      for (int k = 0; k < n; ++k) {
        uint16_t v = LoadPx<S>(s, k), w = LoadPx<D>(d, k);
        Channels16<S>(v, r, g, b);
        Channels16<D>(w, dr, dg, db);
        r = Div255x16(static_cast<uint16_t>(r * a + dr * ia + 127));
        g = Div255x16(static_cast<uint16_t>(g * a + dg * ia + 127));
        b = Div255x16(static_cast<uint16_t>(b * a + db * ia + 127));
        StorePx<D>(d, k, Pack16<D>(r, g, b, Alpha16<D>(w) || bFromClear));
      }
      break;
    }
  }
}

// Calls fn with the format as a compile-time constant (std::integral_constant<Fmt, ...>).
template <class FN>
inline void WithFmt(Fmt f, FN&& fn) {
  switch (f) {
    case Fmt::A8R8G8B8: fn(std::integral_constant<Fmt, Fmt::A8R8G8B8>{}); break;
    case Fmt::R5G6B5: fn(std::integral_constant<Fmt, Fmt::R5G6B5>{}); break;
    case Fmt::X1R5G5B5: fn(std::integral_constant<Fmt, Fmt::X1R5G5B5>{}); break;
    case Fmt::A1R5G5B5: fn(std::integral_constant<Fmt, Fmt::A1R5G5B5>{}); break;
    default: fn(std::integral_constant<Fmt, Fmt::X8R8G8B8>{}); break;
  }
}


}  // namespace d3drow
