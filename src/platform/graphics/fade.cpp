// Screen fades toward a colour, one step per frame, and the Direct3D screen tint.
#include <cmath>
#include <cstring>
#include <numbers>

#include "base/report_log.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effect_pixels.h"
#include "platform/graphics/effects.h"

namespace {

// Fade progress in degrees, per direction and back end; kept for the whole run.
double s_dOutD3D = 90, s_dOutDD = 90, s_dInD3D = 0, s_dInDD = 0;

double SinDeg(double a) { return std::sin(a * (std::numbers::pi / 180.0)); }

// Lays a quad of one colour with alpha over a rectangle of a render target. -1 when the scene or
// the target cannot be set, 0 when the vertex buffer cannot be had, 1 when drawn.
int ColourQuad(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DWORD dwColor) {
  // Both calls take the pointer's address and may replace it, so the null and lpDT checks come
  // after them.
  DDResolveLink(&lpDstSD);
  DDRedirectVirBackBuffer(&lpDstSD);
  if (!g_lpDevice || !lpDstSD || !lpDstSD->lpDT) return -1;
  if (!DDBeginScene() || !DDSetRenderTarget(0, lpDstSD)) return -1;
  PD3DVB vb;
  TLVERTEX v[4];
  // Corners are shifted by half a pixel so the quad's edges fall on the pixel boundaries of [x, x
  // + w) by [y, y + h) under the Direct3D 9 rule that pixel centres lie on whole coordinates.
  float x0 = static_cast<float>(x) - 0.5f, y0 = static_cast<float>(y) - 0.5f;
  float x1 = static_cast<float>(x + w) - 0.5f, y1 = static_cast<float>(y + h) - 0.5f;
  // The corner order top-left, bottom-left, top-right, bottom-right makes a two-triangle strip
  // covering the rectangle, matching the primitive count of 2 below.
  v[0] = TLVERTEX{x0, y0, 0, 1, dwColor, 0, 0};
  v[1] = TLVERTEX{x0, y1, 0, 1, dwColor, 0, 1};
  v[2] = TLVERTEX{x1, y0, 0, 1, dwColor, 1, 0};
  v[3] = TLVERTEX{x1, y1, 0, 1, dwColor, 1, 1};
  void* p = nullptr;
  int nResult = 0;
  // A vertex buffer is made on each call; if creating or locking it fails nothing is drawn and the
  // result stays 0.
  if (SUCCEEDED(g_lpDevice->CreateVertexBuffer(sizeof v, D3DUSAGE_WRITEONLY, D3DFVF_TLVERTEX, D3DPOOL_MANAGED, vb)) &&
      SUCCEEDED(vb->Lock(0, sizeof v, &p, 0))) {
    std::memcpy(p, v, sizeof v);
    vb->Unlock();
    SoftD3D9Device& d = *g_lpDevice;
    // With no texture bound, stage 0 takes both colour and alpha from the vertex diffuse colour,
    // so the quad shows dwColor with its own alpha.
    d.SetTexture(0, PD3DTEXTURE{});
    d.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    d.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    d.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    d.SetStreamSource(0, vb, 0, sizeof(TLVERTEX));
    d.SetFVF(D3DFVF_TLVERTEX);
    d.DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    // Only the arguments go back to the texture; the SELECTARG1 operations set above stay in
    // place.
    d.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    nResult = 1;
  }
  // Reached on both the drawn and the vertex-buffer-failure paths once the scene and target were
  // set.
  RestoreTarget();
  return nResult;
}

// Draws the fade state of angle a; false when the Direct3D scene could not be drawn into.
bool DrawFade(double a, bool bFirst, PALETTEENTRY* lpPalette, int nFirst, int nLast, BYTE r, BYTE g, BYTE b,
              const PALETTEENTRY* lpSrcPalette) {
  if (g_lpDTCon) {
    // The quad's alpha falls as the angle rises: a = 0 gives 255 (solid colour), a = 90 gives 0; a
    // = 30 gives sin 0.5, 127, so A = 128.
    DWORD A = 255 - static_cast<DWORD>(static_cast<int>(SinDeg(a) * 255));
    DWORD dwColor = (A << 24) | (DWORD{r} << 16) | (DWORD{g} << 8) | b;
    return ColourQuad(&g_BackBuffer, 0, 0, g_BackBuffer.nWidth, g_BackBuffer.nHeight, dwColor) >= 0;
  }
  // On the first step the unfaded back buffer is saved, and every later step blends from this
  // copy, so levels do not compound.
  if (bFirst && g_nBpp != 8)
    DDBlt(&g_ScreenCopySD, 0, 0, g_BackBuffer.nWidth, g_BackBuffer.nHeight, &g_BackBuffer, 0, 0, 0);
  // L runs from 0 at a = 0 to 256 at a = 90; a = 30 gives 128.
  int L = static_cast<int>(SinDeg(a) * 256);
  if (g_nBpp == 8) {
    // Indices are held to the palette, and nLast is kept at or above nFirst, so the count sent
    // below is at least 1.
    nFirst = std::clamp(nFirst, 0, 255);
    nLast = std::clamp(nLast, nFirst, 255);
    DDBlendPalette(lpPalette, nFirst, nLast, L, r, g, b, lpSrcPalette);
    if (g_lpDDPalette && lpPalette)
      g_lpDDPalette->SetEntries(0, static_cast<DWORD>(nFirst), static_cast<DWORD>(nLast - nFirst + 1),
                                &lpPalette[nFirst]);
  } else {
    DDFade_UnPal(&g_BackBuffer, L, r, g, b, &g_ScreenCopySD);
  }
  return true;
}

}  // namespace

