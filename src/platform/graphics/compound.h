// Drawing built only from blits and fills: outlines, framed pictures, numbers from digit cells,
// and the strip effects that cut a picture into displaced pieces.
#pragma once
#include "platform/graphics/dd_types.h"

void DDDrawBoxFrame(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int t, DWORD dwPalNum);
void DDDrawFramedBox(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int t,
                     DWORD dwPalNum);
void DDDrawNumber(DDSURFACEDATA* lpDstSD, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                  int nFlags, int nValue, int nMinDigits, int bCentre);

void DDWaveBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nFrequency, double dAmplitude, int nPhase, int e,
               DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags, int bVertical);
void DDSplitBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int e, int f, DDSURFACEDATA* lpSrcSD, int sx,
                int sy, int nFlags, int bVertical);
void DDTurnBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpFrontSD, int fsx, int fsy,
               DDSURFACEDATA* lpBackSD, int bsx, int bsy, int sw, int sh, int nFlags, int nCounter, int nMode);
void DDBurstBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int g,
                int nFlags);
