// The platform carry: a character standing on a block character takes that one's travel since it
// last settled on it as speed, and the platform's riding triggers start.
#include "stage/block_chara_geom.h"
#include "stage/npc.h"
#include "stage/stage_scene.h"

namespace {
constexpr int TRIGGER_RIDDEN_BY_HERO = 16;
constexpr int TRIGGER_RIDDEN = 17;
}  // namespace

int cStageScene::RidePlatform(cChara& rider) {
  if (rider.m_bFlying) return RESULT_GO;
  cNpc* pPlatform = nullptr;
  for (cNpc& npc : g_lstNpc)
    if (npc.m_nId == rider.m_nPlatformId) {
      pPlatform = &npc;
      break;
    }
  if (pPlatform == nullptr) return RESULT_GO;
  rider.m_dVX += pPlatform->m_dX - rider.m_rcPrevStep.dLeft;
  if (pPlatform->m_bFlying || pPlatform->m_bAirborne) rider.m_dVY = pPlatform->m_dY - rider.m_rcPrevStep.dTop;
  if (rider.m_nControl == 0) StartTriggerWith(*pPlatform, TRIGGER_RIDDEN_BY_HERO, rider);
  StartTriggerWith(*pPlatform, TRIGGER_RIDDEN, rider);
  return RESULT_GO;
}
