// "ターゲットの設定": points a target slot of the character at the hero, itself, its parent, a
// child, another target, or the character a search finds.
#include <cstdint>
#include <cstdlib>

#include "base/guarded.h"
#include "flow/cmd_action.h"
#include "flow/flow_run.h"
#include "flow/set_target.h"
#include "stage/chara.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

// Parameter 1 picks whom to point at. The values 7 to 10 copy target slots 0 to 3 of the
// character, so 9 reads slot 2.
enum : int {
  WHO_HERO = 0, WHO_SELF = 1, WHO_NEAREST = 2, WHO_BY_ID = 3, WHO_PARENT = 4, WHO_NEWEST_CHILD = 5,
  WHO_CHILD = 6, WHO_TARGET_1 = 7, WHO_TARGET_4 = 10,
};
// Parameter 15 decides what an empty pick does. Any value above this one makes ExecSetTarget
// return 0 without touching the slot.
enum : int { KEEP_TARGET = 1 };  // parameter 15

// The filters of parameters 5 to 14.
CHARAFILTER MakeFilter(const cChara& chara, const cEdCmd& cmd) {
  CHARAFILTER f;
  // The character's own id is always written as the excluded id; parameter 5 alone decides whether
  // the filter uses it.
  f.bExclIdOn = cmd.Param(5);
  f.nExclId = chara.m_nId;
  f.bExclInvincible1 = cmd.Param(6);
  f.bExclInvincible2 = cmd.Param(7);
  f.bExclBlockChara = cmd.Param(8);
  f.bIdOn = cmd.Param(9);
  f.nId = cmd.Param(10);
  f.bVarOn = cmd.Param(11);
  f.nVarIndex = cmd.Param(12);
  f.nValue = cmd.Param(13);
  f.nOp = cmd.Param(14);
  return f;
}

int64_t DistanceTo(const cChara& c, int nX, int nY) {
  // Manhattan distance between centres, widened to 64 bits so the difference of two distant ints
  // cannot overflow. Centres (10, 20) and (13, 16) give 3 + 4 = 7.
  return std::llabs(static_cast<int64_t>(c.CentreX()) - nX) + std::llabs(static_cast<int64_t>(c.CentreY()) - nY);
}

// The nearest to the character's centre in the faction's list, or among the nearest of every
// faction (the earlier faction wins a tie).
cChara* FindNearest(cStageScene& scene, const cChara& chara, const cEdCmd& cmd, const CHARAFILTER& filter) {
  const int nX = chara.CentreX(), nY = chara.CentreY();
  const int nKind = cmd.Param(4);
  // With parameter 3 off, only the faction list that parameter 2 names is searched, through the
  // guarded VecAt. With it on, the nearest of each list are compared, and the strict < keeps the
  // earlier faction on equal distance.
  if (!cmd.Param(3))
    return cStageScene::FindNearestChara(nX, nY, VecAt(scene.m_vecCharaByFaction, cmd.Param(2)), nKind, filter);
  cChara* pBest = nullptr;
  for (std::list<cChara*>& lst : scene.m_vecCharaByFaction) {
    cChara* p = cStageScene::FindNearestChara(nX, nY, lst, nKind, filter);
    if (p != nullptr && (pBest == nullptr || DistanceTo(*p, nX, nY) < DistanceTo(*pBest, nX, nY))) pBest = p;
  }
  return pBest;
}

cChara* FindById(cStageScene& scene, const cEdCmd& cmd, const CHARAFILTER& filter) {
  // Faction choice works as in FindNearest, but the lists are tried in faction order and the first
  // list that yields a character ends the search.
  if (!cmd.Param(3)) return cStageScene::FindCharaInList(VecAt(scene.m_vecCharaByFaction, cmd.Param(2)), filter);
  for (std::list<cChara*>& lst : scene.m_vecCharaByFaction) {
    if (cChara* p = cStageScene::FindCharaInList(lst, filter)) return p;
  }
  return nullptr;
}

// The newest character the character summoned.
cChara* NewestChild(const cChara& chara) {
  // The referrers are walked from the end, so of the entries that refer through the parent slot,
  // the last one in the vector is returned; the result is null when none does.
  for (auto it = chara.m_vecReferrer.rbegin(); it != chara.m_vecReferrer.rend(); ++it)
    if (it->nSlot == cChara::PARENT_SLOT) return it->pChara;
  return nullptr;
}

cChara* PickTarget(cStageScene& scene, cChara& chara, cEdCmd& cmd) {
  const int nWho = cmd.Param(1);
  switch (nWho) {
    // The hero is the first player; with no players there is no target.
    case WHO_HERO: return g_vPlayer.empty() ? nullptr : &g_vPlayer[0];
    case WHO_SELF: return &chara;
    case WHO_NEAREST: return FindNearest(scene, chara, cmd, MakeFilter(chara, cmd));
    case WHO_BY_ID: return FindById(scene, cmd, MakeFilter(chara, cmd));
    case WHO_PARENT: return chara.m_pParent;
    case WHO_NEWEST_CHILD: return NewestChild(chara);
    case WHO_CHILD:
      return cStageScene::FindChildChara(chara.m_vecReferrer, cChara::PARENT_SLOT, cmd.Param(2),
                                         cmd.Param(3), MakeFilter(chara, cmd));
    default:
      if (nWho >= WHO_TARGET_1 && nWho <= WHO_TARGET_4) return chara.m_vecTarget[static_cast<size_t>(nWho - WHO_TARGET_1)];
      return nullptr;
  }
}

}  // namespace

int ExecSetTarget(cChara& chara, cEdCmd& cmd) {
  cStageScene* pScene = g_lpStageScene;
  // Without a stage scene nothing is looked up and the slot stays as it is.
  if (pScene == nullptr) return 0;
  const int nNone = cmd.Param(15);
  if (nNone > KEEP_TARGET) return 0;
  cChara* pTarget = PickTarget(*pScene, chara, cmd);
  const int nSlot = cmd.Param(0);
  // Found nobody: "ターゲット無し" (0) empties the slot, "ターゲットを変更しない" keeps it.
  SetCharaTarget(chara, nSlot, pTarget, nNone == 0);
  // Returns 1 when a character was found or the slot was emptied by rule 0. Returns 0 when nobody
  // was found and the slot was kept.
  return pTarget != nullptr || nNone == 0 ? 1 : 0;
}

int CmdSetTarget(cChara& chara, cFlowRunCmd& run) { return run.m_pCmd != nullptr ? ExecSetTarget(chara, *run.m_pCmd) : 0; }
