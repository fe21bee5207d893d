// The requests the game thread and the worker threads send to the main window.
#pragma once
#include "host/wintypes.h"

constexpr UINT WM_GAME_NAMEINPUT = 1025;   // the name-entry dialog
constexpr UINT WM_GAME_OPENSTAGE = 1026;   // choose and open a stage file
constexpr UINT WM_GAME_OPENREPLAY = 1027;  // choose and load a replay
constexpr UINT WM_GAME_SAVEREPLAY = 1028;  // choose a name and save a replay (wParam 0 this play, 1 the last)
constexpr UINT WM_GAME_PLAYSE = 1029;      // play a sound effect (wParam: sound-table index)
constexpr UINT WM_GAME_PLAYBGM = 1030;     // play or stop music (wParam: slot, lParam: music number)
constexpr UINT WM_GAME_RESTORE = 1124;     // restore the lost Direct3D device

// WM_CLOSE's wParam when the player asks to close (the window's close button, Escape, a menu's
// exit, a close signal); a close posted after a failure has 0, and the program then ends with 1.
constexpr WPARAM CLOSE_ASKED = 1;

static_assert(WM_GAME_NAMEINPUT == WM_USER + 1 && WM_GAME_RESTORE == WM_USER + 100);
