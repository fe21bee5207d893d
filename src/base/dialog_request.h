// The dialog requests the game thread and the worker threads send to the main window, which
// shows the dialog on its own thread: the sender clears the done flag, sends, and waits for it.
#pragma once
#include <atomic>
#include <cstdint>

#include "host/wintypes.h"

// Hand-over of the requests: the main window's handler sets the result, then the done flag.
extern std::atomic<int32_t> g_bNameInputDone;
extern std::atomic<int32_t> g_bFileDlgDone;
extern std::atomic<int32_t> g_bFileDlgResult;

// 0 ("cancelled") when the request cannot be delivered or the program is closing; else the
// dialog's result.
int RequestNameInput();
int RequestFileDialog(UINT uMsg, WPARAM wParam = 0);
