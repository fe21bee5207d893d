// The character effect drawers of kinds 1 to 16: each draws the character's cell through a pixel
// effect at the effect's current value, then steps the effect unless held.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/graphics/compound.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_table.h"
#include "stage/chara.h"
#include "stage/chara_fx.h"
#include "stage/trunc.h"

namespace {

// Work surfaces of g_SystemSD: 67 serves rotation under Direct3D, and 68 serves rotation otherwise
// and the blend sources.
constexpr int SD_WORK_67 = 67;
constexpr int SD_WORK_68 = 68;
// The palette colour the blur blends toward on 8-bit DirectDraw screens.
constexpr int BLUR_COLOUR = 31;
// The diagonal factor that sizes the squares holding a turned cell and the lens radius.
constexpr double SQRT2 = 1.4142135623730951;

// A Direct3D device context selects the Direct3D paths; without one the drawers take the
// DirectDraw ones.
bool IsD3D() { return g_lpDTCon != nullptr; }
bool IsVirBackBuffer() { return g_lpDTCon && g_lpDTCon->bVirBackBuffer; }

// Band thickness of the split drawers: the cell height in P3 bands, at least one.
int SplitBand(int h, int nBands) {
  // Rounds up, so height 50 in 4 bands gives 13; a P3 of 0 or less counts as 1 band, the whole
  // height.
  const int64_t n = std::max(nBands, 1);
  return static_cast<int>((int64_t{h} + n - 1) / n);
}

// Where a blend reads the cell: a surface and the cell's top-left on it.
struct SOURCE {
  DDSURFACEDATA* lpSD = nullptr;
  int sx = 0, sy = 0;
};

}  // namespace

// Scaled cells are first stretched to their drawn size in the work surface and burst from its
// corner with the distance times the scale; unscaled cells burst straight from the sheet under the
// tint.
int cChara::DrawCharaEffectBurst(DDSURFACEDATA* lpTarget, const cGraphic& g, int bHold, int bDraw) {
  if (bDraw) {
    const CHARAFX fx = MakeCharaFx(*this, g);
    if (fx.bScaled) {
      BlitCellScaled(g_lpCharaWorkSurface, g);
      DDBurstBlt(lpTarget, fx.x, fx.y, fx.w, fx.h, g_lpCharaWorkSurface, 0, 0, ScaledDistance(fx.v, fx.s), 1);
    } else {
      cTintScope tint(g);
      DDBurstBlt(lpTarget, fx.x, fx.y, fx.w, fx.h, g.m_pFirst, fx.sx, fx.sy, ScaledDistance(fx.v, 1), 1);
    }
  }
  // While held the effect neither steps nor ends, since RunCharaEffect resets it only on a nonzero
  // return.
  return bHold ? 0 : m_CharaEffect.Step();
}

namespace {

void SplitCell(cChara& chara, DDSURFACEDATA* lpTarget, const cGraphic& g, int bVertical) {
  const CHARAFX fx = MakeCharaFx(chara, g);
  // P3 sets the number of bands and so their thickness.
  const int t = SplitBand(fx.h, fx.P[3]);
  if (fx.bScaled) {
    chara.BlitCellScaled(g_lpCharaWorkSurface, g);
    DDSplitBlt(lpTarget, fx.x, fx.y, fx.w, fx.h, t, ScaledDistance(fx.v, fx.s), g_lpCharaWorkSurface, 0, 0, 1,
               bVertical);
  } else {
    cTintScope tint(g);
    DDSplitBlt(lpTarget, fx.x, fx.y, fx.w, fx.h, t, ScaledDistance(fx.v, 1), g.m_pFirst, fx.sx, fx.sy, 1, bVertical);
  }
}

void WaveCell(cChara& chara, const cGraphic& g, int bVertical) {
  const CHARAFX fx = MakeCharaFx(chara, g);
  const int nPhase = chara.m_CharaEffect.m_nWorkCounter;
  if (fx.bScaled) {
    chara.BlitCellScaled(g_lpCharaWorkSurface, g);
    // Waves always draw onto the back buffer, not lpTarget; for a scaled cell the amplitude and P4
    // are multiplied by the scale.
    DDWaveBlt(&g_BackBuffer, fx.x, fx.y, fx.w, fx.h, fx.P[3], fx.s * fx.dValue, nPhase, ScaledDistance(fx.P[4], fx.s),
              g_lpCharaWorkSurface, 0, 0, 1, bVertical);
  } else {
    cTintScope tint(g);
    DDWaveBlt(&g_BackBuffer, fx.x, fx.y, fx.w, fx.h, fx.P[3], fx.dValue, nPhase, fx.P[4], g.m_pFirst, fx.sx, fx.sy, 1,
              bVertical);
  }
}

}  // namespace

