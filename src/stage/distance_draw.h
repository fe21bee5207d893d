// The test display of distance conditions: blinking lines for spans, circles for round regions.
#pragma once

struct DDSURFACEDATA;

// Draws the displayed distance conditions of every character on screen, appearance conditions
// first, then those of the flows; the blink phase advances once per call (0..31).
void DrawDistanceConds(DDSURFACEDATA* lpTarget);
// The blink phase the next DrawDistanceConds uses.
int& DistanceBlinkCounter();
