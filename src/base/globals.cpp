/*
 * Defines process-wide globals: the flags start at 0 and the window handle starts null.
 */
#include "base/globals.h"

#include "base/scene.h"

cSceneManager g_SceneManager;
int32_t g_bFromEditor = 0;
int32_t g_bTestPlay = 0;
std::atomic<int32_t> g_bAppActive{0};
int32_t g_bWindowModeCfg = 0;

HWND g_hWnd = nullptr;
