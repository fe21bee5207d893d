// The hero's pickup of the items it touches: once (the item leaves the stage), once per touch, or
// never; the item takes effect through ApplyItem.
#include "base/guarded.h"
#include "stage/item.h"
#include "stage/item_apply.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

constexpr int TAKE_ONCE = 0;
constexpr int TAKE_EACH_TOUCH = 1;
constexpr int TAKE_NEVER = 2;
constexpr int TRIGGER_ITEM = 8;

}  // namespace

int cStageScene::PickUpItems(cPlayer& hero) {
  const DRECT& box = hero.m_ItemBox.rc;
  for (auto it = g_lstItem.begin(); it != g_lstItem.end();) {
    cItem& item = *it;
    const int nMode = item.m_Def.m_nTakeMode;
    if (!item.m_bAppeared || item.m_bCarried || nMode == TAKE_NEVER) {
      ++it;
      continue;
    }
    const bool bTouch = box.dLeft <= item.m_dRight && box.dRight >= item.m_dX && box.dTop <= item.m_dBottom &&
                        box.dBottom >= item.m_dY;
    if (!bTouch) {
      if (nMode == TAKE_EACH_TOUCH) hero.ForgetItem(item.m_nId);
      ++it;
      continue;
    }
    FireTrigger(hero, TRIGGER_ITEM);
    if (nMode == TAKE_EACH_TOUCH) {
      if (!hero.IsNewItem(item.m_nId)) {
        ++it;
        continue;
      }
      hero.m_lstTouchedItem.push_back(item.m_nId);
    }
    const int r = ApplyItem(&item, &VecAt(g_vPlayer, 0));
    if (nMode == TAKE_ONCE) it = g_lstItem.erase(it);
    else ++it;
    if (r != 0) return r;
  }
  return RESULT_GO;
}
