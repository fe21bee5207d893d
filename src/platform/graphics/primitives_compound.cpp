// Outlines, framed pictures and numbers drawn from a row of digit cells.
#include <cstdint>

#include "platform/graphics/compound.h"
#include "platform/graphics/drawing.h"

void DDDrawBoxFrame(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int t, DWORD dwPalNum) {
  DDBeginRectBatch();
  DDFillRect(lpDstSD, x, y, w, t, dwPalNum);
  DDFillRect(lpDstSD, x, y + h - t, w, t, dwPalNum);
  DDFillRect(lpDstSD, x, y, t, h, dwPalNum);
  DDFillRect(lpDstSD, x + w - t, y, t, h, dwPalNum);
  DDEndRectBatch();
}

void DDDrawFramedBox(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int t,
                     DWORD dwPalNum) {
  if (lpSrcSD) DDBlt(lpDstSD, x, y, w, h, lpSrcSD, 0, 0, 0);
  DDDrawBoxFrame(lpDstSD, x - t, y - t, w + 2 * t, h + 2 * t, t, dwPalNum);
}

void DDDrawNumber(DDSURFACEDATA* lpDstSD, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                  int nFlags, int nValue, int nMinDigits, int bCentre) {
  // Numbers are counts and times; a negative one is drawn by its digits (there is no sign cell).
  uint32_t v = nValue < 0 ? 0u - static_cast<uint32_t>(nValue) : static_cast<uint32_t>(nValue);
  int aDigit[10];
  int nCount = 0;
  do {
    aDigit[nCount++] = static_cast<int>(v % 10);
    v /= 10;
  } while (v != 0 && nCount < 10);
  int nOffset = 0;
  if (nCount < nMinDigits) {
    nOffset = (nMinDigits - nCount) * nCellW;
    if (bCentre) nOffset /= 2;
  }
  for (int i = nCount - 1; i >= 0; --i) {
    DDBlt(lpDstSD, x + nOffset, y, nCellW, nCellH, lpSrcSD, sx + aDigit[i] * nCellW, sy, nFlags);
    nOffset += nCellW;
  }
}
