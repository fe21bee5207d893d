// The last part of the contact pass: shots of different factions that meet. A shot that takes part
// in shot collisions removes one that does not; of two that take part, the lower vanish value goes,
// and both go on equal values.
#include <cstdint>
#include <list>

#include "stage/shot.h"
#include "stage/stage_scene.h"

void cStageScene::ShotsAgainstShots() {
  const size_t nFactions = m_vecShotByFaction.size();
  for (size_t i = 0; i < nFactions; ++i) {
    for (size_t j = i + 1; j < nFactions; ++j) {
      std::list<cShot*>& lstA = m_vecShotByFaction[i];
      std::list<cShot*>& lstB = m_vecShotByFaction[j];
      for (auto itA = lstA.begin(); itA != lstA.end() && !lstB.empty();) {
        cShot* pA = *itA;
        ++itA;
        bool bRemoveA = false;
        for (auto itB = lstB.begin(); itB != lstB.end();) {
          cShot* pB = *itB;
          ++itB;
          const bool bHitA = pA->m_Def.m_bHitShots != 0, bHitB = pB->m_Def.m_bHitShots != 0;
          if ((!bHitA && !bHitB) || !Intersects(pA->m_HitRect, pB->m_HitRect)) continue;
          const int8_t nA = pA->m_Def.m_nVanish, nB = pB->m_Def.m_nVanish;
          const bool bRemoveB = !bHitA || (bHitB && nB <= nA);
          bRemoveA = bRemoveA || !bHitB || (bHitA && nA <= nB);
          if (bRemoveB) RemoveShotAt(pB);
        }
        // A is removed after its comparisons with every shot of faction j.
        if (bRemoveA) RemoveShotAt(pA);
      }
    }
  }
}
