// "消滅": characters of a faction, shots of a faction, or the family a character summoned.
#include <algorithm>
#include <vector>

#include "base/guarded.h"
#include "data/cmd.h"
#include "flow/cmd_state.h"
#include "stage/chara.h"
#include "stage/shot.h"
#include "stage/stage_scene.h"

namespace {

// The cap on VanishDescendants recursion. Calls start at depth 1, so at most 1000 levels are
// cleared.
constexpr int VANISH_DEPTH_MAX = 1000;

// Dead characters are skipped, so KillChara never runs twice on one character.
bool Exists(const cChara* p) { return p != nullptr && !p->m_bDead; }

// Removed at once (out of every list and link of the stage), or only marked while the contact pass
// walks the shots.
void VanishShot(cShot* pShot) {
  if (!g_lpStageScene) return;
  // During the contact pass a shot is only marked, because removing it would change the lists that
  // pass walks.
  if (g_lpStageScene->m_bContactRunning)
    pShot->m_bVanish = 1;
  else
    g_lpStageScene->RemoveShotAt(pShot);
}

// Range 1 takes the whole stage; any other value takes only objects on screen.
bool Qualifies(const cGameObject& obj, int nRange) { return nRange == 1 || obj.IsOnScreen(); }

void VanishFactionCharas(cChara& chara, int nFaction, int nRange) {
  cStageScene* pScene = g_lpStageScene;
  if (!pScene || nFaction < 0 || static_cast<size_t>(nFaction) >= pScene->m_vecCharaByFaction.size()) return;
  for (cChara* p : pScene->m_vecCharaByFaction[static_cast<size_t>(nFaction)])
    if (Exists(p) && Qualifies(*p, nRange)) KillChara(*p, &chara);
}

void VanishFactionShots(int nFaction, int nRange) {
  cStageScene* pScene = g_lpStageScene;
  if (!pScene || nFaction < 0 || static_cast<size_t>(nFaction) >= pScene->m_vecShotByFaction.size()) return;
  // Shots are gathered first and removed afterwards, because removal can change the faction list
  // being walked.
  std::vector<cShot*> vecGo;
  for (cShot* p : pScene->m_vecShotByFaction[static_cast<size_t>(nFaction)])
    if (p && Qualifies(*p, nRange)) vecGo.push_back(p);
  for (cShot* p : vecGo) VanishShot(p);
}

}  // namespace

void RemoveChildShots(cChara& chara) {
  std::vector<cShot*> vecGo;
  for (const OBJECTREF& ref : chara.m_vecObjRef)
    if (auto* p = ref.nKind == 4 ? dynamic_cast<cShot*>(ref.pObj) : nullptr) vecGo.push_back(p);
  for (cShot* p : vecGo) VanishShot(p);
}

void VanishDescendants(cChara& chara, int bShots, int nDepth) {
  if (nDepth > VANISH_DEPTH_MAX) return;
  // The referrer list is copied because KillChara and the recursion can change it while it is
  // walked.
  const std::vector<TARGETREF> vecRef = chara.m_vecReferrer;
  for (const TARGETREF& ref : vecRef) {
    // Only referrers in the parent slot count, that is, characters this one is parent to.
    if (ref.nSlot != cChara::PARENT_SLOT || !Exists(ref.pChara)) continue;
    cChara& child = *ref.pChara;
    if (bShots) RemoveChildShots(child);
    // A child's own descendants go first, depth first, before the child is killed.
    VanishDescendants(child, bShots, nDepth + 1);
    KillChara(child, nullptr);
  }
}

int ExecVanish(cChara& chara, cEdCmd& cmd) {
  const int nFaction = cmd.Param(1);
  const int nRange = cmd.Param(2);
  // Param 0: 0 kills a faction's characters; 1 removes a faction's shots; 2 kills descendants and
  // leaves shots; 3 removes only this character's shots; 4 removes this character's shots plus
  // descendants and their shots; 5 removes descendants with their shots but not this character's
  // own.
  switch (cmd.Param(0)) {
    case 0: VanishFactionCharas(chara, nFaction, nRange); break;
    case 1: VanishFactionShots(nFaction, nRange); break;
    case 2: VanishDescendants(chara, 0, 1); break;
    case 3: RemoveChildShots(chara); break;
    case 4:
      RemoveChildShots(chara);
      VanishDescendants(chara, 1, 1);
      break;
    case 5: VanishDescendants(chara, 1, 1); break;
    default: break;
  }
  return 0;
}
