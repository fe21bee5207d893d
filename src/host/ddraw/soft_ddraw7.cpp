/*
 * Implements a software DirectDraw 7 in which SoftDDraw7 holds the display mode, the cooperative
 * level and weak references to every surface it creates, and sizes new surfaces against the
 * video-memory budget from SoftDDraw7Config. Each surface keeps its pixels in a cPixelStore. Lock
 * hands out a pointer into it, and Unlock marks those bytes written. Blt and BltFast check loss,
 * locks and rectangles before filling or copying, and every write to a primary ends in Present,
 * which hands the pixels to the host. Flip swaps pixel stores along the chain instead of copying
 * them, and surface loss is only simulated.
 */
#include "host/ddraw/soft_ddraw7.h"

#include <algorithm>

#include "host/dialog/dlg_api.h"
#include "host/present/display.h"

namespace {

// True when r lies inside a w by h surface and is not inverted. An empty rectangle such as
// {5,5,5,9} passes, while {10,0,5,1} fails.
bool RectInside(const RECT& r, int w, int h) {
  return r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h && r.left <= r.right && r.top <= r.bottom;
}

// Masks reported by GetPixelFormat: P8 has none, and any format not listed, X8R8G8B8 among them,
// gets eight bits per channel.
void MasksOf(pix::Fmt f, DWORD& r, DWORD& g, DWORD& b) {
  switch (f) {
    case pix::Fmt::R5G6B5: r = 0xF800; g = 0x07E0; b = 0x001F; break;
    case pix::Fmt::X1R5G5B5:
    case pix::Fmt::A1R5G5B5: r = 0x7C00; g = 0x03E0; b = 0x001F; break;
    case pix::Fmt::P8: r = g = b = 0; break;
    default: r = 0xFF0000; g = 0xFF00; b = 0xFF;
  }
}

}  // namespace

// A function-local static, so every caller, tests included, reads and changes the same settings.
SoftDDraw7Settings& SoftDDraw7Config() {
  static SoftDDraw7Settings s_settings;
  return s_settings;
}

// ------------------------------------------------------------------------------------ surfaces

SoftDDSurface7::SoftDDSurface7(SoftDDraw7* pOwner, int w, int h, int nBpp, pix::Fmt fmt, DWORD dwCaps)
    : m_pOwner(pOwner), m_nWidth(w), m_nHeight(h), m_nBpp(nBpp), m_fmt(fmt), m_dwCaps(dwCaps) {
  // The pitch has no row padding. For example, 640 wide at 16 bpp gives 1280 bytes a row, or
  // 614400 bytes for 480 rows.
  m_bits.Reset(static_cast<size_t>(Pitch()) * static_cast<size_t>(h));
}

uint32_t SoftDDSurface7::GetPixel(int x, int y) const {
  // While a whole-surface fill is pending, every pixel reads as its value.
  if (m_bits.FillPending()) return m_bits.PendingValue();
  // Bytes per pixel, rounded up: 8 gives 1, 16 gives 2 and 32 gives 4.
  int n = (m_nBpp + 7) / 8;
  // There is no bounds check, so x and y must lie inside the surface.
  return pix::Load(m_bits.data() + static_cast<size_t>(y) * Pitch() + static_cast<size_t>(x) * n, n);
}
void SoftDDSurface7::SetPixel(int x, int y, uint32_t v) {
  int n = (m_nBpp + 7) / 8;
  pix::Store(m_bits.data() + static_cast<size_t>(y) * Pitch() + static_cast<size_t>(x) * n, n, v);
}

void SoftDDSurface7::MarkLost() {
  // Only video-memory surfaces are lost; system-memory surfaces keep their pixels.
  if (!InVideoMemory()) return;
  m_bLost = true;
  // The pixels become zero, and the primary's back buffers are lost with it.
  m_bits.FillLater(0, 1);
  for (auto& b : m_vecChain) b->MarkLost();
}

HRESULT SoftDDSurface7::IsLost() const { return m_bLost ? DDERR_SURFACELOST : DD_OK; }

HRESULT SoftDDSurface7::Restore() {
  // Only the flags are cleared. The pixels stay zero from MarkLost until the program redraws them.
  m_bLost = false;
  for (auto& b : m_vecChain) b->m_bLost = false;
  return DD_OK;
}

