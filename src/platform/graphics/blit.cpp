/*
 * Draws one rectangle of a surface onto another, stretched, mirrored and colour-keyed. With no
 * Direct3D context it uses DirectDraw Blt or BltFast; otherwise it draws a textured quad on the
 * device or blits the pixels in software. With a context, DDBlt, DDBltEx and DDStretchBltEx all
 * reach DDStretchBlt, which mirrors the source rectangle and then picks the path. The DirectDraw
 * and hardware paths clip with DDClipBlt first. Between DDBeginSpriteBatch and DDEndSpriteBatch
 * the hardware path only queues quads, which DDEndSpriteBatch or DDFlushSpriteBatchFor later draw
 * in runs sharing source, target and state.
 */
#include "platform/graphics/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "base/report_log.h"
#include "platform/graphics/device.h"
#include "platform/graphics/quad_batch.h"
#include "platform/graphics/software_blit.h"
#include "platform/graphics/surface_lock.h"

// Nonzero between DDBeginSpriteBatch and DDEndSpriteBatch; DDStretchBlt then queues hardware blits
// instead of drawing them.
int g_bSpriteBatch = 0;
// Nonzero when the open batch is sorted by key before drawing.
int g_bSpriteSort = 0;
// Queued blits, each holding the diffuse colour and stage ops current when it was queued.
std::vector<SPRITEBATCHITEM> g_vecSpriteBatch;
// Maps a source surface to its sort key, given by DDAddSpriteBatchTexture as 100000, 200000, ...
// in order of registration.
std::vector<std::pair<DDSURFACEDATA*, int>> g_vecSpriteTexKey;
// Added to each queued key so items of one texture keep queue order. For example, the item with
// serial 2 from the second registered texture gets key 200002, and one from an unregistered
// texture gets key 2.
int g_nSpriteSerial = 0;

