/*
 * Keeps the game's 256-entry palette and transparent colour key on whichever back end is active,
 * and turns palette numbers into pixel values for the current depth. Palettes come from a palette
 * bitmap's colour table or, at 16 and 32 bits, from a 16 x 16 block of pixels in the picture
 * itself. The colour key is read from a picture's top-left pixel or set from RGB. It lives in
 * g_dwTransmit and in the DirectDraw or Direct3D context, and PalNumToRGB and CopyBitmap both use
 * it. CopyBitmap reloads a picture into an existing DirectDraw surface and can mirror it cell by
 * cell; CreateMirror builds the mirrored copy on Direct3D.
 */
#include "platform/graphics/palette.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/report_log.h"
#include "base/util.h"
#include "host/gdi/bitmap.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_lock.h"
#include "platform/graphics/surfaces.h"

// The palette that PalNumToRGB reads; DDLoadPaletteFromFile fills whichever array its caller
// passes.
PALETTEENTRY g_Palette[256];
PALETTEENTRY g_ScreenPalette[256];
// The colour key as a pixel value of the current depth: CopyBitmap compares written pixels against
// it, and PalNumToRGB returns it for colour 0 under DirectDraw.
DWORD g_dwTransmit = 0;

namespace {

// Position p inside cells of size c, each cell reversed; c = 0 maps nothing.
int MirrorPos(int p, int c) { return c == 0 ? p : c * (p / c + 1) - (p % c) - 1; }

// g_SurfaceMask16 holds the channel shifts at 0..2 and their unshifted masks at 4..6. Each channel
// is masked before it is shifted, so a value too wide for its field loses its high bits. Example
// with shifts 11, 5, 0 and masks 31, 63, 31: Pack16(31, 63, 31) is 0xFFFF.
DWORD Pack16(DWORD r, DWORD g, DWORD b) {
  return ((b & static_cast<DWORD>(g_SurfaceMask16[6])) << g_SurfaceMask16[2]) |
         ((g & static_cast<DWORD>(g_SurfaceMask16[5])) << g_SurfaceMask16[1]) |
         ((r & static_cast<DWORD>(g_SurfaceMask16[4])) << g_SurfaceMask16[0]);
}
DWORD Channel16(DWORD v, int n) { return (v >> g_SurfaceMask16[n]) & static_cast<DWORD>(g_SurfaceMask16[4 + n]); }
// Scales an 8-bit channel to its field's range by multiplying by the mask and dividing by 255;
// with mask 31, 128 * 31 / 255 gives 15.
DWORD Scale8To(DWORD c, int n) { return c * static_cast<DWORD>(g_SurfaceMask16[4 + n]) / 255; }

}  // namespace

bool DDLoadPaletteFromFile(PALETTEENTRY* lpPalette, const char* szFile, int) {
  cBitmap bmp;
  if (!szFile || !LoadBitmapFile(szFile, bmp)) return false;
  // Only an 8-bit picture's colour table is copied, and only under Direct3D or at 8 bits; a table
  // shorter than 256 entries is padded with black.
  bool bPalPicture = bmp.m_nBitCount == 8;
  auto fromTable = [&](auto flagsOf) {
    for (int i = 0; i < 256; ++i) {
      RGBTRIPLE c = static_cast<size_t>(i) < bmp.m_vecColorTable.size() ? bmp.m_vecColorTable[static_cast<size_t>(i)]
                                                                          : RGBTRIPLE{0, 0, 0};
      lpPalette[i] = PALETTEENTRY{c.rgbtRed, c.rgbtGreen, c.rgbtBlue, flagsOf(i)};
    }
  };
  if (g_lpDTCon && bPalPicture) {
    // Under Direct3D every entry's flags byte is 255.
    fromTable([](int) -> BYTE { return 255; });
  } else if (g_nBpp == 8 && bPalPicture) {
    // At 8 bits, entries 0..9 and 246..255 get flags 2 and all the rest get 1.
    fromTable([](int i) -> BYTE { return (i < 10 || i >= 246) ? 2 : 1; });
  }
  // The hardware palette is set even when the file gave no colour table, from whatever lpPalette
  // already holds.
  if (g_nBpp == 8 && !g_lpDTCon && g_lpDDPalette) g_lpDDPalette->SetEntries(0, 0, 256, lpPalette);
  // At 16 and 32 bits the picture is loaded into a temporary system-memory surface and its palette
  // block is read. The surface is released on both outcomes before the result is returned.
  if (g_nBpp == 16 || g_nBpp == 32) {
    DDSURFACEDATA tmp;
    bool bRead = DDCreateSurfaceFromFile(&tmp, szFile, 0, g_nBpp, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0) == 0 &&
                 DDSetPalette_UnPal(lpPalette, &tmp) != 0;
    DDReleaseSurface(&tmp);
    if (!bRead) return false;
  }
  return true;
}

