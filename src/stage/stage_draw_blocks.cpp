// The cells of the block map that lie in the view.
#include <cstdint>

#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_table.h"
#include "stage/block_cell.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {
// 16 rows and 21 columns are the 15 and 20 whole cells of the 640×480 view plus the cell cut at
// each far edge.
constexpr int MARK_SD = 43;  // the overlay icons cells draw with
constexpr int VIEW_ROWS = 16, VIEW_COLUMNS = 21;
}  // namespace

void cStageScene::DrawBlocks(DDSURFACEDATA* lpDstSD, int bFront) {
  const int x = TruncPos(m_ScrollX.m_dPos), y = TruncPos(m_ScrollY.m_dPos);
  const int nColumn0 = x >> 5, nRow0 = y >> 5;
  // With x = 100, the first column is 3 and dx = 4, so that column is drawn at -4 and shows
  // partly.
  const int dx = x & 31, dy = y & 31;
  DDBeginSpriteBatch(1);
  DDAddSpriteBatchTexture(&g_SystemSD[MARK_SD]);
  for (int r = 0; r < VIEW_ROWS; ++r) {
    const int64_t nRow = int64_t{nRow0} + r;
    if (nRow < 0 || nRow >= m_ScrollY.m_nCells) continue;
    for (int k = 0; k < VIEW_COLUMNS; ++k) {
      const int64_t nColumn = int64_t{nColumn0} + k;
      if (nColumn < 0 || nColumn >= m_ScrollX.m_nCells) continue;
      // Rows are 1 << m_nShift cells apart. With a shift of 8, row 2, column 5 is cell 517.
      cBlockCell& cell = MapCell(static_cast<int>(nColumn + (nRow << m_ScrollX.m_nShift)));
      if (cell.m_nCell == 0 || cell.m_nLayer != bFront || !CheckBlockCond(cell) || cell.m_bHidden) continue;
      cell.Draw(lpDstSD, 32 * k - dx, 32 * r - dy);
    }
  }
  DDEndSpriteBatch();
}
