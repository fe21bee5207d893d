// The contact pass of a sub-step: characters of different factions that touch hit each other with
// their body attacks, after the shots and swords have hit theirs.
#include <tuple>

#include "data/stage.h"
#include "data/system_data.h"
#include "stage/chara.h"
#include "stage/contact_pairs.h"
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

// A character whose touch does nothing but look for flows it has none of: no flows, no body attack,
// no parent it relays to.
bool TouchesPlainly(const cChara& c) {
  return c.m_vecFlowRun.empty() && !HasBodyAttack(c) && (c.m_pParent == nullptr || !c.m_bRelayToParent);
}

// The body grids mark the characters whose touch may do something.
bool TouchesMore(const cChara& c) { return !TouchesPlainly(c); }

}  // namespace

// The shot boxes of faction j's characters for the shots, and with them, from the same walk, the
// bodies that touch for the pass's body contacts (still of this generation there unless a hit may
// have changed anything).
void cStageScene::GatherCharaGrids(size_t j, bool (*canBeHit)(const cChara&), const DRECT& (*shotBox)(const cChara&)) {
  std::list<cChara*>& lst = m_vecCharaByFaction[j];
  m_vecBodyGrid.resize(m_vecCharaByFaction.size());
  m_vecShotBoxGrid[j].GatherWith(lst, canBeHit, shotBox, m_vecBodyGrid[j], CanTouch,
                                 [](const cChara& c) -> const DRECT& { return c.m_BodyBox.rc; }, m_nContactGen,
                                 TouchesMore);
}

int cStageScene::ContactPass() {
  // Set while the pass walks the lists, and cleared however it ends: a pass that ends the stage
  // must not leave later vanish commands marking shots instead of removing them.
  m_bContactRunning = 1;
  struct RUNNING {
    int& bFlag;
    ~RUNNING() { bFlag = 0; }
  } running{m_bContactRunning};
  // Each pass reads every grid anew: a new generation.
  ++m_nContactGen;
  if (const int r = ShotContacts()) return r;
  const bool bImmediate = g_SystemData.m_bImmediateHitTriggers != 0;
  int nResult = RESULT_GO;
  // One pair whose bodies meet: QUIET when either takes no part now or when only triggers, damage
  // and invincibility followed (none of which moves an object or changes a list); CHANGED once a
  // death was looked at (a death runs flows, which may do anything); STOP when it ends the pass.
  // The grids hand over only pairs that take part (nothing that changes that has happened since
  // they were read); the general walk hands over every pair.
  const bool bGeneral = m_bGeneralContacts != 0;
  auto touch = [&](cChara& a, cChara& b) {
    if (bGeneral && (!CanTouch(a) || !CanTouch(b))) return ePAIR::QUIET;
    // Two plain characters: looking for trigger flows finds none, and leaves only the scene's
    // current character, flow and command cleared.
    if (!bGeneral && TouchesPlainly(a) && TouchesPlainly(b)) {
      if ((m_pCurChara != nullptr || m_pCurFlowRun != nullptr || m_pCurFlowCmd != nullptr) &&
          (!a.IsInvincibleAgainst(b.m_nId) || !b.IsInvincibleAgainst(a.m_nId))) {
        m_pCurChara = nullptr;
        m_pCurFlowRun = nullptr;
        m_pCurFlowCmd = nullptr;
      }
      return ePAIR::QUIET;
    }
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
    if (!bDamageA && !bDamageB) return ePAIR::QUIET;
    StageSE(SE_HIT);
    ePAIR e = ePAIR::QUIET;
    for (auto [pVictim, pAttacker, bDamaged] : {std::tuple{&a, &b, bDamageA}, std::tuple{&b, &a, bDamageB}}) {
      if (!bDamaged) continue;
      if (pVictim->m_nHp > 0) {
        pVictim->StartInvincibleAgainst(pAttacker->m_nId);
        continue;
      }
      if (pVictim->m_nControl != 0) StageSE(SE_DEFEAT);
      e = ePAIR::CHANGED;
      if ((nResult = CheckDeath(*pVictim)) != RESULT_GO) return ePAIR::STOP;
    }
    return e;
  };
  auto body = [](const cChara& c) -> const DRECT& { return c.m_BodyBox.rc; };
  const size_t nFactions = m_vecCharaByFaction.size();
  if (m_bGeneralContacts) {
    for (size_t i = 0; i < nFactions; ++i)
      for (size_t j = i + 1; j < nFactions; ++j)
        if (!VisitMeetingPairsReference(m_vecCharaByFaction[i], m_vecCharaByFaction[j], body, touch))
          return nResult;
  } else {
    // Every faction's bodies are read once (the shot walk may have read them), and again only after
    // a death.
    m_vecBodyGrid.resize(nFactions);
    // Two plain characters' touch does nothing while the scene has no current character, flow or
    // command to clear.
    auto plainQuiet = [this] { return m_pCurChara == nullptr && m_pCurFlowRun == nullptr && m_pCurFlowCmd == nullptr; };
    for (size_t i = 0; i < nFactions; ++i)
      for (size_t j = i + 1; j < nFactions; ++j)
        if (!VisitMeetingPairs(m_vecCharaByFaction[i], m_vecCharaByFaction[j], CanTouch, body, touch,
                               m_vecBodyGrid[i], m_vecBodyGrid[j], m_nContactGen, TouchesMore, plainQuiet))
          return nResult;
  }
  ShotsAgainstShots();
  return RESULT_GO;
}