int DDSetPalette_UnPal(PALETTEENTRY* lpPalette, DDSURFACEDATA* lpSD) {
  // The colours are the 16 x 16 block at rows 8..23: a smaller picture holds no palette.
  if (!lpPalette || !lpSD || lpSD->nWidth < 16 || lpSD->nHeight < 24) return 0;
  DDSURFACEDATA* sd = lpSD;
  cSDLock lock;
  // A failed lock still returns 1 and leaves the palette as it was.
  if (!lock.Lock(sd)) {
    if (g_lpDTCon) ECLogPrintf("DDSetPalette_UnPal Lock Err");
    return 1;
  }
  for (int n = 0; n < 256; ++n) {
    // Example: colour 37 is read from x = 37 % 16 = 5, y = 8 + 37 / 16 = 10.
    int x = n % 16, y = 8 + n / 16;
    const uint8_t* px = lock.PixelAt(x, y);
    PALETTEENTRY& e = lpPalette[n];
    if (lock.m_nBpp == 16) {
      DWORD v = pix::Load(px, 2);
      // Under DirectDraw the 16-bit channels are stored unscaled, in their field's own range, for
      // example 0..31 for a 5-bit field.
      if (!g_lpDTCon) {
        e.peRed = static_cast<BYTE>(Channel16(v, 0));
        e.peGreen = static_cast<BYTE>(Channel16(v, 1));
        e.peBlue = static_cast<BYTE>(Channel16(v, 2));
      } else if (Channel16(v, 3)) {
        auto sc = [&](int k) {
          DWORD m = static_cast<DWORD>(g_SurfaceMask16[4 + k]);
          return static_cast<BYTE>(m ? Channel16(v, k) * 255 / m : 0);
        };
        e.peRed = sc(0);
        e.peGreen = sc(1);
        e.peBlue = sc(2);
      }
    } else if (lock.m_nBpp == 32) {
      // At 32 bits the bytes are taken as blue, green, red, then a fourth byte kept as the flags;
      // Direct3D skips pixels whose fourth byte is 0.
      if (!g_lpDTCon || px[3] != 0) e = PALETTEENTRY{px[2], px[1], px[0], px[3]};
    }
  }
  return 1;
}

int DDSetTransmit(const char* szFile) {
  DDSURFACEDATA tmp;
  // The key is the top-left pixel of the picture, loaded at the current depth g_nBpp.
  int n = DDCreateSurfaceFromFile(&tmp, szFile, 0, g_nBpp, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0);
  if (!DDCheckError(n)) {
    ECLogPrintf(SJC("%s 作成失敗！"), szFile ? szFile : "");
    DDReleaseSurface(&tmp);
    return 0;
  }
  int nResult = 1;
  {
    DDSURFACEDATA* sd = &tmp;
    cSDLock lock;
    if (!lock.Lock(sd)) {
      ECLogPrintf("%s", SJC("Lock 失敗！"));
      nResult = 0;
    } else {
      const uint8_t* px = lock.PixelAt(0, 0);
      // Direct3D at 16 bits keeps the raw pixel, rebuilds the RGB key from it scaled to 0..255,
      // and stores an 8-bit picture's colour 0 as the 16-bit key colour.
      if (g_lpDTCon && g_nBpp == 16) {
        DWORD v = pix::Load(px, 2);
        g_dwTransmit = v;
        cBitmap bmp;
        if (!LoadBitmapFile(szFile, bmp)) {
          nResult = 0;
        } else {
          if (bmp.m_nBitCount == 8 && !bmp.m_vecColorTable.empty()) g_lpDTCon->rgbTransmit16 = bmp.m_vecColorTable[0];
          auto ex = [&](int k) {
            DWORD m = static_cast<DWORD>(g_SurfaceMask16[4 + k]);
            return static_cast<BYTE>(m ? Channel16(v, k) * 255 / m : 0);
          };
          DDSetTransmit(ex(0), ex(1), ex(2));
          ECLogPrintf("SetTrans(filename) lpDTCon->wTransmit_16 = (%x)", g_lpDTCon->wTransmit_16);
        }
      } else if (g_lpDTCon) {
        // At other depths Direct3D gets the pixel's bytes in reverse storage order as red, green,
        // blue.
        DDSetTransmit(px[2], px[1], px[0]);
      } else if (g_nBpp == 8) {
        // At 8 bits the key is the palette index itself.
        g_dwTransmit = px[0];
      } else if (g_nBpp == 16) {
        g_dwTransmit = pix::Load(px, 2);
        // The colour of true-colour pictures that becomes transparent: the palette picture's
        // colour 0, as Direct3D takes it at 16 bits.
        cBitmap bmp;
        if (LoadBitmapFile(szFile, bmp) && bmp.m_nBitCount == 8 && !bmp.m_vecColorTable.empty())
          g_lpDDrawCon->rgbTransmit16 = bmp.m_vecColorTable[0];
      } else {
        // At 32 bits the whole four-byte pixel becomes the key, and the context keeps its first
        // three bytes in stored order.
        g_dwTransmit = pix::Load(px, 4);
        g_lpDDrawCon->rgbTransmit = RGBTRIPLE{px[0], px[1], px[2]};
      }
    }
  }
  // Every path, whether it failed or not, releases the temporary surface here.
  DDReleaseSurface(&tmp);
  return nResult;
}