int cChara::DrawCharaEffectSplitH(DDSURFACEDATA* lpTarget, const cGraphic& g, int bHold, int bDraw) {
  if (bDraw) SplitCell(*this, lpTarget, g, 0);
  return bHold ? 0 : m_CharaEffect.Step();
}

int cChara::DrawCharaEffectSplitV(DDSURFACEDATA* lpTarget, const cGraphic& g, int bHold, int bDraw) {
  if (bDraw) SplitCell(*this, lpTarget, g, 1);
  return bHold ? 0 : m_CharaEffect.Step();
}

int cChara::DrawCharaEffectWaveH(DDSURFACEDATA*, const cGraphic& g, int bHold, int bDraw) {
  if (bDraw) WaveCell(*this, g, 0);
  if (bHold) return 0;
  // The phase advances once per unheld call and wraps at 360, from 359 back to 0.
  if (++m_CharaEffect.m_nWorkCounter >= 360) m_CharaEffect.m_nWorkCounter = 0;
  return m_CharaEffect.Step();
}

int cChara::DrawCharaEffectWaveV(DDSURFACEDATA*, const cGraphic& g, int bHold, int bDraw) {
  if (bDraw) WaveCell(*this, g, 1);
  if (bHold) return 0;
  if (++m_CharaEffect.m_nWorkCounter >= 360) m_CharaEffect.m_nWorkCounter = 0;
  return m_CharaEffect.Step();
}

namespace {

// Blink and translucency: the work flag flips each time the counter reaches P1.
int CountBlink(cCharaEffectInst& effect, int nPeriod, int bHold) {
  // The flip is tested before the hold, so a held effect can still flip while its counter stays
  // put. With P1 3 and the counter at 0, the flag first flips on the fourth call and every third
  // call after that; a P1 of 0 or less flips it on each call.
  if (effect.m_nWorkCounter >= nPeriod) {
    effect.m_nWorkCounter = 0;
    effect.m_bWorkFlag = !effect.m_bWorkFlag;
  }
  if (bHold) return 0;
  ++effect.m_nWorkCounter;
  return effect.Step();
}

}  // namespace

int cChara::DrawCharaEffectBlink(DDSURFACEDATA* lpTarget, const cGraphic& g, int bHold, int bDraw) {
  // The cell shows plainly only while the flag is 1, so it blinks at the P1 period.
  if (m_CharaEffect.m_bWorkFlag == 1) DrawCharaEffectNone(lpTarget, g, bHold, bDraw);
  return CountBlink(m_CharaEffect, MakeCharaFx(*this, g).P[1], bHold);
}

int cChara::DrawCharaEffectRotateA(DDSURFACEDATA* lpTarget, const cGraphic& g, int bHold, int bDraw) {
  // Under Direct3D the plain rotation drawer serves instead.
  if (IsD3D()) return DrawCharaEffectRotateB(lpTarget, g, bHold, bDraw);
  if (bDraw) {
    const CHARAFX fx = MakeCharaFx(*this, g);
    if (!fx.bScaled) {
      // Unscaled cells turn about their own centre, read from the sheet's second copy.
      DDRotateBlt(lpTarget, fx.x + fx.w / 2, fx.y + fx.h / 2, fx.w, fx.h, fx.w / 2, fx.h / 2, fx.v, g.m_pSecond, fx.sx,
                  fx.sy, 1);
    } else {
      // The cell turns at its own size inside a square that holds it at every angle, which is
      // then stretched to the drawn size.
      DDSURFACEDATA* lpWork = g_lpCharaWorkSurface;
      // The square side is √2 times the source width, truncated, so width 20 gives 28.
      const int d0 = static_cast<int>(SourceW(fx) * SQRT2);
      DDFillRect(lpWork, 0, 0, d0, d0, 0);
      DDRotateBlt(lpWork, d0 / 2, d0 / 2, SourceW(fx), SourceH(fx), SourceW(fx) / 2, SourceH(fx) / 2, fx.v,
                  g.m_pChosen, fx.sx, fx.sy, 0);
      const int d = static_cast<int>(SQRT2 * fx.w);
      // The turned square is stretched to √2 times the drawn width and centred on the cell's
      // centre.
      DDStretchBlt(lpTarget, fx.x + fx.w / 2 - d / 2, fx.y + fx.h / 2 - d / 2, d, d, lpWork, 0, 0, d0, d0, 1);
    }
  }
  return bHold ? 0 : m_CharaEffect.Step();
}

