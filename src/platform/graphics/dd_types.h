// The surface records of the graphics layer and the back-end parts they point at.
#pragma once
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "host/d3d9/soft_d3d9.h"
#include "host/ddraw/soft_ddraw7.h"
#include "host/wintypes.h"

enum DTMEMORYTYPE { DTMEMORYTYPE_VIDEO_RT = 0, DTMEMORYTYPE_SYSTEM = 1, DTMEMORYTYPE_VIDEO_NORT = 2 };

struct DTDATA;
struct DDRAWDATA;

// One drawing surface. A plain record: copied as data inside vectors and lists and released
// explicitly with DDReleaseSurface; what it points at is held by the graphics layer.
struct DDSURFACEDATA {
  DTDATA* lpDT = nullptr;        // Direct3D part (null in DirectDraw mode)
  DDRAWDATA* lpDDraw = nullptr;  // DirectDraw part (null in Direct3D mode)
  char szName[260] = {};
  int nWidth = 0;
  int nHeight = 0;
  int nTexWidth = 0;
  int nTexHeight = 0;
  char szFileName[260] = {};
  int nDDMemType = 0;
  int nMirrorW = 0;
  int nMirrorH = 0;
  DDSURFACEDATA* lpLinkSD = nullptr;
  int bLost = 0;
};
static_assert(std::is_trivially_copyable_v<DDSURFACEDATA>);

// The creation descriptor paired with each record of the surface table and the surface lists.
struct DDSURFACEINFO {
  char szFileName[260] = {};
  int bTransmit = 0;
  int nDDMemType = 0;
  int nDTMemType = 0;
  int bLink = 0;
  int bPalIndex = 0;
  int bOptional = 0;
  int nMirrorW = 0;
  int nMirrorH = 0;
  int nWidth = 0;
  int nHeight = 0;

  void Set(const char* szFile, int bTransmit_, int nDDMemType_, int nDTMemType_, int bLink_, int bPalIndex_,
           int bOptional_, int nMirrorW_, int nMirrorH_, int nWidth_, int nHeight_);
};
static_assert(std::is_trivially_copyable_v<DDSURFACEINFO>);

// The Direct3D part of a record. It lives in the graphics layer's heap, so its address stays
// valid however the records pointing at it are copied; it also keeps what a device reset needs
// to build the surface again.
struct DTDATA {
  int nID = 0;
  PD3DSURFACE lpSurface;        // level 0 of the texture (the device back buffer for the back buffer)
  PD3DSURFACE lpSystemSurface;  // system copy of a render-target texture
  PD3DVB lpVB;                  // the record's own four-vertex buffer
  std::shared_ptr<void> lpReserved;
  PD3DTEXTURE lpTexture;
  D3DSURFACE_DESC descLevel0{};
  int nMemType = 0;
  int bTransmit = 0;
  int bRenderTarget = 0;
  std::vector<BYTE> lpPalIndex;  // palette-index map; empty when there is none

  // What the restore after a device reset needs.
  std::string strFileName;
  int nWidth = 0;
  int nHeight = 0;
  int nDDMemType = 0;
  int nMirrorW = 0;
  int nMirrorH = 0;
  int bLost = 0;  // set by the restore; handed on to the record at its next use
};

// The DirectDraw part of a record.
struct DDRAWDATA {
  PDDSURFACE lpDDS;
  std::vector<BYTE> lpPalIndex;
};

// The Direct3D context.
struct DTCONDATA {
  D3DFORMAT fmtBackBuffer = D3DFMT_UNKNOWN;
  D3DFORMAT fmtTexture = D3DFMT_UNKNOWN;
  D3DPRESENT_PARAMETERS d3dpp{};
  UINT nAdapter = 0;
  D3DDEVTYPE nDeviceType = D3DDEVTYPE_HAL;
  D3DFORMAT fmtCreated = D3DFMT_UNKNOWN;
  D3DCAPS9 d3dCaps{};
  int bPow2 = 0;
  int bSquareOnly = 0;
  int bDynamicTextures = 0;
  int bVirBackBuffer = 0;
  DDSURFACEDATA* lpTargetSD = nullptr;
  int bVirCopy = 0;
  RGBTRIPLE rgbTransmit{};
  RGBTRIPLE rgbTransmit16{};
  DWORD dwTransmitTexel = 0;
  DWORD dwTransmitARGB = 0;
  WORD wTransmit_16 = 0;
  int bInScene = 0;
  DWORD dwDiffuse = 0xFFFFFFFF;
  int nColorOp = 4;
  int nAlphaOp = 4;
  int nNextID = 0;
  int nNextFontID = 0;
  std::string strTextureErr;
};

// The DirectDraw context.
struct DDRAWCONDATA {
  RGBTRIPLE rgbTransmit{};
  RGBTRIPLE rgbTransmit16{};
  int nNextFontID = 0;
};
