// SoftDDraw7: a software DirectDraw 7 with only the calls the graphics layer makes: a primary
// surface with its flip chain, off-screen surfaces in video or system memory, 8/16/32-bit pixels,
// a palette, source colour keys, Blt/BltFast, lock, flip, a clipper and simulated surface loss.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/pixel_rules.h"
#include "host/pixel_store.h"
#include "host/wintypes.h"

constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_GENERIC = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DDERR_INVALIDMODE = static_cast<HRESULT>(0x88760078u);
constexpr HRESULT DDERR_INVALIDRECT = static_cast<HRESULT>(0x88760096u);
constexpr HRESULT DDERR_NOTLOCKED = static_cast<HRESULT>(0x887601EAu);
constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
constexpr HRESULT DDERR_SURFACEBUSY = static_cast<HRESULT>(0x887601AEu);
constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2u);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = static_cast<HRESULT>(0x887600E1u);

constexpr DWORD DDSCL_FULLSCREEN = 0x1;
constexpr DWORD DDSCL_ALLOWREBOOT = 0x2;
constexpr DWORD DDSCL_NORMAL = 0x8;
constexpr DWORD DDSCL_EXCLUSIVE = 0x10;

constexpr DWORD DDSD_CAPS = 0x1;
constexpr DWORD DDSD_HEIGHT = 0x2;
constexpr DWORD DDSD_WIDTH = 0x4;
constexpr DWORD DDSD_PITCH = 0x8;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x20;
constexpr DWORD DDSD_PIXELFORMAT = 0x1000;

constexpr DWORD DDSCAPS_BACKBUFFER = 0x4;
constexpr DWORD DDSCAPS_COMPLEX = 0x8;
constexpr DWORD DDSCAPS_FLIP = 0x10;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x40;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x200;
constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x800;
constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x4000;

constexpr DWORD DDBLT_COLORFILL = 0x400;
constexpr DWORD DDBLT_KEYSRC = 0x8000;
constexpr DWORD DDBLT_WAIT = 0x1000000;
constexpr DWORD DDBLTFAST_SRCCOLORKEY = 0x1;
constexpr DWORD DDBLTFAST_WAIT = 0x10;
constexpr DWORD DDFLIP_WAIT = 0x1;
constexpr DWORD DDWAITVB_BLOCKBEGIN = 0x1;
constexpr DWORD DDLOCK_WAIT = 0x1;
constexpr DWORD DDCKEY_SRCBLT = 0x8;
constexpr DWORD DDPCAPS_8BIT = 0x4;
constexpr DWORD DDPCAPS_ALLOW256 = 0x40;
constexpr DWORD DDPF_RGB = 0x40;
constexpr DWORD DDPF_PALETTEINDEXED8 = 0x20;

struct DDPIXELFORMAT {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwFourCC;
  DWORD dwRGBBitCount;
  DWORD dwRBitMask;
  DWORD dwGBitMask;
  DWORD dwBBitMask;
  DWORD dwRGBAlphaBitMask;
};
static_assert(sizeof(DDPIXELFORMAT) == 32);

struct DDCOLORKEY {
  DWORD dwColorSpaceLowValue;
  DWORD dwColorSpaceHighValue;
};

struct DDSCAPS2 {
  DWORD dwCaps;
};

struct DDSURFACEDESC2 {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwHeight;
  DWORD dwWidth;
  LONG lPitch;
  DWORD dwBackBufferCount;
  void* lpSurface;
  DDCOLORKEY ddckCKSrcBlt;
  DDPIXELFORMAT ddpfPixelFormat;
  DDSCAPS2 ddsCaps;
};

struct DDBLTFX {
  DWORD dwSize;
  DWORD dwFillColor;
};

// The machine under the software DirectDraw; tests change it.
struct SoftDDraw7Settings {
  bool bAvailable = true;
  bool b16Bit555 = false;              // 16-bit display modes are X1R5G5B5 instead of R5G6B5
  uint64_t nVideoMemory = 64u << 20;   // video-memory budget of surfaces
  uint64_t nTotalVideoMemory = 64u << 20;
  int nClientWidth = 640;              // the window's client area (the primary in window mode)
  int nClientHeight = 480;
  bool bRefuseDisplayRefresh = false;  // SetDisplayMode with a refresh rate fails (without works)
};
SoftDDraw7Settings& SoftDDraw7Config();

class SoftDDraw7;
class SoftDDPalette;
class SoftDDClipper;

class SoftDDSurface7 : public std::enable_shared_from_this<SoftDDSurface7> {
 public:
  SoftDDSurface7(SoftDDraw7* pOwner, int w, int h, int nBpp, pix::Fmt fmt, DWORD dwCaps);

  HRESULT Lock(const RECT* pRect, DDSURFACEDESC2* pDesc, DWORD dwFlags, void* hEvent);
  HRESULT Unlock(const RECT* pRect);
  HRESULT Blt(const RECT* pDst, SoftDDSurface7* pSrc, const RECT* pSrcRect, DWORD dwFlags, const DDBLTFX* pFx);
  HRESULT BltFast(DWORD x, DWORD y, SoftDDSurface7* pSrc, const RECT* pSrcRect, DWORD dwFlags);
  // Blt through the per-pixel routines the row kernels are checked against (tests).
  HRESULT BltReference(const RECT* pDst, SoftDDSurface7* pSrc, const RECT* pSrcRect, DWORD dwFlags,
                       const DDBLTFX* pFx);
  HRESULT Flip(SoftDDSurface7* pOverride, DWORD dwFlags);
  HRESULT GetAttachedSurface(const DDSCAPS2* pCaps, std::shared_ptr<SoftDDSurface7>& out);
  HRESULT IsLost() const;
  HRESULT Restore();
  HRESULT SetColorKey(DWORD dwFlags, const DDCOLORKEY* pKey);
  HRESULT SetPalette(const std::shared_ptr<SoftDDPalette>& pal);
  HRESULT SetClipper(const std::shared_ptr<SoftDDClipper>& clip);
  HRESULT GetPixelFormat(DDPIXELFORMAT* pPf) const;
  HRESULT GetSurfaceDesc(DDSURFACEDESC2* pDesc) const;

