// The appearance pass at the start of every sub-step: which objects take part in play, and
// which of those are in view.
#include <algorithm>

#include "stage/item.h"
#include "stage/npc.h"
#include "stage/play_rules.h"
#include "stage/player.h"
#include "stage/shot.h"
#include "stage/stage_scene.h"

// The hero always takes part. A character or item takes part while its conditions hold (or have
// held, when they latch), a character acts while it is within its activity range; shots always
// take part.
void cStageScene::UpdateAppearance(bool bActivity, bool bNpcs) {
  if (cChara* pHero = FirstPlayer()) {
    pHero->m_bAppeared = 1;
    pHero->m_bInView = 1;
  }
  std::fill(m_vecSubStepFlag.begin(), m_vecSubStepFlag.end(), uint8_t{0});
  if (!bNpcs && !m_bGeneralSteps) {
    // The caller walks the characters.
  } else if (m_bGeneralSteps) {
    for (cNpc& npc : g_lstNpc) {
      npc.m_bAppeared = CheckCharaCond(npc);
      npc.m_bInView = npc.m_bAppeared && npc.IsOnScreen();
    }
    UpdateNpcActivity(g_lstNpc, m_vecSubStepFlag);
  } else {
    // The range test joins the conditions' walk: no condition reads a range or a group flag.
    for (cNpc& npc : g_lstNpc) UpdateNpcAppearance(npc);
    if (bActivity)
      for (cNpc& npc : g_lstNpc) npc.UpdateActivity(m_vecSubStepFlag);
  }
  for (cItem& item : g_lstItem) {
    item.m_bAppeared = CheckItemCond(item);
    item.m_bInView = item.m_bAppeared && item.IsOnScreen();
  }
  for (cShot& shot : m_lstShot) {
    shot.m_bAppeared = 1;
    shot.m_bInView = shot.IsOnScreen();
  }
}

bool cStageScene::NpcsHaveCondsOrGroups() {
  if (m_nNpcSummaryEdits != NpcListEdits() || m_nNpcSummaryCount != g_lstNpc.size()) {
    m_bNpcCondsOrGroups = std::any_of(g_lstNpc.begin(), g_lstNpc.end(), [](const cNpc& npc) {
      return !npc.m_Def.m_vecCond.empty() || npc.m_Def.m_bGroup != 0;
    });
    m_nNpcSummaryEdits = NpcListEdits();
    m_nNpcSummaryCount = g_lstNpc.size();
  }
  return m_bNpcCondsOrGroups;
}

void cStageScene::UpdateNpcAppearance(cNpc& npc) {
  npc.m_bAppeared = npc.m_Def.m_vecCond.empty() || CheckCharaCond(npc);
  npc.m_bInView = npc.m_bAppeared && npc.IsOnScreen();
  if (npc.m_bAppeared) npc.CheckRange(m_vecSubStepFlag);
}
