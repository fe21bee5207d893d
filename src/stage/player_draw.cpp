// Drawing the hero: its picture, the hit-box display and the sight mask.
#include <algorithm>

#include "data/system_data.h"
#include "platform/graphics/compound.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_table.h"
#include "stage/player.h"

namespace {

// The index into g_SystemSD of the surface used as the sight mask.
constexpr int SIGHT_MASK_SD = 65;
constexpr int VIEW_W = 640;
constexpr int VIEW_H = 480;
constexpr int SIGHT_AHEAD_CIRCLE = 2;
constexpr int SIGHT_AHEAD_SQUARE = 4;

}  // namespace

// After the character picture, each hit view of kind 1 (filled) or 2 (frame) is drawn at the
// hero's hit origin. When its type matches a box, that box's offset is added. Views of other kinds
// keep their counters unchanged.
void cPlayer::Draw(DDSURFACEDATA* lpTarget, int bHold) {
  cChara::Draw(lpTarget, bHold);
  // With an 8-bit screen whose palette cycles, the palette itself animates the colour.
  const bool bPaletteCycles = g_nBpp == 8 && g_SystemData.m_bPaletteAnim;
  for (HITVIEW& v : m_vecHitView) {
    if (v.nKind != 1 && v.nKind != 2) continue;
    v.x = m_Area.nLeft + m_Area.nHitOffsetX;
    v.y = m_Area.nTop + m_Area.nHitOffsetY;
    const HITBOX* pBox = v.nType == HITVIEW_CHARA ? &m_BodyBox
                         : v.nType == HITVIEW_ITEM ? &m_ItemBox
                         : v.nType == HITVIEW_SHOT ? &m_ShotBox
                                                   : nullptr;
    if (pBox != nullptr) {
      v.x += pBox->nOffsetX;
      v.y += pBox->nOffsetY;
    }
    // The counter wraps at 32, so counter>>3 runs 0 to 3 and the colour steps through nColour to
    // nColour+3, holding each for 8 draws.
    const DWORD dwColour = static_cast<DWORD>(bPaletteCycles ? v.nColour : v.nColour + (v.nCounter >> 3));
    if (v.nKind == 1) DDFillRect(lpTarget, v.x, v.y, v.nWidth, v.nHeight, dwColour);
    else DDDrawBoxFrame(lpTarget, v.x, v.y, v.nWidth, v.nHeight, 1, dwColour);
    v.nCounter = (v.nCounter + 1) & 31;
  }
}

void cPlayer::DrawSight(DDSURFACEDATA* lpTarget) {
  const int nShape = m_Def.m_nSightShape;
  if (lpTarget == nullptr || nShape == 0) return;
  DDSURFACEDATA& mask = g_SystemSD[SIGHT_MASK_SD];
  const int nMaskW = mask.nWidth;
  const int nMaskH = mask.nHeight;
  // A mask that was never made (or is smaller than the view) hides nothing.
  if (nMaskW < VIEW_W || nMaskH < VIEW_H) return;
  // The source offset puts the mask's centre on the hero's cell centre. For example, a 1280-wide
  // mask with a 32-wide cell at left 100 gives 640-16-100 = 524.
  int sx = (nMaskW >> 1) - (m_Area.nCellWidth >> 1) - m_Area.nLeft;
  int sy = (nMaskH >> 1) - (m_Area.nCellHeight >> 1) - m_Area.nTop;
  if (nShape == SIGHT_AHEAD_CIRCLE || nShape == SIGHT_AHEAD_SQUARE) {
    const int d = GetDirSign();
    // For the ahead shapes, with d=1, a 32-wide cell and m_nSight 100, sx gains 16-100 = -84,
    // which shifts the mask by that amount.
    sx += d * (m_Area.nCellWidth >> 1) - d * m_nSight;
  }
  // Clamping keeps the 640x480 source rectangle inside the mask. Past an edge, the mask's centre
  // no longer follows the hero.
  sx = std::clamp(sx, 0, nMaskW - VIEW_W);
  sy = std::clamp(sy, 0, nMaskH - VIEW_H);
  DDBlt(lpTarget, 0, 0, VIEW_W, VIEW_H, &mask, sx, sy, 1);
}