namespace {

// Fills four vertices in triangle-strip order (top-left, bottom-left, top-right, bottom-right),
// with texture coordinates as fractions of the texture size. A negative sw or sh gives u1 < u0 or
// v1 < v0, so the source is drawn mirrored.
void MakeQuad(TLVERTEX* v, int x, int y, int w, int h, int sx, int sy, int sw, int sh, int nTexW, int nTexH,
              DWORD dwDiffuse) {
  // The half-pixel shift lines Direct3D 9 pixel centres up with texel centres, so an unscaled quad
  // maps each texel onto one pixel.
  float x0 = static_cast<float>(x) - 0.5f, y0 = static_cast<float>(y) - 0.5f;
  float x1 = static_cast<float>(x + w) - 0.5f, y1 = static_cast<float>(y + h) - 0.5f;
  // A texture size of zero is taken as 1 so the divisions stay finite.
  float tw = static_cast<float>(nTexW > 0 ? nTexW : 1), th = static_cast<float>(nTexH > 0 ? nTexH : 1);
  float u0 = static_cast<float>(sx) / tw, v0 = static_cast<float>(sy) / th;
  float u1 = static_cast<float>(sx + sw) / tw, v1 = static_cast<float>(sy + sh) / th;
  v[0] = TLVERTEX{x0, y0, 0, 1.0f, dwDiffuse, u0, v0};
  v[1] = TLVERTEX{x0, y1, 0, 1.0f, dwDiffuse, u0, v1};
  v[2] = TLVERTEX{x1, y0, 0, 1.0f, dwDiffuse, u1, v0};
  v[3] = TLVERTEX{x1, y1, 0, 1.0f, dwDiffuse, u1, v1};
}

// Stage 0 combines the texture (arg1) with the vertex diffuse colour (arg2) for both colour and
// alpha, so the diffuse tints or fades the quad.
void SetStage(int nColorOp, int nAlphaOp) {
  SoftD3D9Device& d = *g_lpDevice;
  d.SetTextureStageState(0, D3DTSS_COLOROP, static_cast<DWORD>(nColorOp));
  d.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  d.SetTextureStageState(0, D3DTSS_ALPHAOP, static_cast<DWORD>(nAlphaOp));
  d.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  d.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
}

// The value a transparent pixel has in a destination.
DWORD TransparentValueOf(const DDSURFACEDATA* lpDstSD) {
  // The back buffer takes the ARGB form; other targets take the 16-bit value at 16 bpp, else the
  // texel form.
  if (lpDstSD == &g_BackBuffer) return g_lpDTCon->dwTransmitARGB;
  return g_nBpp == 16 ? g_lpDTCon->wTransmit_16 : g_lpDTCon->dwTransmitTexel;
}


// The blit through the pixels, for destinations that are no render target and sources in
// system memory.
int SoftwareBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int sw,
                int sh, int nFlags) {
  // Empty sizes report 0; a negative sw or sh passes on as a mirrored source.
  if (w <= 0 || h <= 0 || sw == 0 || sh == 0) return 0;
  cSDLock lockDst, lockSrc;
  DDSURFACEDATA* dst = lpDstSD;
  if (!lockDst.Lock(dst)) return 0;
  DDSURFACEDATA* src = lpSrcSD;
  DDResolveLink(&src);
  DDRedirectVirBackBuffer(&src);
  int nB = lockDst.m_nBytesPerPixel;
  SOFTBLT b{};
  b.pDst = lockDst.m_pBits;
  b.nDstPitch = lockDst.m_nPitch;
  b.nDstW = dst->nTexWidth;
  b.nDstH = dst->nTexHeight;
  // One surface on both sides: the blit reads the pixels it writes to.
  if (src == dst) {
    // The source shares the destination's lock rather than locking the same surface a second time.
    b.pSrc = lockDst.m_pBits;
    b.nSrcPitch = lockDst.m_nPitch;
  } else {
    if (!lockSrc.Lock(src)) return 0;
    b.pSrc = lockSrc.m_pBits;
    b.nSrcPitch = lockSrc.m_nPitch;
  }
  b.nSrcW = src->nTexWidth;
  b.nSrcH = src->nTexHeight;
  b.nBytes = nB;
  b.x = x;
  b.y = y;
  b.w = w;
  b.h = h;
  b.sx = sx;
  b.sy = sy;
  b.sw = sw;
  b.sh = sh;
  // Only flag value 1 asks for the colour key on this path.
  b.bKey = nFlags == 1;
  b.bToBack565 = nB == 2 && DDIsBackBuffer(dst) && g_lpDTCon->fmtBackBuffer == D3DFMT_R5G6B5;
  SoftBltPixels(b);
  return 1;
}

}  // namespace

bool DDBeginScene() {
  if (!g_lpDevice || !g_lpDTCon) return false;
  // Already in a scene: no second BeginScene, so callers may call this before every draw.
  if (g_lpDTCon->bInScene) return true;
  HRESULT hr = g_lpDevice->BeginScene();
  if (FAILED(hr)) {
    ReportPrintfEC("BeginScene Err %x", static_cast<unsigned>(hr));
    return false;
  }
  g_lpDTCon->bInScene = 1;
  return true;
}

void DDEndScene() {
  if (!g_lpDevice || !g_lpDTCon || !g_lpDTCon->bInScene) return;
  g_lpDevice->EndScene();
  g_lpDTCon->bInScene = 0;
}

// The first argument is unused; the surface must be a render target with a DTDATA.
bool DDSetRenderTarget(int, DDSURFACEDATA* lpSD) {
  if (!g_lpDevice || !lpSD || !lpSD->lpDT || !lpSD->lpDT->bRenderTarget) return false;
  HRESULT hr = g_lpDevice->SetRenderTarget(0, lpSD->lpDT->lpSurface);
  if (FAILED(hr)) {
    ReportPrintfEC("SetRenderTarget Err %x (%s)", static_cast<unsigned>(hr), lpSD->szFileName);
    return false;
  }
  return true;
}

