// The picture of an item on the stage.
#include "base/sys_ini.h"
#include "data/block_def.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_table.h"
#include "stage/graphic.h"
#include "stage/item.h"

namespace {

constexpr int MARK_SD = 43;          // bmp\Mark.bmp: the overlay icons, 15 per column
constexpr int MARK_STRETCH_SD = 44;  // its copy that stretched draws read

DDSURFACEDATA* MarkStretchSource() {
  // The plain sheet is used when the drawing device exists and video stretching is enabled in the
  // settings; otherwise the separate copy made for stretched draws is used.
  return &g_SystemSD[g_lpDDrawCon && g_SysIni.m_bDDVideoStretch ? MARK_SD : MARK_STRETCH_SD];
}

}  // namespace

void cItem::Draw(DDSURFACEDATA* lpDstSD, int bPaused) {
  if (m_Def.m_bHidden) return;
  // A paused draw shows the current frame without advancing the animation.
  const int nFrame = bPaused ? m_Anime.GetFrame() : (m_Anime.Update(), m_Anime.GetFrame());
  cGraphic g;
  g.Select(2, m_Def.m_nSheetKind, m_nGraphic, m_Def.m_nSheetNo, this, nFrame);
  const OBJAREA& a = m_Area;
  const int m = m_Def.m_nScale;
  const int c = g.m_nCellScale;
  // A graphic with its own cell scale is stretched only when the item's size differs from it;
  // otherwise any size above 1 stretches. For example, size 2 on a sheet at scale 2 is copied
  // straight.
  const bool bStretch = g.m_bOwnCell ? m != c : m > 1;
  if (bStretch) {
    if (g.m_pChosen)
      DDStretchBlt(lpDstSD, a.nLeft, a.nTop, a.nCellWidth, a.nCellHeight, g.m_pChosen, g.m_nSrcX, g.m_nSrcY,
                   a.nBaseCellWidth * c, a.nBaseCellHeight * c, 1);
  } else if (g.m_pFirst) {
    DDBlt(lpDstSD, a.nLeft, a.nTop, a.nCellWidth, a.nCellHeight, g.m_pFirst, g.m_nSrcX, g.m_nSrcY, 1);
  }
  if (m_Def.m_bIcon != 1) return;
  const int sx = IconSheetX(m_Def.m_nIcon), sy = IconSheetY(m_Def.m_nIcon);
  // At sizes above 1 the overlay icon is stretched from its base cell; otherwise it is copied as
  // one 32 x 32 cell.
  if (m > 1)
    DDStretchBlt(lpDstSD, a.nLeft, a.nTop, a.nCellWidth, a.nCellHeight, MarkStretchSource(), sx, sy,
                 a.nBaseCellWidth, a.nBaseCellHeight, 1);
  else
    DDBlt(lpDstSD, a.nLeft, a.nTop, 32, 32, &g_SystemSD[MARK_SD], sx, sy, 1);
}
