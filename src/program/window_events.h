// The main window's SDL events on the UI thread.
#pragma once

union SDL_Event;

// Hands the event to the input snapshots, then tells the main window what it means for it: a close
// request, a key pressed (a key with a virtual-key code, not a held key's repeat), the focus gained
// or lost, the window moved.
void HandleWindowEvent(const SDL_Event& ev);
