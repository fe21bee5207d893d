// Direct access to the pixels of a surface on either back end.
#pragma once
#include <cstdint>

#include "platform/graphics/dd_types.h"

class cSDLock {
 public:
  cSDLock() = default;
  ~cSDLock();
  cSDLock(const cSDLock&) = delete;
  cSDLock& operator=(const cSDLock&) = delete;

  // Takes the lock: resolves links and the virtual back buffer (Direct3D), reads a render-target
  // texture back into its system copy. The record pointer is updated to the record locked.
  bool Lock(DDSURFACEDATA*& lpSD);
  void Unlock();

  DDSURFACEDATA* m_lpSD = nullptr;
  uint8_t* m_pBits = nullptr;
  int m_nPitch = 0;  // in pixels
  int m_nBpp = 32;
  int m_nBytesPerPixel = 4;
  bool m_bTargetBits = false;  // a render target locked in place rather than through its system copy

  uint8_t* PixelAt(int x, int y) const {
    return m_pBits + (static_cast<size_t>(y) * m_nPitch + static_cast<size_t>(x)) * m_nBytesPerPixel;
  }
};

BOOL DDIsBackBuffer(const DDSURFACEDATA* lpSD);
