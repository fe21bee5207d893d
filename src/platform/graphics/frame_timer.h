// Frame timing on the millisecond clock: a stopwatch for the work time of a frame, a frames-per-second
// counter, a frame-rate limiter, the Direct3D frame pacer with 16-sample means, and one shared
// every-n-th-frame divider. Times are 64-bit, so nothing goes wrong when a 32-bit count would wrap.
#pragma once
#include <cstdint>

#include "host/wintypes.h"

struct DDSURFACEDATA;

// Stores the current time as the start of the work and returns it.
uint64_t StopwatchStart();
// With bMeasure: the time since the start, which is also kept; without: the value kept last.
DWORD StopwatchElapsed(BOOL bMeasure);

// nMode 0: the counter restarts at 0, result 0. nMode 2: whether the counter is 0. Other modes: the
// counter goes up by 1; when it reaches n it restarts at 0 and the result is 1, else 0.
BOOL EveryNFrames(int nMode, UINT n);

// Frames of the last whole second. With bCount this call is counted (unless it closes a second).
int FpsCount(BOOL bCount);

// Whether the next frame may start at nFps frames per second; the next due time is taken from the
// moment a frame passes. nFps 0 always passes.
BOOL IsFrameTime(UINT nFps);

// The Direct3D present's pacer: frame k of each second passes no earlier than k * 1000 / nFps ms
// after the second began. With bShow and a sheet it draws its means at (0, 16). Passes at once when
// there is no Direct3D context or nFps is 0.
BOOL IsFrameTimeD3D(UINT nFps, BOOL bShow, DDSURFACEDATA* pSheet);

// The graphics layer installs these once a Direct3D context exists: whether it exists, and the
// character-sheet text drawer (8 x 16 cells of pSheet onto the back buffer).
using HASD3DCONTEXT = BOOL (*)();
using SHEETTEXTDRAWER = void (*)(DDSURFACEDATA* pSheet, int nX, int nY, const char* szText);
void SetFrameTimerD3DHooks(HASD3DCONTEXT pHasContext, SHEETTEXTDRAWER pDrawText);

// Every timer back to its state before first use (tests).
void ResetFrameTimers();
