// The game thread's loop.
#pragma once
#include <functional>

// Runs frame steps while the application is active; in the background it waits, and a message
// posted to the thread wakes it. WM_QUIT ends it; a frame step returning 0 ends it too and tells
// the main window to close. Returns 1.
unsigned GameLoop(const std::function<int()>& fnFrame);
