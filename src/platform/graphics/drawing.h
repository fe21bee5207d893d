// The drawing primitives: blits, batches, fills, pixels, circles, sheet text, lock, dialog mode.
#pragma once
#include <utility>
#include <vector>

#include "platform/graphics/dd_types.h"

// DDBlt takes one size, w x h, for both rectangles. DDStretchBlt gives the source its own sw x sh,
// and the Ex forms add a const int pointer, lpPair, to the same arguments.
int DDBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags);
int DDStretchBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int sw,
                 int sh, int nFlags);
int DDBltEx(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags,
            const int* lpPair);
int DDStretchBltEx(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int sw,
                   int sh, int nFlags, const int* lpPair);
void DDMirrorSrcRect(DDSURFACEDATA* lpSrcSD, int* psx, int* psy, int* psw, int* psh);
// Every coordinate is passed by pointer, so the call can rewrite both rectangles in place.
int DDClipBlt(DDSURFACEDATA* lpDstSD, int* px, int* py, int* pw, int* ph, DDSURFACEDATA* lpSrcSD, int* psx, int* psy,
              int* psw, int* psh);

bool DDBeginScene();
void DDEndScene();
bool DDSetRenderTarget(int nIndex, DDSURFACEDATA* lpSD);

// One entry of g_vecRectBatch: a destination surface, a rectangle and a 32-bit colour, the same
// arguments DDFillRectColor takes.
struct RECTBATCHITEM {
  DDSURFACEDATA* lpSD;
  int x, y, w, h;
  DWORD dwColor;
};
// One entry of g_vecSpriteBatch: DDStretchBltEx's arguments without lpPair, plus nKey, a diffuse
// colour, a colour op, an alpha op and nReserved.
struct SPRITEBATCHITEM {
  int nKey;
  DDSURFACEDATA* lpDstSD;
  DDSURFACEDATA* lpSrcSD;
  int x, y, w, h, sx, sy, sw, sh;
  int nFlags;
  DWORD dwDiffuse;
  int nColorOp, nAlphaOp;
  int nReserved;
};
extern int g_bRectBatch;
extern std::vector<RECTBATCHITEM> g_vecRectBatch;
extern int g_bSpriteBatch;
extern int g_bSpriteSort;
extern std::vector<SPRITEBATCHITEM> g_vecSpriteBatch;
extern std::vector<std::pair<DDSURFACEDATA*, int>> g_vecSpriteTexKey;
extern int g_nSpriteSerial;

void DDBeginRectBatch();
void DDEndRectBatch();
void DDBeginSpriteBatch(int bSort);
void DDAddSpriteBatchTexture(DDSURFACEDATA* lpSD);
void DDEndSpriteBatch();
// A surface about to be released: the queued quads that read or draw into it (or its parts) are
// drawn now, with everything queued before them; without a device they are dropped.
void DDFlushSpriteBatchFor(const DDSURFACEDATA* lpSD);

void DDFillRect(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DWORD dwPalNum);
void DDClear(DDSURFACEDATA* lpDstSD, DWORD dwPalNum);
void DDFillRectColor(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DWORD dwColor);
void DDClearColor(DDSURFACEDATA* lpDstSD, DWORD dwColor);
void DDSetPixel(DDSURFACEDATA* lpDstSD, int x, int y, DWORD dwPalNum);
void DDDrawCircle(DDSURFACEDATA* lpDstSD, int cx, int cy, int r, DWORD dwPalNum);

bool DDLock(DDSURFACEDATA* lpSD, DDSURFACEDESC2* lpDesc, void** lplpBits, int nBpp);

void DDSheetText(DDSURFACEDATA* lpDstSD, int x, int y, int cw, int ch, DDSURFACEDATA* lpSheetSD, const char* szText);
// The printf format attribute has the compiler check the variadic arguments against szFormat,
// which is parameter 7 counting from 1, with the arguments starting at 8.
void DDSheetPrintf(DDSURFACEDATA* lpDstSD, int x, int y, int cw, int ch, DDSURFACEDATA* lpSheetSD,
                   const char* szFormat, ...) __attribute__((format(printf, 7, 8)));

bool DDSetDialogMode(int bOn);
bool DDMesBox(const char* szText, const char* szCaption, UINT uType);
