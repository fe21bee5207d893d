// The pixel work of the effects that lock their surfaces, twice: the per-pixel routine that states
// each rule (kept as the reference) and the row loops that decide their case once per call. Both
// take a taken cPairLock and draw the same bytes; the DD* functions check their arguments, lock,
// and call the row loops.
#pragma once
#include "platform/graphics/effect_pixels.h"

namespace fx {

// Blur: rx > 0, ry > 0, w > 0, h > 0; 16- or 32-bit.
struct BLUR_ARGS {
  int x, y, w, h, rx, ry, sx, sy, nMode;
};
// Mosaic: nSize > 0, w > 0, h > 0.
struct MOSAIC_ARGS {
  int x, y, w, h, nSize, sx, sy, nMode;
};
// Lens: R >= 0, H >= 0 and the sphere's radius sqrt(R^2 + H^2) above H.
struct LENS_ARGS {
  int cx, cy, R, H, scx, scy, nMode, bClear;
};
struct ROTATE_ARGS {
  int x, y, w, h, px, py, nAngle, sx, sy, nMode;
};
// A rotation's cosine and sine in 1/1024 steps, and the box [u0, u1] x [v0, v1] around the
// picture's turned corners, in picture coordinates about the pivot.
struct TURN {
  int64_t C, S, u0, u1, v0, v1;
};
TURN Turn(const ROTATE_ARGS& a);
// Half-and-half blend of a picture over the destination (8-bit through the blend table).
struct HALF_ARGS {
  int x, y, w, h, sx, sy, bTrans;
  const BYTE* lpTable;
};
// A picture tinted toward a palette colour by nLevel halvings.
struct TINT_ARGS {
  int x, y, w, h, sx, sy, bTrans;
  PALETTEENTRY pe;
  int nColor, nLevel;
};
// A picture tinted toward a palette colour by A / 255 and laid over a Direct3D surface with its own
// alpha, scaled from sw x sh texels at (sx, sy) (wrapping) to w x h pixels at (x, y).
struct QUAD_TINT_ARGS {
  int x, y, w, h, sx, sy, sw, sh;
  PALETTEENTRY pe;
  uint32_t A;
};
// The whole destination mixed toward a colour: nLevel / 256 of the source (DirectDraw 16/32-bit).
struct FADE_ARGS {
  int nLevel;
  BYTE bRed, bGreen, bBlue;
};

namespace ref {
void Blur(cPairLock& lk, const BLUR_ARGS& a);
void Mosaic(cPairLock& lk, const MOSAIC_ARGS& a);
void Lens(cPairLock& lk, const LENS_ARGS& a);
void Rotate(cPairLock& lk, const ROTATE_ARGS& a);
void Half(cPairLock& lk, const HALF_ARGS& a);
void Tint(cPairLock& lk, const TINT_ARGS& a);
void Fade(cPairLock& lk, const FADE_ARGS& a);
void TintQuad(SoftD3DSurface& dst, SoftD3DSurface& tex, const QUAD_TINT_ARGS& a);
}  // namespace ref

void Blur(cPairLock& lk, const BLUR_ARGS& a);
void Mosaic(cPairLock& lk, const MOSAIC_ARGS& a);
void Lens(cPairLock& lk, const LENS_ARGS& a);
// The rotation's row loops use the widest vectors the processor has, or at most 256-bit ones, or
// the base instruction set's (so each width can be checked on one machine).
enum class eVectors { Widest, Avx2, Base };
void Rotate(cPairLock& lk, const ROTATE_ARGS& a, eVectors eWidth = eVectors::Widest);
void Half(cPairLock& lk, const HALF_ARGS& a);
void Tint(cPairLock& lk, const TINT_ARGS& a);
void Fade(cPairLock& lk, const FADE_ARGS& a);
void TintQuad(SoftD3DSurface& dst, SoftD3DSurface& tex, const QUAD_TINT_ARGS& a);

}  // namespace fx
