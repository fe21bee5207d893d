#include "stage/graphic.h"

#include <algorithm>

#include "base/guarded.h"
#include "base/sys_ini.h"
#include "data/database.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surface_table.h"
#include "stage/game_object.h"

namespace {

constexpr int SD_BLOCK = 2;          // first copy; the second copy follows
constexpr int SD_CHARA = 4;          // Character1 facing left; 2 per sheet, second copies 18 higher
constexpr int SD_CHARA_SECOND = 18;
constexpr int CHARA_SHEETS = 8;
constexpr int SD_ITEM = 40;
constexpr int SD_ITEM_MINI = 42;
constexpr int SD_MARK = 43;
constexpr int SD_SHOT_CELLS = 63;    // facing left; facing right follows
constexpr int SD_WORK_A = 67;
constexpr int SD_WORK_B = 68;
constexpr int SD_WORK_C = 70;
constexpr int CELL = 32;

DDSURFACEDATA* Sys(int i) { return &g_SystemSD[i]; }

// A source position in pixels from cell arithmetic in 64 bits; far-off cells stay far off and are
// clipped by the blits.
int Px(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -(int64_t{1} << 30), int64_t{1} << 30)); }

bool ChosenIsFirst() { return !g_lpDTCon && g_SysIni.m_bDDVideoStretch; }

// The character sheet pair for a facing: first and second copy.
void SetCharaPair(cGraphic& g, int k, int nFacing, bool bMirror) {
  g.m_pFirst = Sys(SD_CHARA + 2 * k + nFacing);
  g.m_pSecond = Sys(SD_CHARA + SD_CHARA_SECOND + 2 * k + nFacing);
  if (bMirror) {
    g.m_pFirstMirror = Sys(SD_CHARA + 2 * k + (1 - nFacing));
    g.m_pSecondMirror = Sys(SD_CHARA + SD_CHARA_SECOND + 2 * k + (1 - nFacing));
  }
}

void SelectChara(cGraphic& g, int nType, int a, int b, int nFacing, int c) {
  const int k = a / 15;
  if (k >= 0 && k < CHARA_SHEETS) {
    g.m_nSrcY = (a % 15) * CELL;
    if (nType == 1) {
      SetCharaPair(g, k, nFacing, true);
      g.m_nSrcX = Px((int64_t{b} + c) * CELL);
    } else if (b < 20) {
      SetCharaPair(g, k, 0, false);
      g.m_nSrcX = Px(int64_t{b} * CELL);
    } else {
      SetCharaPair(g, k, 1, false);
      g.m_nSrcX = Px((int64_t{b} - 20) * CELL);
    }
    if (g.m_nSrcX >= 0 && g.m_nSrcX < g.m_pFirst->nWidth && g.m_nSrcY >= 0 && g.m_nSrcY < g.m_pFirst->nHeight)
      return;
  }
  // Outside the sheets, or outside the sheet: the first cell of Character1.
  g.m_pFirst = g.m_pFirstMirror = Sys(SD_CHARA);
  g.m_pSecond = g.m_pSecondMirror = Sys(SD_CHARA + SD_CHARA_SECOND);
  g.m_nSrcX = g.m_nSrcY = 0;
}

// Bitmap a (from 1) has four entries: first copy left and right, second copy left and right. A
// bitmap the stage does not have is reported and selects no surface.
void SelectDedicated(cGraphic& g, int nType, int a, int b, int nFacing, int c) {
  const size_t nCount = g_vCharaSpSD.size();
  if (a < 1 || static_cast<size_t>(a) > nCount / 4) {
    ReportBadIndex("err V[%d] ( %d , %d )", a, static_cast<int>(nCount / 4),
                   static_cast<int>(sizeof(DDSURFACEDATA)));
    return;
  }
  DDSURFACEDATA* pEntry = &g_vCharaSpSD[4 * static_cast<size_t>(a - 1)];
  g.m_pFirst = pEntry + nFacing;
  g.m_pSecond = pEntry + 2 + nFacing;
  if (nType == 1) {
    g.m_pFirstMirror = pEntry + 1 - nFacing;
    g.m_pSecondMirror = pEntry + 3 - nFacing;
  }
  // Bitmap a was made from database row a; a row gone since is reported, and row 0 stands in.
  const cEdBmpCharaExc& row = VecAt(g_Database.m_vecBmpCharaExc, a);
  const int64_t f = nType == 1 ? int64_t{b} + c : b;
  if (row.m_bOwnCellSize) {
    // A factor outside 1..16 would leave no cell per row.
    const int n = std::clamp(row.m_nCellSize, 1, 16);
    const int nPerRow = 16 / n;
    g.m_bOwnCell = 1;
    g.m_nCellScale = static_cast<uint8_t>(n);
    g.m_nSrcX = Px((f % nPerRow) * CELL * n);
    g.m_nSrcY = Px((f / nPerRow) * CELL * n);
  } else {
    g.m_nSrcX = Px((f % 16) * CELL);
    g.m_nSrcY = Px((f / 16) * CELL);
  }
}

}  // namespace

