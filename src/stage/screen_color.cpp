/*
 * Runs the stage's colour tone. Set stores a command's values and saves the previous tone, so a
 * restore can fade back from it; DrawScreenColor applies one frame of it. With g_lpDTCon the tone
 * is mixed into the back buffer every frame. Without it only 8-bit displays are handled, by
 * blending the palette, and any other depth stops the tone on its first unpaused frame. ToneLevel
 * and RestoreLevel turn the counter's progress through m_nTime frames into the weight the picture
 * keeps.
 */
#include "stage/screen_color.h"

#include <cstddef>

#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_table.h"
#include "stage/stage_scene.h"

namespace {

constexpr int TONE_SD = 67;  // a 640 x 480 work surface

// Missing command values read as 0.
int Param(const std::vector<int>& v, size_t i) { return i < v.size() ? v[i] : 0; }

int Trunc(double d) { return static_cast<int>(d); }

// Direct3D: the picture keeps nLevel / 255 of itself, the rest is the colour.
void ApplyTone(int nLevel, uint8_t byRed, uint8_t byGreen, uint8_t byBlue) {
  if (g_lpDTCon && g_lpDTCon->bVirBackBuffer) {
    // The work surface is filled with the opaque colour and blended onto the back buffer by
    // DDAlphaBlt at level nLevel; without a virtual back buffer DDChangeColor gets the level and
    // colour directly.
    DDClearColor(&g_SystemSD[TONE_SD], 0xFF000000u | (DWORD{byRed} << 16) | (DWORD{byGreen} << 8) | byBlue);
    DDAlphaBlt(&g_BackBuffer, 0, 0, 640, 480, &g_SystemSD[TONE_SD], 0, 0, 0, g_abHbtTable, nLevel);
  } else {
    DDChangeColor(&g_BackBuffer, 0, 0, 640, 480, nLevel, byRed, byGreen, byBlue);
  }
}

// 8-bit DirectDraw: the screen palette becomes the game palette mixed with the colour, and is shown.
void BlendPalette(int nLevel, uint8_t byRed, uint8_t byGreen, uint8_t byBlue) {
  DDBlendPalette(g_ScreenPalette, 0, 255, nLevel, byRed, byGreen, byBlue, g_Palette);
  // The hardware palette gets the entries only when it exists; g_ScreenPalette is updated either
  // way.
  if (g_lpDDPalette) g_lpDDPalette->SetEntries(0, 0, 256, g_ScreenPalette);
}

}  // namespace

void cScreenColor::Set(const std::vector<int>& vecParam) {
  const int bRestore = Param(vecParam, 4);
  // With g_lpDTCon a restore is dropped when nothing is running; without it, only on 8 bits before
  // any tone was set. Other depths never drop it.
  if (bRestore != 0 && (g_lpDTCon ? !m_bRunning : g_nBpp == 8 && !m_bToneSet)) return;
  // The current tone is saved first, because a restore fades from the saved colour and level back
  // to the whole picture.
  m_bySavedRed = m_byRed;
  m_bySavedGreen = m_byGreen;
  m_bySavedBlue = m_byBlue;
  m_nSavedStrength = m_nStrength;
  m_nSavedLevel = m_nLevel;
  m_byRed = static_cast<uint8_t>(Param(vecParam, 0));
  m_byGreen = static_cast<uint8_t>(Param(vecParam, 1));
  m_byBlue = static_cast<uint8_t>(Param(vecParam, 2));
  m_nStrength = Param(vecParam, 3);
  m_bRestore = bRestore;
  // Six times the tenths gives frames (5 becomes 30); the multiply is unsigned, so it wraps rather
  // than overflowing.
  m_nTime = static_cast<int>(static_cast<unsigned>(Param(vecParam, 5)) * 6u);
  m_bFlash = Param(vecParam, 6);
  m_nFlashCount = Param(vecParam, 7);
  m_bRunning = 1;
  m_nCounter = m_nFlashCounter = 0;
  // A tone starts from level 0 and sets m_bToneSet. A restore puts the saved colour, strength and
  // level back, so of the values above it keeps only the switches, the time and the flash values.
  if (bRestore == 0) {
    m_nLevel = 0;
    m_bToneSet = 1;
    return;
  }
  m_byRed = m_bySavedRed;
  m_byGreen = m_bySavedGreen;
  m_byBlue = m_bySavedBlue;
  m_nStrength = m_nSavedStrength;
  m_nLevel = m_nSavedLevel;
}