HRESULT SoftDDSurface7::GetPixelFormat(DDPIXELFORMAT* pPf) const {
  if (!pPf) return DDERR_INVALIDPARAMS;
  *pPf = DDPIXELFORMAT{};
  pPf->dwSize = sizeof(DDPIXELFORMAT);
  // An 8-bit surface reports itself as palette-indexed, with all masks zero.
  pPf->dwFlags = m_nBpp == 8 ? (DDPF_RGB | DDPF_PALETTEINDEXED8) : DDPF_RGB;
  pPf->dwRGBBitCount = static_cast<DWORD>(m_nBpp);
  MasksOf(m_fmt, pPf->dwRBitMask, pPf->dwGBitMask, pPf->dwBBitMask);
  return DD_OK;
}

HRESULT SoftDDSurface7::GetSurfaceDesc(DDSURFACEDESC2* pDesc) const {
  if (!pDesc) return DDERR_INVALIDPARAMS;
  *pDesc = DDSURFACEDESC2{};
  pDesc->dwSize = sizeof(DDSURFACEDESC2);
  pDesc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
  pDesc->dwWidth = static_cast<DWORD>(m_nWidth);
  pDesc->dwHeight = static_cast<DWORD>(m_nHeight);
  pDesc->lPitch = Pitch();
  pDesc->ddsCaps.dwCaps = m_dwCaps;
  GetPixelFormat(&pDesc->ddpfPixelFormat);
  return DD_OK;
}

HRESULT SoftDDSurface7::Lock(const RECT* pRect, DDSURFACEDESC2* pDesc, DWORD, void*) {
  if (!pDesc) return DDERR_INVALIDPARAMS;
  if (m_bLost) return DDERR_SURFACELOST;
  // A second Lock before Unlock fails rather than nesting.
  if (m_bLocked) return DDERR_SURFACEBUSY;
  GetSurfaceDesc(pDesc);
  uint8_t* p = m_bits.data();
  if (pRect) {
    if (!RectInside(*pRect, m_nWidth, m_nHeight)) return DDERR_INVALIDRECT;
    // lpSurface points at the rectangle's corner, but lPitch is still the full row. For example,
    // top 2 and left 10 on a 640-wide 16-bit surface give an offset of 2*1280+20 = 2580.
    p += static_cast<size_t>(pRect->top) * Pitch() + static_cast<size_t>(pRect->left) * ((m_nBpp + 7) / 8);
  }
  pDesc->lpSurface = p;
  m_bLocked = true;
  return DD_OK;
}

HRESULT SoftDDSurface7::Unlock(const RECT*) {
  if (!m_bLocked) return DDERR_NOTLOCKED;
  m_bLocked = false;
  m_bits.MarkWritten();  // through the bytes the lock handed out
  // Writes made through a lock on the primary reach the screen here.
  if (m_dwCaps & DDSCAPS_PRIMARYSURFACE) Present();
  return DD_OK;
}

HRESULT SoftDDSurface7::Blt(const RECT* pDst, SoftDDSurface7* pSrc, const RECT* pSrcRect, DWORD dwFlags,
                            const DDBLTFX* pFx) {
  return BltWith(pDst, pSrc, pSrcRect, dwFlags, pFx, false);
}

HRESULT SoftDDSurface7::BltReference(const RECT* pDst, SoftDDSurface7* pSrc, const RECT* pSrcRect, DWORD dwFlags,
                                     const DDBLTFX* pFx) {
  return BltWith(pDst, pSrc, pSrcRect, dwFlags, pFx, true);
}

