/*
 * Stores a picture's settings and draws it each frame, counting down a timed picture's frames
 * before drawing. Set records the position. For a screen-fixed picture, Set also turns that
 * position into a screen position once, by subtracting the stage scroll at that moment. Draw
 * recomputes the position from the current scroll for any other picture, so a stage picture moves
 * with the scroll while a fixed one stays put.
 */
#include "flow/picture_inst.h"

#include "platform/graphics/dd_types.h"
#include "platform/graphics/drawing.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {
constexpr int COLOUR_KEY = 1;

// Gives the truncated stage scroll offsets, or 0,0 when there is no stage scene.
void ScrollPos(int& x, int& y) {
  x = y = 0;
  if (g_lpStageScene == nullptr) return;
  x = TruncPos(g_lpStageScene->m_ScrollX.m_dPos);
  y = TruncPos(g_lpStageScene->m_ScrollY.m_dPos);
}

}  // namespace

void cPictureInst::Set(int nPicture, double dX, double dY, int nWidth, int nHeight, int bScreenFixed, int nLayer,
                       int nSize, int nMode, int nFrames, int bCountWhilePaused, int bHasId, int nId) {
  m_nPicture = static_cast<int16_t>(nPicture);
  m_dX = dX;
  m_dY = dY;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_bScreenFixed = bScreenFixed;
  m_nLayer = nLayer;
  // Any size other than 100 makes Draw use the stretched blit; the size value itself is not kept.
  m_bScaled = nSize != 100 ? 1 : 0;
  m_nMode = nMode;
  m_nFrames = nFrames;
  m_bCountWhilePaused = bCountWhilePaused;
  m_bHasId = bHasId;
  m_nId = nId;
  if (bScreenFixed) {
    int sx = 0, sy = 0;
    ScrollPos(sx, sy);
    // The scroll is subtracted in 64 bits, so the difference cannot overflow int before it is cut
    // to 32 bits.
    m_nScreenX = static_cast<int32_t>(static_cast<int64_t>(TruncPos(dX)) - sx);
    m_nScreenY = static_cast<int32_t>(static_cast<int64_t>(TruncPos(dY)) - sy);
  }
}

int cPictureInst::Draw(DDSURFACEDATA* lpDstSD, DDSURFACEDATA* lpImageSD, int bPaused) {
  // While paused, only pictures set to count while paused advance. For example, with nFrames 2 the
  // first draw leaves 1 and the second leaves 0, both drawing. The third draw returns 1 without
  // drawing.
  if (m_nMode == MODE_TIMED && (m_bCountWhilePaused || !bPaused)) {
    // A picture set with 0 frames ends on its first draw.
    if (m_nFrames <= 0) {
      m_nFrames = -1;
      return 1;
    }
    --m_nFrames;
  }
  int x = m_nScreenX, y = m_nScreenY;
  if (!m_bScreenFixed) {
    int sx = 0, sy = 0;
    ScrollPos(sx, sy);
    x = static_cast<int>(static_cast<int64_t>(TruncPos(m_dX)) - sx);
    y = static_cast<int>(static_cast<int64_t>(TruncPos(m_dY)) - sy);
  }
  // The countdown has already run even with no image; only the blit is skipped.
  if (lpImageSD == nullptr) return 0;
  if (m_bScaled)
    DDStretchBlt(lpDstSD, x, y, m_nWidth, m_nHeight, lpImageSD, 0, 0, lpImageSD->nWidth, lpImageSD->nHeight,
                 COLOUR_KEY);
  else
    DDBlt(lpDstSD, x, y, m_nWidth, m_nHeight, lpImageSD, 0, 0, COLOUR_KEY);
  return 0;
}
