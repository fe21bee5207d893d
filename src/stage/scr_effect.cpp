/*
 * DrawScrEffect looks up the running screen effect's database row and calls the handler for its
 * kind from a table of 14. A handler that returns 1 ends the effect and turns the virtual back
 * buffer off. Most handlers copy the 640×480 back buffer into a capture surface, clear the back
 * buffer and blit the capture back transformed, with the alpha operation set around that blit.
 * Unless paused, each then advances the instance through Step, either over time (parameter 0) or
 * from parameter 1 to parameter 2. Each handler keeps its own state in m_nWorkA, m_nWorkB and
 * m_dWork2.
 */
#include "stage/scr_effect.h"

#include <algorithm>
#include <cmath>

#include "base/guarded.h"
#include "data/database.h"
#include "platform/graphics/compound.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/surface_table.h"
#include "stage/graphic.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

// The lens multiplies the larger half-extent by this, so its radius reaches the far corner of the
// screen.
const double g_dSqrt2 = std::sqrt(2.0);

namespace {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
// The fill for back-buffer areas the picture leaves uncovered; the capture margin in
// ClearBeyondCapture uses 0 instead.
constexpr DWORD CLEAR_COLOUR = 16;

// The parameters of the row in use (its reversed copy when running backwards).
const int32_t* Params(const cScrEffectInst& e) {
  // A missing row reads as five zero parameters, so a handler never reads through null. Its run
  // time of 0 then goes through Divisor, which turns any value below 1 (0, −5) into 1.0.
  static const int32_t s_anNone[5] = {};
  return e.m_pRow != nullptr ? e.m_pRow->m_anParam : s_anNone;
}

// A run time or a count that divides: below 1 it counts as 1.
double Divisor(int32_t n) { return static_cast<double>(std::max(n, 1)); }

DDSURFACEDATA* Back() { return &g_BackBuffer; }

// Copies the whole screen from the back buffer to the origin of the capture surface.
void Capture(DDSURFACEDATA* lpCapture) { DDBlt(lpCapture, 0, 0, SCREEN_W, SCREEN_H, Back(), 0, 0, 0); }
void ClearBack() { DDFillRect(Back(), 0, 0, SCREEN_W, SCREEN_H, CLEAR_COLOUR); }

// Clears the k-square at the capture's origin to colour 0, leaving out the part the capture of the
// screen writes over whole (the screen, cut to both surfaces).
void ClearBeyondCapture(DDSURFACEDATA* lpCap, int k) {
  // The area Capture overwrites is the screen cut to the sizes of both surfaces.
  const int cw = std::min({SCREEN_W, Back()->nWidth, lpCap->nWidth});
  const int ch = std::min({SCREEN_H, Back()->nHeight, lpCap->nHeight});
  if (cw <= 0 || ch <= 0) {
    DDFillRect(lpCap, 0, 0, k, k, 0);
    return;
  }
  // Two rectangles cover the L-shaped remainder: the strip right of cw, then the strip below ch at
  // most cw wide, so the corner is filled once. With k 1500, cw 640 and ch 480 they are (640, 0,
  // 860, 1500) and (0, 480, 640, 1020).
  if (k > cw) DDFillRect(lpCap, cw, 0, k - cw, k, 0);
  if (k > ch) DDFillRect(lpCap, 0, ch, std::min(k, cw), k - ch, 0);
}

// The centre of the hero's drawn cell on the screen.
void HeroCentre(int& cx, int& cy) {
  cx = SCREEN_W / 2;
  cy = SCREEN_H / 2;
  // With no player, the centre of the screen is used.
  if (g_vPlayer.empty()) return;
  cx = g_vPlayer.front().CentreX();
  cy = g_vPlayer.front().CentreY();
}

// The kind's blit between the capture and the back buffer, with the alpha operation of copies.
template <class F>
void KindBlit(F fn) {
  // Reset right after the call, so only the effect's own blit runs with alpha operation 1.
  DDSetAlphaOp(1);
  fn();
  DDResetAlphaOp();
}

// Time-based kinds count tenths of a second up to the run time.
int StepTime(cScrEffectInst& e) { return e.Step(0, Params(e)[0], e.m_dStep); }
// Ranged kinds run from the start value to the end value.
int StepRange(cScrEffectInst& e) { return e.Step(Params(e)[1], Params(e)[2], e.m_dStep); }

int ScrEffectNone(cStageScene&, int) {
  // Only turns the virtual back buffer off when g_lpDTCon has it on; returning 0 means this kind
  // never ends by itself.
  if (g_lpDTCon != nullptr && g_lpDTCon->bVirBackBuffer) DDSetVirBackBuffer(0);
  return 0;
}

int ScrEffectMove(cStageScene& s, int bPaused) {
  cScrEffectInst& e = s.m_ScrEffect;
  const int32_t* p = Params(e);
  DDSURFACEDATA* lpCap = &g_SystemSD[SCR_CAPTURE_SD];
  Capture(lpCap);
  ClearBack();
  // The picture is drawn at the offset worked out on the previous unpaused frame.
  KindBlit([&] { DDBlt(Back(), e.m_nWorkA, e.m_nWorkB, SCREEN_W, SCREEN_H, lpCap, 0, 0, 0); });
  // Paused frames redraw at the same offset and do not advance.
  if (bPaused) return 0;
  const double dTime = Divisor(p[0]);
  // Moves linearly from (P1, P2) to (P3, P4) over the run time P0: P1 0, P3 100, P0 10 and
  // m_dCurrent 5 give x 50.
  e.m_nWorkA = TruncPos((static_cast<double>(p[3]) - p[1]) / dTime * e.m_dCurrent + p[1]);
  e.m_nWorkB = TruncPos((static_cast<double>(p[4]) - p[2]) / dTime * e.m_dCurrent + p[2]);
  return StepTime(e);
}

// The swing of the shakes: v per frame between -P1 and +P1, first towards +P1.
void Swing(cScrEffectInst& e) {
  const int32_t* p = Params(e);
  // For example P0 10, P1 20 and P2 3 give 240 / 60 = 4 pixels per frame.
  const double v = static_cast<double>(p[2]) * p[1] * 4.0 / (Divisor(p[0]) * 6.0);
  const double dAmp = p[1];
  // m_nWorkA is the direction: 1 moves down to −P1, 0 moves up to +P1. Reaching a bound clamps the
  // position to it and turns.
  if (e.m_nWorkA == 1) {
    e.m_dWork2 -= v;
    if (e.m_dWork2 <= -dAmp) {
      e.m_dWork2 = -dAmp;
      e.m_nWorkA = 0;
    }
  } else {
    e.m_dWork2 += v;
    if (e.m_dWork2 >= dAmp) {
      e.m_dWork2 = dAmp;
      e.m_nWorkA = 1;
    }
  }
}

int ScrEffectShakeX(cStageScene& s, int bPaused) {
  cScrEffectInst& e = s.m_ScrEffect;
  DDSURFACEDATA* lpCap = &g_SystemSD[SCR_CAPTURE_SD];
  Capture(lpCap);
  const double d = e.m_dWork2;
  // The back buffer is not cleared; only the strip the shifted picture uncovers is filled. That is
  // the left d+1 columns for a shift right, or 1−d columns from 640+d for a shift left.
  if (d > 0)
    DDFillRect(Back(), 0, 0, TruncPos(d + 1), SCREEN_H, CLEAR_COLOUR);
  else if (d < 0)
    DDFillRect(Back(), TruncPos(d + SCREEN_W), 0, TruncPos(1 - d), SCREEN_H, CLEAR_COLOUR);
  KindBlit([&] { DDBlt(Back(), TruncPos(d), 0, SCREEN_W, SCREEN_H, lpCap, 0, 0, 0); });
  if (bPaused) return 0;
  Swing(e);
  return StepTime(e);
}

int ScrEffectShakeY(cStageScene& s, int bPaused) {
  cScrEffectInst& e = s.m_ScrEffect;
  DDSURFACEDATA* lpCap = &g_SystemSD[SCR_CAPTURE_SD];
  Capture(lpCap);
  ClearBack();
  KindBlit([&] { DDBlt(Back(), 0, TruncPos(e.m_dWork2), SCREEN_W, SCREEN_H, lpCap, 0, 0, 0); });
  if (bPaused) return 0;
  Swing(e);
  return StepTime(e);
}

// The band of a split: the screen side divided by the count, rounded up.
int Band(int nSide, int32_t nCount) { return static_cast<int>(std::ceil(nSide / Divisor(nCount))); }

int ScrEffectSplit(cStageScene& s, int bPaused, int bVertical) {
  cScrEffectInst& e = s.m_ScrEffect;
  const int32_t* p = Params(e);
  DDSURFACEDATA* lpCap = &g_SystemSD[SCR_CAPTURE_SD];
  Capture(lpCap);
  ClearBack();
  // Vertical splits divide the width and horizontal ones the height, rounded up: 480 rows with P3
  // 7 give 69 per band, and a count below 1 gives one band.
  const int nBand = Band(bVertical ? SCREEN_W : SCREEN_H, p[3]);
  KindBlit([&] {
    DDSplitBlt(Back(), 0, 0, SCREEN_W, SCREEN_H, nBand, TruncPos(e.m_dCurrent), lpCap, 0, 0, 0, bVertical);
  });
  if (bPaused) return 0;
  return StepRange(e);
}
int ScrEffectSplitX(cStageScene& s, int bPaused) { return ScrEffectSplit(s, bPaused, 0); }
int ScrEffectSplitY(cStageScene& s, int bPaused) { return ScrEffectSplit(s, bPaused, 1); }

int ScrEffectWave(cStageScene& s, int bPaused, int bVertical) {
  cScrEffectInst& e = s.m_ScrEffect;
  const int32_t* p = Params(e);
  DDSURFACEDATA* lpCap = &g_SystemSD[SCR_CAPTURE_SD];
  Capture(lpCap);
  ClearBack();
  KindBlit([&] {
    DDWaveBlt(Back(), 0, 0, SCREEN_W, SCREEN_H, p[3], e.m_dCurrent, e.m_nWorkA, p[4], lpCap, 0, 0, 0, bVertical);
  });
  if (bPaused) return 0;
  // m_nWorkA is a phase counter running 0 to 359, advanced once per unpaused frame.
  if (++e.m_nWorkA >= 360) e.m_nWorkA = 0;
  return StepRange(e);
}
int ScrEffectWaveX(cStageScene& s, int bPaused) { return ScrEffectWave(s, bPaused, 0); }
int ScrEffectWaveY(cStageScene& s, int bPaused) { return ScrEffectWave(s, bPaused, 1); }

int ScrEffectBlink(cStageScene& s, int bPaused) {
  cScrEffectInst& e = s.m_ScrEffect;
  const int32_t* p = Params(e);
  // In phase 0 both DrawBackgrounds passes (0 and 1) are drawn over the frame; in phase 1 the
  // frame is left as it is.
  if (e.m_nWorkB == 0) {
    s.DrawBackgrounds(Back(), 0);
    s.DrawBackgrounds(Back(), 1);
  }
  // The phase turns when the count has reached the interval, paused frames included.
  if (e.m_nWorkA >= p[1]) {
    e.m_nWorkA = 0;
    e.m_nWorkB ^= 1;
  }
  if (bPaused) return 0;
  // m_nWorkA counts frames since the last turn, against the interval P1.
  ++e.m_nWorkA;
  return StepTime(e);
}

int ScrEffectRotate(cStageScene& s, int bPaused) {
  cScrEffectInst& e = s.m_ScrEffect;
  DDSURFACEDATA* lpCap = &g_SystemSD[SCR_CAPTURE2_SD];
  Capture(lpCap);
  ClearBack();
  KindBlit([&] {
    DDRotateBlt(Back(), SCREEN_W / 2, SCREEN_H / 2, SCREEN_W, SCREEN_H, SCREEN_W / 2, SCREEN_H / 2,
                TruncPos(e.m_dCurrent), lpCap, 0, 0, 0);
  });
  if (bPaused) return 0;
  return StepRange(e);
}

int ScrEffectCircle(cStageScene& s, int bPaused) {
  cScrEffectInst& e = s.m_ScrEffect;
  const int32_t* p = Params(e);
  DDSURFACEDATA* lpCap = &g_SystemSD[SCR_CAPTURE_SD];
  Capture(lpCap);
  ClearBack();
  int cx = 0, cy = 0;
  HeroCentre(cx, cy);
  // The half sizes reach the far edge from the hero.
  const int w = cx >= SCREEN_W / 2 ? cx : SCREEN_W - cx;
  const int h = cy >= SCREEN_H / 2 ? cy : SCREEN_H - cy;
  // The source and target centres are both the hero's centre; a hero at x 100 gives a half width
  // of 540.
  KindBlit([&] { DDCircleBlt(Back(), cx, cy, w, h, TruncPos(e.m_dCurrent), p[3], lpCap, cx, cy, 0); });
  if (bPaused) return 0;
  return StepRange(e);
}

// The first coordinate of a zoomed window of size d around c, kept inside the screen side.
int ZoomOrigin(int c, double d, int nSide) {
  // For example c 600, d 320 and side 640: 440 + 320 passes the edge, so the origin becomes 320.
  int n = TruncPos(c - d * 0.5);
  if (n + TruncPos(d) >= nSide)
    n = TruncPos(nSide - d);
  else if (n < 0)
    n = 0;
  return n;
}

int ScrEffectZoom(cStageScene& s, int bPaused) {
  cScrEffectInst& e = s.m_ScrEffect;
  // The chara work surface is used when one exists, otherwise the first capture surface.
  DDSURFACEDATA* lpCap = g_lpCharaWorkSurface != nullptr ? g_lpCharaWorkSurface : &g_SystemSD[SCR_CAPTURE_SD];
  Capture(lpCap);
  // 0.0015625 is 1/640, so a current value of 640 is scale 1 and 1280 is scale 2.
  const double z = e.m_dCurrent * 0.0015625;
  // From scale 1 up, a 640/z by 480/z window around the hero, kept on screen, is stretched over
  // the whole screen, so no clear is needed; z 2 takes a 320×240 window.
  if (z >= 1) {
    int cx = 0, cy = 0;
    HeroCentre(cx, cy);
    const double w = SCREEN_W / z, h = SCREEN_H / z;
    const int sx = ZoomOrigin(cx, w, SCREEN_W), sy = ZoomOrigin(cy, h, SCREEN_H);
    KindBlit([&] { DDStretchBlt(Back(), 0, 0, SCREEN_W, SCREEN_H, lpCap, sx, sy, TruncPos(w), TruncPos(h), 1); });
  } else {
    // Below 1, the shrunken picture is centred on a cleared screen: z 0.5 draws 320×240 at (160,
    // 120).
    ClearBack();
    KindBlit([&] {
      DDStretchBlt(Back(), TruncPos((SCREEN_W - SCREEN_W * z) * 0.5), TruncPos((SCREEN_H - SCREEN_H * z) * 0.5),
                   TruncPos(SCREEN_W * z), TruncPos(SCREEN_H * z), lpCap, 0, 0, SCREEN_W, SCREEN_H, 1);
    });
  }
  if (bPaused) return 0;
  return StepRange(e);
}

int ScrEffectLens(cStageScene& s, int bPaused) {
  cScrEffectInst& e = s.m_ScrEffect;
  const int32_t* p = Params(e);
  DDSURFACEDATA* lpCap = &g_SystemSD[SCR_CAPTURE2_SD];
  int cx = 0, cy = 0;
  HeroCentre(cx, cy);
  // The lens centre is the hero's centre moved by P3 and P4.
  const int lx = TruncPos(static_cast<double>(cx) + p[3]), ly = TruncPos(static_cast<double>(cy) + p[4]);
  const int ex = lx >= SCREEN_W / 2 ? lx : SCREEN_W - lx;
  const int ey = ly >= SCREEN_H / 2 ? ly : SCREEN_H - ly;
  // For example a lens at (100, 240) gives ex 540, ey 240 and r of about 763.
  const int r = TruncPos(std::max(ex, ey) * g_dSqrt2);
  // k is r times 4 at 16 bits per pixel, otherwise times 2. It is multiplied in 64 bits and held
  // in [0, INT32_MAX]. The part of the capture's k-square outside the screen copy is zeroed before
  // the capture.
  const int k = static_cast<int>(std::clamp<int64_t>(int64_t{r} * (g_nBpp == 16 ? 4 : 2), 0, INT32_MAX));
  ClearBeyondCapture(lpCap, k);
  Capture(lpCap);
  ClearBack();
  KindBlit([&] { DDLensBlt(Back(), lx, ly, r, TruncPos(e.m_dCurrent), lpCap, lx, ly, 0, 0); });
  if (bPaused) return 0;
  return StepRange(e);
}

int ScrEffectMosaic(cStageScene& s, int bPaused) {
  cScrEffectInst& e = s.m_ScrEffect;
  DDSURFACEDATA* lpCap = &g_SystemSD[SCR_CAPTURE2_SD];
  Capture(lpCap);
  ClearBack();
  KindBlit([&] { DDMosaic(Back(), 0, 0, SCREEN_W, SCREEN_H, TruncPos(e.m_dCurrent), lpCap, 0, 0, 0); });
  if (bPaused) return 0;
  return StepRange(e);
}

}  // namespace

