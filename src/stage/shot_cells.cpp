// The shot cell sheets: every 16 x 16 shot graphic of the shot sheet (and of its mirrored copy)
// centred in a 32 x 32 cell, 8 cells a row, 30 rows.
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_table.h"
#include "stage/stage_scene.h"

namespace {
constexpr int SHOT_SD = 20;       // bmp\Shot.bmp, and its mirrored copy at 21
constexpr int SHOT_CELL_SD = 63;  // the cell sheets, left- and right-facing
constexpr int ROWS = 30, COLUMNS = 8;
}  // namespace

void cStageScene::BuildShotCellSheets() {
  for (int nSide = 0; nSide < 2; ++nSide) {
    DDSURFACEDATA* lpCells = &g_SystemSD[SHOT_CELL_SD + nSide];
    DDSURFACEDATA* lpShots = &g_SystemSD[SHOT_SD + nSide];
    DDFillRect(lpCells, 0, 0, lpCells->nWidth, lpCells->nHeight, 0);
    for (int c = 0; c < ROWS; ++c)
      for (int d = 0; d < COLUMNS; ++d) DDBlt(lpCells, 32 * d + 8, 32 * c + 8, 16, 16, lpShots, 16 * d, 16 * c, 1);
  }
}