int cChara::DrawCharaEffectRotateB(DDSURFACEDATA* lpTarget, const cGraphic& g, int bHold, int bDraw) {
  if (bDraw) {
    const CHARAFX fx = MakeCharaFx(*this, g);
    const int cx = fx.x + fx.w / 2, cy = fx.y + fx.h / 2;
    if (fx.bScaled) {
      // Scaled cells are stretched first into surface 67 under Direct3D or 68 otherwise, then
      // turned from its corner.
      DDSURFACEDATA* lpWork = &g_SystemSD[IsD3D() ? SD_WORK_67 : SD_WORK_68];
      BlitCellScaled(lpWork, g);
      DDRotateBlt(lpTarget, cx, cy, fx.w, fx.h, fx.w / 2, fx.h / 2, fx.v, lpWork, 0, 0, 1);
    } else {
      cTintScope tint(g);
      DDRotateBlt(lpTarget, cx, cy, fx.w, fx.h, fx.w / 2, fx.h / 2, fx.v, g.m_pSecond, fx.sx, fx.sy, 1);
    }
  }
  return bHold ? 0 : m_CharaEffect.Step();
}

int cChara::DrawCharaEffectRotateDepth(DDSURFACEDATA* lpTarget, const cGraphic& g, int bHold, int bDraw) {
  if (bDraw) {
    const CHARAFX fx = MakeCharaFx(*this, g);
    // A graphic without a mirrored copy shows its own picture as the back.
    DDSURFACEDATA* lpBack = g.m_pChosenMirror ? g.m_pChosenMirror : g.m_pChosen;
    cTintScope tint(g);
    // Front and back are read at the same source position, and fx.v is passed as the turn value.
    DDTurnBlt(lpTarget, fx.x, fx.y, fx.w, fx.h, g.m_pChosen, fx.sx, fx.sy, lpBack, fx.sx, fx.sy, SourceW(fx),
              SourceH(fx), 1, fx.v, 0);
  }
  return bHold ? 0 : m_CharaEffect.Step();
}

int cChara::DrawCharaEffectCircle(DDSURFACEDATA* lpTarget, const cGraphic& g, int bHold, int bDraw) {
  if (bDraw) {
    const CHARAFX fx = MakeCharaFx(*this, g);
    const int cx = fx.x + fx.w / 2, cy = fx.y + fx.h / 2;
    // Only unscaled DirectDraw drawing reads the sheet directly, centred in the cell; otherwise
    // the cell is copied to the work surface first and its radius values are multiplied by the
    // scale.
    if (!IsD3D() && !fx.bScaled) {
      DDCircleBlt(lpTarget, cx, cy, fx.w / 2, fx.h / 2, fx.v, fx.P[3], g.m_pFirst, fx.sx + fx.w / 2, fx.sy + fx.h / 2,
                  1);
    } else {
      if (fx.bScaled)
        BlitCellScaled(g_lpCharaWorkSurface, g);
      else
        BlitCell(g_lpCharaWorkSurface, g);
      DDCircleBlt(lpTarget, cx, cy, fx.w / 2, fx.h / 2, ScaledDistance(fx.v, fx.s), ScaledDistance(fx.P[3], fx.s),
                  g_lpCharaWorkSurface, fx.w / 2, fx.h / 2, 1);
    }
  }
  return bHold ? 0 : m_CharaEffect.Step();
}