BOOL DDFadeOut(PALETTEENTRY* lpPalette, int nFirst, int nLast, BYTE bRed, BYTE bGreen, BYTE bBlue, double dStep,
               const PALETTEENTRY* lpSrcPalette, BYTE bReset) {
  // Each direction and back end keeps its own angle, held between calls.
  double& a = g_lpDTCon ? s_dOutD3D : s_dOutDD;
  // Reset puts the angle at the end value, so this call draws the end state and returns TRUE,
  // leaving 90 for the next fade.
  if (bReset) a = 0;
  // A failed draw leaves the angle untouched, so the next call repeats the same step.
  if (!DrawFade(a, a == 90, lpPalette, nFirst, nLast, bRed, bGreen, bBlue, lpSrcPalette)) return FALSE;
  // The end state was drawn this call; with dStep 30 the angles drawn are 90, 60, 30, 0 and the
  // fourth call returns TRUE.
  if (a <= 0) {
    a = 90;
    return TRUE;
  }
  // Clamping lets the last step land exactly on 0 even when dStep does not divide 90.
  a -= dStep;
  if (a < 0) a = 0;
  return FALSE;
}

BOOL DDFadeIn(PALETTEENTRY* lpPalette, int nFirst, int nLast, BYTE bRed, BYTE bGreen, BYTE bBlue, double dStep,
              const PALETTEENTRY* lpSrcPalette, BYTE bReset) {
  double& a = g_lpDTCon ? s_dInD3D : s_dInDD;
  if (bReset) a = 90;
  if (!DrawFade(a, a == 0, lpPalette, nFirst, nLast, bRed, bGreen, bBlue, lpSrcPalette)) return FALSE;
  // With dStep 45 the angles drawn are 0, 45, 90 and the third call returns TRUE.
  if (a >= 90) {
    a = 0;
    return TRUE;
  }
  a += dStep;
  if (a > 90) a = 90;
  return FALSE;
}

int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, BYTE bRed, BYTE bGreen,
                  BYTE bBlue) {
  // Without Direct3D the call only logs and still returns 1.
  if (!g_lpDTCon) {
    ECLogPrintf("%s", SJC("DDrawでは DDChangeColor(DDSURFACEDATA *lpDstSD,int x,int y,int nWidth,int nHeight,int "
                          "nAlpha,BYTE bRed,BYTE bGreen,BYTE bBlue) は未対応"));
    return 1;
  }
  // The quad alpha is 255 minus the clamped nAlpha: nAlpha 200 gives 55. The result of ColourQuad
  // is not passed on.
  DWORD A = static_cast<DWORD>(255 - std::clamp(nAlpha, 0, 255));
  ColourQuad(lpDstSD, x, y, nWidth, nHeight, (A << 24) | (DWORD{bRed} << 16) | (DWORD{bGreen} << 8) | bBlue);
  return 1;
}
