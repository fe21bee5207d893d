// Picture effects that read and write pixels: blur, mosaic, blended and tinted blits, circle,
// lens and rotation blits, screen fades, palette operations and the screen tint.
#pragma once
#include "platform/graphics/dd_types.h"

// Blur and mosaic (mode 1 leaves transparent pixels alone).
BOOL DDBlur(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int rx, int ry, DDSURFACEDATA* lpSrcSD, int sx, int sy,
            int nMode);
BOOL DDMosaic(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nSize, DDSURFACEDATA* lpSrcSD, int sx, int sy,
              int nMode);

// The 256 x 256 blend table of 8-bit mode: entry [d * 256 + s] shows s mixed half and half over d.
constexpr int HBT_TABLE_SIZE = 65536;
extern BYTE g_abHbtTable[HBT_TABLE_SIZE];
// Reads a blend-table file: up to a table's bytes; a shorter file leaves the rest of the table as it
// was. False (table untouched) only when the file cannot be opened. True at once in Direct3D.
BOOL DDLoadHbtTable(BYTE* lpTable, const char* szFile);
BOOL DDAlphaBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int bTrans,
                const BYTE* lpTable, int nAlpha);
BOOL DDHalfBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int bTrans,
               const BYTE* lpTable);
BOOL DDColorBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int bTrans,
                const PALETTEENTRY* lpPalette, const BYTE* lpTable, int nColor, int nLevel);

// Circle, lens and rotation.
int DDCircleBlt(DDSURFACEDATA* lpDstSD, int cx, int cy, int hw, int hh, int r, int nStep, DDSURFACEDATA* lpSrcSD,
                int scx, int scy, int nFlags);
BOOL DDLensBlt(DDSURFACEDATA* lpDstSD, int cx, int cy, int R, int H, DDSURFACEDATA* lpSrcSD, int scx, int scy,
               int nMode, int bClear);
BOOL DDRotateBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int px, int py, int nAngle,
                 DDSURFACEDATA* lpSrcSD, int sx, int sy, int nMode);

// Screen fades: one step per call, true on the call that completes the fade.
BOOL DDFadeOut(PALETTEENTRY* lpPalette, int nFirst, int nLast, BYTE bRed, BYTE bGreen, BYTE bBlue, double dStep,
               const PALETTEENTRY* lpSrcPalette, BYTE bReset);
BOOL DDFadeIn(PALETTEENTRY* lpPalette, int nFirst, int nLast, BYTE bRed, BYTE bGreen, BYTE bBlue, double dStep,
              const PALETTEENTRY* lpSrcPalette, BYTE bReset);
// Palette operations.
void DDBlendPalette(PALETTEENTRY* lpDst, int nFirst, int nLast, int nLevel, BYTE bRed, BYTE bGreen, BYTE bBlue,
                    const PALETTEENTRY* lpSrc);
void DDRotatePalette(PALETTEENTRY* lpDst, int nFirst, int nLast, int n, int nDirection, const PALETTEENTRY* lpSrc);
int DDFade_UnPal(DDSURFACEDATA* lpDstSD, int nLevel, BYTE bRed, BYTE bGreen, BYTE bBlue, DDSURFACEDATA* lpSrcSD);
// Screen tint (Direct3D): pixel * nAlpha / 255 + colour * (255 - nAlpha) / 255 over the rectangle.
int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, BYTE bRed, BYTE bGreen,
                  BYTE bBlue);
