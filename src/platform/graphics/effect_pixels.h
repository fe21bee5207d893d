// Pixel helpers shared by the effects: the locks of a destination and a source, transparency
// tests per back end, and the 16-bit channel layouts.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/pixel_rules.h"
#include "platform/graphics/device.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_lock.h"

namespace fx {

// Locks the destination, then the source. When both are the same surface the source reads from a
// copy taken before any write, so an effect never reads its own output; the copy lives in a buffer
// kept per thread, so no call allocates once it has grown (a second lock taken while the first
// holds that buffer copies into its own).
class cPairLock {
 public:
  cPairLock() = default;
  ~cPairLock() {
    if (m_bScratch) ScratchBusy() = false;
  }
  cPairLock(const cPairLock&) = delete;
  cPairLock& operator=(const cPairLock&) = delete;

  bool Lock(DDSURFACEDATA*& lpDstSD, DDSURFACEDATA*& lpSrcSD) {
    if (!m_dst.Lock(lpDstSD)) return false;
    DDSURFACEDATA* probe = lpSrcSD;
    if (g_lpDTCon && probe) {
      DDResolveLink(&probe);
      DDRedirectVirBackBuffer(&probe);
    }
    if (probe == lpDstSD) {
      lpSrcSD = lpDstSD;
      size_t n = static_cast<size_t>(m_dst.m_nPitch) * static_cast<size_t>(std::max(SurfH(lpDstSD), 0)) *
                 static_cast<size_t>(m_dst.m_nBytesPerPixel);
      m_bScratch = !ScratchBusy();
      if (m_bScratch) ScratchBusy() = true;
      std::vector<uint8_t>& copy = m_bScratch ? Scratch() : m_vecOwn;
      if (copy.size() < n) copy.resize(n);
      std::copy(m_dst.m_pBits, m_dst.m_pBits + n, copy.data());
      m_pSrc = copy.data();
      m_nSrcPitch = m_dst.m_nPitch;
    } else {
      if (!m_src.Lock(lpSrcSD)) return false;
      m_pSrc = m_src.m_pBits;
      m_nSrcPitch = m_src.m_nPitch;
    }
    m_nSrcW = SurfW(lpSrcSD);
    m_nSrcH = SurfH(lpSrcSD);
    m_nDstW = SurfW(lpDstSD);
    m_nDstH = SurfH(lpDstSD);
    return true;
  }
  // The size of a record's pixel block as the lock sees it.
  static int SurfW(const DDSURFACEDATA* sd) { return sd->nTexWidth > 0 ? sd->nTexWidth : sd->nWidth; }
  static int SurfH(const DDSURFACEDATA* sd) { return sd->nTexHeight > 0 ? sd->nTexHeight : sd->nHeight; }

  int Bytes() const { return m_dst.m_nBytesPerPixel; }
  int SrcW() const { return m_nSrcW; }
  int SrcH() const { return m_nSrcH; }
  int DstW() const { return m_nDstW; }
  int DstH() const { return m_nDstH; }
  // Row strides in bytes.
  ptrdiff_t SrcStride() const { return static_cast<ptrdiff_t>(m_nSrcPitch) * Bytes(); }
  ptrdiff_t DstStride() const { return static_cast<ptrdiff_t>(m_dst.m_nPitch) * Bytes(); }
  // Whether the device is Direct3D, and whether a 16-bit Direct3D destination is the back buffer
  // (whose channel layout differs from the surfaces').
  const DDSURFACEDATA* DstSD() const { return m_dst.m_lpSD; }
  static bool D3D() { return g_lpDTCon != nullptr; }
  bool Back() const { return D3D() && Bytes() == 2 && DDIsBackBuffer(m_dst.m_lpSD); }
  int Bpp() const { return m_dst.m_nBpp; }
  bool InSrc(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < m_nSrcW && y < m_nSrcH; }
  bool InDst(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < m_nDstW && y < m_nDstH; }
  uint32_t Src(int x, int y) const {
    return pix::Load(m_pSrc + (static_cast<size_t>(y) * static_cast<size_t>(m_nSrcPitch) + static_cast<size_t>(x)) *
                                  static_cast<size_t>(Bytes()),
                     Bytes());
  }
  const uint8_t* SrcPtr(int x, int y) const {
    return m_pSrc +
           (static_cast<size_t>(y) * static_cast<size_t>(m_nSrcPitch) + static_cast<size_t>(x)) *
               static_cast<size_t>(Bytes());
  }
  uint8_t* DstPtr(int x, int y) const { return m_dst.PixelAt(x, y); }
  uint32_t Dst(int x, int y) const { return pix::Load(DstPtr(x, y), Bytes()); }
  void Put(int x, int y, uint32_t v) const { pix::Store(DstPtr(x, y), Bytes(), v); }

 private:
  static std::vector<uint8_t>& Scratch() {
    thread_local std::vector<uint8_t> s_vecCopy;
    return s_vecCopy;
  }
  static bool& ScratchBusy() {
    thread_local bool s_bBusy = false;
    return s_bBusy;
  }
  bool m_bScratch = false;
  std::vector<uint8_t> m_vecOwn;
  cSDLock m_dst;
  cSDLock m_src;
  const uint8_t* m_pSrc = nullptr;
  int m_nSrcPitch = 0;
  int m_nSrcW = 0, m_nSrcH = 0, m_nDstW = 0, m_nDstH = 0;
};

// Whether a pixel is transparent: Direct3D 16-bit without the bits 0xA000, Direct3D 32-bit with an
// alpha byte of 0, DirectDraw equal to the transparent pixel value.
inline bool IsClear(uint32_t v, int nBytes) {
  if (g_lpDTCon) return nBytes == 2 ? (v & 0xA000u) == 0 : nBytes == 4 ? (v >> 24) == 0 : false;
  return v == g_dwTransmit;
}

// Channel k (0 red, 1 green, 2 blue, 3 alpha) of a 16-bit pixel in the surface layout, unscaled.
inline uint32_t Ch16(uint32_t v, int k) {
  return (v >> g_SurfaceMask16[k]) & static_cast<uint32_t>(g_SurfaceMask16[4 + k]);
}
inline uint32_t Mask16(int k) { return static_cast<uint32_t>(g_SurfaceMask16[4 + k]); }
// Puts channels together in the surface layout (each masked), without alpha.
inline uint32_t Pack16(uint32_t r, uint32_t g, uint32_t b) {
  return ((r & Mask16(0)) << g_SurfaceMask16[0]) | ((g & Mask16(1)) << g_SurfaceMask16[1]) |
         ((b & Mask16(2)) << g_SurfaceMask16[2]);
}
// The alpha bit of the surface layout.
inline uint32_t Alpha16() { return (Mask16(3) & 1u) << g_SurfaceMask16[3]; }
// Channels of the surface layout written into the back buffer's layout; green is one bit wider.
inline uint32_t PackBack(uint32_t r, uint32_t g2, uint32_t b) {
  return (r << g_BackMask16[0]) | (g2 << g_BackMask16[1]) | (b << g_BackMask16[2]);
}
inline uint32_t ToBack(uint32_t v) { return PackBack(Ch16(v, 0), Ch16(v, 1) * 2, Ch16(v, 2)); }
// A channel scaled between device units and 0..255, truncating.
inline uint32_t Up8(uint32_t c, uint32_t m) { return m ? c * 255 / m : 0; }
inline uint32_t Down8(uint32_t c, uint32_t m) { return c * m / 255; }

}  // namespace fx
