/*
 * Sets up, presents, restores and tears down the graphics device, either through the Direct3D back
 * end or through a DirectDraw back end in full screen or in a window, and keeps the state they
 * share in globals. DDInit stores the screen settings in globals before calling DDInitD3D,
 * DDInitFullScreen or DDInitWindow, which read some of them. Whether g_lpDTCon is set is how many
 * later calls tell Direct3D mode from DirectDraw mode. Back-end parts come from two heaps keyed by
 * their own address, so records can be copied while the parts stay put. After DDPresent reports a
 * lost device, DDRestoreSurface resets the device, rebuilds the parts in g_RestoreList and hands a
 * lost flag on to the records.
 */
#include "platform/graphics/device.h"

#include <algorithm>
#include <unordered_map>

#include "base/report_log.h"
#include "host/d3d9/d3dx.h"
#include "host/dialog/dlg_api.h"
#include "host/dialog/message_box.h"
#include "host/present/display.h"
#include "host/text/cp932.h"
#include "platform/graphics/display_report.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surfaces.h"

// Raw views of the contexts owned by g_DTConHolder; they are set and cleared together with the
// holder's members, and a null g_lpDTCon means DirectDraw mode.
DTCONDATA* g_lpDTCon = nullptr;
DDRAWCONDATA* g_lpDDrawCon = nullptr;
DTCONHOLDER g_DTConHolder;

int g_bUseDirect3D = 0;
HWND g_hDDWnd = nullptr;
int g_nScreenWidth = 0, g_nScreenHeight = 0;
int g_nBpp = 0, g_nBytesPerPixel = 0;
int g_bVSync = 0;
int g_bWindowMode = 0;
int g_nBackBufferMode = 0;
int g_nRefreshRate = 0, g_bSetRefreshRate = 0;
DDSURFACEDATA* g_lpSDTable = nullptr;
DDSURFACEINFO* g_lpSDInfoTable = nullptr;
int g_nSDTableCount = 0;
int g_bDDInit = 0;
// Unlike g_bDDInit, this stays set after a release, so a later DDInit knows there is a previous
// set-up to end first.
BYTE g_bDDInitOnce = 0;

std::unique_ptr<SoftD3D9> g_lpD3D;
std::unique_ptr<SoftD3D9Device> g_lpDevice;
std::unique_ptr<SoftDDraw7> g_lpDD;
std::shared_ptr<SoftDDPalette> g_lpDDPalette;
std::shared_ptr<SoftDDClipper> g_lpDDClipper;

DDSURFACEDATA g_BackBuffer;
DDSURFACEDATA g_VirBackBuffer;
DDSURFACEDATA g_WorkSD;
DDSURFACEDATA g_PrimarySD;
DDSURFACEDATA g_ScreenCopySD;
RECT g_rcWindow = {0, 0, 0, 0};
int g_nDesktopBpp = 0;
// Both arrays use the SetMasks layout; g_BackMask16 is only filled for a 16-bit Direct3D back
// buffer.
int g_SurfaceMask16[8] = {};
int g_BackMask16[8] = {};
// Direct3D parts that DDRestoreSurface rebuilds after a device reset; DDFreeDTData takes a part
// out before freeing it.
std::list<DTDATA*> g_RestoreList;

namespace {

// Default pacer: it returns TRUE at once, so DDPresent's pacing loop never waits.
BOOL PaceNone(UINT, BOOL, DDSURFACEDATA*) { return TRUE; }
void SleepNone(DWORD) {}
FRAMEPACER s_pfnPacer = PaceNone;
SLEEPFN s_pfnSleep = SleepNone;
FONTRESTOREHOOKS s_fontHooks;

// The heaps of back-end parts: a part stays at its address until it is freed.
std::unordered_map<const DTDATA*, std::unique_ptr<DTDATA>>& DTHeap() {
  static std::unordered_map<const DTDATA*, std::unique_ptr<DTDATA>> s_heap;
  return s_heap;
}
std::unordered_map<const DDRAWDATA*, std::unique_ptr<DDRAWDATA>>& DDHeap() {
  static std::unordered_map<const DDRAWDATA*, std::unique_ptr<DDRAWDATA>> s_heap;
  return s_heap;
}

// Layout: red, green and blue shifts, alpha shift, then red, green, blue and alpha maxima; for
// A1R5G5B5 that is 10, 5, 0, 15 and 31, 31, 31, 1.
void SetMasks(int* p, int rs, int gs, int bs, int as, int rm, int gm, int bm, int am) {
  int a[8] = {rs, gs, bs, as, rm, gm, bm, am};
  std::copy(a, a + 8, p);
}

void HideCursor() {
  // Calls until the returned count drops below zero, so any earlier calls that showed the cursor
  // are all undone.
  while (HostShowCursor(FALSE) >= 0) {
  }
}
void ShowCursorAlways() {
  // The mirror of HideCursor: calls until the returned count is zero or more.
  while (HostShowCursor(TRUE) < 0) {
  }
}

void NewDDrawContext() {
  g_DTConHolder.lpDDrawCon = std::make_unique<DDRAWCONDATA>();
  g_lpDDrawCon = g_DTConHolder.lpDDrawCon.get();
}

// Gives a screen record a DirectDraw surface of its own.
void AttachDDSurface(DDSURFACEDATA& sd, const PDDSURFACE& s, int w, int h, int nMemType) {
  // A part is only made when the record has none, so a record set up again keeps its part and only
  // the surface and sizes change.
  if (!sd.lpDDraw) sd.lpDDraw = DDNewDDrawData();
  sd.lpDDraw->lpDDS = s;
  sd.nWidth = sd.nTexWidth = w;
  sd.nHeight = sd.nTexHeight = h;
  sd.nDDMemType = nMemType;
}

}  // namespace