HRESULT SoftDDSurface7::BltWith(const RECT* pDst, SoftDDSurface7* pSrc, const RECT* pSrcRect, DWORD dwFlags,
                                const DDBLTFX* pFx, bool bPerPixel) {
  // The checks run in a fixed order, so a lost surface reports lost even while locked.
  if (m_bLost || (pSrc && pSrc->m_bLost)) return DDERR_SURFACELOST;
  if (m_bLocked || (pSrc && pSrc->m_bLocked)) return DDERR_SURFACEBUSY;
  // A null destination means the whole surface; for a windowed primary, a given rectangle is first
  // moved into client coordinates.
  RECT d = pDst ? OnScreen(*pDst) : RECT{0, 0, m_nWidth, m_nHeight};
  // Rectangles reaching past the surface are rejected, not clipped.
  if (!RectInside(d, m_nWidth, m_nHeight)) return DDERR_INVALIDRECT;
  if (dwFlags & DDBLT_COLORFILL) {
    if (!pFx) return DDERR_INVALIDPARAMS;
    // The fill colour is written as a raw pixel value in the surface's format.
    if (bPerPixel)
      FillPerPixel(d, pFx->dwFillColor);
    else
      Fill(d, pFx->dwFillColor);
  } else {
    if (!pSrc) return DDERR_INVALIDPARAMS;
    RECT s = pSrcRect ? *pSrcRect : RECT{0, 0, pSrc->m_nWidth, pSrc->m_nHeight};
    if (!RectInside(s, pSrc->m_nWidth, pSrc->m_nHeight)) return DDERR_INVALIDRECT;
    // A copy with an empty rectangle does nothing and skips Present.
    if (d.right == d.left || d.bottom == d.top || s.right == s.left || s.bottom == s.top) return DD_OK;
    // DDBLT_KEYSRC has no effect on a source without a key.
    bool bKey = (dwFlags & DDBLT_KEYSRC) && pSrc->m_bColorKey;
    // Copy returns false for format pairs its row kernels do not cover, which then go pixel by
    // pixel. BltReference always takes the per-pixel path.
    if (bPerPixel || !Copy(d, *pSrc, s, bKey)) CopyPerPixel(d, *pSrc, s, bKey);
  }
  if (m_dwCaps & DDSCAPS_PRIMARYSURFACE) Present();
  return DD_OK;
}

RECT SoftDDSurface7::OnScreen(const RECT& r) const {
  // The offset applies only to a windowed primary with both an owner and a clipper.
  if (!(m_dwCaps & DDSCAPS_PRIMARYSURFACE) || !m_pOwner || m_pOwner->m_bExclusive || !m_clipper) return r;
  POINT pt{0, 0};
  if (!HostClientOriginOnScreen(m_clipper->GetHWnd(), &pt)) return r;
  // For example, a client origin of (100,50) turns {100,50,740,530} into {0,0,640,480}.
  return RECT{r.left - pt.x, r.top - pt.y, r.right - pt.x, r.bottom - pt.y};
}

HRESULT SoftDDSurface7::BltFast(DWORD x, DWORD y, SoftDDSurface7* pSrc, const RECT* pSrcRect, DWORD dwFlags) {
  if (!pSrc) return DDERR_INVALIDPARAMS;
  RECT s = pSrcRect ? *pSrcRect : RECT{0, 0, pSrc->m_nWidth, pSrc->m_nHeight};
  // The destination has the source's size, so BltFast never scales.
  RECT d{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x) + (s.right - s.left),
         static_cast<LONG>(y) + (s.bottom - s.top)};
  // Only the corner is checked here; a destination running past the right or bottom edge fails in
  // Blt instead.
  if (x > static_cast<DWORD>(m_nWidth) || y > static_cast<DWORD>(m_nHeight)) return DDERR_INVALIDRECT;
  // Only the colour-key flag is carried over; the other flags are dropped.
  return Blt(&d, pSrc, &s, (dwFlags & DDBLTFAST_SRCCOLORKEY) ? DDBLT_KEYSRC : 0, nullptr);
}

HRESULT SoftDDSurface7::Flip(SoftDDSurface7*, DWORD dwFlags) {
  // Only a primary with back buffers can flip, and the override surface is ignored.
  if (!(m_dwCaps & DDSCAPS_PRIMARYSURFACE) || m_vecChain.empty()) return DDERR_NOEXCLUSIVEMODE;
  if (m_bLost) return DDERR_SURFACELOST;
  if (m_bLocked) return DDERR_SURFACEBUSY;
  if (dwFlags & DDFLIP_WAIT) HostVBlank().WaitForBlank();
  // The front buffer takes the first back buffer's pixels, and each buffer the next one's.
  m_bits.swap(m_vecChain[0]->m_bits);
  // With two back buffers, front swaps with b0 and then b0 with b1. The front ends with old b0, b0
  // with old b1 and b1 with the old front.
  for (size_t i = 1; i < m_vecChain.size(); ++i) m_vecChain[i - 1]->m_bits.swap(m_vecChain[i]->m_bits);
  if (m_pOwner) ++m_pOwner->m_nFlips;
  Present();
  return DD_OK;
}