void DDSetTransmit(BYTE cbRed, BYTE cbGreen, BYTE cbBlue) {
  if (g_lpDTCon) {
    // RGBTRIPLE stores blue, green, red, hence the reversed arguments.
    g_lpDTCon->rgbTransmit = RGBTRIPLE{cbBlue, cbGreen, cbRed};
    ECLogPrintf(
        "SetTrans lpDTCon->rgbTransmit.rgbtRed = %d,lpDTCon->rgbTransmit.rgbtGreen = %d,lpDTCon->rgbTransmit.rgbtBlue = "
        "%d",
        cbRed, cbGreen, cbBlue);
    if (g_nBpp == 16 || g_nBpp == 32) {
      g_lpDTCon->dwTransmitTexel = 0;
      // Example: red 255, green 0, blue 255 gives 0xFFFF00FF. The texel and 16-bit keys are
      // cleared, so at 32 bits g_dwTransmit becomes 0 as well.
      g_lpDTCon->dwTransmitARGB = 0xFF000000u | (DWORD{cbRed} << 16) | (DWORD{cbGreen} << 8) | cbBlue;
      g_lpDTCon->wTransmit_16 = 0;
      if (g_nBpp == 32) g_dwTransmit = g_lpDTCon->dwTransmitTexel;
    }
    return;
  }
  if (!g_lpDDrawCon) return;
  if (g_nBpp == 16) {
    // Example with shifts 11, 5, 0 and masks 31, 63, 31: (255, 0, 255) scales to (31, 0, 31) and
    // packs to 0xF81F.
    g_dwTransmit = Pack16(Scale8To(cbRed, 0), Scale8To(cbGreen, 1), Scale8To(cbBlue, 2)) & 0xFFFF;
    ECLogPrintf("%s", SJC("※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！"));
    auto back = [](int k) {
      DWORD m = static_cast<DWORD>(g_SurfaceMask16[4 + k]);
      return static_cast<int>(m ? Channel16(g_dwTransmit, k) * 255 / m : 0);
    };
    // The box shows the packed key beside the channels scaled back to 0..255, so the loss from
    // narrowing is visible: 31 returns as 255, 15 as 123.
    DebugErrorBoxf("Tr %d RGB32(%d,%d,%d) -> RGB16(%d,%d,%d)", static_cast<int>(g_dwTransmit), cbRed, cbGreen, cbBlue,
                   back(0), back(1), back(2));
  } else if (g_nBpp == 32) {
    // At 8 bits this overload changes nothing; only 16 and 32 bits are handled.
    g_dwTransmit = (DWORD{cbRed} << 16) | (DWORD{cbGreen} << 8) | cbBlue;
    g_lpDDrawCon->rgbTransmit = RGBTRIPLE{cbBlue, cbGreen, cbRed};
  }
}

DWORD PalNumToRGB(DWORD dwPalNum) {
  if (dwPalNum > 255) {
    // Both back ends: an index past the palette is reported and reads as 0.
    ECLogPrintf("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %d", static_cast<int>(dwPalNum));
    return 0;
  }
  const PALETTEENTRY& e = g_Palette[dwPalNum];
  if (g_lpDTCon) {
    if (g_nBpp != 16 && g_nBpp != 32) return 0;
    // Direct3D colour 0 is the transparent texel value. Other entries become 0xAARRGGBB with alpha
    // 0xFF, so entry (16, 32, 48) gives 0xFF102030.
    if (dwPalNum == 0) return g_lpDTCon->dwTransmitTexel;
    return 0xFF000000u | (DWORD{e.peRed} << 16) | (DWORD{e.peGreen} << 8) | e.peBlue;
  }
  // Colour 0 is the transparent colour, as in Direct3D: the key itself at 16 and 32 bits, whatever
  // palette entry 0 holds.
  if (dwPalNum == 0 && (g_nBpp == 16 || g_nBpp == 32)) return g_dwTransmit;
  switch (g_nBpp) {
    // At 8 bits the pixel value is the index itself.
    case 8: return dwPalNum;
    case 16: return Pack16(e.peRed, e.peGreen, e.peBlue);
    case 32: return (DWORD{e.peRed} << 16) | (DWORD{e.peGreen} << 8) | e.peBlue;
    default: return 0;
  }
}

