// A stage scene with a block map for tests of block collision and spawning: empty cells, cells
// put by map column and row, and the object containers emptied (and given back) around a test.
#pragma once
#include <list>
#include <vector>

#include "object_stage.h"
#include "stage/block_cell.h"
#include "stage/block_map.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/player.h"

namespace qmtest {

class BlockStage : public ObjectStage {
 public:
  explicit BlockStage(int nCellsX = 12, int nCellsY = 12, int nHitLevel = 1)
      : ObjectStage(nCellsX, nCellsY, nHitLevel), m_vecSavedCells(g_vBlockCell) {
    BLOCKMAPSIZE map;
    SizeBlockMap(nCellsX, nCellsY, map);
    m_nShift = map.nShift;
    m_Scene.m_ScrollX.m_nShift = map.nShift;
    m_Scene.m_ScrollX.m_nPitch = map.nPitch;
    g_vBlockCell.assign(map.nCells, cBlockCell());
    for (cBlockCell& cell : g_vBlockCell) cell.m_nHitType = 0;
    m_Scene.m_vecCharaByFaction.assign(cStageScene::FACTIONS, {});
    g_lstNpc.clear();
    g_lstItem.clear();
    g_vPlayer.clear();
  }
  ~BlockStage() {
    g_lstNpc.clear();
    g_lstItem.clear();
    g_vPlayer.clear();
    g_vBlockCell = m_vecSavedCells;
  }

  int Index(int nColumn, int nRow) const { return nColumn + (nRow << m_nShift); }
  cBlockCell& Cell(int nColumn, int nRow) { return g_vBlockCell[static_cast<size_t>(Index(nColumn, nRow))]; }
  // A shown block of hit type nHit at a map cell, passed by faction nPass (-1 none).
  cBlockCell& Put(int nColumn, int nRow, int nHit, int nPass = -1) {
    cBlockCell& cell = Cell(nColumn, nRow);
    cell.m_nCell = 1;
    cell.m_nHitType = static_cast<int8_t>(nHit);
    cell.m_nPassGroup = static_cast<int8_t>(nPass);
    return cell;
  }

 private:
  std::vector<cBlockCell> m_vecSavedCells;
  int m_nShift = 0;
};

// A character of size 1 with a w x h body whose drawn cell is the body, at (x, y), edges and cells
// up to date. nFlyMode: 0 walks, 1 flies through blocks, 2 flies into them, 3 dies on them.
template <class T>
void PlaceChara(T& c, double dX, double dY, int nControl = 1, int nFaction = 1, int nFlyMode = 0, int nWidth = 32,
                int nHeight = 32) {
  c.m_Def.m_nScale = 1;
  c.Init(c.m_nId, nControl, 0, nFaction, 0, nullptr, 0, 0, 0, nWidth, nHeight, nWidth, nHeight, 1, nFlyMode, 0);
  c.m_dX = dX;
  c.m_dY = dY;
  c.LimitX(-1);
  c.LimitY(-1);
}

}  // namespace qmtest
