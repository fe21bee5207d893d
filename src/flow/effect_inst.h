// A running effect: an animation of the Effect database on the stage, started by a flow command or
// by a hit, drawn once a frame until its animation ends.
#pragma once
#include <cstdint>

#include "host/wintypes.h"
#include "stage/anime_sequencer.h"
#include "stage/obj_records.h"

struct DDSURFACEDATA;

class cEffectInst {
 public:
  cEffectInst() = default;
  // An effect of a command: placed at (x, y) with the drawn size w x h; stretched when w differs
  // from the row's width.
  cEffectInst(int nEffect, double dX, double dY, int nWidth, int nHeight, int bRunWhilePaused);
  // A hit effect: centred on the overlap of two rectangles, enlarged by the hitter's factor when the
  // row allows it, and jittered by up to four pixels per unit of that factor on each axis.
  cEffectInst(int nEffect, const DRECT& rcA, const DRECT& rcB, int nFactor);

  // Whether an effect number names a row of the Effect database; a number outside it is reported
  // (and the program told to close) so that no instance of it is made.
  static bool CheckEffect(int nEffect);
  // Loads the animation of an Effect row into the sequencer.
  void SetEffect(int nEffect);
  // Draws the current frame: 1 (nothing drawn) when the effect has ended. While paused the
  // animation stands still unless the effect runs while paused.
  int Draw(DDSURFACEDATA* lpDstSD, int bPaused);

  int16_t m_nEffect = 0;
  double m_dX = 0;
  double m_dY = 0;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_bScaled = 0;
  cAnimeSequencer m_Anime;
  int32_t m_bRunWhilePaused = 0;
};
