// Which block cell counts where a body meets the map: the strongest cell along an edge, under a
// player's feet and at the corners of a tile rectangle; and whether an object is stuck in a block.
#include <cstdlib>

#include "base/guarded.h"
#include "stage/block_cell.h"
#include "stage/chara.h"
#include "stage/npc.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {

// The row's start wraps like the 32-bit index it is; the guarded access catches what lies outside.
int CellIndex(int nColumn, int nRow, int nShift) {
  // A row is 1 << nShift cells wide: with a shift of 7, column 3 in row 2 is cell 3 + 256 = 259.
  return static_cast<int>(static_cast<unsigned>(nColumn) + (static_cast<unsigned>(nRow) << nShift));
}

// Hit types are compared as signed bytes.
int HitOf(int nIndex, int nFaction) { return static_cast<int8_t>(MapCell(nIndex).GetHitType(nFaction)); }

}  // namespace

// Samples m_nScale + 1 points along a vertical or horizontal edge and keeps the strongest hit. A
// negative scale, or an edge that is neither vertical nor horizontal, gives cell 0.
int cStageScene::FindEdgeCell(const cChara& chara, int x0, int y0, int x1, int y1) const {
  const int s = chara.m_Def.m_nScale;
  if (s < 0) return 0;
  const int nShift = m_ScrollX.m_nShift;
  const int f = chara.m_nFaction;
  if (x0 == x1) {
    // Steps one pixel short of the base height: with a height of 32 and a scale of 1 it samples y0
    // and y0 + 31. Ties keep the earliest sample.
    const int nStep = chara.m_nBaseHeight - 1;
    int nBest = CellIndex(x0 >> 5, y0 >> 5, nShift);
    int nBestHit = HitOf(nBest, f);
    for (int k = 1; k <= s; ++k) {
      const int n = CellIndex(x0 >> 5, (y0 + k * nStep) >> 5, nShift);
      const int h = HitOf(n, f);
      if (h > nBestHit) {
        nBest = n;
        nBestHit = h;
      }
    }
    return nBest;
  }
  if (y0 == y1) {
    const int nStep = chara.m_nBaseWidth - 1;
    const int nMid = (x0 + x1) >> 1;
    int nBest = CellIndex(x0 >> 5, y0 >> 5, nShift);
    int nBestHit = HitOf(nBest, f);
    // Ties go to the sample nearest the middle: x0 100, x1 163, a width of 32 and a scale of 2
    // sample 100, 131 and 162, with 131 as the middle.
    int nBestDist = std::abs(x0 - nMid);
    for (int k = 1; k <= s; ++k) {
      const int x = x0 + k * nStep;
      const int n = CellIndex(x >> 5, y0 >> 5, nShift);
      const int h = HitOf(n, f);
      const int d = std::abs(x - nMid);
      if (h > nBestHit || (h == nBestHit && d < nBestDist)) {
        nBest = n;
        nBestHit = h;
        nBestDist = d;
      }
    }
    return nBest;
  }
  return 0;
}

int cStageScene::FindFootCell(const cChara& chara) const {
  const int s = chara.m_Def.m_nScale;
  // For a scale of 0 or more, the sample count is odd: scales 1 and 2 both give 3, and scale 0
  // gives 1.
  const int n = (s & 1) ? s + 2 : s + 1;
  const int nStep = n > 1 ? chara.m_nWidth / (n - 1) : 0;
  const int nLeft = TruncPos(chara.m_dX);
  const int nRight = TruncPos(chara.m_dRight);
  const int nRow = TruncPos(chara.m_dBottom) >> 5;
  const int nMid = (nLeft + nRight) >> 1;
  const int nShift = m_ScrollX.m_nShift;
  int nBest = 0, nBestHit = 0, nBestDist = 0;
  for (int k = 0; k < n; ++k) {
    // The last sample is pinned to the right edge, so a single sample lies there and not on the
    // left. A width of 32 with 3 samples takes left, left + 16 and right.
    const int x = k == n - 1 ? nRight : nLeft + k * nStep;
    const int nCell = CellIndex(x >> 5, nRow, nShift);
    const int h = HitOf(nCell, chara.m_nFaction);
    const int d = std::abs(x - nMid);
    // The first sample is always taken; after that, a stronger hit, or an equal one nearer the
    // middle, replaces it.
    if (k == 0 || h > nBestHit || (h == nBestHit && d < nBestDist)) {
      nBest = nCell;
      nBestHit = h;
      nBestDist = d;
    }
  }
  return nBest;
}

// Takes tile coordinates, not pixels. Ties keep the earlier corner in the order top-left,
// top-right, bottom-left, bottom-right.
int cStageScene::FindCornerCell(int nLeft, int nTop, int nRight, int nBottom, int nFaction) const {
  const int nShift = m_ScrollX.m_nShift;
  const int aCell[4] = {CellIndex(nLeft, nTop, nShift), CellIndex(nRight, nTop, nShift),
                        CellIndex(nLeft, nBottom, nShift), CellIndex(nRight, nBottom, nShift)};
  int nBest = aCell[0];
  int nBestHit = HitOf(nBest, nFaction);
  for (int i = 1; i < 4; ++i) {
    const int h = HitOf(aCell[i], nFaction);
    if (h > nBestHit) {
      nBest = aCell[i];
      nBestHit = h;
    }
  }
  return nBest;
}

int cStageScene::IsInBlock(const cGameObject& obj) const {
  if (obj.m_bFlying && obj.m_byBlockHit == 0) return 0;
  const int nCell = FindCornerCell(obj.m_nCellLeft, obj.m_nCellTop, obj.m_nCellRight, obj.m_nCellBottom, obj.m_nFaction);
  // Any nonzero hit, a negative one included, counts as stuck.
  if (HitOf(nCell, obj.m_nFaction) != 0) return 1;
  return OverlapsBlockChara(obj, g_lstNpc);
}

int cStageScene::OverlapsBlockChara(const cGameObject& obj, std::list<cNpc>& lst) {
  if (obj.m_bFlying && obj.m_byBlockHit == 0) return 0;
  for (const cNpc& npc : lst) {
    // Uses the same filter as IsSolidFor, but over any list, with the object's own BodyOverlaps
    // test.
    if (!npc.m_Def.m_bBlockChara || !npc.m_bAppeared || npc.m_bDead || npc.m_nId == obj.m_nId) continue;
    if (obj.BodyOverlaps(npc.m_dX, npc.m_dY, npc.m_dRight, npc.m_dBottom)) return 1;
  }
  return 0;
}
