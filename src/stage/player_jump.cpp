// The hero's jump: a step of the jump command, whose height the key may control.
#include <cmath>
#include <cstdint>

#include "data/stage.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"
#include "stage/trunc.h"

namespace {

// Riding a block character, the jump starts this much faster.
constexpr double RIDE_BOOST = 1.0199999809265137;
// Released during the rise, the upward speed keeps this part.
constexpr double RELEASE_CUT = 0.3;

void PlaySound(const JUMPRUN& run) { StageDbSE(run.nSound); }

// Height mode 2: the height from the inertial speed, between the lowest and the full height.
int HeightBySpeed(const JUMPRUN& run, double v, int s) {
  const double hi = run.anParam[1] / (10.0 * s);
  const double lo = run.anParam[3] / (10.0 * s);
  if (v >= hi) return run.anParam[2];
  if (v <= lo) return run.anParam[4];
  return TruncPos((static_cast<double>(run.anParam[2]) - run.anParam[4]) * v / hi + run.anParam[4]);
}

}  // namespace

void cPlayer::Jump(JUMPRUN& run) {
  if (m_bFlying || m_bJumpHandled) return;
  const int s = g_EdStage.m_nHitFactor;
  const int nMode = run.anParam[0];
  const int nKey = m_fnJumpKey ? m_fnJumpKey() : JUMPKEY_NO_COND;
  const bool bHeld = nMode == 0 || nKey == JUMPKEY_HELD;
  if (nMode == 2) run.dSpeed = JumpSpeedHbl(static_cast<int8_t>(HeightBySpeed(run, std::fabs(m_dInertiaX), s)));
  if (bHeld && !m_bNoJump) {
    if (m_nJumpRise < INT32_MAX) ++m_nJumpRise;
    const bool bMayRise = (!m_bJumpUp || m_bOnPlatform) && m_bJumpReady && !m_bHeadBlocked;
    if (m_nJumpRise >= run.nTime && bMayRise && (m_dVY < 0 || m_bOnPlatform)) {
      m_bJumpUp = 1;
      m_bJumpReady = 0;
    } else if (!m_bAirborne && m_nJumpRise <= s && bMayRise && !m_bImpact && !run.bStarted) {
      m_bJumping = 1;
      if (!m_bOnPlatform) {
        m_dVY = run.dSpeed;
        run.bStarted = 1;
        PlaySound(run);
      } else if (g_lpStageScene->m_nSubStep == s) {
        m_dVY = run.dSpeed * RIDE_BOOST;
        m_bOnPlatform = 0;
        run.bStarted = 1;
        PlaySound(run);
      }
    }
  } else {
    if (m_nJumpRise > 0 && m_nJumpRise < run.nTime && !m_bJumpUp && !m_bHeadBlocked && !m_bNoJump && !m_bImpact) {
      m_bOnPlatform = 0;
      if (m_dVY < 0) m_dVY *= RELEASE_CUT;
      m_bJumpUp = 1;
    }
    m_nJumpRise = 0;
    m_bJumpReady = 1;
    m_bHeadBlocked = 0;
  }
  if (IsOnGround() && m_dVY >= 0) {
    m_nJumpRise = 0;
    m_bJumpReady = 1;
    m_bHeadBlocked = 0;
    m_bImpact = 0;
    if (nKey == JUMPKEY_NO_COND) run.bStarted = 0;
    else if (!bHeld) run.nRest = 0;
  }
  m_bJumpHandled = 1;
}
