// The last part of the contact pass: shots of different factions that meet. A shot that takes part
// in shot collisions removes one that does not; of two that take part, the lower vanish value goes,
// and both go on equal values.
#include <cstdint>
#include <list>

#include "stage/shot.h"
#include "stage/stage_scene.h"

namespace {

bool MeetsShots(const cShot& s) { return s.m_Def.m_bHitShots != 0; }

// Shot a of the lower faction against shot b: true when b goes at once; bRemoveA is set when a
// goes once it has met every shot of b's faction.
bool Collide(const cShot& a, const cShot& b, bool& bRemoveA) {
  const bool bHitA = MeetsShots(a), bHitB = MeetsShots(b);
  if ((!bHitA && !bHitB) || !Intersects(a.m_HitRect, b.m_HitRect)) return false;
  const int8_t nA = a.m_Def.m_nVanish, nB = b.m_Def.m_nVanish;
  bRemoveA = bRemoveA || !bHitB || (bHitA && nA <= nB);
  return !bHitA || (bHitB && nB <= nA);
}

}  // namespace

void cStageScene::ShotsAgainstShots() {
  const size_t nFactions = m_vecShotByFaction.size();
  // Shots only leave the lists here, so a faction none of whose shots takes part keeps none.
  m_vecShotTakesPart.assign(nFactions, 0);
  for (size_t i = 0; i < nFactions; ++i)
    for (const cShot* p : m_vecShotByFaction[i]) m_vecShotTakesPart[i] |= MeetsShots(*p) ? 1 : 0;
  m_vecShotGrid.resize(nFactions);
  auto hitRect = [](const cShot& s) -> const DRECT& { return s.m_HitRect; };
  for (size_t i = 0; i < nFactions; ++i) {
    for (size_t j = i + 1; j < nFactions; ++j) {
      std::list<cShot*>& lstA = m_vecShotByFaction[i];
      std::list<cShot*>& lstB = m_vecShotByFaction[j];
      if (!m_bGeneralContacts && !m_vecShotTakesPart[i] && !m_vecShotTakesPart[j]) continue;
      cContactGrid<cShot>& grid = m_vecShotGrid[j];
      if (!m_bGeneralContacts) grid.Gather(lstB, [](const cShot&) { return true; }, hitRect, ++m_nContactGen);
      for (auto itA = lstA.begin(); itA != lstA.end() && !lstB.empty();) {
        cShot* pA = *itA;
        ++itA;
        bool bRemoveA = false;
        if (m_bGeneralContacts) {
          for (auto itB = lstB.begin(); itB != lstB.end();) {
            cShot* pB = *itB;
            ++itB;
            if (Collide(*pA, *pB, bRemoveA)) RemoveShotAt(pB);
          }
        } else if (MeetsShots(*pA) || m_vecShotTakesPart[j]) {
          for (uint32_t k : grid.Meeting(pA->m_HitRect, 0)) {
            if (!Collide(*pA, *grid.Object(k), bRemoveA)) continue;
            RemoveShotAt(grid.Object(k));
            grid.Forget(k);
          }
        }
        // A is removed after its comparisons with every shot of faction j.
        if (bRemoveA) RemoveShotAt(pA);
      }
    }
  }
}
