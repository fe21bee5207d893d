/*
 * Keeps the window placement in globals guarded by one mutex and mirrors each change onto the SDL
 * window when one exists. Setters record the value first and then apply it, and HostGetWindowPlace
 * refreshes the record from the live window. Without a window, a placement read back is whatever
 * was last set. Tests may override the desktop size that HostFullScreenSize reports.
 */
#include "host/present/window_place.h"

#include <SDL.h>

#include <mutex>

#include "host/text/cp932.h"

namespace {

std::mutex g_mtxPlace;
WINDOWPLACE g_Kept;
bool g_bPositionAsked = false;
int g_nTestFullW = 0, g_nTestFullH = 0;

// The program's window, when SDL video runs and one exists.
SDL_Window* TheWindow() {
  // Without video there is no window; otherwise the first live window ID from 1 to 63 is taken.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* p = SDL_GetWindowFromID(id)) return p;
  return nullptr;
}

}  // namespace

WINDOWPLACE HostGetWindowPlace() {
  std::lock_guard lock(g_mtxPlace);
  if (SDL_Window* p = TheWindow()) {
    SDL_GetWindowPosition(p, &g_Kept.x, &g_Kept.y);
    SDL_GetWindowSize(p, &g_Kept.nWidth, &g_Kept.nHeight);
    Uint32 f = SDL_GetWindowFlags(p);
    g_Kept.bMaximized = (f & SDL_WINDOW_MAXIMIZED) != 0;
    g_Kept.bMinimized = (f & SDL_WINDOW_MINIMIZED) != 0;
  }
  return g_Kept;
}

bool HostAskedWindowPlace(WINDOWPLACE& place) {
  std::lock_guard lock(g_mtxPlace);
  place = g_Kept;
  return g_bPositionAsked;
}

void HostMoveWindow(int x, int y) {
  std::lock_guard lock(g_mtxPlace);
  g_Kept.x = x;
  g_Kept.y = y;
  // Only an explicit move marks the position as asked for, so a window opened later is not
  // centred.
  g_bPositionAsked = true;
  if (SDL_Window* p = TheWindow()) SDL_SetWindowPosition(p, x, y);
}

void HostSetWindowClientSize(int nWidth, int nHeight) {
  // Non-positive sizes are dropped before anything is recorded.
  if (nWidth <= 0 || nHeight <= 0) return;
  std::lock_guard lock(g_mtxPlace);
  g_Kept.nWidth = nWidth;
  g_Kept.nHeight = nHeight;
  if (SDL_Window* p = TheWindow()) SDL_SetWindowSize(p, nWidth, nHeight);
}

void HostSetWindowResizable(bool bResizable) {
  std::lock_guard lock(g_mtxPlace);
  if (SDL_Window* p = TheWindow()) SDL_SetWindowResizable(p, bResizable ? SDL_TRUE : SDL_FALSE);
}

void HostMaximizeWindow() {
  std::lock_guard lock(g_mtxPlace);
  g_Kept.bMaximized = true;
  if (SDL_Window* p = TheWindow()) SDL_MaximizeWindow(p);
}

void HostSetWindowTitle(const char* szTitle) {
  std::lock_guard lock(g_mtxPlace);
  if (SDL_Window* p = TheWindow()) SDL_SetWindowTitle(p, Cp932ToUtf8(szTitle ? szTitle : "").c_str());
}

void HostFullScreenSize(int& nWidth, int& nHeight) {
  {
    std::lock_guard lock(g_mtxPlace);
    // The override applies only when both sides are positive; the lock is released before SDL is
    // asked.
    if (g_nTestFullW > 0 && g_nTestFullH > 0) {
      nWidth = g_nTestFullW;
      nHeight = g_nTestFullH;
      return;
    }
  }
  SDL_Rect rc{0, 0, 640, 480};
  // 640x480 stands when video is not initialised or the usable-bounds query fails.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayUsableBounds(0, &rc) != 0) rc = SDL_Rect{0, 0, 640, 480};
  nWidth = rc.w;
  nHeight = rc.h;
}

void HostSetFullScreenSizeForTest(int nWidth, int nHeight) {
  std::lock_guard lock(g_mtxPlace);
  g_nTestFullW = nWidth;
  g_nTestFullH = nHeight;
}

namespace {
SHOWWINDOWFN g_pfnShowWindow = nullptr;
}

void HostSetShowWindowHandler(SHOWWINDOWFN pfn) { g_pfnShowWindow = pfn; }

void HostShowMainWindow(bool bFullScreen) {
  if (g_pfnShowWindow) g_pfnShowWindow(bFullScreen);
}
