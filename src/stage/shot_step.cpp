// One sub-step of the shot list in the play frame.
#include <algorithm>

#include "data/stage.h"
#include "stage/shot.h"
#include "stage/stage_scene.h"

void cStageScene::StepShots() {
  for (auto it = m_lstShot.begin(); it != m_lstShot.end();) {
    cShot& shot = *it;
    if (shot.Move()) {
      it = RemoveShot(m_lstShot, it);
      continue;
    }
    shot.ApplyGravity();
    shot.StepY();
    shot.StepX();
    // Erase areas 3 (the player side's shots) and 4 (the others') act once a frame.
    if (m_nSubStep == 1 && shot.m_bShot &&
        shot.IsOutsideEraseArea(g_EdStage.m_aEraseArea[shot.m_nControl == 0 ? 3 : 4])) {
      it = RemoveShot(m_lstShot, it);
      continue;
    }
    if (shot.HitsBlock()) {
      it = RemoveShot(m_lstShot, it);
      continue;
    }
    ++it;
  }
}

void cStageScene::RemoveShotAt(const cShot* pShot) {
  if (pShot != nullptr && pShot->m_Filing.pList == &m_lstShot) {
    RemoveShot(m_lstShot, pShot->m_Filing.it);
    return;
  }
  auto it = std::find_if(m_lstShot.begin(), m_lstShot.end(), [&](const cShot& s) { return &s == pShot; });
  if (it != m_lstShot.end()) RemoveShot(m_lstShot, it);
}