const std::array<SCREFFECTFN, SCR_EFFECT_HANDLERS> g_pfnScrEffect = {
    ScrEffectNone,   ScrEffectMove,  ScrEffectShakeX, ScrEffectShakeY, ScrEffectSplitX,
    ScrEffectSplitY, ScrEffectWaveX, ScrEffectWaveY,  ScrEffectBlink,  ScrEffectRotate,
    ScrEffectCircle, ScrEffectZoom,  ScrEffectLens,   ScrEffectMosaic,
};

SCREFFECTFN ScrEffectHandler(int nKind) {
  // Negative kinds and kinds from 14 up fall back to entry 0, the handler that never ends.
  if (nKind < 0 || nKind >= SCR_EFFECT_HANDLERS) return g_pfnScrEffect[0];
  return g_pfnScrEffect[static_cast<size_t>(nKind)];
}

void cStageScene::DrawScrEffect(int bPaused) {
  // Effect 0 means none is running; an empty effect table also draws nothing.
  if (m_ScrEffect.m_nEffect == 0 || g_Database.m_vecScrEffect.empty()) return;
  const cEdScrEffect& row = VecAt(g_Database.m_vecScrEffect, m_ScrEffect.m_nEffect);
  if (ScrEffectHandler(row.m_nKind)(*this, bPaused)) {
    // The effect is cleared for the next frame, and the virtual back buffer is turned off whatever
    // the device.
    m_ScrEffect.m_nEffect = 0;
    DDSetVirBackBuffer(0);
  }
}