// A null pointer restores the do-nothing default rather than being stored, so the call sites never
// test for null.
void DDSetFramePacer(FRAMEPACER pfn) { s_pfnPacer = pfn ? pfn : PaceNone; }
void DDSetSleep(SLEEPFN pfn) { s_pfnSleep = pfn ? pfn : SleepNone; }
void DDSetFontRestoreHooks(const FONTRESTOREHOOKS& hooks) { s_fontHooks = hooks; }
const FONTRESTOREHOOKS& DDFontRestoreHooks() { return s_fontHooks; }

DTDATA* DDNewDTData() {
  auto p = std::make_unique<DTDATA>();
  DTDATA* raw = p.get();
  DTHeap().emplace(raw, std::move(p));
  return raw;
}
DDRAWDATA* DDNewDDrawData() {
  auto p = std::make_unique<DDRAWDATA>();
  DDRAWDATA* raw = p.get();
  DDHeap().emplace(raw, std::move(p));
  return raw;
}
// Removing the part from g_RestoreList before erasing it keeps DDRestoreSurface from touching
// freed memory; null is ignored.
void DDFreeDTData(DTDATA* p) {
  if (!p) return;
  g_RestoreList.remove(p);
  DTHeap().erase(p);
}
void DDFreeDDrawData(DDRAWDATA* p) {
  if (p) DDHeap().erase(p);
}
// Used to tell whether a record's part is still alive in the heap before writing through it.
bool DDOwnsDTData(const DTDATA* p) { return p && DTHeap().count(p) != 0; }

// Moves the part's lost flag onto the record and clears it on the part, so of several records
// sharing a part only the first to call this sees the loss.
void DDTakeLostFlag(DDSURFACEDATA* lpSD) {
  if (!lpSD || !lpSD->lpDT || !lpSD->lpDT->bLost) return;
  if (!DDOwnsDTData(lpSD->lpDT)) return;
  lpSD->bLost = 1;
  lpSD->lpDT->bLost = 0;
}

// ------------------------------------------------------------------------------------- set-up

bool DDInit(int bUseDirect3D, HWND hWnd, int nWidth, int nHeight, int nBpp, int bVSync, int bWindowMode,
            int nBackBufferMode, int nRefreshRate, int bSetRefreshRate, DDSURFACEDATA* lpSDTable,
            DDSURFACEINFO* lpSDInfoTable, int nSDCount, int) {
  // The globals are stored first because the init functions read them: DDInitD3D reads
  // g_bWindowMode and g_bVSync, DDInitFullScreen reads g_bSetRefreshRate and g_nRefreshRate; the
  // last parameter is ignored.
  g_bUseDirect3D = bUseDirect3D;
  g_hDDWnd = hWnd;
  g_nScreenWidth = nWidth;
  g_nScreenHeight = nHeight;
  g_nBpp = nBpp;
  g_nBytesPerPixel = nBpp / 8;
  g_bVSync = bVSync;
  g_bWindowMode = bWindowMode;
  g_nBackBufferMode = nBackBufferMode;
  g_nRefreshRate = nRefreshRate;
  g_bSetRefreshRate = bSetRefreshRate;
  g_lpSDTable = lpSDTable;
  g_lpSDInfoTable = lpSDInfoTable;
  g_nSDTableCount = nSDCount;
  ReportPrintfEC("VSync : %d", bVSync);

  if (bUseDirect3D) {
    if (!DDInitD3D(hWnd, nWidth, nHeight, nBpp, nBackBufferMode)) return false;
  } else {
    if (bWindowMode != 0 && bWindowMode != 1) {
      // Neither full screen nor a window: there is no device to draw on.
      ReportPrintfEC("WindowMode Err %d", bWindowMode);
      return false;
    }
    // A previous set-up is ended before the new context exists, so that its release cannot
    // take the new context with it.
    if (bWindowMode == 0) {
      if (g_bDDInitOnce) DDEnd();
      NewDDrawContext();
      // DDErrorName returns false only for the listed error codes; any other code counts as
      // success.
      if (!DDErrorName(DDInitFullScreen(hWnd, nWidth, nHeight, nBpp, nBackBufferMode))) return false;
    } else {
      // A previous full-screen run may have changed the display mode, so it is put back before the
      // window set-up.
      if (g_lpDD) g_lpDD->RestoreDisplayMode();
      if (g_bDDInitOnce) DDRelease();
      NewDDrawContext();
      if (!DDErrorName(DDInitWindow(hWnd))) return false;
    }
  }
  // Both flags are set only when the chosen back end came up; every failure above returns before
  // them.
  g_bDDInit = 1;
  g_bDDInitOnce = 1;
  return true;
}

