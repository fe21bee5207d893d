/*
 * Sets up the hero and keeps its drawn cell in screen coordinates. Setup runs the base setup and
 * sizes the body for walking. It then binds the player's input record and applies fly mode and
 * scale, and only after that builds the hit-box display list and the flows. UpdateScreenRect turns
 * stage position into screen position on each axis.
 */
#include "stage/player.h"

#include "base/guarded.h"
#include "data/stage.h"
#include "platform/input/input.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

std::vector<cPlayer> g_vPlayer;

void cPlayer::Setup(int nId, const cEdChara& def, double dHomeX, double dHomeY, int) {
  cChara::Setup(&def, dHomeX, dHomeY, 0);
  // Scale 0 becomes 1 so that later multiplications by the scale do not shrink the body and cell
  // to nothing.
  if (m_Def.m_nScale == 0) m_Def.m_nScale = 1;
  m_bFlying = 0;
  int nOffsetX = 0, nOffsetY = 0, w = 0, h = 0;
  GetBodySize(nOffsetX, nOffsetY, w, h);
  Init(nId, m_Def.m_nControl, m_Def.m_nPlayerNo, m_Def.m_nPassGroup, m_Def.m_nGraphicNo, nullptr, 0, nOffsetX,
       nOffsetY, w, h, 32, 32, 1, 0, 0);
  m_pInput = &VecAt(g_Input, m_nPlayerNo);
  SetFlyMode(m_Def.m_nFlyMode, 0);
  SetScale(m_Def.m_nScale, 1);
  m_nDir = m_Def.m_nDirection;
  m_bHeadBlocked = m_bNoJump = m_nJumpRise = 0;
  m_bJumpReady = 1;
  m_dSlipUnit = 4.0 / g_EdStage.m_dHitFactor;
  m_nBlockEffect = 0;
  m_dBlockEffectValue = 0;
  m_nBlockEffectTime = m_nBlockItemWait = m_nFrame = 0;
  RebuildHitBoxes();
  m_lstTouchedItem.clear();
  SetFlows(m_Def.m_vecFlow, 0, 0);
}

void cPlayer::UpdateScreenRect() {
  const cScroll& sx = g_lpStageScene->m_ScrollX;
  const cScroll& sy = g_lpStageScene->m_ScrollY;
  // While auto-scrolling, position and scroll are truncated separately before subtracting.
  // Otherwise the whole difference is truncated once.
  m_Area.nLeft = sx.IsAutoScrolling() ? TruncPos(m_dX) - TruncPos(sx.m_dPos) - m_Area.nHitOffsetX
                                      : TruncPos(m_dX - sx.m_dPos - m_Area.nHitOffsetX);
  m_Area.nRight = m_Area.nLeft + m_Area.nCellWidth - 1;
  m_Area.nTop = sy.IsAutoScrolling() ? TruncPos(m_dY) - TruncPos(sy.m_dPos) - m_Area.nHitOffsetY
                                     : TruncPos(m_dY - sy.m_dPos - m_Area.nHitOffsetY);
  m_Area.nBottom = m_Area.nTop + m_Area.nCellHeight - 1;
}
