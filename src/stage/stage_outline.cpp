// One-pixel outlines of the solid cells and the character bodies in view: what the stage shows
// until its cells and characters are drawn with their pictures.
#include <algorithm>

#include "core/guarded.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "stage/block_cell.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {

constexpr DWORD SOLID_COLOUR = 255;
constexpr DWORD DEADLY_COLOUR = 249;
constexpr DWORD CHARA_COLOUR = 250;
constexpr DWORD HERO_COLOUR = 251;

void Outline(int x, int y, int w, int h, DWORD dwColour) {
  if (w <= 0 || h <= 0) return;
  DDFillRect(&g_BackBuffer, x, y, w, 1, dwColour);
  DDFillRect(&g_BackBuffer, x, y + h - 1, w, 1, dwColour);
  DDFillRect(&g_BackBuffer, x, y, 1, h, dwColour);
  DDFillRect(&g_BackBuffer, x + w - 1, y, 1, h, dwColour);
}

void OutlineBody(const cGameObject& obj, int nScrollX, int nScrollY, DWORD dwColour) {
  Outline(TruncPos(obj.m_dX) - nScrollX, TruncPos(obj.m_dY) - nScrollY, obj.m_nWidth, obj.m_nHeight, dwColour);
}

}  // namespace

void cStageScene::DrawOutlines() {
  if (g_vBlockCell.empty()) return;
  const int nScrollX = TruncPos(m_ScrollX.m_dPos);
  const int nScrollY = TruncPos(m_ScrollY.m_dPos);
  const int nCol0 = std::max(nScrollX >> 5, 0);
  const int nRow0 = std::max(nScrollY >> 5, 0);
  const int nCols = m_ScrollX.m_nCells;
  for (int r = nRow0; r <= nRow0 + 15; ++r) {
    for (int c = nCol0; c <= nCol0 + 20 && c < nCols; ++c) {
      const int64_t nIndex = c + (int64_t{r} << m_ScrollX.m_nShift);
      if (nIndex >= static_cast<int64_t>(g_vBlockCell.size())) break;
      cBlockCell& cell = g_vBlockCell[static_cast<size_t>(nIndex)];
      if (cell.m_nCell == 0 || cell.m_nHitType == 0 || !CheckBlockCond(cell)) continue;
      Outline(c * 32 - nScrollX, r * 32 - nScrollY, 32, 32, cell.m_nHitType == 2 ? DEADLY_COLOUR : SOLID_COLOUR);
    }
  }
  for (const cNpc& npc : g_lstNpc)
    if (!npc.m_bDead) OutlineBody(npc, nScrollX, nScrollY, CHARA_COLOUR);
  if (!g_vPlayer.empty() && !g_vPlayer.front().m_bDead) OutlineBody(g_vPlayer.front(), nScrollX, nScrollY, HERO_COLOUR);
}