  // Direct access for the device and tests.
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  int Bpp() const { return m_nBpp; }
  pix::Fmt PixFmt() const { return m_fmt; }
  DWORD Caps() const { return m_dwCaps; }
  bool InVideoMemory() const { return (m_dwCaps & DDSCAPS_VIDEOMEMORY) != 0; }
  uint32_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t v);
  // Changes whenever the pixels may have been written (cPixelStore::Stamp).
  uint64_t Stamp() const { return m_bits.Stamp(); }
  bool HasColorKey() const { return m_bColorKey; }
  DWORD ColorKey() const { return m_dwColorKey; }
  void MarkLost();
  void DetachOwner() { m_pOwner = nullptr; }

 private:
  friend class SoftDDraw7;
  void Present();
  // A primary shared with the desktop holds the client area of its clipper's window: a rectangle
  // on the screen lands relative to where that client area lies, wherever the window is moved.
  RECT OnScreen(const RECT& r) const;
  HRESULT BltWith(const RECT* pDst, SoftDDSurface7* pSrc, const RECT* pSrcRect, DWORD dwFlags, const DDBLTFX* pFx,
                  bool bPerPixel);
  // The pixels of a blit whose rectangles are checked: through the row kernels (soft_ddraw7_blit.cpp;
  // false for a pair of formats they do not cover) and pixel by pixel (soft_ddraw7_reference.cpp).
  void Fill(const RECT& d, DWORD dwColor);
  bool Copy(const RECT& d, const SoftDDSurface7& src, const RECT& s, bool bKey);
  void FillPerPixel(const RECT& d, DWORD dwColor);
  void CopyPerPixel(const RECT& d, const SoftDDSurface7& src, const RECT& s, bool bKey);
  int Pitch() const { return m_nWidth * ((m_nBpp + 7) / 8); }
  bool Whole(const RECT& d) const;

  SoftDDraw7* m_pOwner;
  int m_nWidth, m_nHeight, m_nBpp;
  pix::Fmt m_fmt;
  DWORD m_dwCaps;
  cPixelStore m_bits;  // a new surface reads as zero without having been filled
  bool m_bLocked = false;
  bool m_bLost = false;
  bool m_bColorKey = false;
  DWORD m_dwColorKey = 0;
  std::shared_ptr<SoftDDPalette> m_palette;
  std::shared_ptr<SoftDDClipper> m_clipper;
  std::vector<std::shared_ptr<SoftDDSurface7>> m_vecChain;  // primary: its back buffers
};

class SoftDDPalette {
 public:
  HRESULT SetEntries(DWORD dwFlags, DWORD nStart, DWORD nCount, const PALETTEENTRY* pEntries);
  HRESULT GetEntries(DWORD dwFlags, DWORD nStart, DWORD nCount, PALETTEENTRY* pEntries) const;
  const std::array<PALETTEENTRY, 256>& Entries() const { return m_aEntries; }

 private:
  std::array<PALETTEENTRY, 256> m_aEntries{};
};

class SoftDDClipper {
 public:
  HRESULT SetHWnd(DWORD, HWND hWnd) {
    m_hWnd = hWnd;
    return DD_OK;
  }
  HWND GetHWnd() const { return m_hWnd; }

 private:
  HWND m_hWnd = nullptr;
};

using PDDSURFACE = std::shared_ptr<SoftDDSurface7>;

class SoftDDraw7 {
 public:
  static std::unique_ptr<SoftDDraw7> Create();  // null when DirectDraw is not available
  ~SoftDDraw7();

  HRESULT SetCooperativeLevel(HWND hWnd, DWORD dwFlags);
  HRESULT SetDisplayMode(DWORD w, DWORD h, DWORD nBpp, DWORD nRefresh, DWORD dwFlags);
  HRESULT RestoreDisplayMode();
  HRESULT CreateSurface(DDSURFACEDESC2* pDesc, PDDSURFACE& out);
  HRESULT CreatePalette(DWORD dwFlags, const PALETTEENTRY* pEntries, std::shared_ptr<SoftDDPalette>& out);
  HRESULT CreateClipper(DWORD dwFlags, std::shared_ptr<SoftDDClipper>& out);
  HRESULT GetAvailableVidMem(const DDSCAPS2* pCaps, DWORD* pTotal, DWORD* pFree) const;
  HRESULT GetMonitorFrequency(DWORD* pFreq) const;
  HRESULT WaitForVerticalBlank(DWORD dwFlags, void* hEvent);
  HRESULT FlipToGDISurface();
  // Drops the object; the result is the number of its surfaces still held elsewhere.
  int Release();

  // Simulated loss of every video-memory surface (a mode switch by another program).
  void SimulateSurfaceLoss();

  int DisplayBpp() const { return m_nDisplayBpp; }
  bool FullScreen() const { return m_bExclusive; }
  pix::Fmt Format16() const;
  int FlipCount() const { return m_nFlips; }

 private:
  friend class SoftDDSurface7;
  bool Reserve(uint64_t nBytes);
  pix::Fmt FormatOf(int nBpp) const;

  bool m_bExclusive = false;
  int m_nDisplayBpp = 32;
  int m_nDisplayW = 640, m_nDisplayH = 480;
  int m_nFlips = 0;
  std::vector<std::weak_ptr<SoftDDSurface7>> m_vecSurfaces;
};
