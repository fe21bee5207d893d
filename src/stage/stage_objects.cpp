#include "stage/stage_objects.h"

#include "data/stage.h"
#include "stage/block_map.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/player.h"

namespace {

constexpr int CELL = 32;

double CellCentre(int nCell) { return (nCell + BLOCK_MARGIN) * CELL + CELL / 2; }

// The body box's edges and cells from its left-top corner.
void SetEdges(cGameObject& obj) {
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

void PlaceNpc(std::list<cNpc>& lst, int& nNextId, const cEdChara& def, const cEdItem*) {
  cNpc& npc = lst.emplace_back();
  npc.Setup(&def, CellCentre(def.m_nX), CellCentre(def.m_nY), 0);
  const cEdStage& stage = g_EdStage;
  const int w = stage.m_nCharaBodyW > 0 ? stage.m_nCharaBodyW : CELL;
  const int h = stage.m_nCharaBodyH > 0 ? stage.m_nCharaBodyH : CELL;
  const int nOffsetY = stage.m_bCharaBodyBottom ? CELL - h : (CELL - h) >> 1;
  npc.Init(nNextId++, npc.m_Def.m_nControl, npc.m_Def.m_nPlayerNo, npc.m_Def.m_nPassGroup, npc.m_Def.m_nGraphicNo,
           nullptr, 0, (CELL - w) >> 1, nOffsetY, w, h, CELL, CELL, npc.m_Def.m_nDirection, npc.m_Def.m_nFlyMode, 0);
  PlaceObject(npc, def.m_nX, def.m_nY);
}

void PlaceItem(std::list<cItem>& lst, int& nNextId, const cEdItem& def) {
  cItem& item = lst.emplace_back();
  item.Init(nNextId++, 1, 0, 0, def.m_nCell, nullptr, 0, 0, 0, CELL, CELL, CELL, CELL, 0, 1, 0);
  PlaceObject(item, def.m_nX, def.m_nY);
}
