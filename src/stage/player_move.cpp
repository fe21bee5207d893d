// The hero's sub-step: its update (auto-scroll following, per-step resets) and its moves, with
// inertia, knock-back, the speed-change block's slip and the fall out of the stage.
#include <algorithm>

#include "data/cmd.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "stage/item_cmd.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

constexpr int BLOCK_EFFECT_SPEED = 3;

// The axis's own speed this sub-step: 0 while it is held at its limit.
double ScrollSpeed(const cScroll& s) { return s.m_bAtLimit ? 0 : s.m_dAutoSpeed; }

}  // namespace

int cPlayer::MoveX() {
  if (m_dImpactVX != 0) {
    m_dVX = m_dImpactVX;
  } else if (m_dInertiaX != 0) {
    Decelerate(m_dInertiaX, m_bCoastX);
    if (m_nBlockEffect == BLOCK_EFFECT_SPEED && m_nBlockEffectTime != 0) {
      // The slip: the factor's excess over 1 speeds the inertia up (or, below 1, slows it down);
      // an inertia that came to rest counts as moving left.
      const double a = cStageScene::PerSecToStep(m_dSlipUnit) * (m_dBlockEffectValue - 1);
      if (m_dInertiaX > 0) {
        m_dInertiaX += a;
        if (m_dInertiaX < 0) m_dInertiaX = 0;
      } else {
        m_dInertiaX -= a;
        if (m_dInertiaX > 0) m_dInertiaX = 0;
      }
    }
    m_dVX += m_dInertiaX;
  }
  const double dLimit = g_EdStage.m_dSpeedLimitStep;
  if (m_dVX > dLimit) m_dVX = dLimit;
  if (m_dVX < -dLimit) m_dVX = -dLimit;
  m_dX += m_dVX;
  ClampX();
  return 0;
}

int cPlayer::MoveY() {
  StepImpactY();
  if (m_dImpactVY == 0 && m_bFlying && m_dInertiaY != 0) {
    Decelerate(m_dInertiaY, m_bCoastY);
    m_dVY += m_dInertiaY;
  }
  const int r = StepY(m_bFlying ? 0 : 2);
  ClampY();
  if (!m_bFlying && (r == 5 || r == 6)) return 7;
  return r;
}

int cPlayer::Update(int bDeathFlows) {
  StartUpdate();
  if (StepFlows(bDeathFlows, 0)) return 1;
  return EndUpdate();
}

void cPlayer::StartUpdate() {
  cStageScene& scene = *g_lpStageScene;
  scene.m_pCurChara = this;
  scene.m_bHpCheck = 0;
  const cScroll& sx = scene.m_ScrollX;
  const cScroll& sy = scene.m_ScrollY;
  if (g_SystemData.m_bGoalFollowsScroll) {
    if (m_bFlying) {
      m_dVX = ScrollSpeed(sx);
      m_dVY = ScrollSpeed(sy);
    } else {
      m_dVX = 0;
    }
  } else if (m_bAutoScroll) {
    m_dVX = ScrollSpeed(sx);
    if (m_bFlying) m_dVY = ScrollSpeed(sy);
  } else {
    m_dVX = 0;
    if (m_bFlying) m_dVY = 0;
  }
  m_bNoGravity = 0;
  m_bCoastX = m_bCoastY = 1;
  m_bMovedByCmd = 0;
  m_bJumpHandled = 0;
  if (m_nOverlapGrace > 0) --m_nOverlapGrace;
}

int cPlayer::EndUpdate() {
  cStageScene& scene = *g_lpStageScene;
  scene.m_pCurChara = nullptr;
  scene.m_pCurFlowRun = nullptr;
  scene.m_pCurFlowCmd = nullptr;
  // Flow changes kept while the flows were walked.
  std::vector<cEdCmd> vecPending;
  vecPending.swap(m_vecPendingCmd);
  for (cEdCmd& cmd : vecPending) ExecFlowChange(*this, cmd, 1);
  FinishFlowStep();
  m_nFrame = static_cast<int32_t>(static_cast<uint32_t>(m_nFrame) + 1u);
  if (!m_bMovedByCmd && m_dInertiaX == 0 && m_dInertiaY == 0) m_Anime.ChangePattern(m_bFlying ? 2 : 0, TRUE);
  if (!m_bJumpHandled) {
    m_nJumpRise = 0;
    m_bJumpReady = 1;
    m_bHeadBlocked = 0;
  }
  return m_nHp <= 0 ? 1 : 0;
}