int cScreenColor::ToneLevel() const {
  // Strength 100 reaches 0, at 2.55 per percent. With m_nTime 30, counter 15 and strength 40 the
  // level is 255 − 0.5·40·2.55 = 204; a time of 0 gives full strength at once.
  if (m_nTime == 0) return Trunc(255 - m_nStrength * 2.55);
  return Trunc(255 - (static_cast<double>(m_nCounter) / m_nTime) * m_nStrength * 2.55);
}

int cScreenColor::RestoreLevel() const {
  if (m_nTime == 0) return 255;
  // Rises linearly from the saved level to 255: saved 102 at counter 10 of 20 gives 178.
  return Trunc((static_cast<double>(m_nCounter) / m_nTime) * (255 - m_nSavedLevel) + m_nSavedLevel);
}

void cStageScene::DrawScreenColor(int bPaused) {
  cScreenColor& sc = m_ScreenColor;
  if (!sc.m_bRunning) return;
  // The end is judged before this frame's increment, so the last level drawn is the one at counter
  // == m_nTime.
  const bool bEnded = sc.m_nCounter >= sc.m_nTime;
  if (g_lpDTCon) {
    // The level on show is kept, so that a restore fades out from where the tone stands.
    auto apply = [&sc](int nLevel, uint8_t r, uint8_t g, uint8_t b) {
      sc.m_nLevel = nLevel;
      ApplyTone(nLevel, r, g, b);
    };
    if (sc.m_bFlash) {
      if (bEnded) {
        // At the end of each flash the picture is shown whole for a frame, then the counter
        // restarts, until m_nFlashCount flashes are done.
        apply(255, sc.m_byRed, sc.m_byGreen, sc.m_byBlue);
        if (!bPaused) {
          sc.m_nCounter = 0;
          if (++sc.m_nFlashCounter >= sc.m_nFlashCount) sc.m_bRunning = 0;
        }
      } else {
        apply(sc.ToneLevel(), sc.m_byRed, sc.m_byGreen, sc.m_byBlue);
        if (!bPaused) ++sc.m_nCounter;
      }
    } else if (sc.m_bRestore) {
      apply(sc.RestoreLevel(), sc.m_bySavedRed, sc.m_bySavedGreen, sc.m_bySavedBlue);
      if (!bPaused) {
        if (!bEnded)
          ++sc.m_nCounter;
        else
          sc.m_bRunning = 0;
      }
    } else {
      // Once reached, a plain tone keeps running so it stays on screen; only a strength of 0 stops
      // it.
      apply(sc.ToneLevel(), sc.m_byRed, sc.m_byGreen, sc.m_byBlue);
      if (!bPaused) {
        if (!bEnded)
          ++sc.m_nCounter;
        else if (sc.m_nStrength == 0)
          sc.m_bRunning = 0;
      }
    }
    return;
  }
  // Without g_lpDTCon nothing changes on paused frames, and the palette keeps its last blend.
  if (bPaused) return;
  if (g_nBpp != 8) {
    sc.m_bRunning = 0;
    return;
  }
  // Palette flashes run the same cycle as above: one blend per unpaused frame, a restart at each
  // end, and a stop after m_nFlashCount flashes.
  if (sc.m_bFlash) {
    BlendPalette(sc.ToneLevel(), sc.m_byRed, sc.m_byGreen, sc.m_byBlue);
    if (!bEnded) {
      ++sc.m_nCounter;
    } else {
      DDBlendPalette(g_ScreenPalette, 0, 255, 255, sc.m_byRed, sc.m_byGreen, sc.m_byBlue, g_Palette);
      if (g_lpDDPalette) g_lpDDPalette->SetEntries(0, 0, 256, g_Palette);
      sc.m_nCounter = 0;
      if (++sc.m_nFlashCounter >= sc.m_nFlashCount) sc.m_bRunning = 0;
    }
    return;
  }
  if (sc.m_bRestore) {
    // m_nLevel is kept here as well, so a later restore starts from the level shown.
    sc.m_nLevel = sc.RestoreLevel();
    BlendPalette(sc.m_nLevel, sc.m_bySavedRed, sc.m_bySavedGreen, sc.m_bySavedBlue);
  } else {
    sc.m_nLevel = sc.ToneLevel();
    BlendPalette(sc.m_nLevel, sc.m_byRed, sc.m_byGreen, sc.m_byBlue);
  }
  if (!bEnded)
    ++sc.m_nCounter;
  else
    sc.m_bRunning = 0;
}
