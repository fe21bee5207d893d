// Input for the dialogs: key strokes, typed text, the input method's composition and the mouse.
// A window feeds them from SDL; headless runs and tests queue them as a script, which the dialogs
// take one by one. A headless dialog that has no scripted input left is closed, as a person would.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "host/dialog/dlg_canvas.h"

union SDL_Event;

struct DLGINPUT {
  enum eKIND { KEYDOWN, KEYUP, TEXT, COMPOSE, MOUSEDOWN, MOUSEUP, MOUSEMOVE, CALL, CLOSE };
  int eKind = KEYDOWN;
  int nVK = 0;             // KEYDOWN, KEYUP
  std::string strUtf8;     // TEXT (committed), COMPOSE (the composition; empty ends it)
  int x = 0, y = 0;        // mouse, on the 640x480 screen
  int nButton = 1;         // 1 left, 2 right
  int nClicks = 1;         // 2 on the second press of a double click
  std::function<void()> fn;  // CALL: runs between inputs (tests look at the dialog there)
};

void HostQueueDialogInput(DLGINPUT in);
// Puts an input before every queued one (a CALL uses it to click where a control turned out to be).
void HostQueueDialogInputNext(DLGINPUT in);
void HostQueueKey(int nVK);  // press and release
void HostQueueText(std::string_view strUtf8);
void HostQueueCompose(std::string_view strUtf8);
void HostQueueClick(int x, int y, int nButton = 1, int nClicks = 1);  // press and release
void HostQueueCall(std::function<void()> fn);
void HostClearDialogInput();
size_t HostPendingDialogInput();

// The picture as last drawn: the background (the frozen game frame or a plain one) and the open
// dialogs over it, 640x480.
const DLGCANVAS& HostDialogPicture();
// Draws the picture again now (tests call it from a CALL).
void HostRedrawDialogs();

// The toolkit's input from one SDL event; false when the event is none of it.
bool HostDialogInputFromSDL(const SDL_Event& ev, DLGINPUT& out);
