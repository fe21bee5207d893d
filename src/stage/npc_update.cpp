// A non-player character's own sub-step: its flows, its jump and its carried item's icon.
#include "data/cmd.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "flow/flow_run.h"
#include "stage/graphic.h"
#include "stage/npc.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

namespace {

// Tolerates a missing scene, since Update itself runs on without one.
void ClearCurrent(cStageScene* pScene) {
  if (pScene == nullptr) return;
  pScene->m_pCurChara = nullptr;
  pScene->m_pCurFlowRun = nullptr;
  pScene->m_pCurFlowCmd = nullptr;
}

// The axis's auto-scroll speed, or 0 when it is not scrolling; this becomes the character's base
// speed for the sub-step.
double AutoStep(const cScroll& s) { return s.IsAutoScrolling() ? s.m_dAutoSpeed : 0; }

}  // namespace

// Resets the per-step motion state, then runs flows and picks the idle pattern. Returns 1 when the
// flows end the update or HP is at 0 or below.
int cNpc::Update(int bDeathOnly) {
  cStageScene* pScene = g_lpStageScene;
  if (pScene != nullptr) {
    pScene->m_pCurChara = this;
    pScene->m_bHpCheck = 0;
  }
  // Auto-scroll characters start each sub-step moving with the camera unless the
  // goal-follows-scroll setting is on. Flying ones follow both axes; walkers follow only X.
  if (!g_SystemData.m_bGoalFollowsScroll && m_bAutoScroll && pScene != nullptr) {
    m_dVX = AutoStep(pScene->m_ScrollX);
    if (m_bFlying) m_dVY = AutoStep(pScene->m_ScrollY);
  } else {
    m_dVX = 0;
    if (m_bFlying) m_dVY = 0;
  }
  m_bNoGravity = 0;
  m_bCoastX = m_bCoastY = 1;
  m_bMovedByCmd = 0;
  if (m_nOverlapGrace > 0) --m_nOverlapGrace;
  const int bEnd = StepFlows(bDeathOnly, 1);
  // Cleared on every way out: item commands later in the sub-step must not see this character's flow.
  ClearCurrent(pScene);
  if (bEnd) return 1;
  FinishFlowStep();
  if (!m_bMovedByCmd && m_dInertiaX == 0 && m_dInertiaY == 0) m_Anime.ChangePattern(m_bFlying ? 2 : 0, 1);
  return m_nHp <= 0 ? 1 : 0;
}

void cNpc::Jump(cFlowRunCmd* pRun) {
  if (pRun == nullptr) return;
  cFlowRunCmd& run = *pRun;
  const bool bBlocked = m_bAirborne || m_bHeadBlocked || m_bImpact || m_bFallBlocked;
  const bool bAnytime = g_SystemData.m_bNpcJumpAnytime != 0;
  // Without the anytime setting, a run jumps once. With it, every call may jump again.
  if (bAnytime || !run.m_bStarted) {
    if (!bBlocked) {
      run.m_bStarted = 1;
      const cEdCmd* pCmd = run.m_pCmd;
      if (pCmd != nullptr && pCmd->m_nSound != 0 && (bAnytime || !pCmd->m_bSoundOnScreen || m_bInView))
        StageDbSE(pCmd->m_nSound);
      m_dVY = run.m_dSpeed;
      m_bJumping = m_bJumpUp = 1;
      m_bOnPlatform = 0;
    } else if (!bAnytime && run.m_nCount >= 4 * g_EdStage.m_nHitFactor) {
      // Held down for four frames: the command gives up without jumping.
      run.m_bStarted = 1;
      m_bHeadBlocked = m_bImpact = 0;
      run.m_nRest = 0;
    }
    return;
  }
  // After the jump has started, the run ends (nRest 0) once the character is back on the ground.
  if (IsOnGround()) {
    m_bHeadBlocked = m_bImpact = 0;
    run.m_nRest = 0;
  }
}

int cNpc::DrawItemIcon(DDSURFACEDATA* lpTarget) {
  if (!m_Item.m_bCarried || !m_bInView || m_Def.m_bTransparent || m_Item.m_Def.m_bHidden) return 0;
  // The counter cycles 0..95, and the icon shows only for counts 64..95, which is 32 calls of
  // every 96.
  if (++m_nItemIconCount >= 96) m_nItemIconCount = 0;
  if (m_nItemIconCount < 64) return 0;
  const cEdItem& def = m_Item.m_Def;
  const OBJAREA& item = m_Item.m_Area;
  // Sits above the cell. For a cell at left 100 and width 32, with an item cell 32 wide: x = 100 +
  // 16 - 8 = 108.
  DrawGraphicIcon(lpTarget, m_Area.nLeft + (m_Area.nCellWidth >> 1) - (item.nCellWidth >> 2),
                  m_Area.nTop - (item.nCellHeight >> 1), def.m_nSheetKind, def.m_nCell, def.m_nSheetNo);
  return 1;
}
