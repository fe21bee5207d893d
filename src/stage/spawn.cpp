// Spawning stage objects: placed characters and their copies, placed items, summoned characters
// and items, and block summons that place, erase or toggle a cell of the block map.
#include <algorithm>

#include "base/guarded.h"
#include "data/common_palette.h"
#include "data/edshot.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "stage/block_cell.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/play_rules.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {

constexpr int CELL = 32;

// Moves a spawned character by the offset of its copy i; its home follows unless copies share it.
void ShiftCopy(cNpc& npc, const cEdChara& def, int i) {
  // The offsets are read in the definition's own direction. Both edges move, so the size stays the
  // same.
  const double dX = def.GetCloneOffsetX(i, def.m_nDirection);
  const double dY = def.GetCloneOffsetY(i, def.m_nDirection);
  npc.m_dX += dX;
  npc.m_dRight += dX;
  npc.m_dY += dY;
  npc.m_dBottom += dY;
  if (!g_SystemData.m_bCopySharesHome) {
    npc.m_dHomeX += dX;
    npc.m_dHomeY += dY;
  }
}

// Keeps the object that was appended last when it lies inside the stage; false when it was dropped.
template <class T>
bool KeepInStage(std::list<T>& lst) {
  // The caller must have just appended the object. An object outside the stage is popped off
  // again.
  T& obj = lst.back();
  if (!obj.IsInStage(1)) {
    lst.pop_back();
    return false;
  }
  return true;
}

// For example, a range of 10 with m_nHitStep6 at 12 gives a life of 120.
int LifeSteps(const cEdShot& shot) { return shot.m_nRange * g_EdStage.m_nHitStep6; }

}  // namespace

void cStageScene::SpawnPlacedChara(std::list<cNpc>& lst, int nColumn, int nRow, int& nCounter, const cEdChara& def,
                                   const cItem* pItem) {
  const cEdChara local(def);
  // The home is the centre of the cell, counted past the scroll margin. Column 3 with margin 2
  // gives 5 * 32 + 16 = 176.
  const double dHomeX = (static_cast<double>(nColumn) + m_ScrollX.m_nMargin) * CELL + CELL / 2;
  const double dHomeY = (static_cast<double>(nRow) + m_ScrollY.m_nMargin) * CELL + CELL / 2;
  // The loop runs m_nCloneCount + 1 times; copy 0 is the character itself.
  for (int i = 0; i <= local.m_nCloneCount; ++i) {
    NoteNpcListEdit();
    cNpc& npc = lst.emplace_back();
    npc.Setup(nCounter, local, pItem, dHomeX, dHomeY, i, nullptr);
    npc.PlaceAtCell(nColumn, nRow);
    ShiftCopy(npc, local, i);
    // A dropped copy does not advance nCounter, so the next copy takes its number.
    if (!KeepInStage(lst)) continue;
    npc.ClampX();
    npc.ClampY();
    npc.UpdateScreenRect();
    ++nCounter;
  }
}

void cStageScene::SpawnPlacedItem(std::list<cItem>& lst, int nColumn, int nRow, int& nCounter, const cEdItem& def) {
  cEdItem local(def);
  cItem& item = lst.emplace_back();
  item.Init(nCounter, local, 0);
  item.PlaceAtCell(nColumn, nRow);
  // Options A and B shift the placed item by that many pixels.
  item.m_dX += local.m_nOptionA;
  item.m_dRight += local.m_nOptionA;
  item.m_dY += local.m_nOptionB;
  item.m_dBottom += local.m_nOptionB;
  if (!KeepInStage(lst)) return;
  item.LimitX(2);
  item.LimitY(2);
  item.UpdateScreenRect();
  ++nCounter;
}

void cStageScene::SpawnSummonedChara(std::list<cNpc>& lst, double dX, double dY, int nFaction, int nDir,
                                     const cEdShot& shot, const cEdChara& def, int& nCounter, cChara* pSummoner) {
  cEdChara local;
  for (int i = 0; i <= def.m_nCloneCount; ++i) {
    // The local copy is reset from def each time, so changes made for one copy never carry into
    // the next.
    local = def;
    local.m_nDirection = static_cast<int8_t>(nDir);
    // The summon's faction becomes the copy's pass group, and option 12 takes away its score.
    local.m_nPassGroup = static_cast<int8_t>(nFaction);
    if (shot.m_nShotOpt12) local.m_nScore = 0;
    NoteNpcListEdit();
    cNpc& npc = lst.emplace_back();
    // The home is set 16 to the right of and 16 below the summon point.
    npc.Setup(nCounter, local, nullptr, dX + 16, dY + 16, i, pSummoner);
    // The body starts at the summon point plus the hit offsets. Right and bottom are inclusive, so
    // a width of 32 puts the right edge at x + 31.
    npc.m_dX = dX + npc.m_Area.nHitOffsetX;
    npc.m_dY = dY + npc.m_Area.nHitOffsetY;
    npc.m_dRight = npc.m_dX + npc.m_nWidth - 1;
    npc.m_dBottom = npc.m_dY + npc.m_nHeight - 1;
    ShiftCopy(npc, local, i);
    if (!KeepInStage(lst)) continue;
    npc.ClampX();
    npc.ClampY();
    npc.UpdateScreenRect();
    // A copy that lies inside a block after clamping is removed too.
    if (IsInBlock(npc)) {
      lst.pop_back();
      continue;
    }
    // Only copies that are kept get a parent, a range life and relay settings, are filed by
    // faction and get a number.
    npc.SetParent(pSummoner);
    if (shot.m_bLimitRange) npc.m_nLife = LifeSteps(shot);
    npc.m_bRelayToParent = shot.m_bAttack;
    npc.m_byRelayGroup = static_cast<uint8_t>(shot.m_nAttack);
    FileNpc(m_vecCharaByFaction, npc);
    ++nCounter;
  }
}

