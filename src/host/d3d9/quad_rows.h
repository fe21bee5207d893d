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

// Work is cut into chunks of this many pixels, so the stage buffers live on the stack.
constexpr int CHUNK = 256;

// x / 255 for x up to 65534, with no division.
constexpr uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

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
inline void FetchRow(uint32_t* pOut, const uint8_t* pRow, const int* pTx, int tx0, int n) {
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
inline void ApplyLut(uint32_t* p, int n, const CHANNELLUT& t) {
  for (int k = 0; k < n; ++k) {
    uint32_t c = p[k];
    p[k] = (uint32_t{t.a[c >> 24]} << 24) | (uint32_t{t.r[(c >> 16) & 0xFF]} << 16) |
           (uint32_t{t.g[(c >> 8) & 0xFF]} << 8) | t.b[c & 0xFF];
  }
}
// Puts one alpha into every shaded colour.
inline void SetAlpha(uint32_t* p, int n, uint32_t a) {
  for (int k = 0; k < n; ++k) p[k] = (p[k] & 0x00FFFFFFu) | (a << 24);
}

// Whether every alpha of the shaded colours is 0 or 255.
inline bool AlphaIsKey(const uint32_t* s, int n) {
  uint32_t nMid = 0;
  for (int k = 0; k < n; ++k) nMid |= static_cast<uint8_t>((s[k] >> 24) + 1) > 1 ? 1u : 0u;
  return nMid == 0;
}

// ------------------------------------------------------------------------- byte blends

// d = (s*a + d*(255-a) + 127) / 255 over n bytes with one alpha.
inline void BlendBytesConst(uint8_t* d, const uint8_t* s, size_t n, uint32_t a) {
  uint32_t ia = 255 - a;
  for (size_t k = 0; k < n; ++k)
    d[k] = static_cast<uint8_t>(Div255(static_cast<uint16_t>(s[k] * a + d[k] * ia + 127)));
}
// The same with an alpha per byte.
inline void BlendBytes(uint8_t* d, const uint8_t* s, const uint8_t* w, size_t n) {
  for (size_t k = 0; k < n; ++k) {
    uint32_t a = w[k];
    d[k] = static_cast<uint8_t>(Div255(static_cast<uint16_t>(s[k] * a + d[k] * (255 - a) + 127)));
  }
}
// Each shaded colour's alpha, four times, as the per-byte weights of BlendBytes.
inline void SpreadAlpha(uint32_t* w, const uint32_t* s, int n) {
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
inline void CopyRow(uint8_t* d, const uint32_t* s, int n) {
  for (int k = 0; k < n; ++k) StorePx<D>(d, k, EncodePx<D>(s[k]));
}
template <Fmt D>
inline void KeyRow(uint8_t* d, const uint32_t* s, int n) {
  for (int k = 0; k < n; ++k) {
    uint32_t old = LoadPx<D>(d, k);
    StorePx<D>(d, k, (s[k] >> 24) ? EncodePx<D>(s[k]) : old);
  }
}
template <Fmt D>
inline void FillRow(uint8_t* d, uint32_t v, int n) {
  for (int k = 0; k < n; ++k) StorePx<D>(d, k, v);
}

// Blends n shaded colours onto a row. For CONSTBLEND the colours' alpha must be a (the target's
// alpha is blended with it), unless the target keeps no alpha.
template <Fmt D>
inline void BlendRow(uint8_t* d, const uint32_t* s, int n, bool bConst, uint32_t a) {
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
      for (int k = 0; k < n; ++k) {
        uint32_t v = LoadPx<D>(d, k);
        StorePx<D>(d, k, bConst || (s[k] >> 24) ? v & 0x00FFFFFFu : v);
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

// Lands n shaded colours on a row of the target.
template <Fmt D>
inline void LandRow(uint8_t* d, const uint32_t* s, int n, eLand land, uint32_t a) {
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

// A row of the target as 0x00RRGGBB, as the presenter shows it.
template <Fmt F>
inline void RowToFrame(uint32_t* pOut, const uint8_t* pRow, int n) {
  for (int k = 0; k < n; ++k) pOut[k] = DecodePx<F>(LoadPx<F>(pRow, k)) & 0x00FFFFFFu;
}

}  // namespace d3drow
