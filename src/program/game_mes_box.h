// The message box the program installs under every box of the game (SetMesBoxHook).
#pragma once
#include "host/wintypes.h"

// Over full-screen graphics a box goes through the graphics layer, which does not tell the button
// (IDOK when it showed, IDCANCEL when it could not). Before the graphics have started, in a window,
// and after shutdown has released them, the ordinary box shows and gives back the button pressed.
int GameMesBox(const char* szText, const char* szCaption, UINT uType);
