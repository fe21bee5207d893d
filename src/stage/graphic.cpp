#include "stage/graphic.h"

#include <algorithm>

#include "core/guarded.h"
#include "core/surface_lists.h"
#include "core/sys_ini.h"
#include "data/database.h"
#include "platform/graphics/device.h"
#include "platform/graphics/surface_table.h"
#include "stage/game_object.h"

namespace {

constexpr int BLOCK_SD = 2;
constexpr int CHARA_SD = 4;  // sheet k facing left at 4 + 2k, facing right at 5 + 2k
constexpr int SECOND_COPY = 18;
constexpr int CHARA_SHEETS = 8;
constexpr int ITEM_SD = 40;
constexpr int SHOT_CELL_SD = 63;
constexpr int CELLS_PER_COLUMN = 15;

DDSURFACEDATA* System(int n) { return &g_SystemSD[n]; }

// An entry of the dedicated bitmaps, null outside the list.
DDSURFACEDATA* CharaSp(int n) {
  return n >= 0 && static_cast<size_t>(n) < g_vCharaSpSD.size() ? &g_vCharaSpSD[static_cast<size_t>(n)] : nullptr;
}

}  // namespace

void cGraphic::Select(int nType, int nKind, int a, int b, const cGameObject* pObj, int c) {
  *this = cGraphic{};
  const int nFacing = nType == 1 && pObj && pObj->m_nDir != 0 ? 1 : 0;
  switch (nKind) {
    case 0:
      m_pFirst = System(BLOCK_SD);
      m_pSecond = System(BLOCK_SD + 1);
      m_nSrcX = (a / CELLS_PER_COLUMN) * 32;
      m_nSrcY = (a % CELLS_PER_COLUMN) * 32;
      break;
    case 1: {
      const int k = a / CELLS_PER_COLUMN;
      const bool bSheet = a >= 0 && k < CHARA_SHEETS;
      const int nLeft = CHARA_SD + 2 * (bSheet ? k : 0);
      m_nSrcY = (a % CELLS_PER_COLUMN) * 32;
      if (nType == 1) {
        m_pFirst = System(nLeft + nFacing);
        m_pSecond = System(nLeft + nFacing + SECOND_COPY);
        m_pFirstMirror = System(nLeft + 1 - nFacing);
        m_pSecondMirror = System(nLeft + 1 - nFacing + SECOND_COPY);
        m_nSrcX = (b + c) * 32;
      } else {
        const int nSide = b < 20 ? 0 : 1;
        m_pFirst = System(nLeft + nSide);
        m_pSecond = System(nLeft + nSide + SECOND_COPY);
        m_nSrcX = (b - 20 * nSide) * 32;
      }
      // A cell off its sheet, or a number past the character sheets, shows the first cell of the
      // first sheet.
      if (!bSheet || m_nSrcY < 0 || m_nSrcY >= m_pFirst->nHeight || m_nSrcX < 0 || m_nSrcX >= m_pFirst->nWidth) {
        m_pFirst = m_pFirstMirror = System(CHARA_SD);
        m_pSecond = m_pSecondMirror = System(CHARA_SD + SECOND_COPY);
        m_nSrcX = m_nSrcY = 0;
      }
      break;
    }
    case 2:
      m_pFirst = System(ITEM_SD);
      m_pSecond = System(ITEM_SD + 1);
      m_nSrcX = (a / CELLS_PER_COLUMN) * 64 + (nType == 2 ? c * 32 : 0);
      m_nSrcY = (a % CELLS_PER_COLUMN) * 32;
      break;
    case 3:
      m_pFirst = m_pSecond = System(SHOT_CELL_SD + nFacing);
      if (nType == 1) m_pFirstMirror = m_pSecondMirror = System(SHOT_CELL_SD + 1 - nFacing);
      m_nSrcX = (a / 30) * 64;
      m_nSrcY = (a % 30) * 32;
      break;
    case 4: {
      const int f = nType == 1 ? b + c : b;
      const int nBase = 4 * a - 4;
      m_pFirst = CharaSp(nBase + nFacing);
      m_pSecond = CharaSp(nBase + 2 + nFacing);
      if (nType == 1) {
        m_pFirstMirror = CharaSp(nBase + 1 - nFacing);
        m_pSecondMirror = CharaSp(nBase + 3 - nFacing);
      }
      const cEdBmpCharaExc& row = VecAt(g_Database.m_vecBmpCharaExc, a);
      if (row.m_bOwnCellSize) {
        const int n = std::clamp(row.m_nCellSize, 1, 16);
        m_bOwnCell = 1;
        m_nCellScale = static_cast<uint8_t>(n);
        const int nPerRow = 16 / n;
        m_nSrcX = (f % nPerRow) * 32 * n;
        m_nSrcY = (f / nPerRow) * 32 * n;
      } else {
        m_nSrcX = (f % 16) * 32;
        m_nSrcY = (f / 16) * 32;
      }
      break;
    }
    default:
      return;
  }
  const bool bFirst = g_lpDDrawCon && g_SysIni.m_bDDVideoStretch;
  m_pChosen = bFirst ? m_pFirst : m_pSecond;
  m_pChosenMirror = bFirst ? m_pFirstMirror : m_pSecondMirror;
}
