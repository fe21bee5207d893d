// The blit through the pixels, for destinations that are no render target and sources in system
// memory: nearest sampling with the ratio of the two sizes, every pixel cut to both surfaces, the
// transparent texels of a keyed blit skipped, and X1R5G5B5 texels widened onto an R5G6B5 back buffer.
#pragma once
#include <cstdint>

struct SOFTBLT {
  uint8_t* pDst;
  int nDstPitch;  // in pixels
  int nDstW, nDstH;
  const uint8_t* pSrc;  // the destination's own pixels when both are one surface
  int nSrcPitch;
  int nSrcW, nSrcH;
  int nBytes;  // per pixel, both sides
  int x, y, w, h, sx, sy, sw, sh;
  bool bKey;
  bool bToBack565;
};

// The source offset destination pixel i reads along an axis of source length s (negative: mirrored)
// at the ratio r = s / length; SOFTBLT_SKIP when it falls outside.
constexpr int SOFTBLT_SKIP = -1000000;
inline int SoftBltOffset(int i, float r, int s) {
  int o = static_cast<int>(static_cast<float>(i) * r);
  if (s > 0) return (o >= 0 && o <= s - 1) ? o : SOFTBLT_SKIP;
  if (o < s + 1 || o > 0) return SOFTBLT_SKIP;
  return o - 1;
}

// Through the row kernels.
void SoftBltPixels(const SOFTBLT& b);
// Pixel by pixel: the reference the row kernels are checked against.
void SoftBltPixelsPerPixel(const SOFTBLT& b);