int cChara::DrawCharaEffectZoom(DDSURFACEDATA* lpTarget, const cGraphic& g, int bHold, int bDraw) {
  if (bDraw) {
    const CHARAFX fx = MakeCharaFx(*this, g);
    if (fx.bScaled) {
      // The cell grows by dValue - 32 pixels in width and height, half on each side: 40 gives e 8,
      // drawn 4 left and up and 8 larger. Below 32 it shrinks, and scaled cells multiply the
      // growth by the scale.
      const int e = ScaledDistance(TruncPos((fx.dValue - 32) * fx.s), 1);
      BlitCellScaled(g_lpCharaWorkSurface, g);
      DDStretchBlt(lpTarget, fx.x - (e >> 1), fx.y - (e >> 1), fx.w + e, fx.h + e, g_lpCharaWorkSurface, 0, 0, fx.w,
                   fx.h, 1);
    } else {
      const int e = ScaledDistance(TruncPos(fx.dValue - 32), 1);
      cTintScope tint(g);
      DDStretchBlt(lpTarget, fx.x - (e >> 1), fx.y - (e >> 1), fx.w + e, fx.h + e, g.m_pSecond, fx.sx, fx.sy, fx.w,
                   fx.h, 1);
    }
  }
  return bHold ? 0 : m_CharaEffect.Step();
}

int cChara::DrawCharaEffectLens(DDSURFACEDATA* lpTarget, const cGraphic& g, int bHold, int bDraw) {
  if (bDraw) {
    const CHARAFX fx = MakeCharaFx(*this, g);
    const int ox = ScaledDistance(fx.P[3], fx.s), oy = ScaledDistance(fx.P[4], fx.s);
    // The radius covers the larger offset plus half the width, times √2, so offsets 10 and -6 with
    // width 40 give 42.
    const int r = static_cast<int>(SQRT2 * (std::max(std::abs(ox), std::abs(oy)) + fx.w / 2));
    // The cleared work area is 4r square under Direct3D or 16-bit colour, else 2r.
    const int L = (IsD3D() || g_nBpp == 16) ? 4 * r : 2 * r;
    DDSURFACEDATA* lpWork = g_lpCharaWorkSurface2;
    DDFillRect(lpWork, 0, 0, L, L, 0);
    int o = ScaledDistance(fx.v, 1);
    if (fx.bScaled) {
      BlitCellScaled(lpWork, g);
      o = ScaledDistance(fx.v, fx.s);
    } else {
      cTintScope tint(g);
      DDBlt(lpWork, 0, 0, fx.w, fx.h, g.m_pFirst, fx.sx, fx.sy, 0);
    }
    // P3 and P4 move the lens centre off the cell's centre, on screen and in the work surface
    // alike.
    const int cx = fx.x + fx.w / 2 + ox, cy = fx.y + fx.h / 2 + oy;
    const int scx = ox + fx.w / 2, scy = oy + fx.h / 2;
    // Under Direct3D a tint or the virtual back buffer sends the lens through the detour, drawn
    // centred at (r, r) in a 2r square and then placed with the tint pair.
    if (IsD3D() && (g.m_bTint || IsVirBackBuffer())) {
      const int bClear = g.m_bTint || (g_nBpp == 32 && g_bWindowMode && IsVirBackBuffer());
      DDSURFACEDATA* lpDetour = BeginDetour(2 * r, 2 * r);
      DDLensBlt(lpDetour, r, r, r, o, lpWork, scx, scy, 1, bClear);
      PlaceDetour(lpTarget, cx - r, cy - r, 2 * r, 2 * r, fx);
    } else {
      DDLensBlt(lpTarget, cx, cy, r, o, lpWork, scx, scy, 1, 0);
    }
  }
  return bHold ? 0 : m_CharaEffect.Step();
}

namespace {

// The source of the colour change and the translucency: the cell drawn at size into work surface
// 68 when scaled or when the tint has to be put on it first, else the second copy in the sheet.
SOURCE BlendSource(cChara& chara, const cGraphic& g, const CHARAFX& fx, bool bCopyTinted) {
  // Colour change always asks for the tinted copy; translucency asks for it only under Direct3D.
  DDSURFACEDATA* lpWork = &g_SystemSD[SD_WORK_68];
  if (fx.bScaled) {
    chara.BlitCellScaled(lpWork, g);
    return {lpWork, 0, 0};
  }
  if (g.m_bTint && bCopyTinted) {
    chara.BlitCell(lpWork, g);
    return {lpWork, 0, 0};
  }
  return {g.m_pSecond, fx.sx, fx.sy};
}

// Mosaic and blur: from work surface B when scaled (detoured when tinted or through the virtual
// back buffer); unscaled from the sheet in DirectDraw, and in Direct3D always detoured after the
// cell was copied into B.
template <class EFFECT>
void DrawThroughWork(cChara& chara, DDSURFACEDATA* lpTarget, const cGraphic& g, const CHARAFX& fx, EFFECT effect) {
  DDSURFACEDATA* lpWork = g_lpCharaWorkSurface2;
  SOURCE src{g.m_pSecond, fx.sx, fx.sy};
  bool bDetour = false;
  if (fx.bScaled) {
    chara.BlitCellScaled(lpWork, g);
    src = {lpWork, 0, 0};
    bDetour = IsD3D() && (g.m_bTint || IsVirBackBuffer());
  } else if (IsD3D()) {
    chara.BlitCell(lpWork, g);
    src = {lpWork, 0, 0};
    bDetour = true;
  }
  if (bDetour) {
    // The detour draws at the work surface's origin in a w by h area, which PlaceDetour then puts
    // at the cell's position.
    effect(BeginDetour(fx.w, fx.h), 0, 0, src);
    PlaceDetour(lpTarget, fx.x, fx.y, fx.w, fx.h, fx);
  } else {
    effect(lpTarget, fx.x, fx.y, src);
  }
}

}  // namespace