DDSURFACEDATA* g_lpMarkSurface = &g_SystemSD[44];
DDSURFACEDATA* g_lpCharaWorkSurface = &g_SystemSD[SD_WORK_B];
DDSURFACEDATA* g_lpCharaWorkSurface2 = &g_SystemSD[SD_WORK_C];

void SelectCharaSurfaces() {
  const bool bStretch = ChosenIsFirst();
  g_lpMarkSurface = Sys(bStretch ? SD_MARK : SD_MARK + 1);
  g_lpCharaWorkSurface = Sys(bStretch ? SD_WORK_A : SD_WORK_B);
  g_lpCharaWorkSurface2 = Sys(g_lpDTCon ? SD_WORK_C : SD_WORK_B);
}

void cGraphic::Select(int nType, int nKind, int nGraphic, int b, const cGameObject* pObj, int c) {
  m_pFirst = m_pSecond = m_pFirstMirror = m_pSecondMirror = m_pChosen = m_pChosenMirror = nullptr;
  m_bOwnCell = 0;
  m_nCellScale = 1;
  m_nSrcX = m_nSrcY = 0;
  const int a = nGraphic;
  const int nFacing = (nType == 1 && pObj && pObj->m_nDir != 0) ? 1 : 0;
  switch (nKind) {
    case 0:
      m_pFirst = Sys(SD_BLOCK);
      m_pSecond = Sys(SD_BLOCK + 1);
      m_nSrcX = Px(int64_t{a / 15} * CELL);
      m_nSrcY = (a % 15) * CELL;
      break;
    case 1:
      SelectChara(*this, nType, a, b, nFacing, c);
      break;
    case 2:
      m_pFirst = Sys(SD_ITEM);
      m_pSecond = Sys(SD_ITEM + 1);
      m_nSrcX = Px(int64_t{a / 15} * 64 + (nType == 2 ? int64_t{c} * CELL : 0));
      m_nSrcY = (a % 15) * CELL;
      break;
    case 3:
      m_pFirst = m_pSecond = Sys(SD_SHOT_CELLS + nFacing);
      if (nType == 1) m_pFirstMirror = m_pSecondMirror = Sys(SD_SHOT_CELLS + 1 - nFacing);
      m_nSrcX = Px(int64_t{a / 30} * 64);
      m_nSrcY = (a % 30) * CELL;
      break;
    case 4:
      SelectDedicated(*this, nType, a, b, nFacing, c);
      break;
    default:
      return;
  }
  const bool bFirst = ChosenIsFirst();
  m_pChosen = bFirst ? m_pFirst : m_pSecond;
  m_pChosenMirror = bFirst ? m_pFirstMirror : m_pSecondMirror;
}

void DrawGraphicIcon(DDSURFACEDATA* lpTarget, int x, int y, int nKind, int nGraphic, int nFrame) {
  constexpr int ICON = 16;
  if (nKind == 2) {
    DDBlt(lpTarget, x, y, ICON, ICON, Sys(SD_ITEM_MINI), Px(int64_t{nGraphic / 15} * CELL), (nGraphic % 15) * ICON, 1);
    return;
  }
  if (nKind < 0 || nKind >= GRAPHIC_KIND_COUNT) return;
  cGraphic g;
  g.Select(1, nKind, nGraphic, nFrame, nullptr, 0);
  if (!g.m_pSecond) return;
  const int nSize = CELL * g.m_nCellScale;
  DDStretchBlt(lpTarget, x, y, ICON, ICON, g.m_pSecond, g.m_nSrcX, g.m_nSrcY, nSize, nSize, 1);
}
