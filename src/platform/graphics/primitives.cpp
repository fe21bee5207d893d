/*
 * Draws filled rectangles, single pixels, circles and text from a glyph sheet on surfaces, and
 * switches the display so system dialogs can show. Palette-number calls turn the number into a
 * colour with PalNumToRGB and go through DDFillRectColor. That function takes one of three routes:
 * a DirectDraw colour-fill blit when there is no Direct3D context, a device clear or a single quad
 * on render targets, or direct pixel writes through a lock on other surfaces. Between
 * DDBeginRectBatch and DDEndRectBatch, render-target quads are queued in g_vecRectBatch. The end
 * call then draws each run of queued quads that target one surface from a shared pair of buffers.
 */
#include "platform/graphics/drawing.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "base/report_log.h"
#include "host/dialog/message_box.h"
#include "host/present/display.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/quad_batch.h"
#include "platform/graphics/surface_lock.h"

// Nonzero only between DDBeginRectBatch and DDEndRectBatch; while it is set, render-target fills
// are queued rather than drawn.
int g_bRectBatch = 0;
std::vector<RECTBATCHITEM> g_vecRectBatch;

namespace {

// The four corners are in triangle-strip order: top-left, bottom-left, top-right, bottom-right.
// Each is shifted by half a pixel so the edges fall on pixel boundaries under Direct3D's
// pixel-centre rule. The texture coordinates carry the size in pixels.
void FillQuad(TLVERTEX* v, int x, int y, int w, int h, DWORD dwColor) {
  float x0 = static_cast<float>(x) - 0.5f, y0 = static_cast<float>(y) - 0.5f;
  float x1 = static_cast<float>(x + w) - 0.5f, y1 = static_cast<float>(y + h) - 0.5f;
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  v[0] = TLVERTEX{x0, y0, 0, 1.0f, dwColor, 0, 0};
  v[1] = TLVERTEX{x0, y1, 0, 1.0f, dwColor, 0, fh};
  v[2] = TLVERTEX{x1, y0, 0, 1.0f, dwColor, fw, 0};
  v[3] = TLVERTEX{x1, y1, 0, 1.0f, dwColor, fw, fh};
}

// Intersects a rectangle with a record's surface; false when nothing is left.
bool ClipToSurface(const DDSURFACEDATA* lpSD, int& x, int& y, int& w, int& h) {
  // The right and bottom edges are cut before left and top are raised to 0, so x = -5, w = 10 on a
  // 100-wide surface gives x = 0, w = 5.
  int x1 = std::min(x + w, lpSD->nWidth), y1 = std::min(y + h, lpSD->nHeight);
  x = std::max(x, 0);
  y = std::max(y, 0);
  w = x1 - x;
  h = y1 - y;
  return w > 0 && h > 0;
}


void HideCursor() {
  // Repeats until the call returns a negative value, however many earlier calls showed the cursor.
  while (HostShowCursor(FALSE) >= 0) {
  }
}

}  // namespace

// ---------------------------------------------------------------------------- rectangle batch

void DDBeginRectBatch() {
  if (!g_lpDTCon) return;
  g_bRectBatch = 1;
  g_vecRectBatch.clear();
}

void DDEndRectBatch() {
  if (!g_lpDTCon) return;
  std::vector<RECTBATCHITEM> vec;
  // The queue is moved out and the flag cleared before any drawing, so batching is off and the
  // global queue is empty whatever happens to each group.
  vec.swap(g_vecRectBatch);
  g_bRectBatch = 0;
  size_t i = 0;
  while (i < vec.size()) {
    // A group is a run of consecutive items on one surface, at most 16384 quads (65536 vertices,
    // all that 16-bit indices can address). Items on surfaces A, B, A make three groups.
    size_t e = i + 1;
    while (e < vec.size() && e - i < 16384 && vec[e].lpSD == vec[i].lpSD) ++e;
    size_t n = e - i;
    std::vector<TLVERTEX> vecV(4 * n);
    for (size_t k = 0; k < n; ++k) {
      const RECTBATCHITEM& r = vec[i + k];
      FillQuad(&vecV[4 * k], r.x, r.y, r.w, r.h, r.dwColor);
    }
    PD3DVB vb;
    PD3DIB ib;
    // A group whose buffers cannot be made is skipped; later groups still draw.
    if (!MakeQuadBuffers(vecV, vb, ib)) {
      i = e;
      continue;
    }
    if (DDBeginScene() && DDSetRenderTarget(0, vec[i].lpSD)) {
      // The colour is the vertex diffuse value alone and alpha is disabled, so the bound texture
      // does not affect the colour.
      g_lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
      g_lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
      g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
      g_lpDevice->SetTexture(0, g_WorkSD.lpDT ? g_WorkSD.lpDT->lpTexture : PD3DTEXTURE());
      DrawQuadStrips(vb, ib, n);
      RestoreTarget();
    }
    i = e;
  }
}

// ------------------------------------------------------------------------------------- fills

