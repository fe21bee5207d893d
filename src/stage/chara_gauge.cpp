// The gauges over a character after a change of its HP or SP, and the warning line shared with
// the status panel's bars.
#include <cmath>

#include "base/guarded.h"
#include "data/system_data.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_table.h"
#include "stage/chara.h"
#include "stage/status_warn.h"

namespace {

constexpr int ACCESSORY_SHEET = 49;
constexpr int GAUGE_WIDTH = 50;
constexpr int HOLD_FRAMES = 60;
enum { ROW_BACK, ROW_BAR, ROW_WARN, ROW_LOST, ROW_GAINED };

// The source y of a row of pieces: a tall picture keeps them packed below its other parts.
int RowY(int nRow) {
  const bool bTall = g_SystemSD[ACCESSORY_SHEET].nHeight > 208;
  return bTall ? 208 + nRow * 2 : 128 + nRow * 16;
}

void Piece(DDSURFACEDATA* lpDstSD, int x, int y, int w, int nSrcX, int nRow) {
  DDBlt(lpDstSD, x, y, w, 2, &g_SystemSD[ACCESSORY_SHEET], nSrcX, RowY(nRow), 1);
}

}  // namespace

void cChara::DrawGauge(DDSURFACEDATA* lpDstSD, GAUGEANIM& gauge, int nKind) {
  if (gauge.nFrames <= 0 || m_bDead) return;
  const int x = m_Area.nLeft + (m_Area.nCellWidth >> 1) - GAUGE_WIDTH / 2;
  const int y = m_Area.nTop - (nKind == 0 ? 3 : 7);
  const int nSrcX = nKind == 0 ? 0 : 64;
  const int nWidth = gauge.nBarWidth;
  const int bWarn = nKind == 0 ? IsStatusInWarn(2, m_nHp, m_Def.m_nMaxHp) : IsStatusInWarn(3, m_nSp, m_Def.m_nMaxSp);
  Piece(lpDstSD, x, y, GAUGE_WIDTH, nSrcX, ROW_BACK);
  Piece(lpDstSD, x, y, nWidth, nSrcX, bWarn == 1 ? ROW_WARN : ROW_BAR);
  if (gauge.dChange >= 0) {
    const int m = static_cast<int>(std::trunc(gauge.dChange));
    Piece(lpDstSD, x + nWidth - m, y, m, nSrcX, ROW_GAINED);
  } else {
    const int m = static_cast<int>(std::trunc(-gauge.dChange));
    Piece(lpDstSD, x + nWidth, y, m, nSrcX, ROW_LOST);
  }
  if (--gauge.nFrames < HOLD_FRAMES) gauge.dChange = 0;
  else gauge.dChange -= gauge.dStep;
}

void cChara::DrawHpGauge(DDSURFACEDATA* lpDstSD) { DrawGauge(lpDstSD, m_HpGauge, 0); }
void cChara::DrawSpGauge(DDSURFACEDATA* lpDstSD) { DrawGauge(lpDstSD, m_SpGauge, 1); }

int IsStatusInWarn(int nRow, int nValue, int nMax) {
  const cSysStatusRow& row = VecAt(g_SystemData.m_vecStatusRow, nRow);
  if (row.m_bWarnPercent) return row.m_nWarnLine >= nValue * 100.0 / nMax ? 1 : 0;
  return nValue <= row.m_nWarnLine ? 1 : 0;
}
