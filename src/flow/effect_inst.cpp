/*
 * Builds and draws running effects from rows of the Effect database. A constructor fixes the
 * position and drawn size, SetEffect loads the row's sequence into the sequencer, and Draw
 * advances that sequencer once a frame and copies the frame's strip from the effect surfaces,
 * either plain or stretched. Effect n owns the surfaces at indices 2n-2 and 2n-1.
 */
#include "flow/effect_inst.h"

#include <algorithm>

#include "base/guarded.h"
#include "base/sys_ini.h"
#include "base/util.h"
#include "data/database.h"
#include "flow/row_check.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_lists.h"
#include "stage/stage_scene.h"

namespace {
constexpr int COLOUR_KEY = 1;
}  // namespace

cEffectInst::cEffectInst(int nEffect, double dX, double dY, int nWidth, int nHeight, int bRunWhilePaused)
    : m_nEffect(static_cast<int16_t>(nEffect)), m_dX(dX), m_dY(dY), m_nWidth(nWidth), m_nHeight(nHeight),
      m_bRunWhilePaused(bRunWhilePaused) {
  // Only the width is compared: a height that differs on its own still takes the plain draw.
  m_bScaled = nWidth != VecAt(g_Database.m_vecEffect, m_nEffect).m_nWidth ? 1 : 0;
  SetEffect(m_nEffect);
}

cEffectInst::cEffectInst(int nEffect, const DRECT& rcA, const DRECT& rcB, int nFactor)
    : m_nEffect(static_cast<int16_t>(nEffect)) {
  const cEdEffect& row = VecAt(g_Database.m_vecEffect, m_nEffect);
  // Only the low byte of the factor counts, read as signed; a factor of 1 or less keeps the row's
  // size.
  const int nFactor8 = static_cast<int8_t>(nFactor);
  if (row.m_bScale && nFactor8 > 1) {
    m_bScaled = 1;
    m_nWidth = static_cast<int32_t>(static_cast<int64_t>(nFactor8) * row.m_nWidth);
    m_nHeight = static_cast<int32_t>(static_cast<int64_t>(nFactor8) * row.m_nHeight);
  } else {
    m_nWidth = row.m_nWidth;
    m_nHeight = row.m_nHeight;
  }
  double dLeft = std::max(rcA.dLeft, rcB.dLeft), dTop = std::max(rcA.dTop, rcB.dTop);
  double dRight = std::min(rcA.dRight, rcB.dRight), dBottom = std::min(rcA.dBottom, rcB.dBottom);
  if (!(dLeft <= dRight && dTop <= dBottom)) dLeft = dTop = dRight = dBottom = 0;
  // Example: an overlap from 10 to 29 spans 20 pixels, half of it 10, so a 16-pixel effect gets x
  // = 10 + 10 - 8 = 12.
  m_dX = dLeft + (TruncPos(dRight - dLeft + 1) >> 1) - (m_nWidth >> 1);
  m_dY = dTop + (TruncPos(dBottom - dTop + 1) >> 1) - (m_nHeight >> 1);
  // Example: a factor of 3 on a scalable row jitters by up to 12 pixels each way.
  const int nJitter = 4 * (row.m_bScale ? nFactor8 : 1);
  m_dX += RandRange(-nJitter, nJitter);
  m_dY += RandRange(-nJitter, nJitter);
  SetEffect(m_nEffect);
}

bool cEffectInst::CheckEffect(int nEffect) { return CheckRow(g_Database.m_vecEffect, nEffect); }

void cEffectInst::SetEffect(int nEffect) {
  m_Anime.m_vecPattern.assign(1, VecAt(g_vecEffectSeq, nEffect));
  m_Anime.SetPattern(0, TRUE);
}

int cEffectInst::Draw(DDSURFACEDATA* lpDstSD, int bPaused) {
  const cEdEffect& row = VecAt(g_Database.m_vecEffect, m_nEffect);
  if (row.m_vecFrame.empty()) return 1;
  int nFrame = 0;
  // GetFrame reads the frame without advancing it, so a paused effect cannot reach its end.
  if (bPaused && !m_bRunWhilePaused) {
    nFrame = m_Anime.GetFrame();
  } else {
    nFrame = m_Anime.Update();
    if (nFrame == ANIM_END) return 1;
  }
  // A control step shows no picture.
  if (nFrame < 0) return 0;
  double dScrollX = 0, dScrollY = 0;
  if (g_lpStageScene != nullptr) {
    dScrollX = g_lpStageScene->m_ScrollX.m_dPos;
    dScrollY = g_lpStageScene->m_ScrollY.m_dPos;
  }
  const int x = TruncPos(m_dX - dScrollX), y = TruncPos(m_dY - dScrollY);
  const int n = m_nEffect;
  if (!m_bScaled) {
    // Frames sit side by side in the surface, so frame f starts at f times the width; the clamp
    // keeps that product within int.
    const int sx = static_cast<int>(std::clamp<int64_t>(int64_t{nFrame} * m_nWidth, 0, INT32_MAX));
    DDBlt(lpDstSD, x, y, m_nWidth, m_nHeight, &VecAt(g_vEffectSD, 2 * n - 2), sx, 0, COLOUR_KEY);
    return 0;
  }
  // The stretched draw reads the second copy, made for stretching, unless DirectDraw stretches
  // in video memory.
  const bool bFirst = g_lpDTCon == nullptr && g_SysIni.m_bDDVideoStretch;
  const int sx = static_cast<int>(std::clamp<int64_t>(int64_t{nFrame} * row.m_nWidth, 0, INT32_MAX));
  DDStretchBlt(lpDstSD, x, y, m_nWidth, m_nHeight, &VecAt(g_vEffectSD, bFirst ? 2 * n - 2 : 2 * n - 1), sx, 0,
               row.m_nWidth, row.m_nHeight, COLOUR_KEY);
  return 0;
}
