#include "core/globals.h"

// The main window handle, null until something assigns it.
HWND g_hWnd = nullptr;
