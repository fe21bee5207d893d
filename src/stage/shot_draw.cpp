// The picture of a shot (a cell of the shot sheet) or of a sword (a part of its sword images).
#include "base/sys_ini.h"
#include "data/database.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surface_table.h"
#include "stage/shot.h"
#include "stage/stage_scene.h"

namespace {

constexpr int SHOT_SD = 20;  // bmp\Shot.bmp; 21 its mirrored copy
constexpr int CELL = 16;

bool StretchFromVideo() { return g_lpDDrawCon != nullptr && g_SysIni.m_bDDVideoStretch; }

}  // namespace

// A definition with m_nShotOpt4 set draws nothing, whether it is a shot or a sword.
void cShot::Draw(DDSURFACEDATA* lpDstSD, int bHold) {
  if (m_Def.m_nShotOpt4) return;
  const OBJAREA& a = m_Area;
  if (!m_bShot) {
    const auto frames = g_Database.SwordFrames(m_Def.m_nMoveType);
    if (m_nFrame < 0 || static_cast<size_t>(m_nFrame) >= frames.size()) return;
    const cEdSwordFrame& f = frames[static_cast<size_t>(m_nFrame)];
    const bool bScaled = m_Def.m_nSize > 1;
    // Each sword move type owns four images: plus 1 for a non-zero facing, plus 2 for the scaled
    // copy when the stretch is not done from video; e.g. type 2, facing non-zero, scaled without
    // video stretch, uses image 8 + 1 + 2 = 11.
    const size_t nImage = static_cast<size_t>(m_Def.m_nMoveType) * 4 + static_cast<size_t>(m_nDir != 0) +
                          (bScaled && !StretchFromVideo() ? 2 : 0);
    if (nImage >= g_vSwordSD.size()) return;
    DDSURFACEDATA* lpSrc = &g_vSwordSD[nImage];
    if (bScaled)
      DDStretchBlt(lpDstSD, a.nLeft, a.nTop, a.nCellWidth, a.nCellHeight, lpSrc, f.m_nSrcX, f.m_nSrcY,
                   a.nBaseCellWidth, a.nBaseCellHeight, 1);
    else
      DDBlt(lpDstSD, a.nLeft, a.nTop, a.nCellWidth, a.nCellHeight, lpSrc, f.m_nSrcX, f.m_nSrcY, 1);
    return;
  }
  // bHold keeps the animation still, so a redraw shows the same frame again.
  if (!bHold) m_Anime.Update();
  const int nFrame = m_Anime.GetFrame();
  if (m_nGraphic < 0) return;  // no cell of the sheet
  // Graphic g sits in row g % 30 of the column pair g / 30, and the frame picks the column within
  // the pair; e.g. graphic 65 at frame 1 reads x = (1 + 2 * 2) * 16 = 80 and y = 5 * 16 = 80.
  const int sx = (nFrame + (m_nGraphic / 30) * 2) * CELL;
  const int sy = (m_nGraphic % 30) * CELL;
  if (m_Def.m_nSize > 1) {
    // The scaled path passes a different selector to PickShotSheet depending on StretchFromVideo,
    // while the unscaled path always passes 0.
    DDSURFACEDATA* lpSrc = &g_SystemSD[cStageScene::PickShotSheet(SHOT_SD + (m_nDir != 0), StretchFromVideo() ? 0 : 1)];
    DDStretchBlt(lpDstSD, a.nLeft, a.nTop, a.nCellWidth, a.nCellHeight, lpSrc, sx, sy, CELL, CELL, 1);
  } else {
    DDSURFACEDATA* lpSrc = &g_SystemSD[cStageScene::PickShotSheet(SHOT_SD + (m_nDir != 0), 0)];
    DDBlt(lpDstSD, a.nLeft, a.nTop, a.nCellWidth, a.nCellHeight, lpSrc, sx, sy, 1);
  }
}
