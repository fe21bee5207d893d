// Character physics: jump speeds and times, cell placement, gravity, the ground test, landing
// and head hits, platforms, and the knock-back of impacts.
#include <algorithm>
#include <cmath>

#include "data/stage.h"
#include "data/system_data.h"
#include "stage/block_cell.h"
#include "stage/chara.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {

constexpr int TRIGGER_BLOCK = 9;
constexpr int TRIGGER_BLOCK_VERT = 13;
constexpr int TRIGGER_BLOCK_ABOVE = 14;
constexpr int TRIGGER_BLOCK_BELOW = 15;
constexpr double IMPACT_EPS = 1e-8;

// With no stage scene, no trigger fires.
void Fire(cChara& chara, int nTrigger) {
  if (g_lpStageScene != nullptr) g_lpStageScene->FireTrigger(chara, nTrigger);
}

// An inertia (or speed) that points against the impact stops.
void CancelAgainst(double& dValue, double dImpact) {
  if (dValue == 0) return;
  // The value stops only when the signs differ beyond ±1e-8. Value -0.5 against impact 2 becomes
  // 0, while value 3 against impact 2 is kept.
  if ((dImpact > IMPACT_EPS && dValue < -IMPACT_EPS) || (dImpact < -IMPACT_EPS && dValue > IMPACT_EPS)) dValue = 0;
}

}  // namespace

// This is the negative root of v² + g·v − 2gh = 0, and the speed is 0 when gravity is not
// positive. With g 1 and h 10, sqrt(81) = 9 gives v = (−1 − 9) / 2 = −5.
double cChara::JumpSpeed(double dHeight) const {
  const double g = g_EdStage.m_dGravityStep;
  if (!(g > 0)) return 0;
  const double h = dHeight > 0 ? dHeight : 0;
  double v = (-g - std::sqrt(g * (g + 8 * h))) * 0.5;
  // When m_nControl is 0 the speed is scaled down: m_dGravity 2 gives a factor of 0.94.
  if (m_nControl == 0) v *= 0.99 - 0.025 * g_EdStage.m_dGravity;
  return v;
}

int32_t cChara::JumpRiseSteps(double dSpeed) const {
  const double g = g_EdStage.m_dGravityStep;
  const double b = g_EdStage.m_dHitFactor;
  if (!(g > 0)) return TruncPos(b);
  // With g 1, hit factor 4 and speed −5, TruncPos receives 4 + 5 = 9.
  return TruncPos(b - dSpeed / g);
}

int32_t cChara::JumpTime(int8_t nHbl) const {
  const int b = std::max(g_EdStage.m_nHitFactor, 1);
  // Rise steps are turned back into frames by the same hit factor × 6 that command times use, with
  // the factor kept at least 1. The final +1 keeps the result positive.
  return JumpRiseSteps(JumpSpeedHbl(nHbl)) / b / 6 + 1;
}

void cChara::SetTileX(int nColumn) {
  // The column and the scroll margin are counted in 32-pixel tiles before scaling.
  m_dX = (static_cast<double>(nColumn) + g_lpStageScene->m_ScrollX.m_nMargin) * 32 + m_Area.nBaseHitOffsetX + 0.5;
  RescaleCentreX(m_Def.m_nScale, 1);
  ClampX();
}

void cChara::SetTileY(int nRow) {
  m_dY = (static_cast<double>(nRow) + g_lpStageScene->m_ScrollY.m_nMargin) * 32 + m_Area.nBaseHitOffsetY;
  KeepFooting(m_Def.m_nScale, 1);
  ClampY();
}

void cChara::RestorePosition() {
  m_dX = m_rcFrameStart.dLeft;
  m_dY = m_rcFrameStart.dTop;
  m_dRight = m_rcFrameStart.dRight;
  m_dBottom = m_rcFrameStart.dBottom;
}

void cChara::ApplyGravity() {
  // Gravity is skipped while flying, on a platform, without gravity, or while an upward impact
  // runs.
  if (m_bFlying || m_bOnPlatform || m_bNoGravity || m_dImpactVY < 0) return;
  m_dVY += g_EdStage.m_dGravityStep;
}

bool cChara::IsOnGround() {
  if (m_pFootCell != nullptr && m_pFootCell->GetHitType(m_nFaction) != 0) return true;
  return m_bOnPlatform != 0;
}