void DDMirrorSrcRect(DDSURFACEDATA* lpSrcSD, int* psx, int* psy, int* psw, int* psh) {
  if (!g_lpDTCon || !lpSrcSD || !lpSrcSD->lpLinkSD) return;
  auto mirror = [](int c, int* ps, int* pw) {
    if (c == 0) return;
    // A span of the whole mirror width flips outright: with width 64, sx = 0, sw = 64 becomes sx =
    // 64, sw = -64. Spans wider than the width, or already negative, are left unchanged.
    if (*pw == c) {
      *ps += c;
      *pw = -c;
    } else if (*pw > 0 && *pw < c) {
      // A part of the width is mirrored about it: with width 64, sx = 10, sw = 20 gives m = 10, sx
      // = 54, sw = -20, reading 54 down to 34, the mirror of 10..30. The correction keeps m in [0,
      // c) for negative sx.
      int m = *ps % c;
      if (m < 0) m += c;
      *ps = *ps + c - 2 * m;
      *pw = -*pw;
    }
  };
  mirror(lpSrcSD->nMirrorW, psx, psw);
  mirror(lpSrcSD->nMirrorH, psy, psh);
}

int DDClipBlt(DDSURFACEDATA* lpDstSD, int* px, int* py, int* pw, int* ph, DDSURFACEDATA* lpSrcSD, int* psx, int* psy,
              int* psw, int* psh) {
  if (!lpDstSD || !lpSrcSD) return 0;
  int x = *px, y = *py, w = *pw, h = *ph, sx = *psx, sy = *psy, sw = *psw, sh = *psh;
  if (w <= 0 || h <= 0 || sw == 0 || sh == 0) return 0;
  int nSrcW = lpSrcSD->nWidth, nSrcH = lpSrcSD->nHeight, nDstW = lpDstSD->nWidth, nDstH = lpDstSD->nHeight;
  bool bNegW = sw < 0, bNegH = sh < 0;
  // Since w is positive, this unscaled path only ever sees a positive sw and sh; mirrored sources
  // always take the scaled path.
  if (w == sw && h == sh) {
    auto cutSrc = [](int& s, int& n, int nMax) {
      int e = std::min(s + n, nMax);
      if (s < 0) s = 0;
      n = e - s;
    };
    cutSrc(sx, sw, nSrcW);
    cutSrc(sy, sh, nSrcH);
    // Clips the destination to [0, nMax) and moves the source start by the same amount: x = -5, sx
    // = 0, sw = 20 becomes x = 0, sx = 5, sw = 15.
    auto cutDst = [](int& d, int& s, int& n, int nMax) {
      if (d < 0) {
        s -= d;
        n += d;
        d = 0;
      }
      if (d + n > nMax) n = nMax - d;
    };
    cutDst(x, sx, sw, nDstW);
    cutDst(y, sy, sh, nDstH);
    w = sw;
    h = sh;
  } else {
    double dRatioW = static_cast<double>(sw) / w, dRatioH = static_cast<double>(sh) / h;
    if (dRatioW == 0 || dRatioH == 0) return 0;
    // Cut the source to its surface, keeping its direction; the destination shrinks with it.
    auto cutSrc = [](int& s, int& n, int nMax, int& d) {
      // Clips by the span's low and high ends, so a negative n is handled the same way: s = 50, n
      // = -60 covers [-10, 50), keeps 50 columns, and ends as s = 50, n = -50.
      int nReq = n;
      int lo = n < 0 ? s + n : s, hi = n < 0 ? s : s + n;
      lo = std::max(lo, 0);
      hi = std::min(hi, nMax);
      int nKept = hi - lo;
      if (nKept <= 0) return false;
      if (nReq < 0) {
        s = hi;
        n = -nKept;
      } else {
        s = lo;
        n = nKept;
      }
      // The destination size shrinks by the kept fraction while its position stays: keeping 50 of
      // 60 columns turns d = 120 into 100.
      d = static_cast<int>(std::fabs(static_cast<double>(nKept) / nReq) * d);
      return true;
    };
    if (!cutSrc(sx, sw, nSrcW, w) || !cutSrc(sy, sh, nSrcH, h)) return 0;
    // Only the DirectDraw path clips a scaled destination; with a Direct3D context it passes on as
    // it is.
    if (!g_lpDTCon) {
      auto cutDst = [](int& d, int& n, int& s, int& ns, int nMax) {
        if (n <= 0) return false;
        if (d < 0) {
          // A destination starting left of the edge moves the source start by the same fraction: d
          // = -10, n = 40, ns = 80 gives s += 20, ns = 60, n = 30, d = 0.
          double dMove = static_cast<double>(-d) / n * ns;
          s += static_cast<int>(dMove);
          ns -= static_cast<int>(dMove);
          n += d;
          d = 0;
        }
        if (d >= nMax || n <= 0) return false;
        if (d + n > nMax) {
          // Past the right edge the source span shrinks in proportion: d = 90, n = 20, nMax = 100,
          // ns = 40 gives ns = 20, n = 10.
          ns = static_cast<int>(static_cast<double>(ns) * (nMax - d) / n);
          n = nMax - d;
        }
        return true;
      };
      if (!cutDst(x, w, sx, sw, nDstW) || !cutDst(y, h, sy, sh, nDstH)) return 0;
    }
  }
  *px = x;
  *py = y;
  *pw = w;
  *ph = h;
  *psx = sx;
  *psy = sy;
  *psw = sw;
  *psh = sh;
  // Fails when clipping emptied either rectangle or flipped a source direction.
  bool bOk = sw != 0 && sh != 0 && (sw < 0) == bNegW && (sh < 0) == bNegH && w > 0 && h > 0;
  return bOk ? 1 : 0;
}

int DDBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags) {
  if (g_lpDTCon) return DDStretchBlt(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, w, h, nFlags);
  if (!lpDstSD || !lpSrcSD || !lpDstSD->lpDDraw || !lpSrcSD->lpDDraw || !lpDstSD->lpDDraw->lpDDS ||
      !lpSrcSD->lpDDraw->lpDDS)
    return 0;
  int sw = w, sh = h;
  if (!DDClipBlt(lpDstSD, &x, &y, &w, &h, lpSrcSD, &sx, &sy, &sw, &sh)) return 0;
  RECT rc{sx, sy, sx + sw, sy + sh};
  // Flag 1 becomes the source colour key; any other value passes to BltFast with bit 0 cleared,
  // and WAIT is always added.
  DWORD dwFast = (nFlags == 1 ? DDBLTFAST_SRCCOLORKEY : static_cast<DWORD>(nFlags & ~1)) | DDBLTFAST_WAIT;
  return lpDstSD->lpDDraw->lpDDS->BltFast(static_cast<DWORD>(x), static_cast<DWORD>(y),
                                         lpSrcSD->lpDDraw->lpDDS.get(), &rc, dwFast);
}

int DDStretchBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int sw,
                 int sh, int nFlags) {
  DDTakeLostFlag(lpDstSD);
  DDTakeLostFlag(lpSrcSD);
  // Mirroring comes before clipping, so the clip sees the flipped, possibly negative, source span.
  DDMirrorSrcRect(lpSrcSD, &sx, &sy, &sw, &sh);
  if (!g_lpDTCon) {
    if (!lpDstSD || !lpSrcSD || !lpDstSD->lpDDraw || !lpSrcSD->lpDDraw || !lpDstSD->lpDDraw->lpDDS ||
        !lpSrcSD->lpDDraw->lpDDS)
      return 0;
    if (!DDClipBlt(lpDstSD, &x, &y, &w, &h, lpSrcSD, &sx, &sy, &sw, &sh)) return 0;
    RECT rd{x, y, x + w, y + h}, rs{sx, sy, sx + sw, sy + sh};
    HRESULT hr = lpDstSD->lpDDraw->lpDDS->Blt(&rd, lpSrcSD->lpDDraw->lpDDS.get(), &rs,
                                             DDBLT_WAIT | (nFlags == 1 ? DDBLT_KEYSRC : 0), nullptr);
    return SUCCEEDED(hr) ? 1 : 0;
  }
  if (!lpDstSD || !lpSrcSD || !g_lpDevice) return 0;
  DDResolveLink(&lpDstSD);
  DDResolveLink(&lpSrcSD);
  // In virtual-copy mode the given surfaces are replaced, and every blit copies the virtual back
  // buffer onto the back buffer.
  if (g_lpDTCon->bVirCopy) {
    lpDstSD = &g_BackBuffer;
    lpSrcSD = &g_VirBackBuffer;
  } else {
    DDRedirectVirBackBuffer(&lpDstSD);
    DDRedirectVirBackBuffer(&lpSrcSD);
  }
  DTDATA* pd = lpDstSD->lpDT;
  DTDATA* ps = lpSrcSD->lpDT;
  if (!pd || !ps) return 0;
  // A source without a texture of its own (the back buffer) is read through its pixels.
  bool bHardware = pd->bRenderTarget && ps->nMemType != DTMEMORYTYPE_SYSTEM && ps->lpTexture && pd->lpSurface;
  // The software path receives the rectangles unclipped.
  if (!bHardware) return SoftwareBlt(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, sw, sh, nFlags);
  if (!DDClipBlt(lpDstSD, &x, &y, &w, &h, lpSrcSD, &sx, &sy, &sw, &sh)) return 0;
  // While batching, the blit is only queued and reported as done. Its sort key is looked up now,
  // so a texture registered later does not change it.
  if (g_bSpriteBatch) {
    int nKey = 0;
    if (g_bSpriteSort)
      for (auto& kv : g_vecSpriteTexKey)
        if (kv.first == lpSrcSD) nKey = kv.second;
    g_vecSpriteBatch.push_back(SPRITEBATCHITEM{nKey + g_nSpriteSerial, lpDstSD, lpSrcSD, x, y, w, h, sx, sy, sw, sh,
                                               nFlags, g_lpDTCon->dwDiffuse, g_lpDTCon->nColorOp, g_lpDTCon->nAlphaOp,
                                               0});
    ++g_nSpriteSerial;
    return 1;
  }
  // Immediate drawing rewrites the source's own four-vertex buffer for each blit.
  if (!ps->lpVB) return 0;
  TLVERTEX v[4];
  MakeQuad(v, x, y, w, h, sx, sy, sw, sh, lpSrcSD->nTexWidth, lpSrcSD->nTexHeight, g_lpDTCon->dwDiffuse);
  void* pData = nullptr;
  if (FAILED(ps->lpVB->Lock(0, sizeof v, &pData, 0))) return 0;
  std::memcpy(pData, v, sizeof v);
  ps->lpVB->Unlock();
  if (!DDBeginScene()) return 0;
  if (!DDSetRenderTarget(0, lpDstSD)) return 0;
  // Unkeyed blits of a source with bTransmit first fill the destination rectangle with the
  // transparent value, as the batch path does.
  if (nFlags == 0 && ps->bTransmit) {
    RECT rc{x, y, x + w, y + h};
    g_lpDevice->Clear(1, &rc, D3DCLEAR_TARGET, TransparentValueOf(lpDstSD), 1.0f, 0);
  }
  SetStage(g_lpDTCon->nColorOp, g_lpDTCon->nAlphaOp);
  g_lpDevice->SetTexture(0, ps->lpTexture);
  g_lpDevice->SetStreamSource(0, ps->lpVB, 0, sizeof(TLVERTEX));
  g_lpDevice->SetFVF(D3DFVF_TLVERTEX);
  g_lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  RestoreTarget();
  return 1;
}