void DDFillRectColor(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DWORD dwColor) {
  if (!lpDstSD) return;
  // Without a Direct3D context the clipped rectangle is filled by a DirectDraw colour-fill blit;
  // nothing happens when the record has no DirectDraw surface.
  if (!g_lpDTCon) {
    if (!lpDstSD->lpDDraw || !lpDstSD->lpDDraw->lpDDS || !ClipToSurface(lpDstSD, x, y, w, h)) return;
    RECT rc{x, y, x + w, y + h};
    DDBLTFX fx{sizeof(DDBLTFX), dwColor};
    lpDstSD->lpDDraw->lpDDS->Blt(&rc, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    return;
  }
  DDTakeLostFlag(lpDstSD);
  DDResolveLink(&lpDstSD);
  DDRedirectVirBackBuffer(&lpDstSD);
  DTDATA* p = lpDstSD->lpDT;
  if (!p || !g_lpDevice) return;
  if (p->bRenderTarget) {
    if (!p->lpSurface || !ClipToSurface(lpDstSD, x, y, w, h)) return;
    // The back buffer is compared against the ARGB form of the transparent value, other surfaces
    // against the texel form.
    DWORD dwTransparent = lpDstSD == &g_BackBuffer ? g_lpDTCon->dwTransmitARGB : g_lpDTCon->dwTransmitTexel;
    // Filling with the transparent value clears the rectangle instead of drawing, so that exact
    // value lands in the target; this path is never batched.
    if (p->bTransmit && (g_nBpp == 16 || g_nBpp == 32) && dwColor == dwTransparent) {
      if (DDBeginScene() && DDSetRenderTarget(0, lpDstSD)) {
        RECT rc{x, y, x + w, y + h};
        g_lpDevice->Clear(1, &rc, D3DCLEAR_TARGET, dwColor, 1.0f, 0);
        RestoreTarget();
      }
      return;
    }
    // A queued fill keeps its clipped rectangle and appears only when DDEndRectBatch draws it.
    if (g_bRectBatch) {
      g_vecRectBatch.push_back(RECTBATCHITEM{lpDstSD, x, y, w, h, dwColor});
      return;
    }
    if (!p->lpVB) return;
    TLVERTEX v[4];
    FillQuad(v, x, y, w, h, dwColor);
    void* pData = nullptr;
    if (FAILED(p->lpVB->Lock(0, sizeof v, &pData, 0))) return;
    std::memcpy(pData, v, sizeof v);
    if (!DDBeginScene() || !DDSetRenderTarget(0, lpDstSD)) return;
    // The texture factor supplies both colour and alpha, so the quad is flat dwColor including its
    // top byte.
    g_lpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, dwColor);
    g_lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    g_lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    g_lpDevice->SetStreamSource(0, p->lpVB, 0, sizeof(TLVERTEX));
    g_lpDevice->SetFVF(D3DFVF_TLVERTEX);
    g_lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    RestoreTarget();
    return;
  }
  cSDLock lock;
  DDSURFACEDATA* sd = lpDstSD;
  if (!lock.Lock(sd)) return;
  uint32_t v = dwColor;
  // For 16 bits, each channel (red, green, blue, then alpha) is scaled from 0..255 to the maximum
  // in g_SurfaceMask16[4 + k] and shifted by g_SurfaceMask16[k]. With a maximum of 31, a channel
  // of 255 gives 31 and 128 gives 15.
  if (lock.m_nBpp == 16) {
    DWORD ch[4] = {(dwColor >> 16) & 255, (dwColor >> 8) & 255, dwColor & 255, dwColor >> 24};
    v = 0;
    for (int k = 0; k < 4; ++k)
      v |= (ch[k] * static_cast<DWORD>(g_SurfaceMask16[4 + k]) / 255) << g_SurfaceMask16[k];
  }
  // This route clips to the texture size rather than nWidth and nHeight; negative starts are
  // raised to 0 in the loops.
  int x1 = std::min(x + w, sd->nTexWidth), y1 = std::min(y + h, sd->nTexHeight);
  for (int yy = std::max(y, 0); yy < y1; ++yy)
    for (int xx = std::max(x, 0); xx < x1; ++xx) pix::Store(lock.PixelAt(xx, yy), lock.m_nBytesPerPixel, v);
}

void DDFillRect(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DWORD dwPalNum) {
  if (!lpDstSD) return;
  if (g_lpDTCon) {
    DDFillRectColor(lpDstSD, x, y, w, h, PalNumToRGB(dwPalNum));
    return;
  }
  DDFillRectColor(lpDstSD, x, y, w, h, PalNumToRGB(dwPalNum));
}

void DDClear(DDSURFACEDATA* lpDstSD, DWORD dwPalNum) {
  if (lpDstSD) DDFillRect(lpDstSD, 0, 0, lpDstSD->nWidth, lpDstSD->nHeight, dwPalNum);
}

void DDClearColor(DDSURFACEDATA* lpDstSD, DWORD dwColor) {
  if (lpDstSD) DDFillRectColor(lpDstSD, 0, 0, lpDstSD->nWidth, lpDstSD->nHeight, dwColor);
}

