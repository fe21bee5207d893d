/*
 * Gives CPU access to a surface's pixels on either back end. With a Direct3D context,
 * cSDLock::Lock follows the record's lost flag, link and virtual back buffer to the record it
 * actually locks, and then locks it in one of three ways: a render target in place, a render
 * target read back into its system copy, or a plain surface directly. Without that context it
 * locks through DDLock. Lock stores the record, the bits and the pitch in pixels. Unlock undoes
 * whichever path Lock took, and the destructor calls Unlock.
 */
#include "platform/graphics/surface_lock.h"

#include "base/report_log.h"
#include "base/util.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"

bool cSDLock::Lock(DDSURFACEDATA*& lpSD) {
  // Any earlier lock is released first, so one cSDLock holds at most one surface.
  Unlock();
  if (!lpSD) return false;
  m_nBpp = g_nBpp;
  // For example, 32 bits gives 4 and 16 bits gives 2, while a depth under 8 gives 0. The pitch is
  // divided by this value, so the next check refuses 0.
  m_nBytesPerPixel = g_nBpp / 8;
  if (m_nBytesPerPixel <= 0) return false;
  if (g_lpDTCon) {
    // These calls may redirect lpSD, which is a reference, so the caller's pointer ends up naming
    // the record that is locked, and Unlock acts on that record.
    DDTakeLostFlag(lpSD);
    DDResolveLink(&lpSD);
    DDRedirectVirBackBuffer(&lpSD);
    DTDATA* p = lpSD->lpDT;
    if (!p || !g_lpDevice) return false;
    D3DLOCKED_RECT lr{};
    // Reset on every lock, because Unlock reads it to choose between unlocking lpSurface and
    // uploading the system copy.
    m_bTargetBits = false;
    // The back buffer never takes either render-target path; it falls to the plain lock at the
    // end.
    if (p->bRenderTarget && lpSD != &g_BackBuffer && p->lpSurface && p->lpSystemSurface &&
        g_lpDevice->TestCooperativeLevel() == D3D_OK) {
      // The software device keeps a render target's pixels in memory the lock can reach: they are
      // locked in place, with no read-back into the system copy and no upload after.
      if (FAILED(p->lpSurface->LockRect(&lr, nullptr, 0))) {
        ECLogPrintf("FAILED( lpSD->lpDT->lpSurface->LockRect(&lock, NULL, 0) )");
        return false;
      }
      m_bTargetBits = true;
    } else if (p->bRenderTarget && lpSD != &g_BackBuffer) {
      // The render target is copied into its system-memory surface, and that copy is what gets
      // locked; Unlock uploads it back.
      if (!p->lpSurface || !p->lpSystemSurface ||
          FAILED(g_lpDevice->GetRenderTargetData(p->lpSurface, p->lpSystemSurface))) {
        ECLogPrintf("FAILED( lpDevice->GetRenderTargetData(lpSD->lpDT->lpSurface,lpSD->lpDT->lpSystemSurface) )");
        return false;
      }
      if (FAILED(p->lpSystemSurface->LockRect(&lr, nullptr, 0))) {
        ECLogPrintf("FAILED( lpSD->lpDT->lpSystemSurface->LockRect(&lock, NULL, 0) )");
        return false;
      }
    } else {
      if (!p->lpSurface) return false;
      if (FAILED(p->lpSurface->LockRect(&lr, nullptr, 0))) {
        DebugErrorBoxf("FAILED( lpSD->lpDT->lpSurface->LockRect(&(lock), NULL, 0) )");
        return false;
      }
    }
    m_pBits = static_cast<uint8_t*>(lr.pBits);
    // For example, a 2560-byte pitch at 4 bytes per pixel gives 640, the unit PixelAt indexes in.
    m_nPitch = lr.Pitch / m_nBytesPerPixel;
  } else {
    DDSURFACEDESC2 desc{};
    void* pBits = nullptr;
    if (!DDLock(lpSD, &desc, &pBits, g_nBpp) || !pBits) return false;
    m_pBits = static_cast<uint8_t*>(pBits);
    m_nPitch = desc.lPitch / m_nBytesPerPixel;
  }
  // Set only after success, so after any failure m_lpSD stays null and Unlock does nothing.
  m_lpSD = lpSD;
  return true;
}

void cSDLock::Unlock() {
  // The fields are cleared before the unlock calls, so even a failure below leaves the object
  // unlocked.
  if (!m_lpSD) return;
  DDSURFACEDATA* sd = m_lpSD;
  m_lpSD = nullptr;
  m_pBits = nullptr;
  if (sd->lpDT) {
    DTDATA* p = sd->lpDT;
    // This mirrors Lock: the back buffer and in-place render targets were locked on lpSurface
    // itself.
    if (sd == &g_BackBuffer || m_bTargetBits) {
      if (!p->lpSurface || FAILED(p->lpSurface->UnlockRect()))
        ECLogPrintf("Back :: D3D_OK != m_lpSD->lpDT->lpSurface->UnlockRect();");
    } else if (p->bRenderTarget) {
      if (!p->lpSystemSurface || FAILED(p->lpSystemSurface->UnlockRect())) {
        ECLogPrintf("D3D_OK != m_lpSD->lpDT->lpSystemSurface->UnlockRect();");
        // If the system copy cannot be unlocked, the upload is skipped.
        return;
      }
      // Pushes the edited system copy back into the render target, so writes made through the lock
      // become visible.
      if (!g_lpDevice || FAILED(g_lpDevice->UpdateSurface(p->lpSystemSurface, nullptr, p->lpSurface, nullptr)))
        DebugErrorBoxf("FAILED( lpDevice->UpdateSurface(m_lpSD->lpDT->lpSystemSurface, NULL, m_lpSD->lpDT->lpSurface, NULL)");
    } else if (p->lpSurface && FAILED(p->lpSurface->UnlockRect())) {
      ECLogPrintf("D3D_OK != m_lpSD->lpDT->lpSurface->UnlockRect();");
    }
  } else if (sd->lpDDraw && sd->lpDDraw->lpDDS) {
    sd->lpDDraw->lpDDS->Unlock(nullptr);
  }
}

cSDLock::~cSDLock() { Unlock(); }

BOOL DDIsBackBuffer(const DDSURFACEDATA* lpSD) { return lpSD == &g_BackBuffer && g_bWindowMode == 0; }

bool DDLock(DDSURFACEDATA* lpSD, DDSURFACEDESC2* lpDesc, void** lplpBits, int nBpp) {
  if (g_lpDTCon) {
    // Direct3D records are reached through the surface lock; there is no pointer to give here.
    ECLogPrintf("%s", SJC("D3DではDDLockは未対応"));
    return false;
  }
  if (!lpSD || !lpSD->lpDDraw || !lpSD->lpDDraw->lpDDS || !lpDesc) return false;
  *lpDesc = DDSURFACEDESC2{};
  lpDesc->dwSize = sizeof(DDSURFACEDESC2);
  if (FAILED(lpSD->lpDDraw->lpDDS->Lock(nullptr, lpDesc, DDLOCK_WAIT, nullptr))) return false;
  // The bits pointer is written only for depths 8, 16, 24 or 32. With any other depth the surface
  // stays locked, true is returned and *lplpBits is left as it was.
  if (lplpBits && (nBpp == 8 || nBpp == 16 || nBpp == 24 || nBpp == 32)) *lplpBits = lpDesc->lpSurface;
  return true;
}
