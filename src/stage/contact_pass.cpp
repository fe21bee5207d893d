// The contact pass of a sub-step: characters of different factions that touch hit each other with
// their body attacks, after the shots and swords have hit theirs.
#include <list>
#include <tuple>

#include "data/stage.h"
#include "data/system_data.h"
#include "stage/chara.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

namespace {

// Whether a character takes part in body contacts now.
bool CanTouch(const cChara& c) {
  return (g_EdStage.m_bContactRule == 0 || c.m_bInView) && c.m_Def.m_bBlockChara == 0 && c.m_bAppeared &&
         !c.m_bDead;
}

// Trigger 4 of the victim, naming the attacker or the parent it relays to (which learns of it).
void ContactTriggers(cChara& victim, cChara& attacker) {
  if (attacker.m_pParent != nullptr && attacker.m_bRelayToParent) {
    victim.StartTriggeredFlows(4, attacker.m_pParent, 0);
    attacker.m_pParent->StartTriggeredFlows(20, &victim, attacker.m_byRelayGroup);
  } else {
    victim.StartTriggeredFlows(4, &attacker, 0);
  }
}

bool HasBodyAttack(const cChara& c) { return c.m_Def.m_nPower != 0 || c.m_Def.m_nImpact != 0; }

}  // namespace

int cStageScene::ContactPass() {
  // Set while the pass walks the lists, and cleared however it ends: a pass that ends the stage
  // must not leave later vanish commands marking shots instead of removing them.
  m_bContactRunning = 1;
  struct RUNNING {
    int& bFlag;
    ~RUNNING() { bFlag = 0; }
  } running{m_bContactRunning};
  if (const int r = ShotContacts()) return r;
  const bool bImmediate = g_SystemData.m_bCompat763b != 0;
  const int nFactions = static_cast<int>(m_vecCharaByFaction.size());
  for (int i = 0; i < nFactions; ++i) {
    for (int j = i + 1; j < nFactions; ++j) {
      std::list<cChara*>& lstA = m_vecCharaByFaction[static_cast<size_t>(i)];
      std::list<cChara*>& lstB = m_vecCharaByFaction[static_cast<size_t>(j)];
      if (lstA.empty() || lstB.empty()) continue;
      for (cChara* pA : lstA) {
        cChara& a = *pA;
        for (cChara* pB : lstB) {
          cChara& b = *pB;
          if (!Intersects(a.m_BodyBox.rc, b.m_BodyBox.rc) || !CanTouch(a) || !CanTouch(b)) continue;
          const bool bHitA = !a.IsInvincibleAgainst(b.m_nId);
          const bool bHitB = !b.IsInvincibleAgainst(a.m_nId);
          if (bHitA) ContactTriggers(a, b);
          if (bHitB) ContactTriggers(b, a);
          const bool bDamageA = bHitA && HasBodyAttack(b);
          const bool bDamageB = bHitB && HasBodyAttack(a);
          if (bDamageA) {
            a.DamageFromChara(b);
            if (bImmediate) a.AttackHitTriggers(b);
          }
          if (bDamageB) {
            b.DamageFromChara(a);
            if (bImmediate) b.AttackHitTriggers(a);
          }
          if (!bImmediate) {
            if (bDamageA) a.AttackHitTriggers(b);
            if (bDamageB) b.AttackHitTriggers(a);
          }
          if (!bDamageA && !bDamageB) continue;
          StageSE(SE_HIT);
          for (auto [pVictim, pAttacker, bDamaged] : {std::tuple{&a, &b, bDamageA}, std::tuple{&b, &a, bDamageB}}) {
            if (!bDamaged) continue;
            if (pVictim->m_nHp > 0) {
              pVictim->StartInvincibleAgainst(pAttacker->m_nId);
              continue;
            }
            if (pVictim->m_nControl != 0) StageSE(SE_DEFEAT);
            if (const int r = CheckDeath(*pVictim)) return r;
          }
        }
      }
    }
  }
  ShotsAgainstShots();
  return RESULT_GO;
}