void DDSetPixel(DDSURFACEDATA* lpDstSD, int x, int y, DWORD dwPalNum) {
  // Pixels outside the surface are dropped here; inside a rectangle batch a pixel is queued like
  // any other fill.
  if (!lpDstSD || x < 0 || y < 0 || x >= lpDstSD->nWidth || y >= lpDstSD->nHeight) return;
  DDFillRect(lpDstSD, x, y, 1, 1, dwPalNum);
}

void DDDrawCircle(DDSURFACEDATA* lpDstSD, int cx, int cy, int r, DWORD dwPalNum) {
  if (!lpDstSD || r < 1) return;
  // Midpoint circle: one octant is stepped from (0, r) while x <= y, d deciding when y steps down,
  // and each point is mirrored eight ways. For r = 1, d starts at 1, the four axis points are set
  // (each twice), d becomes 7 and y 0, and the loop ends at x = 1.
  int x = 0, y = r, d = 3 - 2 * r;
  while (x <= y) {
    const int pts[8][2] = {{cx + x, cy + y}, {cx - x, cy + y}, {cx + x, cy - y}, {cx - x, cy - y},
                           {cx + y, cy + x}, {cx - y, cy + x}, {cx + y, cy - x}, {cx - y, cy - x}};
    for (const auto& pt : pts) DDSetPixel(lpDstSD, pt[0], pt[1], dwPalNum);
    if (d < 0) {
      d += 4 * x + 6;
    } else {
      d += 4 * (x - y) + 10;
      --y;
    }
    ++x;
  }
}

// ------------------------------------------------------------------------------- sheet text

void DDSheetText(DDSURFACEDATA* lpDstSD, int x, int y, int cw, int ch, DDSURFACEDATA* lpSheetSD, const char* szText) {
  if (!lpDstSD || !lpSheetSD || !szText) return;
  if (g_lpDTCon) DDBeginSpriteBatch(0);
  int nOffset = 0;
  for (const char* p = szText; *p; ++p) {
    uint8_t b = static_cast<uint8_t>(*p);
    if (b == '\n') {
      y += ch;
      nOffset = 0;
      continue;
    }
    // The sheet has 16 glyphs per row: the low nibble picks the column, the high nibble the row.
    // Codes 0xA6..0xBF move up 10 rows and 0xC0..0xDD up 4, so 0xA6 reads row 0, column 6 and 0xC0
    // reads row 8, column 0.
    int nCol = b & 15, nRow = b >> 4;
    if (b >= 0xA6 && b <= 0xBF) nRow -= 10;
    else if (b >= 0xC0 && b <= 0xDD) nRow -= 4;
    DDBlt(lpDstSD, x + nOffset, y, cw, ch, lpSheetSD, nCol * cw, nRow * ch, 1);
    nOffset += cw;
    // Wrapping compares the offset from x, not the absolute position, with the screen width.
    if (nOffset >= g_nScreenWidth) {
      y += ch;
      nOffset = 0;
    }
  }
  if (g_lpDTCon) DDEndSpriteBatch();
}

void DDSheetPrintf(DDSURFACEDATA* lpDstSD, int x, int y, int cw, int ch, DDSURFACEDATA* lpSheetSD,
                   const char* szFormat, ...) {
  // Formatted text longer than 255 bytes is cut off by vsnprintf.
  char szBuf[256];
  va_list args;
  va_start(args, szFormat);
  std::vsnprintf(szBuf, sizeof szBuf, szFormat, args);
  va_end(args);
  DDSheetText(lpDstSD, x, y, cw, ch, lpSheetSD, szBuf);
}

// ------------------------------------------------------------------------------- dialog mode

bool DDSetDialogMode(int bOn) {
  if (g_bWindowMode) return true;
  if (g_lpDTCon) {
    if (!g_lpDevice) return false;
    if (bOn) {
      // The scene is ended before dialog-box mode is entered.
      DDEndScene();
      if (FAILED(g_lpDevice->SetDialogBoxMode(TRUE))) {
        ECLogPrintf("D3D_OK != lpDevice->SetDialogBoxMode(TRUE)");
        return false;
      }
      HostShowCursor(TRUE);
    } else {
      HideCursor();
      if (FAILED(g_lpDevice->SetDialogBoxMode(FALSE))) return false;
    }
    return true;
  }
  if (!g_lpDD) return false;
  if (bOn) {
    // DirectDraw shows the GDI surface so the dialog is visible; leaving only hides the cursor and
    // cannot fail.
    if (FAILED(g_lpDD->FlipToGDISurface())) return false;
    HostShowCursor(TRUE);
  } else {
    HideCursor();
  }
  return true;
}

bool DDMesBox(const char* szText, const char* szCaption, UINT uType) {
  // When the mode cannot be entered, the box is not shown and its text goes to the log instead.
  if (!DDSetDialogMode(1)) {
    ECLogPrintf(SJC("DDMesBox 失敗! %s, %s"), szText ? szText : "", szCaption ? szCaption : "");
    return false;
  }
  HostMessageBox(szText, szCaption, uType);
  // The box's answer and the result of leaving dialog mode are both discarded; true means only
  // that the box was shown.
  DDSetDialogMode(0);
  return true;
}
