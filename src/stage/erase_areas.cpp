// The erase areas: characters, block characters and items that have left the view by their area's
// distance are removed, once a frame.
#include "data/stage.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/play_rules.h"
#include "stage/stage_scene.h"

namespace {

constexpr size_t AREA_CHARA = 0, AREA_BLOCK_CHARA = 1, AREA_ITEM = 2;

}  // namespace

void cStageScene::EraseOutsideAreas() {
  const auto& aArea = g_EdStage.m_aEraseArea;
  if (m_bEraseChara || m_bEraseBlockChara) {
    for (auto it = g_lstNpc.begin(); it != g_lstNpc.end();) {
      const bool bBlock = it->m_Def.m_bBlockChara != 0;
      const bool bOn = bBlock ? m_bEraseBlockChara : m_bEraseChara;
      if (bOn && !it->m_bDead && it->m_bAppeared && it->IsOutsideEraseArea(aArea[bBlock ? AREA_BLOCK_CHARA : AREA_CHARA]))
        it = EraseNpc(g_lstNpc, it);
      else
        ++it;
    }
  }
  if (m_bEraseItem) {
    for (auto it = g_lstItem.begin(); it != g_lstItem.end();) {
      if (it->IsOutsideEraseArea(aArea[AREA_ITEM])) it = g_lstItem.erase(it);
      else ++it;
    }
  }
}
