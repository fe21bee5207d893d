/*
 * Applies an item to the hero. Each application is logged, the icon is shown if the definition
 * asks for it, the item's sound is played and its commands are run on the hero, whose result is
 * returned.
 */
#include "stage/item_apply.h"

#include "flow/cmd_state.h"

#include "stage/item.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

namespace {
constexpr int TAKE_NEVER = 2;
constexpr size_t APPLIED_KEEP = 4096;
}  // namespace

std::vector<ITEMAPPLIED>& AppliedItems() {
  static std::vector<ITEMAPPLIED> s_vecApplied;
  return s_vecApplied;
}

int ApplyItem(cItem* pItem, cChara* pChara) {
  if (pItem == nullptr || pItem->m_nGraphic == 0 || pItem->m_Def.m_nTakeMode == TAKE_NEVER || !pItem->m_bAppeared)
    return 0;
  auto* pHero = dynamic_cast<cPlayer*>(pChara);
  // Only a player character takes items; any other character gives 0 and nothing is logged.
  if (pHero == nullptr) return 0;
  std::vector<ITEMAPPLIED>& vec = AppliedItems();
  // Once the log reaches 8192 entries it is cut back to its newest 4096, so it stays bounded.
  if (vec.size() >= APPLIED_KEEP * 2) vec.erase(vec.begin(), vec.end() - APPLIED_KEEP);
  const int nSubStep = g_lpStageScene != nullptr ? g_lpStageScene->m_nSubStepCount : 0;
  vec.push_back(ITEMAPPLIED{pItem->m_nId, pItem->m_nGraphic, pHero->m_nId, nSubStep});
  const cEdItem& def = pItem->m_Def;
  if (def.m_bShowTaken) pHero->ShowItemIcon(def.m_nSheetKind, def.m_nCell, def.m_nSheetNo);
  StageDbSE(def.m_nSound);
  return pHero->RunItemCmds(pItem->m_Def.m_vecCmd);
}