void cChara::Land() {
  m_dVY = 0;
  m_dInertiaY = 0;
  m_bHitBottom = 1;
  m_bFallBlocked = m_bAirborne = m_bJumping = m_bJumpUp = m_bImpact = 0;
  if (m_nControl != 0) m_bHeadBlocked = 0;
  // The bottom is moved just above its tile boundary. If TruncPos gives 100, then 100 & 31 = 4,
  // and the character rises 5 pixels.
  m_dY -= (TruncPos(m_dBottom) & 31) + 1;
  ClampY();
  Fire(*this, TRIGGER_BLOCK);
  Fire(*this, TRIGGER_BLOCK_VERT);
  Fire(*this, TRIGGER_BLOCK_BELOW);
}

void cChara::HitCeiling() {
  m_bJumpUp = m_bJumping = m_bHitTop = m_bHeadBlocked = 1;
  m_dVY = 0;
  m_dInertiaY = 0;
  if (!g_SystemData.m_bCeilingKeepsImpact) m_dImpactVY = 0;
  // The top is moved to the next tile boundary: y 70 gives 70 & 31 = 6 and moves down 26 to 96. A
  // y already at 64 moves a full 32.
  m_dY += 32 - (TruncPos(m_dY) & 31);
  ClampY();
  Fire(*this, TRIGGER_BLOCK);
  Fire(*this, TRIGGER_BLOCK_VERT);
  Fire(*this, TRIGGER_BLOCK_ABOVE);
}

void cChara::LeavePlatform(int bNote) {
  m_bOnPlatform = 0;
  // The vertical speed is dropped only when no vertical impact is running.
  if (m_dImpactVY == 0) m_dVY = 0;
  if (bNote) m_bLeftPlatform = 1;
}

void cChara::ApplyImpact(int8_t nImpact, double dX, double dY) {
  if (nImpact == 0) return;
  const int8_t nResist = m_Def.m_nImpactResist;
  // The resistance works on signed bytes, wrapping as they do.
  int n = 0;
  if (nImpact < 0) {
    // Impact 15 with resistance 5 gives 10. Impact −30 with resistance 5 gives −25, clamped to
    // −20. Impact 5 with resistance 10 gives −5, clamped to 0.
    n = static_cast<int8_t>(static_cast<uint8_t>(nImpact + nResist));
    n = std::clamp(n, -20, 0);
  } else {
    n = static_cast<int8_t>(static_cast<uint8_t>(nImpact - nResist));
    n = std::clamp(n, 0, 20);
  }
  cStageScene::ImpactToVelocity(m_dImpactVX, m_dImpactVY, n, dX, dY);
  CancelAgainst(m_dInertiaX, m_dImpactVX);
  CancelAgainst(m_dInertiaY, m_dImpactVY);
  // A vertical speed against the impact is stopped as well as the inertia.
  CancelAgainst(m_dVY, m_dImpactVY);
  m_bImpact = 1;
}

void cChara::ImpactFromChara(const cChara& attacker) {
  double dY = attacker.m_dVY;
  // For a non-flying attacker, vertical speed below m_nHitStep8 gravity steps (rising or slow)
  // pushes nothing downward.
  if (!attacker.m_Def.m_nFlyMode && attacker.m_dVY < g_EdStage.m_nHitStep8 * g_EdStage.m_dGravityStep) dY = 0;
  ApplyImpact(attacker.m_Def.m_nImpact, attacker.m_dVX, dY);
}

void cChara::StepImpactY() {
  if (m_dImpactVY != 0) {
    if (m_bFlying) {
      m_dVY += m_dImpactVY;
    } else if (m_dImpactVY > 0 && IsOnGround()) {
      m_dImpactVY = 0;
    } else {
      // Last step's impact share is swapped for this one's, so the impact is counted in m_dVY
      // once. With VY 3 including 2 of impact, an impact of 1.5 leaves 2.5.
      m_dVY = m_dVY - m_dPrevImpactVY + m_dImpactVY;
    }
  }
  // This is stored even when zero, so the next step subtracts the right share.
  m_dPrevImpactVY = m_dImpactVY;
}

void cChara::DecayImpact(double& dImpact) {
  // Each call moves one 1/hit-factor step toward zero without crossing it. With factor 4, 0.6 goes
  // to 0.35, then 0.1, then 0.
  const double dStep = 1.0 / g_EdStage.m_dHitFactor;
  if (dImpact > 0) {
    dImpact -= dStep;
    if (dImpact < 0) dImpact = 0;
  } else if (dImpact < 0) {
    dImpact += dStep;
    if (dImpact > 0) dImpact = 0;
  }
}