// Two-dimensional drawing state: no culling or depth test, source-alpha blending, vertex colours,
// wrap addressing and point filtering on the first two sampler stages; a device Reset clears
// these, so DDRestoreSurface calls this again.
void DDSetRenderStates() {
  if (!g_lpDevice) return;
  SoftD3D9Device& d = *g_lpDevice;
  d.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d.SetRenderState(D3DRS_ZENABLE, FALSE);
  d.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  d.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  d.SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
  d.SetRenderState(D3DRS_COLORVERTEX, TRUE);
  for (DWORD s = 0; s < 2; ++s) {
    d.SetSamplerState(s, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    d.SetSamplerState(s, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
    d.SetSamplerState(s, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    d.SetSamplerState(s, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  }
}

int DDInitD3D(HWND hWnd, int nWidth, int nHeight, int nBpp, int) {
  int nDDI = GetDDIVersion();
  if (nDDI < 9) {
    ReportPrintfEC(SJC("ビデオカードのドライバがDirectX9をサポートしていません！ %d"), nDDI);
    return 0;
  }
  // The context is only created after the adapter is known, so a failure here leaves g_lpDTCon
  // null.
  g_lpD3D = SoftD3D9::Create(32);
  if (!g_lpD3D) {
    ReportPrintfEC("%s", SJC("ビデオカードがDirectX9をサポートしていません！"));
    return 0;
  }
  g_DTConHolder.lpDTCon = std::make_unique<DTCONDATA>();
  g_lpDTCon = g_DTConHolder.lpDTCon.get();
  DTCONDATA& c = *g_lpDTCon;
  D3DPRESENT_PARAMETERS pp{};
  if (g_bWindowMode) {
    pp.Windowed = TRUE;
    pp.BackBufferWidth = 0;
    pp.BackBufferHeight = 0;
    pp.FullScreen_RefreshRateInHz = 0;
    // With vsync in a window the desktop is asked for 60 Hz; if the adapter still reports another
    // rate, vsync is turned off, which also changes the presentation interval chosen below.
    if (g_bVSync) {
      cDesktopMode& desk = HostDesktop();
      if (!desk.bAccepts60) {
        ReportPrintfEC("ChangeDisplaySettings != DISP_CHANGE_SUCCESSFUL");
      } else {
        desk.nRefresh = 60;
      }
      D3DDISPLAYMODE mode{};
      g_lpD3D->GetAdapterDisplayMode(0, &mode);
      ReportPrintfEC("RefreshRate : %d", static_cast<int>(mode.RefreshRate));
      if (mode.RefreshRate != 60) {
        g_bVSync = 0;
        ReportPrintfEC("%s", SJC("リフレッシュレートの変更に失敗しました！垂直同期が無効になります！"));
      }
    }
  } else {
    pp.Windowed = FALSE;
    pp.BackBufferWidth = static_cast<UINT>(nWidth);
    pp.BackBufferHeight = static_cast<UINT>(nHeight);
    // Full screen always asks for 60 Hz and the caller's size; a window uses zero sizes and rate.
    pp.FullScreen_RefreshRateInHz = 60;
  }
  pp.PresentationInterval = g_bVSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
  c.nAdapter = 0;
  c.nDeviceType = D3DDEVTYPE_HAL;
  if (FAILED(g_lpD3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &c.d3dCaps))) ECLogPrintf("GetDeviceCaps Err");
  // Discard is used only when the caps allow it with full-screen alpha; otherwise the copy swap
  // effect is kept.
  pp.SwapEffect = (c.d3dCaps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD) ? D3DSWAPEFFECT_DISCARD
                                                                                : D3DSWAPEFFECT_COPY;
  c.bPow2 = (c.d3dCaps.TextureCaps & D3DPTEXTURECAPS_POW2) ? 1 : 0;
  c.bSquareOnly = (c.d3dCaps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) ? 1 : 0;
  c.bDynamicTextures = (c.d3dCaps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) ? 1 : 0;
  // Windowed 16-bit uses A1R5G5B5 for the back buffer, full screen R5G6B5 (shifts 11, 5, 0, maxima
  // 31, 63, 31); textures are A1R5G5B5 either way; any depth but 16 or 32 fails.
  if (nBpp == 16) {
    if (g_bWindowMode) {
      c.fmtBackBuffer = D3DFMT_A1R5G5B5;
      SetMasks(g_BackMask16, 10, 5, 0, 15, 31, 31, 31, 1);
    } else {
      c.fmtBackBuffer = D3DFMT_R5G6B5;
      SetMasks(g_BackMask16, 11, 5, 0, 16, 31, 63, 31, 0);
    }
    c.fmtTexture = D3DFMT_A1R5G5B5;
    SetMasks(g_SurfaceMask16, 10, 5, 0, 15, 31, 31, 31, 1);
  } else if (nBpp == 32) {
    c.fmtBackBuffer = D3DFMT_X8R8G8B8;
    c.fmtTexture = D3DFMT_A8R8G8B8;
    SetMasks(g_SurfaceMask16, 16, 8, 0, 24, 255, 255, 255, 255);
  } else {
    return 0;
  }
  pp.BackBufferFormat = c.fmtBackBuffer;
  pp.BackBufferCount = 1;
  pp.MultiSampleType = 0;
  pp.hDeviceWindow = nullptr;
  pp.EnableAutoDepthStencil = FALSE;
  pp.AutoDepthStencilFormat = c.fmtBackBuffer;
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  // Hardware vertex processing is tried first and software vertex processing is the fallback; if
  // both fail, the set-up fails.
  if (SUCCEEDED(g_lpD3D->CreateDevice(0, D3DDEVTYPE_HAL, hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, g_lpDevice))) {
    ReportPrintfEC("Device HAL-HARD");
  } else if (SUCCEEDED(
                 g_lpD3D->CreateDevice(0, D3DDEVTYPE_HAL, hWnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, g_lpDevice))) {
    ReportPrintfEC("Device HAL-SOFT");
  } else {
    ECLogPrintf("CreateDevice Err");
    return 0;
  }
  ReportPrintfEC("%s", c.fmtBackBuffer == D3DFMT_X8R8G8B8 ? "X8R8G8B8"
                       : c.fmtBackBuffer == D3DFMT_R5G6B5 ? "R5G6B5"
                                                          : "A1R5G5B5");
  c.d3dpp = pp;
  c.fmtCreated = pp.BackBufferFormat;
  DDSetRenderStates();
  DDResetDiffuse();
  DDResetColorOp();
  DDResetAlphaOp();

  // The back buffer record has no texture of its own: its surface is the device back buffer, it
  // gets ID 0, and later surfaces number from 1.
  DDSURFACEDATA& bb = g_BackBuffer;
  if (!bb.lpDT) bb.lpDT = DDNewDTData();
  bb.nWidth = bb.nTexWidth = nWidth;
  bb.nHeight = bb.nTexHeight = nHeight;
  bb.nDDMemType = 0;
  bb.lpDT->nMemType = 0;
  std::snprintf(bb.szName, sizeof bb.szName, "BackBuffer");
  bb.lpDT->lpTexture.reset();
  bb.lpDT->lpSystemSurface.reset();
  bb.lpDT->bTransmit = 0;
  bb.lpDT->bRenderTarget = 1;
  HRESULT hr = g_lpDevice->CreateVertexBuffer(4 * sizeof(TLVERTEX), D3DUSAGE_WRITEONLY, D3DFVF_TLVERTEX,
                                              D3DPOOL_MANAGED, bb.lpDT->lpVB);
  if (FAILED(hr)) {
    ReportPrintfEC("Back CreateVertexBuffer Err %x", static_cast<unsigned>(hr));
    return 0;
  }
  g_lpDevice->GetBackBuffer(0, 0, 0, bb.lpDT->lpSurface);
  bb.lpDT->descLevel0 = bb.lpDT->lpSurface->GetDesc();
  bb.lpDT->nID = 0;
  c.nNextID = 1;
  c.nNextFontID = 0;

  // On a fresh part the virtual back buffer has no surface yet, so the RestoreTarget inside
  // DDSetVirBackBuffer(0) sets no render target until DDCreateSurface has made one.
  if (!g_VirBackBuffer.lpDT) g_VirBackBuffer.lpDT = DDNewDTData();
  DDSetVirBackBuffer(0);
  c.bVirCopy = 0;
  DDCreateSurface(&g_VirBackBuffer, bb.nWidth, bb.nHeight, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  DDCreateSurface(&g_WorkSD, bb.nWidth, bb.nHeight, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  std::snprintf(g_VirBackBuffer.szName, sizeof g_VirBackBuffer.szName, "VirBackBuffer");
  std::snprintf(g_WorkSD.szName, sizeof g_WorkSD.szName, "WorkSD");
  // Only full screen hides the cursor; a window keeps it.
  if (!g_bWindowMode) HideCursor();
  return 1;
}

int DDInitFullScreen(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackBufferMode) {
  g_lpDD = SoftDDraw7::Create();
  if (!g_lpDD) {
    ReportPrintfEC("DirectDrawCreateEx Err");
    return DDINIT_CREATEEX_ERR;
  }
  // Exclusive full-screen cooperation comes before SetDisplayMode.
  if (FAILED(g_lpDD->SetCooperativeLevel(hWnd, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE))) {
    ReportPrintfEC("SetCooperativeLevel Err");
    return DDINIT_SETCOOPLEVEL_ERR;
  }
  HRESULT hr;
  // The requested refresh rate is tried first, and on failure the same mode at the default rate.
  if (g_bSetRefreshRate) {
    hr = g_lpDD->SetDisplayMode(nWidth, nHeight, nBpp, g_nRefreshRate, 0);
    if (FAILED(hr)) hr = g_lpDD->SetDisplayMode(nWidth, nHeight, nBpp, 0, 0);
  } else {
    hr = g_lpDD->SetDisplayMode(nWidth, nHeight, nBpp, 0, 0);
  }
  if (FAILED(hr)) {
    ReportPrintfEC("SetDisplayMode Err");
    return DDINIT_SETDISPLAYMODE_ERR;
  }
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  // Back buffer mode 1 asks for one back buffer in the flip chain; every other value asks for two.
  desc.dwBackBufferCount = nBackBufferMode == 1 ? 1 : 2;
  PDDSURFACE primary;
  if (FAILED(g_lpDD->CreateSurface(&desc, primary))) {
    ReportPrintfEC("Primary CreateSurface Err");
    return DDINIT_CREATESURFACE_ERR;
  }
  AttachDDSurface(g_PrimarySD, primary, nWidth, nHeight, 0);
  DDSCAPS2 caps{DDSCAPS_BACKBUFFER};
  PDDSURFACE back;
  if (FAILED(primary->GetAttachedSurface(&caps, back))) {
    ReportPrintfEC("GetAttachedSurface Err");
    return DDINIT_GETATTACHEDSURFACE_ERR;
  }
  AttachDDSurface(g_BackBuffer, back, nWidth, nHeight, 0);
  // g_ScreenCopySD is a full-screen-sized surface made alongside the back buffer; if it fails, the
  // whole set-up reports a surface error.
  if (!DDCreateSurface(&g_ScreenCopySD, nWidth, nHeight, 0, 1, 0, 0, 0)) return DDINIT_CREATESURFACE_ERR;
  PALETTEENTRY aPal[256];
  for (int i = 0; i < 256; ++i) aPal[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(i), 0, 1};
  aPal[0].peBlue = 255;
  if (FAILED(g_lpDD->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, aPal, g_lpDDPalette))) {
    ReportPrintfEC("CreatePalette Err");
    return DDINIT_CREATEPALETTE_ERR;
  }
  // Above 8 bits the channel layout is read from the primary surface; only at 8 bits is the
  // palette attached to it.
  if (nBpp > 8) {
    DDGetPixelFormatMasks(g_SurfaceMask16);
  } else if (FAILED(primary->SetPalette(g_lpDDPalette))) {
    ReportPrintfEC("SetPalette Err");
    return DDINIT_SETPALETTE_ERR;
  }
  HideCursor();
  return DDINIT_OK;
}

int DDInitWindow(HWND hWnd) {
  const SoftDDraw7Settings& s = SoftDDraw7Config();
  // The client size comes from the back-end settings, not from the window itself.
  int w = s.nClientWidth, h = s.nClientHeight;
  // The client area on the screen (at the origin for a window the window functions do not know).
  POINT ptClient{0, 0};
  ClientToScreen(hWnd, &ptClient);
  g_rcWindow = RECT{ptClient.x, ptClient.y, ptClient.x + w, ptClient.y + h};
  g_nDesktopBpp = HostDesktop().nBpp;
  g_lpDD = SoftDDraw7::Create();
  if (!g_lpDD) {
    ReportPrintfEC("DirectDrawCreateEx Err");
    return DDINIT_CREATEEX_ERR;
  }
  if (FAILED(g_lpDD->SetCooperativeLevel(hWnd, DDSCL_NORMAL))) {
    ReportPrintfEC("SetCooperativeLevel Err");
    return DDINIT_SETCOOPLEVEL_ERR;
  }
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  PDDSURFACE primary;
  if (FAILED(g_lpDD->CreateSurface(&desc, primary))) {
    ReportPrintfEC("Primary CreateSurface Err");
    return DDINIT_CREATESURFACE_ERR;
  }
  AttachDDSurface(g_PrimarySD, primary, w, h, 0);
  // In a window the back buffer is an ordinary off-screen surface of client size rather than part
  // of a flip chain.
  if (!DDCreateSurface(&g_BackBuffer, w, h, 0, 0, 0, 0, 0)) return DDINIT_CREATESURFACE_ERR;
  if (!DDCreateSurface(&g_ScreenCopySD, w, h, 0, 1, 0, 0, 0)) return DDINIT_CREATESURFACE_ERR;
  PALETTEENTRY aPal[256];
  for (int i = 0; i < 256; ++i) {
    bool bStatic = i < 10 || i >= 246;
    aPal[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(bStatic ? 0 : i), 0, static_cast<BYTE>(bStatic ? 2 : 1)};
  }
  if (FAILED(g_lpDD->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, aPal, g_lpDDPalette))) {
    ReportPrintfEC("CreatePalette Err");
    return DDINIT_CREATEPALETTE_ERR;
  }
  if (g_nDesktopBpp > 8) {
    DDGetPixelFormatMasks(g_SurfaceMask16);
  } else if (FAILED(primary->SetPalette(g_lpDDPalette))) {
    ReportPrintfEC("SetPalette Err");
    return DDINIT_SETPALETTE_ERR;
  }
  // The clipper is bound to the window and attached to the primary, so blits to the screen stay
  // inside the window.
  if (FAILED(g_lpDD->CreateClipper(0, g_lpDDClipper))) {
    ReportPrintfEC("CreateClipper Err");
    return DDINIT_CLIPPER_ERR;
  }
  if (FAILED(g_lpDDClipper->SetHWnd(0, hWnd))) {
    ReportPrintfEC("SetHWnd Err");
    return DDINIT_SETHWND_ERR;
  }
  if (FAILED(primary->SetClipper(g_lpDDClipper))) {
    ReportPrintfEC("SetClipper Err");
    return DDINIT_SETCLIPPER_ERR;
  }
  ShowCursorAlways();
  return DDINIT_OK;
}

// Maps an init result to a log line; returns false and logs the name for the listed codes, true
// for any other.
bool DDErrorName(int nCode) {
  const char* sz = nullptr;
  switch (nCode) {
    case 1: sz = "CREATEEX_ERR"; break;
    case 2: sz = "SETCOOPLEVEL_ERR"; break;
    case 3: sz = "SETDISPLAYMODE_ERR"; break;
    case 4: sz = "CREATESURFACE_ERR"; break;
    case 5: sz = "GETATTACHEDSURFACE_ERR"; break;
    case 6: sz = "CREATEPALETTE_ERR"; break;
    case 7: sz = "SETPALETTE_ERR"; break;
    case 10: sz = "CLIPPER_ERR"; break;
    case 11: sz = "SETHWND_ERR"; break;
    case 12: sz = "SETCLIPPER_ERR"; break;
    default: return true;
  }
  ECLogPrintf("%s", sz);
  return false;
}

// Each back end is torn down only if it exists; table surfaces are released before the objects
// they were made from, and clearing a heap frees every part left in it.
void DDRelease() {
  if (g_lpDD) {
    for (int i = 0; g_lpSDTable && i < g_nSDTableCount; ++i) DDReleaseSurface(&g_lpSDTable[i]);
    g_lpDDClipper.reset();
    g_lpDDPalette.reset();
    DDReleaseSurface(&g_BackBuffer);
    DDReleaseSurface(&g_PrimarySD);
    DDReleaseSurface(&g_ScreenCopySD);
    // A count above zero after Release means some object still holds the DirectDraw object, and a
    // message box is shown.
    if (g_lpDD->Release() > 0) HostMessageBox(SJC("解放漏れがあります"), "DirectDraw", MB_ICONERROR);
    g_lpDD.reset();
    g_DTConHolder.lpDDrawCon.reset();
    g_lpDDrawCon = nullptr;
    DDHeap().clear();
  }
  if (g_lpD3D) {
    for (int i = 0; g_lpSDTable && i < g_nSDTableCount; ++i) DDReleaseSurface(&g_lpSDTable[i]);
    DDReleaseSurface(&g_WorkSD);
    DDReleaseSurface(&g_VirBackBuffer);
    DDReleaseSurface(&g_BackBuffer);
    g_lpDevice.reset();
    g_lpD3D.reset();
    g_DTConHolder.lpDTCon.reset();
    g_lpDTCon = nullptr;
    g_RestoreList.clear();
    DTHeap().clear();
  }
}

void DDEnd() { DDRelease(); }

// ------------------------------------------------------------------------------------- present

int DDPresent(int nFps, int nArg1, int) {
  // DirectDraw mode has nothing to present here and always reports success.
  if (!g_lpDTCon) return 1;
  if (g_lpDTCon->bVirBackBuffer) DDCopyVirBackBuffer(&g_BackBuffer, &g_VirBackBuffer);
  // Without vsync the pacer is polled, sleeping 1 between polls, until it allows the frame.
  if (!g_bVSync) {
    while (!s_pfnPacer(static_cast<UINT>(nFps), nArg1, nullptr)) s_pfnSleep(1);
  }
  DDEndScene();
  HRESULT hr = g_lpDevice->Present(nullptr, nullptr, nullptr, nullptr);
  // A lost device minimises a full-screen window and returns 0; any other result counts as
  // presented.
  if (hr == D3DERR_DEVICELOST) {
    if (!g_bWindowMode) HostShowWindow(g_hDDWnd, SW_SHOWMINNOACTIVE);
    return 0;
  }
  return 1;
}

int DDRestoreSurface() {
  ECLogPrintf("Restore In");
  if (!g_lpDTCon) {
    ECLogPrintf("%s", SJC("DDではDDRestoreSurfaceは未対応"));
    return 1;
  }
  // Direct3D9 only allows Reset once default-pool resources are released, so every non-system
  // texture and the back buffer surface are dropped first.
  for (DTDATA* p : g_RestoreList) {
    if (p->nMemType == DTMEMORYTYPE_SYSTEM) continue;
    p->lpTexture.reset();
    p->lpSurface.reset();
  }
  if (s_fontHooks.pfnOnLostDevice) s_fontHooks.pfnOnLostDevice();
  if (g_BackBuffer.lpDT) g_BackBuffer.lpDT->lpSurface.reset();
  // Any state other than device-not-reset means the device cannot be reset yet; 0 is returned and
  // nothing is rebuilt.
  if (g_lpDevice->TestCooperativeLevel() != D3DERR_DEVICENOTRESET) {
    ECLogPrintf("%s", SJC("復旧失敗…リセット可能な状態ではありません…"));
    return 0;
  }
  if (FAILED(g_lpDevice->Reset(&g_lpDTCon->d3dpp))) return 0;
  DDSetRenderStates();
  g_lpDevice->GetBackBuffer(0, 0, 0, g_BackBuffer.lpDT->lpSurface);
  // Each texture is rebuilt through a stand-in record over its device part: the part keeps what
  // the rebuild needs, and the records that point at it may have moved since it was made.
  std::vector<DTDATA*> vecParts(g_RestoreList.begin(), g_RestoreList.end());
  // The list is copied first, so any change made to g_RestoreList while surfaces are rebuilt
  // cannot disturb the loop.
  for (DTDATA* p : vecParts) {
    DDSURFACEDATA sd;
    sd.lpDT = p;
    std::snprintf(sd.szFileName, sizeof sd.szFileName, "%s", p->strFileName.c_str());
    sd.nWidth = p->nWidth;
    sd.nHeight = p->nHeight;
    sd.nDDMemType = p->nDDMemType;
    sd.nMirrorW = p->nMirrorW;
    sd.nMirrorH = p->nMirrorH;
    // Surfaces with a file name are reloaded from it; empty or "E" ones are recreated blank and
    // marked lost, since their contents must be drawn again.
    if (!p->strFileName.empty() && p->strFileName != "E") {
      int n = DDCreateSurfaceFromFile(&sd, sd.szFileName, p->bTransmit, g_nBpp, p->nDDMemType, p->nMemType, 0, 0,
                                      p->nMirrorW, p->nMirrorH, 1);
      if (n != 0) ECLogPrintf("Err");
    } else {
      if (!DDCreateSurface(&sd, p->nWidth, p->nHeight, p->bTransmit, p->nDDMemType, p->nMemType, 0, 1))
        ECLogPrintf("Err");
      p->bLost = 1;
    }
  }
  // Records at fixed addresses learn of their loss at once; the others at their next use.
  for (int i = 0; g_lpSDTable && i < g_nSDTableCount; ++i) DDTakeLostFlag(&g_lpSDTable[i]);
  DDTakeLostFlag(&g_VirBackBuffer);
  DDTakeLostFlag(&g_WorkSD);
  if (s_fontHooks.pfnRestore) s_fontHooks.pfnRestore();
  if (!g_bWindowMode) HostShowWindow(g_hDDWnd, SW_SHOWNORMAL);
  ECLogPrintf("Restore Out");
  return 1;
}

// The DirectDraw counterpart of DDRestoreSurface; nothing happens unless the primary surface
// itself reports loss, and it always returns true.
bool DDRestore() {
  if (g_lpDTCon) {
    ECLogPrintf("%s", SJC("D3DではDDRestoreは未対応"));
    return true;
  }
  if (!g_PrimarySD.lpDDraw || !g_PrimarySD.lpDDraw->lpDDS) return true;
  SoftDDSurface7& primary = *g_PrimarySD.lpDDraw->lpDDS;
  if (primary.IsLost() != DDERR_SURFACELOST) return true;
  primary.Restore();
  if (g_BackBuffer.lpDDraw && g_BackBuffer.lpDDraw->lpDDS && g_BackBuffer.lpDDraw->lpDDS->IsLost() == DDERR_SURFACELOST)
    g_BackBuffer.lpDDraw->lpDDS->Restore();
  for (int i = 0; g_lpSDTable && i < g_nSDTableCount; ++i) {
    DDSURFACEDATA& sd = g_lpSDTable[i];
    if (!sd.lpDDraw || !sd.lpDDraw->lpDDS || sd.lpDDraw->lpDDS->IsLost() != DDERR_SURFACELOST) continue;
    sd.lpDDraw->lpDDS->Restore();
    // Only memory type 0 surfaces are reloaded or flagged; other lost surfaces are just restored.
    if (sd.nDDMemType == 0) {
      if (sd.szFileName[0] && std::string(sd.szFileName) != "E") DDReloadSurface(&sd, g_nBpp);
      else sd.bLost = 1;
    }
  }
  // At 8 bits the saved screen palette is written back, since the restored primary may have lost
  // it.
  if (g_nBpp == 8 && g_lpDDPalette) g_lpDDPalette->SetEntries(0, 0, 256, g_ScreenPalette);
  if (s_fontHooks.pfnRestore) s_fontHooks.pfnRestore();
  return true;
}

void DDGetPixelFormatMasks(int* pMask) {
  // Only DirectDraw mode with a primary surface fills the masks; slots 3 and 7 are left untouched.
  if (g_lpDTCon || !g_PrimarySD.lpDDraw || !g_PrimarySD.lpDDraw->lpDDS) return;
  DDPIXELFORMAT pf{};
  pf.dwSize = sizeof pf;
  g_PrimarySD.lpDDraw->lpDDS->GetPixelFormat(&pf);
  DWORD am[3] = {pf.dwRBitMask, pf.dwGBitMask, pf.dwBBitMask};
  for (int k = 0; k < 3; ++k) {
    int nShift = 0;
    while (nShift < static_cast<int>(pf.dwRGBBitCount) && !((am[k] >> nShift) & 1)) ++nShift;
    pMask[k] = nShift;
    // The 32 check avoids shifting a 32-bit value by its full width.
    pMask[4 + k] = nShift >= 32 ? 0 : static_cast<int>(am[k] >> nShift);
  }
}

// -------------------------------------------------------------------------- virtual back buffer

void DDSetVirBackBuffer(int bOn) {
  if (!g_lpDTCon) return;
  // Turning the mode off first copies what was drawn to the virtual back buffer onto the real one.
  if (g_lpDTCon->bVirBackBuffer && !bOn && g_VirBackBuffer.lpDT && g_VirBackBuffer.lpDT->lpSurface)
    DDCopyVirBackBuffer(&g_BackBuffer, &g_VirBackBuffer);
  g_lpDTCon->bVirBackBuffer = bOn;
  // While the mode is on, the render target is the real back buffer and DDRedirectVirBackBuffer
  // sends drawing aimed at it to g_VirBackBuffer.
  g_lpDTCon->lpTargetSD = bOn ? &g_BackBuffer : &g_VirBackBuffer;
  RestoreTarget();
}

void RestoreTarget() {
  // Does nothing until the target has a surface, so it is safe to call during set-up.
  if (g_lpDTCon->lpTargetSD && g_lpDTCon->lpTargetSD->lpDT && g_lpDTCon->lpTargetSD->lpDT->lpSurface)
    DDSetRenderTarget(0, g_lpDTCon->lpTargetSD);
}

// Returns 1 and swaps the pointer only when the mode is on and the caller asked for g_BackBuffer.
int DDRedirectVirBackBuffer(DDSURFACEDATA** lplpSD) {
  if (!g_lpDTCon || !g_lpDTCon->bVirBackBuffer || !lplpSD || *lplpSD != &g_BackBuffer) return 0;
  *lplpSD = &g_VirBackBuffer;
  return 1;
}

// Copies the whole source with the alpha stage disabled and bVirCopy raised only for the DDBlt;
// afterwards the alpha op goes back to its default, not to what it was before.
void DDCopyVirBackBuffer(DDSURFACEDATA* lpDstSD, DDSURFACEDATA* lpSrcSD) {
  if (!g_lpDTCon) return;
  g_lpDTCon->bVirCopy = 1;
  DDSetAlphaOp(D3DTOP_DISABLE);
  DDBlt(lpDstSD, 0, 0, lpSrcSD->nWidth, lpSrcSD->nHeight, lpSrcSD, 0, 0, 0);
  DDResetAlphaOp();
  g_lpDTCon->bVirCopy = 0;
}

void DDResolveLink(DDSURFACEDATA** lplpSD) {
  // Follows one link only, and only in Direct3D mode; a linked record's own link is not followed.
  if (g_lpDTCon && lplpSD && *lplpSD && (*lplpSD)->lpLinkSD) *lplpSD = (*lplpSD)->lpLinkSD;
}

void DDSetDiffuse(DWORD dwDiffuse) {
  if (g_lpDTCon) g_lpDTCon->dwDiffuse = dwDiffuse;
}
// The default is opaque white, which leaves textures unchanged under the default modulate colour
// op.
void DDResetDiffuse() { DDSetDiffuse(0xFFFFFFFF); }
void DDSetColorOp(int nOp) {
  if (g_lpDTCon) g_lpDTCon->nColorOp = nOp;
}
void DDResetColorOp() { DDSetColorOp(D3DTOP_MODULATE); }
void DDSetAlphaOp(int nOp) {
  if (g_lpDTCon) g_lpDTCon->nAlphaOp = nOp;
}
void DDResetAlphaOp() { DDSetAlphaOp(D3DTOP_SELECTARG1); }

// ----------------------------------------------------------------------------- texture sizes

void DDRoundTextureSize(int* pWidth, int* pHeight) {
  if (!g_lpDTCon) return;
  // Rounds up to the next power of two: 100 has its highest bit at 64, so it becomes 128; 64 stays
  // 64, and 0 becomes 2.
  auto round = [](int n) {
    if (n > 0 && (n & (n - 1)) == 0) return n;
    for (int bit = 30; bit >= 0; --bit)
      if (n & (1 << bit)) return 2 << bit;
    return 2;
  };
  if (g_lpDTCon->bPow2) {
    *pWidth = round(*pWidth);
    *pHeight = round(*pHeight);
  }
  // Square-only devices then take the larger side: 100 by 60 becomes 128 by 64 and then 128 by
  // 128.
  if (g_lpDTCon->bSquareOnly) {
    int n = std::max(*pWidth, *pHeight);
    *pWidth = *pHeight = n;
  }
}

// Both sides are checked and each one too large is reported, so one call can log two messages;
// DirectDraw mode accepts any size.
bool DDCheckTextureSize(unsigned nWidth, unsigned nHeight) {
  if (!g_lpDTCon) return true;
  bool bOk = true;
  if (nWidth > g_lpDTCon->d3dCaps.MaxTextureWidth) {
    ReportPrintfEC(SJC("このビデオカードでは横幅%dを超える画像はサポートされていません！"),
                   static_cast<int>(g_lpDTCon->d3dCaps.MaxTextureWidth));
    bOk = false;
  }
  if (nHeight > g_lpDTCon->d3dCaps.MaxTextureHeight) {
    ReportPrintfEC(SJC("このビデオカードでは縦幅%dを超える画像はサポートされていません！"),
                   static_cast<int>(g_lpDTCon->d3dCaps.MaxTextureHeight));
    bOk = false;
  }
  return bOk;
}
