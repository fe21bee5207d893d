// What a shot or sword does to the character it hits: damage, knock-back and triggers.
#include <algorithm>
#include <cstdint>

#include "stage/chara.h"
#include "stage/shot.h"
#include "stage/stage_scene.h"

namespace {
constexpr int64_t VALUE_MAX = 999999;
}  // namespace

int cChara::DamageFromShot(const cShot& shot) {
  int64_t nPower = shot.m_Def.m_nPower;
  // Positive power is reduced by defence and clamped to 0..999999, so power 30 against defence 12
  // passes −18. Zero or negative power is not reduced, so power −10 passes +10.
  if (nPower > 0) nPower = std::clamp<int64_t>(nPower - m_Def.m_nDefence, 0, VALUE_MAX);
  const int r = AddHp(static_cast<int>(std::min<int64_t>(-nPower, INT32_MAX)), 0, 1);
  if (g_lpStageScene != nullptr)
    g_lpStageScene->AddHitEffect(shot.m_Def.m_nEffect, m_ShotBox.rc, shot.m_HitRect, shot.m_Def.m_nSize);
  ImpactFromShot(shot);
  return r;
}

void cChara::ImpactFromShot(const cShot& shot) {
  // A shot pushes along its velocity, and anything else pushes horizontally by its facing sign.
  if (shot.m_bShot) ApplyImpact(shot.m_Def.m_nImpact, shot.m_dVX, shot.m_dVY);
  else ApplyImpact(shot.m_Def.m_nImpact, shot.GetDirSign(), 0);
}

void cChara::ShotHitTriggers(const cShot& shot) {
  cChara* pOwner = shot.m_pOwner;
  // The victim's flows of the kind start first, then the owner's when the shot has a hit flow.
  const auto Fire = [&](int nVictimKind, int nOwnerKind) {
    StartTriggeredFlows(nVictimKind, pOwner, 0);
    if (pOwner != nullptr && shot.m_bHitFlow) pOwner->StartTriggeredFlows(nOwnerKind, this, shot.m_nHitFlowArg);
  };
  // Power and impact are tested apart, so one hit can fire both pairs.
  if (shot.m_Def.m_nPower != 0) Fire(1, 18);
  if (shot.m_Def.m_nImpact != 0) Fire(2, 19);
}
