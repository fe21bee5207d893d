// The item a block gives the hero standing on it.
#include <algorithm>

#include "data/stage.h"
#include "stage/block_cell.h"
#include "stage/item.h"
#include "stage/item_apply.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {
constexpr int ITEM_BLOCK_FRAMES = 60;  // one second between two items of the same block
}  // namespace

int cStageScene::ApplyBlockItem(cPlayer& hero) {
  if (hero.m_bFlying) return 0;
  bool bGiven = false;
  cBlockCell* pCell = hero.m_pFootCell;
  if (pCell && hero.m_nBlockItemWait == 0 && pCell->m_nItemKind != 0 && pCell->GetHitType(hero.m_nFaction) != 0) {
    if (cEdItem* pDef = FindPaletteItem(pCell->m_nItemKind, pCell->m_nItemIndex)) {
      cItem item;
      item.Init(0, *pDef, 0);
      item.m_bAppeared = 1;  // given where the hero stands
      if (const int r = ApplyItem(&item, &hero)) return r;
      hero.m_nBlockItemWait = g_EdStage.m_nHitFactor * ITEM_BLOCK_FRAMES;
      bGiven = true;
    }
  }
  if (hero.m_nBlockItemWait == 0) return 0;
  if (hero.m_bAirborne) {
    hero.m_nBlockItemWait = 0;
    return 0;
  }
  hero.m_nBlockItemWait = std::max(hero.m_nBlockItemWait - 1, 0);
  if (hero.m_pFootCell && hero.m_nFootCellPrev != hero.m_nFootCellNow && !bGiven) {
    hero.m_nBlockItemWait = 0;
    PullToGround(hero);
  }
  return 0;
}
