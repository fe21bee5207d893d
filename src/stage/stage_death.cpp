// The death of characters out of hit points: the check, its handling in play, and the sweep that
// follows commands which changed hit points.
#include "data/system_data.h"
#include "stage/npc.h"
#include "stage/play_rules.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

int cStageScene::CheckDeath(cChara& chara) {
  if (chara.m_nControl == 0) return RESULT_LOST;
  if (!chara.m_bDead && chara.Die() == 1) return RESULT_CLEAR;
  return RESULT_GO;
}

int cStageScene::HandleDeath(cChara& chara) {
  const int r = CheckDeath(chara);
  if (r == RESULT_CLEAR) StageCleared();
  else if (r == RESULT_LOST) HeroLost();
  return r;
}

int cStageScene::DefeatNpc(std::list<cNpc>::iterator& it, bool bSoundPlayed) {
  const int r = HandleDeath(*it);
  if (!g_SystemData.m_bDeathEffect || r == RESULT_CLEAR) {
    it = EraseNpc(g_lstNpc, it);
  } else {
    if (!bSoundPlayed) StageSE(SE_DEFEAT);
    ++it;
  }
  return r;
}

int cStageScene::SweepHp() {
  cChara* pHero = FirstPlayer();
  if (pHero != nullptr && pHero->m_nHp <= 0) {
    HeroLost();
    return 1;
  }
  for (auto it = g_lstNpc.begin(); it != g_lstNpc.end();) {
    if (it->m_bVanish) {
      it = EraseNpc(g_lstNpc, it);
    } else if (it->m_nHp <= 0 && !it->m_bDead) {
      // A character already dead shows its death display and is not defeated again.
      if (DefeatNpc(it) != RESULT_GO) return 1;
    } else {
      ++it;
    }
  }
  return 0;
}
