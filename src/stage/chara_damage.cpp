// Hit points and skill points, damage from body attacks and its triggers, invincibility after a
// hit, and a character's death.
#include <algorithm>
#include <cstdint>

#include "data/save_data.h"
#include "data/stage.h"
#include "stage/chara.h"
#include "stage/item_apply.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

constexpr int GAUGE_FRAMES = 120;
constexpr int GAUGE_WIDTH = 50;
constexpr int64_t VALUE_MAX = 999999;

// Adds n to a value kept within 0..nMax (a gain cut to what is missing); the change applied.
int AddClamped(int32_t& nValue, int n, int nMax) {
  // A gain is cut to nMax - nValue in 64 bits, and that cut amount is returned: value 90, max 100
  // and n 30 give 100 and return 10. A loss is not cut, so value 5 with n -20 ends at 0 yet
  // returns -20. A negative nMax clamps to 0.
  int64_t nAdd = n;
  if (nAdd > 0) nAdd = std::min<int64_t>(nAdd, int64_t{nMax} - nValue);
  nValue = static_cast<int32_t>(std::clamp<int64_t>(int64_t{nValue} + nAdd, 0, std::max(nMax, 0)));
  return static_cast<int>(nAdd);
}

void StartGauge(GAUGEANIM& gauge, int n, int nValue, int nMax) {
  // No change or no maximum leaves the gauge as it was.
  if (n == 0 || nMax <= 0) return;
  gauge.nFrames = GAUGE_FRAMES;
  // The width is the value after the change in gauge pixels, so 75 of 100 gives 37; dStep is a
  // sixtieth of dChange.
  gauge.nBarWidth = static_cast<int32_t>(int64_t{nValue} * GAUGE_WIDTH / nMax);
  gauge.dChange = static_cast<double>(n) * GAUGE_WIDTH / nMax;
  gauge.dStep = gauge.dChange * 0.016666666666666666;
}

// The sub-steps of a stage time given in frames.
int32_t Steps(int32_t nFrames) {
  // The product is taken in 64 bits and clamped to the int32 range, so a large hit factor cannot
  // wrap.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{nFrames} * g_EdStage.m_nHitFactor, INT32_MIN, INT32_MAX));
}

}  // namespace

int cChara::AddHp(int n, int bForce, int bAnimate) {
  // An invincible definition ignores losses and zero changes unless forced, and reports no death.
  if (!bForce && n <= 0 && m_Def.m_nInvincible != 0) return 0;
  const int nAdded = AddClamped(m_nHp, n, m_Def.m_nMaxHp);
  // A return of 1 means HP reached zero; the gauge is not animated then.
  if (m_nHp <= 0) {
    m_nHp = 0;
    return 1;
  }
  if (bAnimate) StartHpGauge(nAdded);
  return 0;
}

void cChara::AddSp(int n, int bAnimate) {
  const int nAdded = AddClamped(m_nSp, n, m_Def.m_nMaxSp);
  if (m_Def.m_nMaxSp <= 0) return;
  if (bAnimate) StartSpGauge(nAdded);
}

void cChara::StartHpGauge(int n) { StartGauge(m_HpGauge, n, m_nHp, m_Def.m_nMaxHp); }
void cChara::StartSpGauge(int n) { StartGauge(m_SpGauge, n, m_nSp, m_Def.m_nMaxSp); }

int cChara::DamageFromChara(const cChara& attacker) {
  int64_t nPower = attacker.m_Def.m_nPower;
  // Defence lowers only positive power, floored at 0: power 30 against defence 12 becomes
  // AddHp(-18). Zero or negative power heals unchanged.
  if (nPower > 0) nPower = std::clamp<int64_t>(nPower - m_Def.m_nDefence, 0, VALUE_MAX);
  // A power of the lowest int heals by the most an int can hold.
  const int r = AddHp(static_cast<int>(std::min<int64_t>(-nPower, INT32_MAX)), 0, 1);
  // The hit effect needs a live stage scene; the damage is applied either way.
  if (g_lpStageScene != nullptr)
    g_lpStageScene->AddHitEffect(attacker.m_Def.m_nEffect, m_BodyBox.rc, attacker.m_BodyBox.rc, attacker.m_Def.m_nScale);
  ImpactFromChara(attacker);
  return r;
}

void cChara::AttackHitTriggers(cChara& attacker) {
  // With relaying, the victim's flows see the parent as the other party, and the parent starts its
  // own attacker-side flows keyed by the relay group.
  cChara* pParent = attacker.m_bRelayToParent ? attacker.m_pParent : nullptr;
  const auto Fire = [&](int nVictimKind, int nAttackerKind) {
    if (pParent == nullptr) {
      StartTriggeredFlows(nVictimKind, &attacker, 0);
      return;
    }
    StartTriggeredFlows(nVictimKind, pParent, 0);
    pParent->StartTriggeredFlows(nAttackerKind, this, attacker.m_byRelayGroup);
  };
  // Power and impact fire separately, so one hit can start both trigger pairs.
  if (attacker.m_Def.m_nPower != 0) Fire(1, 18);
  if (attacker.m_Def.m_nImpact != 0) Fire(2, 19);
}

void cChara::StartInvincible() {
  m_nInvincible = Steps(m_nControl == 0 ? g_EdStage.m_nInvinciblePlayer : g_EdStage.m_nInvincibleChara);
}

void cChara::StartInvincibleAgainst(int nKey) {
  StartInvincible();
  m_lstHitGuard.push_back(HITGUARD{nKey, Steps(m_nControl == 0 ? g_EdStage.m_nRehitPlayer : g_EdStage.m_nRehitChara)});
}

void cChara::TickHitGuards() {
  // Each call takes one step from every guard and drops those that reach zero, so a 3-step guard
  // goes on the third call.
  std::erase_if(m_lstHitGuard, [](HITGUARD& g) { return --g.nSteps <= 0; });
}

int cChara::HasHitGuard(int nKey) const {
  return std::any_of(m_lstHitGuard.begin(), m_lstHitGuard.end(), [&](const HITGUARD& g) { return g.nKey == nKey; })
             ? 1
             : 0;
}

int cChara::Die() {
  FireTrigger(3);
  Update(1);
  cSaveData& save = g_SaveData;
  save.m_nScore = static_cast<int32_t>(std::clamp<int64_t>(int64_t{save.m_nScore} + m_Def.m_nScore, 0, VALUE_MAX));
  int r = 0;
  if (auto* pNpc = dynamic_cast<cNpc*>(this); pNpc != nullptr && !g_vPlayer.empty())
    r = ApplyItem(&pNpc->m_Item, &g_vPlayer.front());
  // A stage end or an item result of 1 returns before the character is unlinked or marked dead; by
  // then the death trigger, the death flows and the score have already happened.
  if ((g_lpStageScene != nullptr && g_lpStageScene->m_nStageEnd == 1) || r == 1) return 1;
  UnlinkAll();
  m_bDead = 1;
  m_CharaEffect.Start(m_Def.m_nDeathEffect, m_Def.m_nDeathEffectMode, 0);
  return 0;
}
