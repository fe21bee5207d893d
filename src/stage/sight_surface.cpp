// The hero's sight mask: a surface twice the view and the sight window, covered with colour 16 but
// for a transparent window of the sight radius at its centre.
#include <algorithm>

#include "base/globals.h"
#include "base/util.h"
#include "data/system_data.h"
#include "host/msg/messages.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

constexpr int SIGHT_SD = 65;  // the sight mask, and its circle stencil at 66
constexpr DWORD COVER_COLOUR = 16;
constexpr DWORD CLEAR_COLOUR = 0;

bool Create(DDSURFACEDATA* lpSD, int w, int h) {
  if (DDCreateSurface(lpSD, w, h, 1, 1, 0, 0, 0)) return true;
  OutOfMemory();
  PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  return false;
}

}  // namespace

void CreateSightSurface(DDSURFACEDATA* lpMaskSD, DDSURFACEDATA* lpStencilSD) {
  DDReleaseSurface(lpMaskSD);
  DDReleaseSurface(lpStencilSD);
  if (g_vPlayer.empty()) return;
  const cPlayer& hero = g_vPlayer.front();
  const int r = std::max(hero.m_nSight, 0);
  if (!Create(lpMaskSD, 1280 + 2 * r, 960 + 2 * r)) return;
  const int w = lpMaskSD->nWidth, h = lpMaskSD->nHeight;
  DDFillRect(lpMaskSD, 0, 0, w, h, COVER_COLOUR);
  if (r == 0) return;
  const int nShape = hero.m_Def.m_nSightShape;
  if (nShape != 1 && nShape != 2) {
    DDFillRect(lpMaskSD, w / 2 - r, h / 2 - r, 2 * r, 2 * r, CLEAR_COLOUR);
    return;
  }
  if (!Create(lpStencilSD, 2 * r, 2 * r)) return;
  if (g_SystemData.m_bFullColour)
    DDFillRectColor(lpStencilSD, 0, 0, 2 * r, 2 * r, g_dwTransmit);
  else
    DDFillRect(lpStencilSD, 0, 0, 2 * r, 2 * r, CLEAR_COLOUR);
  DDCircleBlt(lpMaskSD, w / 2, h / 2, w, h, r, 1, lpStencilSD, r, r, 0);
}

void cStageScene::RebuildSightMask() {
  if (g_vPlayer.empty() || g_vPlayer.front().m_Def.m_nSightShape == 0) return;
  CreateSightSurface(&g_SystemSD[SIGHT_SD], &g_SystemSD[SIGHT_SD + 1]);
}
