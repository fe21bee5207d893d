// The game palette, the transparent colour and colour conversion.
#pragma once
#include "platform/graphics/dd_types.h"

extern PALETTEENTRY g_Palette[256];
extern PALETTEENTRY g_ScreenPalette[256];
extern DWORD g_dwTransmit;

bool DDLoadPaletteFromFile(PALETTEENTRY* lpPalette, const char* szFile, int nIgnored);
int DDSetTransmit(const char* szFile);
void DDSetTransmit(BYTE cbRed, BYTE cbGreen, BYTE cbBlue);
DWORD PalNumToRGB(DWORD dwPalNum);
WORD DDPalToRGB16(const PALETTEENTRY* lpEntry);
bool CopyBitmap(DDSURFACEDATA* lpSD, const char* szFile, int nBpp, int bPalIndex, int nMirrorW, int nMirrorH);
bool CreateMirror(DDSURFACEDATA* lpDstSD, DDSURFACEDATA* lpSrcSD, int nMirrorW, int nMirrorH);

// Reads 256 colours from the 16 x 16 pixel block at rows 8..23 of a palette picture surface;
// 0 (palette untouched) for a picture smaller than 16 x 24.
int DDSetPalette_UnPal(PALETTEENTRY* lpPalette, DDSURFACEDATA* lpSD);
