/*
 * Checks that the row-kernel blit SoftBltPixels writes exactly what the per-pixel
 * SoftBltPixelsPerPixel writes. Each check runs both blits on separate copies of the same
 * destination and compares the whole buffers. The random cases vary the byte width, size, pitch,
 * clipping, mirroring, scaling and colour key, and some blit a surface onto itself. Fixed seeds
 * make any failure repeat.
 */
#include "platform/graphics/software_blit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../host/random_pixels.h"

namespace {

// One side of a random case: a surface of random size with a pitch a little wider than it.
struct PIXELS {
  // nPitch is counted in pixels. vecBits holds nPitch * h pixels of the chosen byte width.
  int w, h, nPitch;
  std::vector<uint8_t> vecBits;
};
PIXELS MakePixels(cRandomPixels& r, int nBytes) {
  PIXELS p{r.Size(), r.Size(), 0, {}};
  // Pitch padding of 0 to 3 pixels is also compared, so a kernel that writes past a row's width
  // fails the test.
  p.nPitch = p.w + r.Int(0, 3);
  p.vecBits.resize(static_cast<size_t>(p.nPitch) * p.h * nBytes);
  r.Fill(p.vecBits.data(), static_cast<size_t>(p.nPitch) * p.h, nBytes, r.Values(nBytes));
  return p;
}

// A length along one axis: the destination's own (a plain blit), mirrored, scaled, or now and then
// empty or turned round.
int PickSourceLength(cRandomPixels& r, int n) {
  // With k from 0 to 99, the odds are 45 for a plain copy, 10 for a mirror, 15 for a random
  // mirrored length, 27 for a random scaled length and 3 for an empty length.
  int k = r.Int(0, 99);
  if (k < 45) return n;
  if (k < 55) return -n;
  if (k < 70) return -r.Size();
  if (k < 97) return r.Size();
  return 0;
}

TEST(SoftwareBlit, RowKernelsDrawWhatThePerPixelBlitDraws) {
  cRandomPixels r(29);
  for (int nCase = 0; nCase < 2500; ++nCase) {
    const int aBytes[3] = {1, 2, 4};
    int nB = aBytes[r.Int(0, 2)];
    PIXELS dst = MakePixels(r, nB);
    bool bOneSurface = r.Chance(25);
    // For a single surface the source copies the destination's sizes, and later both pointers aim
    // at the same buffer.
    PIXELS src = bOneSurface ? dst : MakePixels(r, nB);
    SOFTBLT b{};
    b.nBytes = nB;
    b.nDstPitch = dst.nPitch;
    b.nDstW = dst.w;
    b.nDstH = dst.h;
    b.nSrcPitch = src.nPitch;
    b.nSrcW = src.w;
    b.nSrcH = src.h;
    // anywhere from well off the top left corner to past the bottom right one
    b.w = r.Chance(3) ? -r.Int(0, 5) : r.Size();
    b.h = r.Chance(3) ? -r.Int(0, 5) : r.Size();
    // Most corners start at most a quarter of the width off the left edge. The rest may lie wholly
    // outside the surface, which exercises clipping.
    b.x = r.Chance(70) ? r.Int(-std::abs(b.w) / 4, dst.w - 1) : r.Int(-std::abs(b.w) - 5, dst.w + 5);
    b.y = r.Chance(70) ? r.Int(-std::abs(b.h) / 4, dst.h - 1) : r.Int(-std::abs(b.h) - 5, dst.h + 5);
    b.sw = PickSourceLength(r, b.w);
    b.sh = PickSourceLength(r, b.h);
    // a mirrored source runs left of its corner
    b.sx = b.sw < 0 ? r.Int(-5, src.w + 5) + r.Int(0, 3) : r.Int(-5, src.w + 5) - r.Int(0, 3);
    b.sy = b.sh < 0 ? r.Int(-5, src.h + 5) + r.Int(0, 3) : r.Int(-5, src.h + 5) - r.Int(0, 3);
    b.bKey = r.Chance(50);
    // The 565 back-buffer path applies only to 2-byte pixels.
    b.bToBack565 = nB == 2 && r.Chance(30);
    // Each blit gets its own copy of the destination. In the single-surface case its source is
    // that same copy, so both blits face the same overlap.
    std::vector<uint8_t> vecFast = dst.vecBits, vecRef = dst.vecBits;
    std::vector<uint8_t> vecSrc = src.vecBits;
    b.pDst = vecFast.data();
    b.pSrc = bOneSurface ? vecFast.data() : vecSrc.data();
    SoftBltPixels(b);
    b.pDst = vecRef.data();
    b.pSrc = bOneSurface ? vecRef.data() : vecSrc.data();
    SoftBltPixelsPerPixel(b);
    ASSERT_TRUE(vecFast == vecRef) << "case " << nCase << ": " << nB << " bytes, (" << b.sx << "," << b.sy << " "
                                   << b.sw << "x" << b.sh << ") of " << src.w << "x" << src.h << " -> (" << b.x << ","
                                   << b.y << " " << b.w << "x" << b.h << ") of " << dst.w << "x" << dst.h
                                   << (bOneSurface ? ", one surface" : "");
  }
}

// Each case copies a 1494 by 3 block of a 1500 by 9 buffer onto itself, shifted by up to 3 pixels
// each way, so no clipping happens. The wide rows make the kernels take long runs. Matching the
// per-pixel result is required for every shift direction, with and without the key.
TEST(SoftwareBlit, OverlappingBlitsWithinOneSurfaceReadTheOldPixels) {
  cRandomPixels r(3);
  for (int nB : {1, 2, 4})
    for (int dx = -3; dx <= 3; ++dx)
      for (int dy = -3; dy <= 3; ++dy)
        for (bool bKey : {false, true}) {
          std::vector<uint8_t> v(static_cast<size_t>(1500) * 9 * nB);
          r.Fill(v.data(), 1500 * 9, nB, r.Values(nB));
          std::vector<uint8_t> vecRef = v;
          SOFTBLT b{v.data(), 1500, 1500, 9, v.data(), 1500, 1500, 9, nB, 3 + dx, 3 + dy, 1494, 3, 3, 3, 1494, 3,
                    bKey, false};
          SoftBltPixels(b);
          b.pDst = vecRef.data();
          b.pSrc = vecRef.data();
          SoftBltPixelsPerPixel(b);
          ASSERT_TRUE(v == vecRef) << nB << " bytes, shift " << dx << "," << dy;
        }
}

}  // namespace
