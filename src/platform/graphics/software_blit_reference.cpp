/*
 * Copies pixels one at a time. Each destination pixel is cut to the destination, mapped through
 * SoftBltOffset (or taken one-to-one when the sizes match), and cut to the source. Transparent
 * texels of a keyed blit are skipped, and X1R5G5B5 values are widened before the store.
 */
#include <cstddef>
#include <vector>

#include "host/pixel_rules.h"
#include "platform/graphics/software_blit.h"

void SoftBltPixelsPerPixel(const SOFTBLT& b) {
  if (b.w <= 0 || b.h <= 0 || b.sw == 0 || b.sh == 0) return;
  int nB = b.nBytes;
  // One surface on both sides: read from a copy of its pixels.
  std::vector<uint8_t> vecCopy;
  const uint8_t* pSrcBits = b.pSrc;
  // When both sides are one buffer, the whole source is copied first, so every read sees the
  // pixels as they were before the blit.
  if (b.pSrc == b.pDst) {
    vecCopy.assign(b.pSrc, b.pSrc + static_cast<size_t>(b.nSrcPitch) * static_cast<size_t>(b.nSrcH) * nB);
    pSrcBits = vecCopy.data();
  }
  bool bSame = b.w == b.sw && b.h == b.sh;
  float rx = static_cast<float>(b.sw) / static_cast<float>(b.w), ry = static_cast<float>(b.sh) / static_cast<float>(b.h);
  for (int j = 0; j < b.h; ++j) {
    int dy = b.y + j;
    if (dy < 0 || dy >= b.nDstH) continue;
    int oy = bSame ? j : SoftBltOffset(j, ry, b.sh);
    if (oy == SOFTBLT_SKIP) continue;
    int ty = b.sy + oy;
    if (ty < 0 || ty >= b.nSrcH) continue;
    for (int i = 0; i < b.w; ++i) {
      int dx = b.x + i;
      if (dx < 0 || dx >= b.nDstW) continue;
      int ox = bSame ? i : SoftBltOffset(i, rx, b.sw);
      if (ox == SOFTBLT_SKIP) continue;
      int tx = b.sx + ox;
      if (tx < 0 || tx >= b.nSrcW) continue;
      uint32_t v = pix::Load(pSrcBits + (static_cast<size_t>(ty) * b.nSrcPitch + tx) * nB, nB);
      if (b.bKey) {
        // A 16-bit texel is kept if either bit of 0xA000 is set; a 32-bit texel is kept if its top
        // byte is nonzero.
        if (nB == 2 && (v & 0xA000) == 0) continue;
        if (nB == 4 && (v >> 24) == 0) continue;
      }
      // For example, 0x7FFF becomes 0xF800 | (62 << 5) | 31 = 0xFFDF.
      if (b.bToBack565) v = (((v >> 10) & 31) << 11) | ((((v >> 5) & 31) * 2) << 5) | (v & 31);
      pix::Store(b.pDst + (static_cast<size_t>(dy) * b.nDstPitch + dx) * nB, nB, v);
    }
  }
}
