/*
 * Places stage objects. PlaceOnTile turns a column and row, shifted by BLOCK_MARGIN, into the
 * pixel position of the body's left-top corner plus its base hit offsets. It then derives the
 * inclusive right and bottom edges and the cells the body covers, and refreshes the screen
 * rectangle. PlaceHero passes its start straight to the hero's Setup.
 */
#include "stage/stage_objects.h"

#include "data/stage.h"
#include "stage/block_map.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/player.h"

namespace {

constexpr int CELL = 32;

// The body box's edges and cells from its left-top corner.
void SetEdges(cGameObject& obj) {
  // The edges are inclusive: a body 32 wide at x 64 has its right edge at 95, so its left and
  // right cells are both 2.
  obj.m_dRight = obj.m_dX + obj.m_nWidth - 1;
  obj.m_dBottom = obj.m_dY + obj.m_nHeight - 1;
  obj.m_nCellLeft = static_cast<int>(obj.m_dX) >> 5;
  obj.m_nCellTop = static_cast<int>(obj.m_dY) >> 5;
  obj.m_nCellRight = static_cast<int>(obj.m_dRight) >> 5;
  obj.m_nCellBottom = static_cast<int>(obj.m_dBottom) >> 5;
}

void PlaceObject(cGameObject& obj, int nColumn, int nRow) {
  obj.m_dX = (nColumn + BLOCK_MARGIN) * CELL + obj.m_Area.nBaseHitOffsetX + 0.5;
  obj.m_dY = (nRow + BLOCK_MARGIN) * CELL + obj.m_Area.nBaseHitOffsetY;
  SetEdges(obj);
  obj.UpdateScreenRect();
}

}  // namespace

void PlaceHero(cPlayer& hero, int nId, const cEdChara& def, double dX, double dY) {
  hero.Setup(nId, def, dX, dY, 0);
}

void PlaceOnTile(cChara& chara, int nColumn, int nRow) { PlaceObject(chara, nColumn, nRow); }
