// The graphics device: set-up of the Direct3D or DirectDraw back end, release, present, the
// virtual back buffer, per-draw texture-stage state, texture-size rules and recovery after loss.
#pragma once
#include <memory>

#include "platform/graphics/dd_types.h"

// Owns the two contexts; g_lpDTCon / g_lpDDrawCon mirror what it holds.
struct DTCONHOLDER {
  std::unique_ptr<DTCONDATA> lpDTCon;
  std::unique_ptr<DDRAWCONDATA> lpDDrawCon;
};

extern DTCONDATA* g_lpDTCon;        // non-null exactly in Direct3D mode
extern DDRAWCONDATA* g_lpDDrawCon;  // non-null exactly in DirectDraw mode
extern DTCONHOLDER g_DTConHolder;

extern int g_bUseDirect3D;
extern HWND g_hDDWnd;
extern int g_nScreenWidth, g_nScreenHeight;
extern int g_nBpp, g_nBytesPerPixel;
extern int g_bVSync;
extern int g_bWindowMode;
extern int g_nBackBufferMode;
extern int g_nRefreshRate, g_bSetRefreshRate;
extern DDSURFACEDATA* g_lpSDTable;
extern DDSURFACEINFO* g_lpSDInfoTable;
extern int g_nSDTableCount;
extern int g_bDDInit;
extern BYTE g_bDDInitOnce;

extern std::unique_ptr<SoftD3D9> g_lpD3D;
extern std::unique_ptr<SoftD3D9Device> g_lpDevice;
extern std::unique_ptr<SoftDDraw7> g_lpDD;
extern std::shared_ptr<SoftDDPalette> g_lpDDPalette;
extern std::shared_ptr<SoftDDClipper> g_lpDDClipper;

extern DDSURFACEDATA g_BackBuffer;
extern DDSURFACEDATA g_VirBackBuffer;
extern DDSURFACEDATA g_WorkSD;
extern DDSURFACEDATA g_PrimarySD;
extern DDSURFACEDATA g_ScreenCopySD;
extern RECT g_rcWindow;
extern int g_nDesktopBpp;
extern int g_SurfaceMask16[8];  // shift R G B A, then channel maxima R G B A
extern int g_BackMask16[8];
// Direct3D textures to re-create after a device reset: their device parts, which never move.
extern std::list<DTDATA*> g_RestoreList;

// DirectDraw set-up codes.
enum {
  DDINIT_OK = 0,
  DDINIT_CREATEEX_ERR = 1,
  DDINIT_SETCOOPLEVEL_ERR = 2,
  DDINIT_SETDISPLAYMODE_ERR = 3,
  DDINIT_CREATESURFACE_ERR = 4,
  DDINIT_GETATTACHEDSURFACE_ERR = 5,
  DDINIT_CREATEPALETTE_ERR = 6,
  DDINIT_SETPALETTE_ERR = 7,
  DDINIT_CLIPPER_ERR = 10,
  DDINIT_SETHWND_ERR = 11,
  DDINIT_SETCLIPPER_ERR = 12,
};

bool DDInit(int bUseDirect3D, HWND hWnd, int nWidth, int nHeight, int nBpp, int bVSync, int bWindowMode,
            int nBackBufferMode, int nRefreshRate, int bSetRefreshRate, DDSURFACEDATA* lpSDTable,
            DDSURFACEINFO* lpSDInfoTable, int nSDCount, int nReserved);
int DDInitD3D(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackBufferMode);
int DDInitFullScreen(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackBufferMode);
int DDInitWindow(HWND hWnd);
bool DDErrorName(int nCode);
void DDRelease();
void DDEnd();
int DDPresent(int nFps, int nArg1, int nArg2);
int DDRestoreSurface();
bool DDRestore();
void DDGetPixelFormatMasks(int* pMask);
void DDSetRenderStates();

void DDSetVirBackBuffer(int bOn);
// Direct3D: puts the context's render target back after a draw into another surface.
void RestoreTarget();
int DDRedirectVirBackBuffer(DDSURFACEDATA** lplpSD);
void DDCopyVirBackBuffer(DDSURFACEDATA* lpDstSD, DDSURFACEDATA* lpSrcSD);
void DDResolveLink(DDSURFACEDATA** lplpSD);

void DDSetDiffuse(DWORD dwDiffuse);
void DDResetDiffuse();
void DDSetColorOp(int nOp);
void DDResetColorOp();
void DDSetAlphaOp(int nOp);
void DDResetAlphaOp();

void DDRoundTextureSize(int* pWidth, int* pHeight);
bool DDCheckTextureSize(unsigned nWidth, unsigned nHeight);

// The frame pacer the present polls when vertical sync is off (the frame timing installs it;
// without one every frame is due at once).
using FRAMEPACER = BOOL (*)(UINT nFps, BOOL bShow, DDSURFACEDATA* lpSheet);
void DDSetFramePacer(FRAMEPACER pfn);
// The millisecond sleep between pacer polls (tests install one that advances a fake clock).
using SLEEPFN = void (*)(DWORD dwMs);
void DDSetSleep(SLEEPFN pfn);

// The fonts' part of a device recovery (the text layer installs it).
struct FONTRESTOREHOOKS {
  void (*pfnOnLostDevice)() = nullptr;  // before a Direct3D reset
  void (*pfnRestore)() = nullptr;       // after a Direct3D reset or a DirectDraw restore
};
void DDSetFontRestoreHooks(const FONTRESTOREHOOKS& hooks);
const FONTRESTOREHOOKS& DDFontRestoreHooks();

// Heap of the back-end parts of records.
DTDATA* DDNewDTData();
DDRAWDATA* DDNewDDrawData();
void DDFreeDTData(DTDATA* p);
void DDFreeDDrawData(DDRAWDATA* p);
bool DDOwnsDTData(const DTDATA* p);

// Hands a restore's lost flag from the device part on to the record.
void DDTakeLostFlag(DDSURFACEDATA* lpSD);
