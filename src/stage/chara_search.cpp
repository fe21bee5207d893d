// Character searches of target setting and homing.
#include <cstdint>
#include <cstdlib>

#include "base/guarded.h"
#include "base/util.h"
#include "stage/chara.h"
#include "stage/stage_scene.h"

namespace {

// Alive and through every filter that is switched on.
bool PassesFilter(cChara& c, const CHARAFILTER& f) {
  // The ID filter is tested before death, and a dead character always fails.
  if (f.bIdOn && c.m_Def.m_nCharaId != f.nId) return false;
  if (c.m_bDead) return false;
  if (f.bExclIdOn && c.m_nId == f.nExclId) return false;
  if (f.bExclInvincible1 && c.m_Def.m_nInvincible == 1) return false;
  if (f.bExclInvincible2 && c.m_Def.m_nInvincible == 2) return false;
  if (f.bExclBlockChara && c.m_Def.m_bBlockChara) return false;
  return !f.bVarOn || CompareByOp(VecAt(c.m_vecVar, f.nVarIndex), f.nValue, f.nOp);
}

// Which characters a pass of the nearest search looks at.
enum class eScreen { ANY, ON, OFF };

// The distance is Manhattan, from the centres, in 64 bits. A strict comparison keeps the earlier
// character on a tie, and characters not yet appeared are skipped.
cChara* NearestOf(int nX, int nY, std::list<cChara*>& lst, eScreen screen, const CHARAFILTER& filter) {
  cChara* pBest = nullptr;
  int64_t nBest = 0;
  for (cChara* p : lst) {
    if (p == nullptr || !p->m_bAppeared) continue;
    if (screen != eScreen::ANY && p->IsOnScreen() != (screen == eScreen::ON)) continue;
    if (!PassesFilter(*p, filter)) continue;
    const int64_t nDist = std::llabs(static_cast<int64_t>(p->CentreX()) - nX) +
                          std::llabs(static_cast<int64_t>(p->CentreY()) - nY);
    if (pBest == nullptr || nDist < nBest) {
      pBest = p;
      nBest = nDist;
    }
  }
  return pBest;
}

}  // namespace

// The first character in list order that passes the filter is returned, whether it has appeared or
// not.
cChara* cStageScene::FindCharaInList(std::list<cChara*>& lst, const CHARAFILTER& filter) {
  for (cChara* p : lst) {
    if (p != nullptr && PassesFilter(*p, filter)) return p;
  }
  return nullptr;
}

cChara* cStageScene::FindChildChara(std::vector<TARGETREF>& vecRef, int nSlot, int nFaction, BOOL bAnyFaction,
                                    const CHARAFILTER& filter) {
  // References are walked from the back, so the most recently added match for the slot wins.
  for (auto it = vecRef.rbegin(); it != vecRef.rend(); ++it) {
    cChara* p = it->pChara;
    if (it->nSlot != nSlot || p == nullptr) continue;
    if (!bAnyFaction && p->m_nFaction != nFaction) continue;
    if (PassesFilter(*p, filter)) return p;
  }
  return nullptr;
}

cChara* cStageScene::FindNearestChara(int nX, int nY, std::list<cChara*>& lst, int nKind, const CHARAFILTER& filter) {
  switch (nKind) {
    case 0:
      // On-screen characters are preferred, and off-screen ones are searched only when none on
      // screen passes.
      if (cChara* p = NearestOf(nX, nY, lst, eScreen::ON, filter)) return p;
      return NearestOf(nX, nY, lst, eScreen::OFF, filter);
    case 1:
      return NearestOf(nX, nY, lst, eScreen::ANY, filter);
    case 2:
      return NearestOf(nX, nY, lst, eScreen::ON, filter);
    default:
      return nullptr;
  }
}

cChara* cStageScene::FindNearestCharaDefault(int nX, int nY, std::list<cChara*>& lst, BOOL bOnScreenOnly) {
  // The default filter excludes invincibility 2 only, on top of the dead characters PassesFilter
  // always drops.
  CHARAFILTER filter;
  filter.bExclInvincible2 = 1;
  return FindNearestChara(nX, nY, lst, bOnScreenOnly ? 2 : 0, filter);
}

cChara* cGameObject::FindNearestToSelf(std::list<cChara*>& lst, BOOL bOnScreenOnly) const {
  return cStageScene::FindNearestCharaDefault(CentreX(), CentreY(), lst, bOnScreenOnly);
}
