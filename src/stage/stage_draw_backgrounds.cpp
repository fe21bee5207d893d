// The background layers of the stage: their auto-scroll and their tiling over the view.
#include <algorithm>

#include "data/stage.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_table.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {

constexpr int BACK_SD = 55;
// The scene loads eight layers; a file may hold more, which are neither scrolled nor drawn.
constexpr size_t BACK_LAYERS = 8;
constexpr int VIEW_W = 640, VIEW_H = 480;
constexpr int MAX_TILES = 1000;
constexpr DWORD EMPTY_COLOUR = 16;

size_t LayerCount() { return std::min(g_EdStage.m_vecBackground.size(), BACK_LAYERS); }

bool HasPicture(const DDSURFACEDATA& sd) { return (sd.lpDT || sd.lpDDraw) && sd.nWidth > 0 && sd.nHeight > 0; }

// The offset one frame of auto-scroll further, kept inside [0, size).
void ScrollOffset(double& dOffset, double dSpeed, int nSize) {
  dOffset -= dSpeed;
  if (dOffset < 0)
    dOffset += nSize;
  else if (dOffset >= nSize)
    dOffset -= nSize;
}

// The picture repeated over the view from its source position (x, y).
void TileLayer(DDSURFACEDATA* lpDstSD, DDSURFACEDATA* lpSrcSD, int x, int y, int nFlags) {
  const int w = lpSrcSD->nWidth, h = lpSrcSD->nHeight;
  int sx = x % w, sy = y % h;
  if (sx < 0) sx += w;
  if (sy < 0) sy += h;
  DDBeginSpriteBatch(0);
  int nSrcY = sy;
  for (int nRow = 0, ty = 0; ty < VIEW_H && nRow < MAX_TILES; ++nRow) {
    const int th = h - nSrcY;
    int nSrcX = sx;
    for (int nTile = 0, tx = 0; tx < VIEW_W && nTile < MAX_TILES; ++nTile) {
      const int tw = w - nSrcX;
      DDBlt(lpDstSD, tx, ty, tw, th, lpSrcSD, nSrcX, nSrcY, nFlags);
      tx += tw;
      nSrcX = 0;
    }
    ty += th;
    nSrcY = 0;
  }
  DDEndSpriteBatch();
}

}  // namespace

void cStageScene::ScrollBackgrounds() {
  if (m_nState == STATE_PAUSE) return;
  for (size_t i = 0; i < LayerCount(); ++i) {
    cEdBackground& bg = g_EdStage.m_vecBackground[i];
    const DDSURFACEDATA& sd = g_SystemSD[BACK_SD + static_cast<int>(i)];
    if (bg.m_bAutoScrollX) ScrollOffset(bg.m_dAutoOffsetX, bg.m_dScrollRateX, sd.nWidth);
    if (bg.m_bAutoScrollY) ScrollOffset(bg.m_dAutoOffsetY, bg.m_dScrollRateY, sd.nHeight);
  }
}

void cStageScene::DrawBackgrounds(DDSURFACEDATA* lpDstSD, int bFront) {
  int nDrawn = 0;
  const double dMarginX = m_ScrollX.m_nMargin * 32.0, dMarginY = m_ScrollY.m_nMargin * 32.0;
  for (size_t i = 0; i < LayerCount(); ++i) {
    const cEdBackground& bg = g_EdStage.m_vecBackground[i];
    if (bg.m_nDrawPass != bFront || !bg.m_bShow) continue;
    if (bg.m_bFill) {
      DDFillRect(lpDstSD, 0, 0, VIEW_W, VIEW_H, static_cast<DWORD>(bg.m_nFillColor));
      ++nDrawn;
      continue;
    }
    // The horizontal scroll position is rounded, the vertical one truncated.
    const int x = bg.m_bAutoScrollX
                      ? TruncPos(m_ScrollX.m_dPos + bg.m_dAutoOffsetX - dMarginX)
                      : TruncPos((TruncPos(m_ScrollX.m_dPos + 0.5) - dMarginX) * bg.m_dScrollRateX);
    const int y = bg.m_bAutoScrollY ? TruncPos(m_ScrollY.m_dPos + bg.m_dAutoOffsetY - dMarginY)
                                    : TruncPos((TruncPos(m_ScrollY.m_dPos) - dMarginY) * bg.m_dScrollRateY);
    DDSURFACEDATA* lpSrcSD = &g_SystemSD[BACK_SD + static_cast<int>(i)];
    if (!HasPicture(*lpSrcSD)) continue;
    // The first back layer covers the view; every other one is keyed.
    TileLayer(lpDstSD, lpSrcSD, x, y, bFront == 0 && nDrawn == 0 ? 0 : 1);
    ++nDrawn;
  }
  if (bFront == 0 && nDrawn == 0) DDFillRect(lpDstSD, 0, 0, VIEW_W, VIEW_H, EMPTY_COLOUR);
}
