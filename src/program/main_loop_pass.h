// One pass of the main message loop on the UI thread.
#pragma once
#include "host/msg/messages.h"

enum eMAINPASS { MAINPASS_IDLE = 0, MAINPASS_DISPATCHED = 1, MAINPASS_QUIT = 2 };

// Serves pending sends, takes one message and dispatches it. A failure escaping the handling (a bad
// index into an empty vector, memory running out) is written to the report log and the main window
// is told to close, so the program ends in order. MAINPASS_QUIT when the message taken is WM_QUIT.
int MainLoopPass(MSG* pMsg);