int DDBltEx(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags,
            const int* lpPair) {
  // Without a Direct3D context the diffuse/op pair is ignored.
  if (!g_lpDTCon) return DDBlt(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, nFlags);
  return DDStretchBltEx(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, w, h, nFlags, lpPair);
}

int DDStretchBltEx(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int sw,
                   int sh, int nFlags, const int* lpPair) {
  if (!g_lpDTCon || !lpPair) return DDStretchBlt(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, sw, sh, nFlags);
  // lpPair[0] is the diffuse colour and lpPair[1] the colour op, both reset after this one blit. A
  // queued blit has already copied them, so the reset does not reach it.
  DDSetDiffuse(static_cast<DWORD>(lpPair[0]));
  DDSetColorOp(lpPair[1]);
  int n = DDStretchBlt(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, sw, sh, nFlags);
  DDResetDiffuse();
  DDResetColorOp();
  return n;
}

// ------------------------------------------------------------------------------- sprite batch

void DDBeginSpriteBatch(int bSort) {
  if (!g_lpDTCon) return;
  g_bSpriteBatch = 1;
  g_bSpriteSort = bSort;
  g_vecSpriteBatch.clear();
  g_vecSpriteTexKey.clear();
  g_nSpriteSerial = 0;
}

void DDAddSpriteBatchTexture(DDSURFACEDATA* lpSD) {
  if (!g_lpDTCon || !g_bSpriteBatch || !g_bSpriteSort || !lpSD) return;
  for (auto& kv : g_vecSpriteTexKey)
    if (kv.first == lpSD) return;
  // The n-th surface registered gets n * 100000. While fewer than 100000 items are queued, its
  // items sort after those of every earlier surface.
  g_vecSpriteTexKey.emplace_back(lpSD, static_cast<int>(g_vecSpriteTexKey.size() + 1) * 100000);
}

