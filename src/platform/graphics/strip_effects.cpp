// Strip effects: a picture cut into strips, bands or quarters, each drawn displaced.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/compound.h"
#include "platform/graphics/drawing.h"

void DDWaveBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nFrequency, double dAmplitude, int nPhase, int e,
               DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags, int bVertical) {
  int L = bVertical ? w : h;
  if (e <= 0 || L <= 0) return;
  DDBeginSpriteBatch(0);
  // Each strip advances the angle by 360 / L * e degrees, added before use. With L = 100 and e =
  // 10 the ten strips sit at 36, 72, ..., 360 degrees, one full period when nFrequency is 1.
  double dStep = 360.0 / L * e;
  double dSum = 0;
  for (int nOffset = 0; nOffset < L; nOffset += e) {
    dSum += dStep;
    double dRad = nFrequency * (nPhase + dSum) * (std::numbers::pi / 180.0);
    int d = static_cast<int>(dAmplitude * std::sin(dRad));
    // The last strip is narrower when e does not divide L: L = 25, e = 10 gives strips 10, 10 and
    // 5 long.
    int t = std::min(e, L - nOffset);
    if (bVertical)
      DDBlt(lpDstSD, x + nOffset, y + d, t, h, lpSrcSD, sx + nOffset, sy, nFlags);
    else
      DDBlt(lpDstSD, x + d, y + nOffset, w, t, lpSrcSD, sx, sy + nOffset, nFlags);
  }
  DDEndSpriteBatch();
}

void DDSplitBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int e, int f, DDSURFACEDATA* lpSrcSD, int sx,
                int sy, int nFlags, int bVertical) {
  if (e == 0) {
    DDBlt(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, nFlags);
    return;
  }
  if (e < 0) return;
  DDBeginSpriteBatch(0);
  // Only whole strips are drawn: h = 25, e = 10 gives two strips and leaves 5 rows undrawn. Strips
  // alternate +f, -f, starting with +f.
  int n = (bVertical ? w : h) / e;
  for (int i = 0; i < n; ++i) {
    int o = i * e;
    int d = (i % 2) ? -f : f;
    if (bVertical)
      DDBlt(lpDstSD, x + o, y + d, e, h, lpSrcSD, sx + o, sy, nFlags);
    else
      DDBlt(lpDstSD, x + d, y + o, w, e, lpSrcSD, sx, sy + o, nFlags);
  }
  DDEndSpriteBatch();
}

void DDTurnBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpFrontSD, int fsx, int fsy,
               DDSURFACEDATA* lpBackSD, int bsx, int bsy, int sw, int sh, int nFlags, int nCounter, int nMode) {
  if (nMode != 0 && nMode != 1) return;
  int S = nMode == 0 ? w : h;
  // A picture narrower than two pixels has no turn to show.
  if (S < 2) return;
  int u = S >> 1;
  int r = nCounter;
  // v runs 0..u-1 and back down, so the picture narrows by 2v and widens again. For S = 10 (u =
  // 5), counters 0..9 give v = 0, 1, 2, 3, 4, 4, 3, 2, 1, 0.
  int v = ((r / u) % 2 == 0) ? r % u : u - 1 - (r % u);
  // The face flips every S counts, offset by u, so it changes at the narrowest point. For S = 10
  // the back shows for counters 5..14 and the front from 15.
  bool bBack = ((r + u) / S) % 2 != 0;
  DDSURFACEDATA* pic = bBack ? lpBackSD : lpFrontSD;
  int psx = bBack ? bsx : fsx, psy = bBack ? bsy : fsy;
  if (nMode == 0)
    DDStretchBlt(lpDstSD, x + v, y, w - 2 * v, h, pic, psx, psy, sw, sh, nFlags);
  else
    DDStretchBlt(lpDstSD, x, y + v, w, h - 2 * v, pic, psx, psy, sw, sh, nFlags);
}

void DDBurstBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int g,
                int nFlags) {
  // Each quarter is moved g pixels outward from the centre. With an odd size the halves round
  // down, so w = 7 draws quarters 3 wide and leaves the last column unused.
  int hw = w >> 1, hh = h >> 1;
  DDBeginSpriteBatch(0);
  DDBlt(lpDstSD, x - g, y - g, hw, hh, lpSrcSD, sx, sy, nFlags);
  DDBlt(lpDstSD, x + hw + g, y - g, hw, hh, lpSrcSD, sx + hw, sy, nFlags);
  DDBlt(lpDstSD, x - g, y + hh + g, hw, hh, lpSrcSD, sx, sy + hh, nFlags);
  DDBlt(lpDstSD, x + hw + g, y + hh + g, hw, hh, lpSrcSD, sx + hw, sy + hh, nFlags);
  DDEndSpriteBatch();
}
