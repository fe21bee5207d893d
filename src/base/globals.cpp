#include "base/globals.h"

HWND g_hWnd = nullptr;