WORD DDPalToRGB16(const PALETTEENTRY* lpEntry) {
  if (g_lpDTCon) {
    ECLogPrintf("%s", SJC("DDPalToRGB16はDirect3Dでは未対応"));
    return 0;
  }
  if (!lpEntry) return 0;
  return static_cast<WORD>(Pack16(lpEntry->peRed, lpEntry->peGreen, lpEntry->peBlue));
}

bool CopyBitmap(DDSURFACEDATA* lpSD, const char* szFile, int nBpp, int bPalIndex, int nMirrorW, int nMirrorH) {
  // Under Direct3D, or with no file name, nothing is copied and the call counts as done.
  if (g_lpDTCon || !szFile || !szFile[0]) return true;
  if (!lpSD) return false;
  std::string strFile = szFile;
  cBitmap bmp;
  if (!LoadBitmapFile(strFile, bmp)) return false;
  // Negative cell sizes are refused, though only after the file has been loaded.
  if (nMirrorW < 0 || nMirrorH < 0) return false;
  int W = bmp.m_nWidth, H = bmp.m_nHeight;
  // The surface keeps the size it was made with, whatever the file on disk has become since.
  if (!lpSD->lpDDraw || !lpSD->lpDDraw->lpDDS) return false;
  const int nSurfW = lpSD->lpDDraw->lpDDS->Width(), nSurfH = lpSD->lpDDraw->lpDDS->Height();
  if (nBpp == 8) {
    // An 8-bit surface holds palette indices; a picture without a palette has none to give.
    if (!bmp.HasPalette()) {
      ECLogPrintf("CopyBitmap Err %s (no palette)", strFile.c_str());
      ErrorBoxf(SJC("%s は8ビット(256色)の画像ではありません！\n8ビットカラーでは8ビットの画像が必要です。"),
                strFile.c_str());
      return false;
    }
    DDSURFACEDATA* sd = lpSD;
    cSDLock lock;
    if (!lock.Lock(sd)) return false;
    // A size mismatch is logged and no pixels are copied; the call still goes on to the record
    // updates below.
    if (nSurfW != W || nSurfH != H) {
      ECLogPrintf("CopyBitmap Err %s Surface(%d,%d) Bmp(%d,%d)", strFile.c_str(), nSurfW, nSurfH, W, H);
    } else {
      for (int y = 0; y < H; ++y) {
        // Example: with cells of 4, row 1 goes to row 2 and row 5 to row 6, each cell turned end
        // for end. A mirrored position outside the surface ends the row, or for rows the whole
        // copy.
        int my = MirrorPos(y, nMirrorH);
        if (my < 0 || my >= nSurfH) break;
        for (int x = 0; x < W; ++x) {
          int mx = MirrorPos(x, nMirrorW);
          if (mx < 0 || mx >= nSurfW) break;
          *lock.PixelAt(mx, my) = bmp.m_vecIndex[static_cast<size_t>(y) * W + x];
        }
      }
    }
  } else {
    DDSURFACEDATA* sd = lpSD;
    cSDLock lock;
    if (!lock.Lock(sd)) return false;
    int nSW = std::min(nSurfW, lock.m_nPitch), nSH = nSurfH;
    int nBytes = lock.m_nBytesPerPixel;
    // A 16-bit surface filled from a true-colour picture maps the key colour rgbTransmit16 exactly
    // to g_dwTransmit.
    if (nBpp == 16 && !bmp.HasPalette()) {
      const RGBTRIPLE& key = g_lpDDrawCon->rgbTransmit16;
      for (int y = 0; y < H; ++y) {
        int my = MirrorPos(y, nMirrorH);
        if (my < 0 || my >= nSH) continue;
        for (int x = 0; x < W; ++x) {
          int mx = MirrorPos(x, nMirrorW);
          if (mx < 0 || mx >= nSW) continue;
          uint32_t c = bmp.ColorAt(x, y);
          DWORD r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
          DWORD v;
          if (r == key.rgbtRed && g == key.rgbtGreen && b == key.rgbtBlue) {
            v = g_dwTransmit;
          } else {
            v = Pack16(Scale8To(r, 0), Scale8To(g, 1), Scale8To(b, 2));
            // Any other colour that packs to the key moves by one so it does not turn transparent:
            // down when its blue field is at its maximum, else up.
            if (v == g_dwTransmit) v = Channel16(v, 2) == static_cast<DWORD>(g_SurfaceMask16[6]) ? v - 1 : v + 1;
          }
          pix::Store(lock.PixelAt(mx, my), nBytes, v);
        }
      }
    } else {
      // The bitmap copy: whole cells only, each reversed when mirrored; colours narrowed by
      // dropping low bits.
      int nCellsW = nMirrorW ? W / nMirrorW : 1, nCellsH = nMirrorH ? H / nMirrorH : 1;
      // Rows and columns past the last whole cell are skipped: W = 10 with cells of 4 gives 2
      // cells, so columns 8 and 9 are not copied.
      for (int y = 0; y < H; ++y) {
        if (nMirrorH && y / nMirrorH >= nCellsH) continue;
        int my = MirrorPos(y, nMirrorH);
        if (my < 0 || my >= nSH) continue;
        for (int x = 0; x < W; ++x) {
          if (nMirrorW && x / nMirrorW >= nCellsW) continue;
          int mx = MirrorPos(x, nMirrorW);
          if (mx < 0 || mx >= nSW) continue;
          uint32_t c = bmp.ColorAt(x, y);
          DWORD v;
          if (nBytes == 2) {
            auto top = [&](DWORD ch, int k) {
              int nBits = std::popcount(static_cast<unsigned>(g_SurfaceMask16[4 + k]));
              // Example: a 5-bit field keeps the top five bits, so 255 becomes 31 and 7 becomes 0.
              return nBits >= 8 ? ch : ch >> (8 - nBits);
            };
            v = Pack16(top((c >> 16) & 255, 0), top((c >> 8) & 255, 1), top(c & 255, 2));
          } else {
            v = c & 0xFFFFFF;
          }
          pix::Store(lock.PixelAt(mx, my), nBytes, v);
        }
      }
    }
  }
  // The record keeps the smaller of the picture size and the surface size.
  lpSD->nWidth = std::min(W, nSurfW);
  lpSD->nHeight = std::min(H, nSurfH);
  lpSD->nMirrorW = nMirrorW;
  lpSD->nMirrorH = nMirrorH;
  std::snprintf(lpSD->szFileName, sizeof lpSD->szFileName, "%s", strFile.c_str());
  // With bPalIndex above 8 bits the result is DDMakePalIndexMap's; otherwise any old index map is
  // dropped.
  if (bPalIndex && nBpp != 8) return DDMakePalIndexMap(lpSD);
  if (lpSD->lpDDraw) lpSD->lpDDraw->lpPalIndex.clear();
  return true;
}