void SpawnSummonedItem(std::list<cItem>& lst, double dX, double dY, const cEdShot& shot, const cEdItem& def,
                       int& nCounter) {
  cEdItem local(def);
  cItem& item = lst.emplace_back();
  item.Init(nCounter, local, 0);
  // Options A and B move both edges of the item by the same amount.
  const double dLeft = dX + item.m_Area.nHitOffsetX;
  const double dTop = dY + item.m_Area.nHitOffsetY;
  item.m_dX = dLeft + local.m_nOptionA;
  item.m_dY = dTop + local.m_nOptionB;
  item.m_dRight = dLeft + item.m_nWidth - 1 + local.m_nOptionA;
  item.m_dBottom = dTop + item.m_nHeight - 1 + local.m_nOptionB;
  if (!KeepInStage(lst)) return;
  item.LimitX(2);
  item.LimitY(2);
  if (shot.m_bLimitRange) item.m_nLife = LifeSteps(shot);
  ++nCounter;
}

int cStageScene::SummonBlock(double dX, double dY, const cEdShot& shot, const cEdBlock& block) {
  // Adding 16.5 and shifting by 5 gives the 32-pixel cell that holds the point. For example, 100
  // becomes 116, which is column 3.
  const int nColumn = TruncPos(dX + 16.5) >> 5;
  const int nRow = TruncPos(dY + 16.5) >> 5;
  // Column and row each lie in the map: a column past the row would reach into the next row.
  if (nColumn < 0 || nColumn >= m_ScrollX.m_nCells || nRow < 0 || nRow >= m_ScrollY.m_nCells) return 0;
  // The index is the column plus the row shifted by the map's width shift. With a shift of 8, row
  // 2 and column 3 give 515. The 64-bit math keeps a large row from overflowing.
  const int64_t nIndex64 = nColumn + (int64_t{nRow} << m_ScrollX.m_nShift);
  if (nIndex64 >= static_cast<int64_t>(g_vBlockCell.size())) return 0;
  const int nIndex = static_cast<int>(nIndex64);
  cBlockCell& cell = g_vBlockCell[static_cast<size_t>(nIndex)];
  // A cell counts as showing when it holds a block and its condition passes.
  auto shows = [&] { return cell.m_nCell != 0 && CheckBlockCond(cell); };
  if (cell.m_bProtected && (g_SystemData.m_bProtectHiddenBlocks || shows())) return 0;
  auto erase = [&] {
    // Erasing writes palette block 0 over the block part of the cell and clears its condition
    // latch.
    static_cast<cEdBlock&>(cell) = VecAt(g_CommonPalette.m_vecPalBlock, 0);
    cell.m_byCondLatch = 0;
  };
  // Writes the block; a refused summon puts the cell back as it was. False when refused.
  auto place = [&] {
    // Options 10 and 11 refuse the summon when it would overlap a player or a character.
    const bool bRefuse = shot.m_nShotOpt10 || shot.m_nShotOpt11;
    if (!bRefuse) {
      static_cast<cEdBlock&>(cell) = block;
      cell.m_byCondLatch = 0;
      CheckSummonOverlap(nIndex, nColumn, nRow, shot);
      return true;
    }
    // The whole cell is saved, so a refused summon restores its other fields as well.
    const cBlockCell saved(cell);
    static_cast<cEdBlock&>(cell) = block;
    cell.m_byCondLatch = 0;
    if (CheckSummonOverlap(nIndex, nColumn, nRow, shot)) {
      cell = saved;
      return false;
    }
    return true;
  };
  // Mode 0 places, mode 1 always erases, and mode 2 toggles a cell at most once, tracked in
  // m_vecOnceCell. Any other mode does nothing.
  switch (shot.m_nBlockMode) {
    case 0:
      return place() ? 1 : 0;
    case 1:
      erase();
      return 1;
    case 2:
      // A cell that has already been toggled refuses any further toggle.
      if (std::find(m_vecOnceCell.begin(), m_vecOnceCell.end(), nIndex) != m_vecOnceCell.end()) return 0;
      if (shows()) {
        erase();
      } else if (!place()) {
        return 0;
      }
      m_vecOnceCell.push_back(nIndex);
      return 1;
    default:
      return 0;
  }
}

int cStageScene::CheckSummonOverlap(int nIndex, int nColumn, int nRow, const cEdShot& shot) {
  cBlockCell& cell = VecAt(g_vBlockCell, nIndex);
  const double dLeft = 32.0 * nColumn;
  // This is the cell's 32-pixel square less 0.1. Column 3 spans 96 to 127.9.
  const double dRight = dLeft + 32 - 0.1;
  const double dTop = 32.0 * nRow;
  const double dBottom = dTop + 32 - 0.1;
  auto blocks = [&](cChara& c) {
    if (cell.GetHitType(c.m_nFaction) == 0 || !c.BodyOverlaps(dLeft, dTop, dRight, dBottom)) return false;
    // Every overlapping character that the block would stop gets an overlap grace of 2, even when
    // the summon is not refused.
    c.m_nOverlapGrace = 2;
    return true;
  };
  for (cPlayer& player : g_vPlayer) {
    if (player.m_bVanish) continue;
    // The check returns at the first overlapping player only when option 10 is set. Otherwise the
    // scan goes on and marks the others.
    if (blocks(player) && shot.m_nShotOpt10) return 1;
  }
  for (cNpc& npc : g_lstNpc) {
    // Characters that have vanished, or that have no block hit, are skipped.
    if (npc.m_bVanish || npc.m_byBlockHit == 0) continue;
    if (blocks(npc) && shot.m_nShotOpt11) return 1;
  }
  return 0;
}
