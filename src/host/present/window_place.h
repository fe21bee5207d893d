// Placement of the program's one desktop window: where it is, its size, whether it is maximised
// or minimised, and the size of the desktop it may take. Without a window (headless runs, tests)
// the placement is kept here so that saving and restoring it still round-trip.
#pragma once

struct WINDOWPLACE {
  int x = 0;
  int y = 0;
  int nWidth = 640;   // client size
  int nHeight = 480;
  bool bMaximized = false;
  bool bMinimized = false;
};

WINDOWPLACE HostGetWindowPlace();
// The placement asked for so far, which a window opened now takes; true when a position was asked
// for (else the window opens in the middle of the desktop).
bool HostAskedWindowPlace(WINDOWPLACE& place);
void HostMoveWindow(int x, int y);
void HostSetWindowClientSize(int nWidth, int nHeight);
void HostSetWindowResizable(bool bResizable);
void HostMaximizeWindow();
// The window title, CP932.
void HostSetWindowTitle(const char* szTitle);
// The desktop area a maximised window may take (the full-screen client size).
void HostFullScreenSize(int& nWidth, int& nHeight);
// Tests set the size the desktop reports (0, 0: ask SDL again).
void HostSetFullScreenSizeForTest(int nWidth, int nHeight);

// Showing the main window: the entry installs what opens the desktop window (full screen or not);
// start-up calls it when the window is to be shown. Without a handler nothing is shown.
using SHOWWINDOWFN = void (*)(bool bFullScreen);
void HostSetShowWindowHandler(SHOWWINDOWFN pfn);
void HostShowMainWindow(bool bFullScreen);
