// Shows finished frames in an SDL window, scaled to fit with nearest-neighbour sampling.
// Frames may come from any thread; the window is touched only by Pump on the UI thread.
#pragma once
#include <memory>
#include <mutex>

#include "host/present/display.h"

class iWindowPresenter {
 public:
  virtual ~iWindowPresenter() = default;
  virtual void Submit(const cFrame& frame) = 0;  // any thread: a picture of its own (dialogs)
  virtual void FrameReady() = 0;                 // any thread: the last presented frame is new
  virtual void Pump() = 0;                       // UI thread: shows the newest frame
  // UI thread: the window lost what it showed (uncovered, resized); the next Pump shows it again.
  virtual void Redraw() = 0;
  // UI thread: the pixels of what the window shows now (tests).
  virtual bool ReadShown(cFrame& frame) = 0;
};

// Opens the window (full screen on the desktop's mode when asked); null when SDL video cannot start.
std::unique_ptr<iWindowPresenter> CreateSdlPresenter(const char* szTitle, bool bFullScreen);
// The desktop's colour depth as the window system reports it, into HostDesktop(): 16 for a 15- or
// 16-bit desktop, 8 for a palette one, else 32 (a 24-bit desktop keeps 32-bit pixels, as the
// system counts it). Nothing changes without a video device.
void HostReadDesktopDepth();
// The depth the game sees for a desktop of nBitsPerPixel.
int DesktopDepthOf(int nBitsPerPixel);

// Routes every presented frame that differs from the one before to the presenter (null routes
// them nowhere).
void InstallPresenter(iWindowPresenter* pPresenter);
