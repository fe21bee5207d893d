// The steps of a frame that the frame step and the stage's modal loops both run for frames of
// their own: the frame wait, the recovery of lost surfaces and the present.
#pragma once
#include <cstdint>

#include "host/wintypes.h"

// Full-screen DirectDraw shows its frames by a copy instead of a flip (decided by start-up).
extern int32_t g_bDDBltPresent;

// Paces a frame at nFps: in DirectDraw mode it sleeps 1 ms at a time until the frame is due; in
// Direct3D mode the present paces and this returns at once.
void WaitFrameTimer(int nFps);

// Recovers lost DirectDraw surfaces (the device's, the surface lists' and the number fonts'); 0
// when one of them cannot be recovered, which is reported once. 1 in Direct3D mode.
int RestoreSurfaces();

// Shows the back buffer of a frame at nFps. With bStage a stage is being played: one faster than
// 60 frames a second is shown without waiting for the vertical blank, and by a copy in full screen.
void PresentFrame(int nFps, BOOL bStage);
