// Process-wide objects the system names.
#pragma once
#include <atomic>
#include <cstdint>

#include "host/wintypes.h"

extern HWND g_hWnd;  // the main window; null until it exists (posts then go to the caller's queue)
extern int32_t g_bFromEditor;              // started with show-command 5, as the editor starts it
extern int32_t g_bTestPlay;                // a stage file named at start was found and started
extern std::atomic<int32_t> g_bAppActive;  // the game's window is the active one
extern int32_t g_bWindowModeCfg;           // start-up chose a window (not full screen)
