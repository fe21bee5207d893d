// The two colour operations the scenes call: the palette choice of 8-bit mode and the per-frame
// colour animation (8-bit palette cycling, or the animated tints of Direct3D character drawing).
#pragma once
#include "host/wintypes.h"

// One animated tint: a colour (ARGB, alpha 255) and the Direct3D colour operation it is drawn with.
struct COLOURANIM {
  DWORD dwColor = 0;
  int nColorOp = 0;
};
// Entries 1 to 9 are used: character drawing reads entry k for the colour setting k.
constexpr int COLOURANIM_COUNT = 10;
extern COLOURANIM g_aColourAnim[COLOURANIM_COUNT];

// The palette variants of 8-bit mode, 0 to 23.
constexpr int HBT_PALETTE_MAX = 23;

// Arranges colours 16..207 of a 256-entry palette for variant nPal (clamped to 0..23): below 12 the
// twelve rows of 16 move down by nPal rows, wrapping; from 12 on every row is a copy of the row
// that starts at entry (nPal - 11) * 16.
void ArrangeHbtPalette(PALETTEENTRY* lpPalette, int nPal);
// 8-bit DirectDraw: loads the blend table of variant nPal (clamped to 0..23) and the game palette,
// arranges colours 16..207 for the variant and shows the palette. 1, or 0 after reporting a load
// failure; 1 at once in every other mode.
int LoadHbtPalette(int nPal);
// One frame of the colour animation.
void AnimatePalette();
// One step of a value bouncing inside (nLow, nHigh); 1 exactly at each turn at the bottom.
BOOL PingPong(int* pValue, int* pDir, int nStep, int nLow, int nHigh);

// Every channel, the phase and the cycling counter back to 0 (tests).
void ResetColourAnim();
