/*
 * Builds items from their definitions and places them on the stage grid; g_lstItem holds the
 * stage's items. Init must come first, because PlaceAtCell reads the size that Init copies into
 * m_Def.
 */
#include "stage/item.h"

#include "data/stage.h"
#include "flow/expand_loops.h"
#include "stage/stage_scene.h"

std::list<cItem> g_lstItem;

namespace {

// Frame 0 and frame 1 for 15 updates each, looping.
constexpr int32_t ITEM_PATTERN[] = {0, 15, 1, 1, 15, 1, -2, 0, 1};
constexpr const int32_t* ITEM_PATTERNS[] = {ITEM_PATTERN, nullptr};
constexpr int CELL = 32;

}  // namespace

void cItem::Init(int nId, cEdItem& def, int bCarried) {
  // def is taken by reference, so a size of 0 is rewritten to 1 in the caller's definition as well
  // as in the copy.
  if (def.m_nScale == 0) def.m_nScale = 1;
  m_Def = def;
  const int w = g_EdStage.m_nItemHitW;
  const int h = g_EdStage.m_nItemHitH;
  // The hit body is centred in the 32-pixel cell: a 20 x 12 body gets offsets 16 - 10 = 6 and 16 -
  // 6 = 10.
  cGameObject::Init(nId, 0, 0, 0, m_Def.m_nCell, ITEM_PATTERNS, 0, 16 - (w >> 1), 16 - (h >> 1), w, h, CELL, CELL,
                    0, 1, 0);
  m_bAutoScroll = 0;
  m_bCarried = bCarried;
  if (bCarried) m_bAppeared = 1;
  else SetScale(m_Def.m_nScale, 1);
  // Only the item's copy is unrolled; the caller's definition keeps its loop commands.
  ExpandLoops(m_Def.m_vecCmd);
}

void cItem::KeepFooting(int nNew, int nOld) {
  if (nNew == nOld) return;
  // Shifts the item by the size change times the base height plus hit offset: going from 1 to 2
  // with 20 and 6 moves it up by 26, and shrinking moves it down.
  m_dY -= static_cast<double>(nNew - nOld) * (m_nBaseHeight + m_Area.nBaseHitOffsetY);
  LimitY(2);
}

void cItem::PlaceAtCell(int nColumn, int nRow) {
  // The margin is added because column and row count from inside it: column 3 with margin 2 gives
  // (3 + 2) * 32 = 160 plus the hit offset.
  m_dX = (static_cast<double>(nColumn) + g_lpStageScene->m_ScrollX.m_nMargin) * CELL + m_Area.nBaseHitOffsetX + 0.5;
  m_dY = (static_cast<double>(nRow) + g_lpStageScene->m_ScrollY.m_nMargin) * CELL + m_Area.nBaseHitOffsetY;
  RescalePosition(m_Def.m_nScale, 1);
  LimitX(2);
  LimitY(2);
}
