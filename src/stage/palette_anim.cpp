/*
 * Drives the stage's colour effects. When g_lpDTCon is set, AnimateTints moves nine channels each
 * frame, each bouncing over 0..255 through PingPong, and writes each one into g_aColourAnim as an
 * ARGB colour with an add or subtract operation. Otherwise, in 8-bit mode with the option on,
 * CyclePalette rotates eight four-colour groups every sixth call and uploads them. LoadHbtPalette
 * loads a variant's blend table and the game palette, arranges it and shows it. The shared state
 * lives in s_anim, which ResetColourAnim clears.
 */
#include "stage/palette_anim.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/report_log.h"
#include "base/util.h"
#include "data/system_data.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_table.h"

COLOURANIM g_aColourAnim[COLOURANIM_COUNT];

namespace {

constexpr int CHANNELS = 9;
constexpr int CYCLE_FIRST = 208;  // eight groups of four colours, 208..239
constexpr int CYCLE_GROUPS = 8;
constexpr int CYCLE_PERIOD = 6;   // calls per cycling step

struct COLOURANIMSTATE {
  // Indexed by channel 1..9, so entry 0 stays unused and k matches the colour setting number.
  int anValue[CHANNELS + 1] = {};
  int anDir[CHANNELS + 1] = {};
  int nPhase = 0;    // channel 9's colour: 0 red, 1 green, 2 blue, 3 yellow
  int nCycleCount = 0;
};
COLOURANIMSTATE s_anim;

DWORD Argb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<DWORD>(r) << 16) | (static_cast<DWORD>(g) << 8) | static_cast<DWORD>(b);
}

void AnimateTints() {
  // A step from the project file outside 0..255 would run the channels out of their colour range.
  int nStep = std::clamp(static_cast<int>(g_SystemData.m_nColourAnimStep), 0, 255);
  for (int k = 1; k <= CHANNELS; ++k) {
    int v = s_anim.anValue[k];
    int q = v >> 2;
    int nOp = D3DTOP_ADD;
    DWORD dw = 0;
    switch (k) {
      case 1: dw = Argb(v, v, v); break;
      case 2: dw = Argb(v, v, v); nOp = D3DTOP_SUBTRACT; break;
      case 3: dw = Argb(v, 0, 0); break;
      case 4: dw = Argb(0, v, 0); break;
      case 5: dw = Argb(0, 0, v); break;
      case 6: dw = Argb(v, v, 0); break;
      case 7: dw = Argb(v, 0, q); break;
      case 8: dw = Argb(q, 0, v); break;
      default: {
        static constexpr int aMask[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
        const int* m = aMask[s_anim.nPhase & 3];
        dw = Argb(v * m[0], v * m[1], v * m[2]);
        break;
      }
    }
    g_aColourAnim[k] = COLOURANIM{dw, nOp};
    // The colour is written before the step, so the stored tint lags the channel value by one
    // call.
    BOOL bBottom = PingPong(&s_anim.anValue[k], &s_anim.anDir[k], nStep, 0, 255);
    // Channel 9 moves to its next colour at each turn at the bottom: red, green, blue, yellow,
    // then red again.
    if (k == CHANNELS && bBottom) s_anim.nPhase = (s_anim.nPhase + 1) & 3;
  }
}

void CyclePalette() {
  if (!g_SystemData.m_bColourAnim8 || g_nBpp != 8) return;
  // Counts only while cycling is active. The rotation happens on the sixth counted call.
  if (++s_anim.nCycleCount < CYCLE_PERIOD) return;
  s_anim.nCycleCount = 0;
  for (int g = 0; g < CYCLE_GROUPS; ++g) {
    int nFirst = CYCLE_FIRST + g * 4;
    // Rotates entries nFirst..nFirst+3 by one place, so each group of four cycles on its own.
    DDRotatePalette(g_ScreenPalette, nFirst, nFirst + 3, 1, 1, g_ScreenPalette);
  }
  if (g_lpDDPalette) g_lpDDPalette->SetEntries(0, CYCLE_FIRST, CYCLE_GROUPS * 4, &g_ScreenPalette[CYCLE_FIRST]);
}

}  // namespace

void ArrangeHbtPalette(PALETTEENTRY* lpPalette, int nPal) {
  nPal = std::clamp(nPal, 0, HBT_PALETTE_MAX);
  constexpr int FIRST = 16, LAST = 207, ROW = 16, ROWS = 12;
  if (nPal < ROWS) {
    // Rotates the 192 entries 16..207 by whole rows. For example, nPal 3 shifts them by 48
    // entries.
    DDRotatePalette(lpPalette, FIRST, LAST, nPal * ROW, 1, lpPalette);
  } else {
    PALETTEENTRY aRow[ROW];
    // For nPal 12 the copied row starts at entry 16. For nPal 23 it starts at entry 192, the last
    // arranged row.
    std::memcpy(aRow, &lpPalette[(nPal - 11) * ROW], sizeof aRow);
    for (int r = 0; r < ROWS; ++r) std::memcpy(&lpPalette[FIRST + r * ROW], aRow, sizeof aRow);
  }
}

int LoadHbtPalette(int nPal) {
  if (g_lpDTCon || !g_lpDDrawCon || g_nBpp != 8) return 1;
  // The number comes from the player's option file: out of range it would read past the palette.
  nPal = std::clamp(nPal, 0, HBT_PALETTE_MAX);
  char szFile[32];
  std::snprintf(szFile, sizeof szFile, "bmp\\hbt\\hbt%02d.dat", nPal);
  if (!DDLoadHbtTable(g_abHbtTable, szFile)) {
    ErrorBoxf(SJC("%s の読み込みに失敗！"), szFile);
    return 0;
  }
  if (!DDLoadPaletteFromFile(g_Palette, g_SystemSDInfo[0].szFileName, 0)) {
    ECLogPrintf("%s", SJC("DDLoadPaletteFromFile失敗"));
    return 0;
  }
  ArrangeHbtPalette(g_Palette, nPal);
  std::memcpy(g_ScreenPalette, g_Palette, sizeof g_ScreenPalette);
  // Entry 255 keeps what the display had: the upload covers entries 0 to 254.
  if (g_lpDDPalette) g_lpDDPalette->SetEntries(0, 0, 255, g_ScreenPalette);
  return 1;
}

void AnimatePalette() {
  if (g_lpDTCon) AnimateTints();
  else CyclePalette();
}

// A step that would reach a bound leaves the value unchanged and only flips the direction. For
// example, rising from 250 with step 10 stays at 250 and turns. A bottom turn returns 1.
BOOL PingPong(int* pValue, int* pDir, int nStep, int nLow, int nHigh) {
  if (*pDir == 0) {
    int64_t n = int64_t{*pValue} + nStep;
    if (n >= nHigh) *pDir = 1;
    else *pValue = static_cast<int>(n);
    return 0;
  }
  int64_t n = int64_t{*pValue} - nStep;
  if (n <= nLow) {
    *pDir = 0;
    return 1;
  }
  *pValue = static_cast<int>(n);
  return 0;
}

void ResetColourAnim() {
  s_anim = {};
  for (COLOURANIM& c : g_aColourAnim) c = {};
}