HRESULT SoftDDSurface7::GetAttachedSurface(const DDSCAPS2* pCaps, std::shared_ptr<SoftDDSurface7>& out) {
  // The first back buffer is returned, however many there are.
  if (!pCaps || !(pCaps->dwCaps & DDSCAPS_BACKBUFFER) || m_vecChain.empty()) return DDERR_INVALIDPARAMS;
  out = m_vecChain[0];
  return DD_OK;
}

HRESULT SoftDDSurface7::SetColorKey(DWORD dwFlags, const DDCOLORKEY* pKey) {
  // Only source keys are supported. A null key clears the key.
  if (!(dwFlags & DDCKEY_SRCBLT)) return DDERR_INVALIDPARAMS;
  m_bColorKey = pKey != nullptr;
  // Only the low value is kept; the high value is ignored.
  m_dwColorKey = pKey ? pKey->dwColorSpaceLowValue : 0;
  return DD_OK;
}

HRESULT SoftDDSurface7::SetPalette(const std::shared_ptr<SoftDDPalette>& pal) {
  m_palette = pal;
  return DD_OK;
}

HRESULT SoftDDSurface7::SetClipper(const std::shared_ptr<SoftDDClipper>& clip) {
  m_clipper = clip;
  return DD_OK;
}

void SoftDDSurface7::Present() {
  std::array<uint32_t, 256> aPalette;
  // The palette is converted to 0xRRGGBB and passed only for a P8 surface that has one; otherwise
  // null goes to the host.
  if (m_fmt == pix::Fmt::P8 && m_palette) {
    const auto& e = m_palette->Entries();
    for (size_t i = 0; i < 256; ++i)
      aPalette[i] = (uint32_t{e[i].peRed} << 16) | (uint32_t{e[i].peGreen} << 8) | e[i].peBlue;
  }
  const cPixelStore& bits = m_bits;  // read only: the stamp stays
  HostPresentSurface(m_nWidth, m_nHeight, m_fmt, bits.data(), static_cast<size_t>(Pitch()),
                     m_fmt == pix::Fmt::P8 && m_palette ? aPalette.data() : nullptr, bits.Stamp());
}

// ------------------------------------------------------------------------------------ palettes

HRESULT SoftDDPalette::SetEntries(DWORD, DWORD nStart, DWORD nCount, const PALETTEENTRY* pEntries) {
  // nStart is checked first so that 256 - nStart cannot wrap. For example, a start of 250 with a
  // count of 10 is rejected.
  if (!pEntries || nStart > 256 || nCount > 256 - nStart) return DDERR_INVALIDPARAMS;
  std::copy(pEntries, pEntries + nCount, m_aEntries.begin() + nStart);
  return DD_OK;
}

HRESULT SoftDDPalette::GetEntries(DWORD, DWORD nStart, DWORD nCount, PALETTEENTRY* pEntries) const {
  if (!pEntries || nStart > 256 || nCount > 256 - nStart) return DDERR_INVALIDPARAMS;
  std::copy(m_aEntries.begin() + nStart, m_aEntries.begin() + nStart + nCount, pEntries);
  return DD_OK;
}

// -------------------------------------------------------------------------------------- object

std::unique_ptr<SoftDDraw7> SoftDDraw7::Create() {
  // Returns null when the settings mark DirectDraw as unavailable.
  if (!SoftDDraw7Config().bAvailable) return nullptr;
  return std::make_unique<SoftDDraw7>();
}

SoftDDraw7::~SoftDDraw7() {
  // Surfaces can outlive this object, so they drop their owner pointer and never reach it after
  // destruction.
  for (auto& w : m_vecSurfaces)
    if (auto p = w.lock()) p->DetachOwner();
}

int SoftDDraw7::Release() {
  int n = 0;
  // Counts surfaces still alive elsewhere; it frees nothing itself.
  for (auto& w : m_vecSurfaces) n += w.expired() ? 0 : 1;
  return n;
}

pix::Fmt SoftDDraw7::Format16() const {
  return SoftDDraw7Config().b16Bit555 ? pix::Fmt::X1R5G5B5 : pix::Fmt::R5G6B5;
}

