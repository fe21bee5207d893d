// The picture of a block cell.
#include "data/block_def.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_table.h"
#include "stage/graphic.h"

namespace {
constexpr int MARK_SD = 43;  // bmp\Mark.bmp: the overlay icons, 15 per column
}

void cEdBlock::Draw(DDSURFACEDATA* lpDstSD, int x, int y) {
  cGraphic g;
  g.Select(0, m_nSheetKind, m_nCell, m_nSheetNo, nullptr, 0);
  if (g.m_pFirst) DDBlt(lpDstSD, x, y, 32, 32, g.m_pFirst, g.m_nSrcX, g.m_nSrcY, 1);
  if (m_bIcon == 1) DDBlt(lpDstSD, x, y, 32, 32, &g_SystemSD[MARK_SD], IconSheetX(m_nIcon), IconSheetY(m_nIcon), 1);
}
