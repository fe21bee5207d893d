// Thread message queues and window handles: what the system's code knew as Win32 messages.
#pragma once
#include "host/wintypes.h"

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

// A small integer per thread that posts can name. Queues exist from the thread's first call.
DWORD GetCurrentThreadId();

// Posting to a null window posts to the calling thread's own queue, as Win32 did.
BOOL PostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD dwThreadId, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Takes (PM_REMOVE) or looks at the first message of the calling thread's queue within the range
// (both bounds 0: any message) addressed to hWnd (null: any window or none).
BOOL PeekMessage(MSG* pMsg, HWND hWnd, UINT uMin, UINT uMax, UINT uRemove);

// Window handles: a window belongs to the thread that made it.
HWND HostCreateWindowHandle();
void HostDestroyWindowHandle(HWND hWnd);