pix::Fmt SoftDDraw7::FormatOf(int nBpp) const {
  // Any depth other than 8 or 16 maps to X8R8G8B8.
  return nBpp == 8 ? pix::Fmt::P8 : nBpp == 16 ? Format16() : pix::Fmt::X8R8G8B8;
}

HRESULT SoftDDraw7::SetCooperativeLevel(HWND, DWORD dwFlags) {
  m_bExclusive = (dwFlags & DDSCL_EXCLUSIVE) != 0;
  // Windowed mode takes the desktop depth and the configured client size, while exclusive mode
  // keeps the current mode until SetDisplayMode.
  if (!m_bExclusive) {
    m_nDisplayBpp = HostDesktop().nBpp;
    m_nDisplayW = SoftDDraw7Config().nClientWidth;
    m_nDisplayH = SoftDDraw7Config().nClientHeight;
  }
  return DD_OK;
}

HRESULT SoftDDraw7::SetDisplayMode(DWORD w, DWORD h, DWORD nBpp, DWORD nRefresh, DWORD) {
  if (!m_bExclusive) return DDERR_NOEXCLUSIVEMODE;
  if ((nBpp != 8 && nBpp != 16 && nBpp != 32) || w == 0 || h == 0 || w > 4096 || h > 4096) return DDERR_INVALIDMODE;
  // A refresh of 0 means any rate. Otherwise it must match the vertical-blank clock, unless the
  // settings refuse all given rates.
  if (nRefresh != 0 && (nRefresh != cVBlankClock::REFRESH_HZ || SoftDDraw7Config().bRefuseDisplayRefresh))
    return DDERR_INVALIDMODE;
  m_nDisplayBpp = static_cast<int>(nBpp);
  m_nDisplayW = static_cast<int>(w);
  m_nDisplayH = static_cast<int>(h);
  return DD_OK;
}

HRESULT SoftDDraw7::RestoreDisplayMode() {
  // Only the depth goes back to the desktop's; width and height keep the last mode.
  m_nDisplayBpp = HostDesktop().nBpp;
  return DD_OK;
}

bool SoftDDraw7::Reserve(uint64_t nBytes) {
  uint64_t nUsed = 0;
  for (auto& w : m_vecSurfaces)
    if (auto p = w.lock(); p && p->InVideoMemory()) nUsed += p->m_bits.size();
  // Live video-memory surfaces plus the request must fit the budget.
  return nUsed + nBytes <= SoftDDraw7Config().nVideoMemory;
}