namespace {

// Whether no two of a run's destination rectangles share a pixel; a long run is taken as if some did.
bool NoneOverlaps(std::span<const SPRITEBATCHITEM> run) {
  constexpr size_t MAX_TESTED = 64;
  // Caps the pairwise test at 64 quads (2016 pairs); a longer run counts as overlapping.
  if (run.size() > MAX_TESTED) return false;
  for (size_t a = 0; a < run.size(); ++a)
    for (size_t b = a + 1; b < run.size(); ++b) {
      const SPRITEBATCHITEM& p = run[a];
      const SPRITEBATCHITEM& q = run[b];
      // Half-open test: rectangles that only touch at an edge do not overlap.
      if (p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h) return false;
    }
  return true;
}

// Draws queued quads: sorted by key when the batch sorts, runs of the same source, target and
// state as one draw each.
void DrawSpriteBatch(std::vector<SPRITEBATCHITEM>& vec) {
  // A stable sort keeps queue order among equal keys.
  if (g_bSpriteSort)
    std::stable_sort(vec.begin(), vec.end(),
                     [](const SPRITEBATCHITEM& a, const SPRITEBATCHITEM& b) { return a.nKey < b.nKey; });
  auto same = [](const SPRITEBATCHITEM& a, const SPRITEBATCHITEM& b) {
    return a.lpSrcSD == b.lpSrcSD && a.lpDstSD == b.lpDstSD && a.dwDiffuse == b.dwDiffuse && a.nFlags == b.nFlags &&
           a.nColorOp == b.nColorOp && a.nAlphaOp == b.nAlphaOp && a.nReserved == b.nReserved;
  };
  std::vector<TLVERTEX> vecV;
  size_t i = 0;
  while (i < vec.size()) {
    size_t e = i + 1;
    while (e < vec.size() && e - i < 16384 && same(vec[i], vec[e])) ++e;
    size_t n = e - i;
    const SPRITEBATCHITEM& first = vec[i];
    vecV.resize(4 * n);
    for (size_t k = 0; k < n; ++k) {
      const SPRITEBATCHITEM& q = vec[i + k];
      MakeQuad(&vecV[4 * k], q.x, q.y, q.w, q.h, q.sx, q.sy, q.sw, q.sh, q.lpSrcSD->nTexWidth, q.lpSrcSD->nTexHeight,
               q.dwDiffuse);
    }
    PD3DVB vb;
    PD3DIB ib;
    // A run whose buffers cannot be made is skipped, as is one whose scene or target fails below.
    if (!MakeQuadBuffers(vecV, vb, ib)) {
      i = e;
      continue;
    }
    if (DDBeginScene() && DDSetRenderTarget(0, first.lpDstSD)) {
      // Unkeyed quads of a keyed picture land on the transparent value: cleared as each is drawn
      // when none overlaps another, else all cleared first.
      const bool bClear = first.nFlags == 0 && first.lpSrcSD->lpDT->bTransmit;
      const bool bClearUnder = bClear && NoneOverlaps(std::span(vec).subspan(i, n));
      // Overlapping quads are all cleared before any is drawn, because clearing under each one
      // while drawing would wipe earlier quads of the run.
      if (bClear && !bClearUnder)
        for (size_t k = 0; k < n; ++k) {
          const SPRITEBATCHITEM& q = vec[i + k];
          RECT rc{q.x, q.y, q.x + q.w, q.y + q.h};
          g_lpDevice->Clear(1, &rc, D3DCLEAR_TARGET, TransparentValueOf(q.lpDstSD), 1.0f, 0);
        }
      SetStage(first.nColorOp, first.nAlphaOp);
      g_lpDevice->SetTexture(0, first.lpSrcSD->lpDT->lpTexture);
      // The device clears under each quad as it draws, and the mode is switched off before the
      // next run.
      if (bClearUnder) g_lpDevice->SetClearUnderQuads(true, TransparentValueOf(first.lpDstSD));
      DrawQuadStrips(vb, ib, n);
      if (bClearUnder) g_lpDevice->SetClearUnderQuads(false, 0);
      RestoreTarget();
    }
    i = e;
  }
}

// A drawn batch gives its storage back to the queue, so that the next batch queues without
// allocating (unless something was queued meanwhile).
void KeepBatchStorage(std::vector<SPRITEBATCHITEM>& vec) {
  // Items queued while drawing stay in the queue, and the drawn storage is dropped.
  if (!g_vecSpriteBatch.empty()) return;
  vec.clear();
  vec.swap(g_vecSpriteBatch);
}

}  // namespace