int cChara::DrawCharaEffectColorChange(DDSURFACEDATA* lpTarget, const cGraphic& g, int bHold, int bDraw) {
  if (bDraw) {
    const CHARAFX fx = MakeCharaFx(*this, g);
    const SOURCE src = BlendSource(*this, g, fx, true);
    // P3 and fx.v go with the screen palette and the blend table; the 8-bit blur uses the same
    // call with a fixed colour.
    DDColorBlt(lpTarget, fx.x, fx.y, fx.w, fx.h, src.lpSD, src.sx, src.sy, 1, g_ScreenPalette, g_abHbtTable, fx.P[3],
               fx.v);
  }
  return bHold ? 0 : m_CharaEffect.Step();
}

int cChara::DrawCharaEffectTranslucent(DDSURFACEDATA* lpTarget, const cGraphic& g, int bHold, int bDraw) {
  const CHARAFX fx = MakeCharaFx(*this, g);
  // The cell is drawn half-blended only while the flag is 0, so it alternates with nothing at the
  // P1 period; counting goes on even when bDraw is 0.
  if (bDraw && m_CharaEffect.m_bWorkFlag == 0) {
    const SOURCE src = BlendSource(*this, g, fx, IsD3D());
    DDHalfBlt(lpTarget, fx.x, fx.y, fx.w, fx.h, src.lpSD, src.sx, src.sy, 1, g_abHbtTable);
  }
  return CountBlink(m_CharaEffect, fx.P[1], bHold);
}

int cChara::DrawCharaEffectMosaic(DDSURFACEDATA* lpTarget, const cGraphic& g, int bHold, int bDraw) {
  if (bDraw) {
    const CHARAFX fx = MakeCharaFx(*this, g);
    DrawThroughWork(*this, lpTarget, g, fx, [&](DDSURFACEDATA* lpDst, int x, int y, const SOURCE& src) {
      DDMosaic(lpDst, x, y, fx.w, fx.h, fx.v, src.lpSD, src.sx, src.sy, 1);
    });
  }
  return bHold ? 0 : m_CharaEffect.Step();
}

int cChara::DrawCharaEffectBlur(DDSURFACEDATA* lpTarget, const cGraphic& g, int bHold, int bDraw) {
  if (bDraw) {
    const CHARAFX fx = MakeCharaFx(*this, g);
    if (!IsD3D() && g_nBpp == 8) {
      // An 8-bit screen has no blur: the cell is blended toward one colour instead.
      SOURCE src{g.m_pSecond, fx.sx, fx.sy};
      if (fx.bScaled) {
        BlitCellScaled(g_lpCharaWorkSurface2, g);
        src = {g_lpCharaWorkSurface2, 0, 0};
      }
      DDColorBlt(lpTarget, fx.x, fx.y, fx.w, fx.h, src.lpSD, src.sx, src.sy, 1, g_ScreenPalette, g_abHbtTable,
                 BLUR_COLOUR, fx.v);
    } else {
      DrawThroughWork(*this, lpTarget, g, fx, [&](DDSURFACEDATA* lpDst, int x, int y, const SOURCE& src) {
        // The blur takes fx.v for both directions.
        DDBlur(lpDst, x, y, fx.w, fx.h, fx.v, fx.v, src.lpSD, src.sx, src.sy, 1);
      });
    }
  }
  return bHold ? 0 : m_CharaEffect.Step();
}
