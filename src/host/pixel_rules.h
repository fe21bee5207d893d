// The pixel rules of the software devices, written once: wherever a graphics card would have
// decided a pixel, these functions decide it.
//
//  - pixel centres lie on integers; an axis-aligned quad covers whole pixels;
//  - textures are sampled at the nearest texel of the pixel centre;
//  - 5- and 6-bit channels widen to 8 bits as (v<<3)|(v>>2) and (v<<2)|(v>>4), and narrow back
//    with rounding, so a narrowed widened value comes back unchanged;
//  - alpha blending is (s*a + d*(255-a) + 127) / 255.
#pragma once
#include <cstdint>

namespace pix {

constexpr uint32_t Expand5(uint32_t v) { return ((v << 3) | (v >> 2)) & 0xFF; }
constexpr uint32_t Expand6(uint32_t v) { return ((v << 2) | (v >> 4)) & 0xFF; }
constexpr uint32_t Narrow5(uint32_t v) { return (v * 31 + 127) / 255; }
constexpr uint32_t Narrow6(uint32_t v) { return (v * 63 + 127) / 255; }

constexpr uint32_t Blend(uint32_t s, uint32_t d, uint32_t a) { return (s * a + d * (255 - a) + 127) / 255; }
// The product of two 8-bit values, as texture stages modulate.
constexpr uint32_t Modulate(uint32_t a, uint32_t b) { return (a * b + 127) / 255; }

// The source offset that destination pixel i of a run of w pixels samples from a source run of sw
// texels (sw negative runs backwards): the texel under the pixel centre, floor((i + 0.5) * sw / w).
constexpr int64_t SampleOffset(int64_t i, int64_t sw, int64_t w) {
  int64_t num = (2 * i + 1) * sw;
  int64_t den = 2 * w;
  int64_t q = num / den;
  if ((num % den != 0) && ((num < 0) != (den < 0))) --q;
  return q;
}

// Pixel formats the devices keep.
enum class Fmt : uint8_t { P8, R5G6B5, X1R5G5B5, A1R5G5B5, X8R8G8B8, A8R8G8B8 };

constexpr int BytesOf(Fmt f) {
  return f == Fmt::P8 ? 1 : (f == Fmt::X8R8G8B8 || f == Fmt::A8R8G8B8) ? 4 : 2;
}

// A colour with straight 8-bit channels.
struct ARGB {
  uint8_t a, r, g, b;
};

constexpr ARGB FromU32(uint32_t c) {
  return ARGB{static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
              static_cast<uint8_t>(c)};
}
constexpr uint32_t ToU32(ARGB c) {
  return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

// Reads a 16- or 32-bit pixel value as a colour. Formats without alpha read as opaque.
constexpr ARGB Decode(Fmt f, uint32_t v) {
  switch (f) {
    case Fmt::R5G6B5:
      return ARGB{255, static_cast<uint8_t>(Expand5((v >> 11) & 31)), static_cast<uint8_t>(Expand6((v >> 5) & 63)),
                  static_cast<uint8_t>(Expand5(v & 31))};
    case Fmt::X1R5G5B5:
    case Fmt::A1R5G5B5:
      return ARGB{static_cast<uint8_t>((f == Fmt::X1R5G5B5 || (v & 0x8000)) ? 255 : 0),
                  static_cast<uint8_t>(Expand5((v >> 10) & 31)), static_cast<uint8_t>(Expand5((v >> 5) & 31)),
                  static_cast<uint8_t>(Expand5(v & 31))};
    case Fmt::X8R8G8B8: return FromU32(v | 0xFF000000u);
    case Fmt::A8R8G8B8: return FromU32(v);
    case Fmt::P8: break;
  }
  return ARGB{255, 0, 0, 0};
}

// Writes a colour as a pixel value; a 1-bit alpha is set from 128 up.
constexpr uint32_t Encode(Fmt f, ARGB c) {
  switch (f) {
    case Fmt::R5G6B5: return (Narrow5(c.r) << 11) | (Narrow6(c.g) << 5) | Narrow5(c.b);
    case Fmt::X1R5G5B5: return (Narrow5(c.r) << 10) | (Narrow5(c.g) << 5) | Narrow5(c.b);
    case Fmt::A1R5G5B5:
      return (c.a >= 128 ? 0x8000u : 0u) | (Narrow5(c.r) << 10) | (Narrow5(c.g) << 5) | Narrow5(c.b);
    case Fmt::X8R8G8B8: return ToU32(c) & 0x00FFFFFFu;
    case Fmt::A8R8G8B8: return ToU32(c);
    case Fmt::P8: break;
  }
  return 0;
}

// Truncating colour conversion of the bitmap copy into 16-bit surfaces (the top bits are kept).
constexpr uint32_t EncodeTruncate(Fmt f, ARGB c) {
  switch (f) {
    case Fmt::R5G6B5: return (uint32_t{c.r} >> 3 << 11) | (uint32_t{c.g} >> 2 << 5) | (uint32_t{c.b} >> 3);
    case Fmt::X1R5G5B5:
    case Fmt::A1R5G5B5: return (uint32_t{c.r} >> 3 << 10) | (uint32_t{c.g} >> 3 << 5) | (uint32_t{c.b} >> 3);
    default: return Encode(f, c);
  }
}

// Pixel access in a row of memory.
inline uint32_t Load(const uint8_t* p, int nBytes) {
  switch (nBytes) {
    case 1: return p[0];
    case 2: return uint32_t{p[0]} | (uint32_t{p[1]} << 8);
    case 3: return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
    default: return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
  }
}
inline void Store(uint8_t* p, int nBytes, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  if (nBytes > 1) p[1] = static_cast<uint8_t>(v >> 8);
  if (nBytes > 2) p[2] = static_cast<uint8_t>(v >> 16);
  if (nBytes > 3) p[3] = static_cast<uint8_t>(v >> 24);
}

// Blends a source colour over a destination colour with the source alpha, channel by channel
// (alpha too, as the blend unit treats it like the others).
constexpr ARGB BlendOver(ARGB s, ARGB d) {
  uint32_t a = s.a;
  return ARGB{static_cast<uint8_t>(Blend(s.a, d.a, a)), static_cast<uint8_t>(Blend(s.r, d.r, a)),
              static_cast<uint8_t>(Blend(s.g, d.g, a)), static_cast<uint8_t>(Blend(s.b, d.b, a))};
}

}  // namespace pix