HRESULT SoftDDraw7::CreateSurface(DDSURFACEDESC2* pDesc, PDDSURFACE& out) {
  out.reset();
  if (!pDesc || !(pDesc->dwFlags & DDSD_CAPS)) return DDERR_INVALIDPARAMS;
  DWORD dwCaps = pDesc->ddsCaps.dwCaps;
  // Expired entries are pruned here so the list does not grow without bound.
  std::erase_if(m_vecSurfaces, [](const std::weak_ptr<SoftDDSurface7>& w) { return w.expired(); });
  // Every surface takes the display format; any pixel format in the description is ignored.
  pix::Fmt fmt = FormatOf(m_nDisplayBpp);
  if (dwCaps & DDSCAPS_PRIMARYSURFACE) {
    int nBack = (dwCaps & DDSCAPS_FLIP) ? static_cast<int>(pDesc->dwBackBufferCount) : 0;
    // A flip chain needs exclusive mode and one to three back buffers.
    if ((dwCaps & DDSCAPS_FLIP) && (!m_bExclusive || nBack < 1 || nBack > 3)) return DDERR_INVALIDPARAMS;
    // The whole chain is reserved at once. For example, 640x480 at 16 bpp with 2 back buffers
    // gives 640*480*2*3 = 1843200 bytes.
    uint64_t nBytes = uint64_t(m_nDisplayW) * m_nDisplayH * ((m_nDisplayBpp + 7) / 8) * (1 + nBack);
    if (!Reserve(nBytes)) return DDERR_OUTOFVIDEOMEMORY;
    out = std::make_shared<SoftDDSurface7>(this, m_nDisplayW, m_nDisplayH, m_nDisplayBpp, fmt,
                                           DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY | (dwCaps & DDSCAPS_FLIP));
    for (int i = 0; i < nBack; ++i) {
      auto b = std::make_shared<SoftDDSurface7>(this, m_nDisplayW, m_nDisplayH, m_nDisplayBpp, fmt,
                                                DDSCAPS_BACKBUFFER | DDSCAPS_VIDEOMEMORY | DDSCAPS_FLIP);
      out->m_vecChain.push_back(b);
      // Back buffers are registered so they count against the budget and are lost with the
      // primary.
      m_vecSurfaces.push_back(b);
    }
    m_vecSurfaces.push_back(out);
    return DD_OK;
  }
  if (!(pDesc->dwFlags & DDSD_WIDTH) || !(pDesc->dwFlags & DDSD_HEIGHT) || pDesc->dwWidth == 0 ||
      pDesc->dwHeight == 0 || pDesc->dwWidth > 16384 || pDesc->dwHeight > 16384)
    return DDERR_INVALIDPARAMS;
  bool bSystem = (dwCaps & DDSCAPS_SYSTEMMEMORY) != 0;
  uint64_t nBytes = uint64_t{pDesc->dwWidth} * pDesc->dwHeight * ((m_nDisplayBpp + 7) / 8);
  // System-memory surfaces are not counted against the budget.
  if (!bSystem && !Reserve(nBytes)) return DDERR_OUTOFVIDEOMEMORY;
  out = std::make_shared<SoftDDSurface7>(this, static_cast<int>(pDesc->dwWidth), static_cast<int>(pDesc->dwHeight),
                                         m_nDisplayBpp, fmt,
                                         DDSCAPS_OFFSCREENPLAIN | (bSystem ? DDSCAPS_SYSTEMMEMORY : DDSCAPS_VIDEOMEMORY));
  m_vecSurfaces.push_back(out);
  return DD_OK;
}

HRESULT SoftDDraw7::CreatePalette(DWORD, const PALETTEENTRY* pEntries, std::shared_ptr<SoftDDPalette>& out) {
  out = std::make_shared<SoftDDPalette>();
  // Given entries fill all 256 slots; with null entries, the palette stays zeroed.
  if (pEntries) out->SetEntries(0, 0, 256, pEntries);
  return DD_OK;
}

HRESULT SoftDDraw7::CreateClipper(DWORD, std::shared_ptr<SoftDDClipper>& out) {
  out = std::make_shared<SoftDDClipper>();
  return DD_OK;
}

HRESULT SoftDDraw7::GetAvailableVidMem(const DDSCAPS2*, DWORD* pTotal, DWORD* pFree) const {
  uint64_t nUsed = 0;
  for (auto& w : m_vecSurfaces)
    if (auto p = w.lock(); p && p->InVideoMemory()) nUsed += p->m_bits.size();
  uint64_t nBudget = SoftDDraw7Config().nVideoMemory;
  if (pTotal) *pTotal = static_cast<DWORD>(std::min<uint64_t>(SoftDDraw7Config().nTotalVideoMemory, 0xFFFFFFFFu));
  // Free memory is the budget minus what is used, floored at zero and capped at the DWORD range.
  if (pFree) *pFree = static_cast<DWORD>(std::min<uint64_t>(nUsed >= nBudget ? 0 : nBudget - nUsed, 0xFFFFFFFFu));
  return DD_OK;
}

HRESULT SoftDDraw7::GetMonitorFrequency(DWORD* pFreq) const {
  if (!pFreq) return DDERR_INVALIDPARAMS;
  *pFreq = m_bExclusive ? cVBlankClock::REFRESH_HZ : static_cast<DWORD>(HostDesktop().nRefresh);
  return DD_OK;
}

HRESULT SoftDDraw7::WaitForVerticalBlank(DWORD, void*) {
  HostVBlank().WaitForBlank();
  return DD_OK;
}

HRESULT SoftDDraw7::FlipToGDISurface() { return m_bExclusive ? DD_OK : DDERR_NOEXCLUSIVEMODE; }

void SoftDDraw7::SimulateSurfaceLoss() {
  // Every live surface is asked, but MarkLost acts only on video-memory ones.
  for (auto& w : m_vecSurfaces)
    if (auto p = w.lock()) p->MarkLost();
}
