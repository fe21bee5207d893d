// Where dialogs are shown. With a game frame the dialogs are drawn over the frozen last frame and
// the picture handed back for showing; before any frame exists they get a window of their own
// with a plain background; headless (SDL's dummy driver, tests) nothing is shown.
#pragma once
#include <cstdint>
#include <vector>

class cDialogScreen {
 public:
  virtual ~cDialogScreen() = default;
  // The last game frame, 640x480 pixels 0x00RRGGBB; false when there is none.
  virtual bool GrabFrame(std::vector<uint32_t>& vecPixel) = 0;
  // Shows a 640x480 picture.
  virtual void Show(const std::vector<uint32_t>& vecPixel) = 0;
};

// The graphics layer installs its screen here while a frame exists (null removes it).
void HostSetDialogScreen(cDialogScreen* pScreen);
cDialogScreen* HostDialogScreen();

// Whether dialogs run without a person: forced on or off by tests, else SDL's dummy video driver
// or no video at all.
bool HostDialogHeadless();
void HostForceDialogHeadless(int nMode);  // 1 headless, 0 not, -1 decide from SDL

// Called when the outermost modal dialog starts and when it ends: the program holds its worker
// threads at their gates meanwhile.
void HostSetDialogModalGates(void (*pEnter)(), void (*pLeave)());

// The window of its own that shows dialogs before any game frame exists; made on first use.
cDialogScreen* HostOwnDialogWindow();
// Closes that window (when the game's own window takes over, and at shutdown).
void HostCloseOwnDialogWindow();