void DDEndSpriteBatch() {
  if (!g_lpDTCon) return;
  std::vector<SPRITEBATCHITEM> vec;
  // The queue is taken out and batching switched off before drawing, so a blit made meanwhile
  // draws at once.
  vec.swap(g_vecSpriteBatch);
  g_bSpriteBatch = 0;
  DrawSpriteBatch(vec);
  KeepBatchStorage(vec);
  g_vecSpriteTexKey.clear();
  g_nSpriteSerial = 0;
}

void DDFlushSpriteBatchFor(const DDSURFACEDATA* lpSD) {
  if (!g_bSpriteBatch || !lpSD) return;
  // A queued item names the surface when it is the same surface or shares its DTDATA.
  auto names = [lpSD](const DDSURFACEDATA* q) { return q == lpSD || (lpSD->lpDT && q->lpDT == lpSD->lpDT); };
  bool bNamed = false;
  for (const SPRITEBATCHITEM& q : g_vecSpriteBatch)
    if (names(q.lpSrcSD) || names(q.lpDstSD)) bNamed = true;
  if (!bNamed) return;
  // What is queued so far is drawn now, in order; the batch stays open for what follows.
  std::vector<SPRITEBATCHITEM> vec;
  vec.swap(g_vecSpriteBatch);
  // Without a context or device, the taken items are not drawn and are cleared with the storage.
  if (g_lpDTCon && g_lpDevice) DrawSpriteBatch(vec);
  KeepBatchStorage(vec);
}