bool CreateMirror(DDSURFACEDATA* lpDstSD, DDSURFACEDATA* lpSrcSD, int nMirrorW, int nMirrorH) {
  // Only Direct3D with horizontal mirroring alone does any work; every other combination returns
  // true at once.
  if (!g_lpDTCon || nMirrorW == 0 || nMirrorH != 0) return true;
  if (!lpDstSD || !lpSrcSD || nMirrorW < 0) return false;
  // The destination is cleared to the transparent texel first, and the previous target lpTargetSD
  // is put back if there is one.
  if (DDSetRenderTarget(0, lpDstSD)) {
    g_lpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, g_lpDTCon->dwTransmitTexel, 1.0f, 0);
    if (g_lpDTCon->lpTargetSD) DDSetRenderTarget(0, g_lpDTCon->lpTargetSD);
  } else {
    // A picture texture is no render target: it is cleared through its pixels.
    DDFillRectColor(lpDstSD, 0, 0, lpDstSD->nTexWidth, lpDstSD->nTexHeight, g_lpDTCon->dwTransmitTexel);
  }
  // Each cell is read from its right edge with width -nMirrorW into the same place on the
  // destination. Example: cells of 32 over a 100-wide source give 3 cells, so the last 4 columns
  // are not drawn.
  int nCells = lpSrcSD->nWidth / nMirrorW;
  for (int i = 0; i < nCells; ++i)
    DDStretchBlt(lpDstSD, i * nMirrorW, 0, nMirrorW, lpSrcSD->nHeight, lpSrcSD, i * nMirrorW + nMirrorW, 0, -nMirrorW,
                 lpSrcSD->nHeight, 0);
  return true;
}
