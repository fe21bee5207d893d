// Process-wide objects the system names.
#pragma once
#include "host/wintypes.h"

extern HWND g_hWnd;  // the main window; null until it exists (posts then go to the caller's queue)
