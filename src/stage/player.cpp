#include "stage/player.h"

#include "core/guarded.h"
#include "data/stage.h"
#include "platform/input/input.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

std::vector<cPlayer> g_vPlayer;

void cPlayer::Setup(int nId, const cEdChara& def, double dHomeX, double dHomeY, int) {
  cChara::Setup(&def, dHomeX, dHomeY, 0);
  if (m_Def.m_nScale == 0) m_Def.m_nScale = 1;
  const int w = g_EdStage.m_nPlayerBodyW;
  const int h = g_EdStage.m_nPlayerBodyH;
  const int nOffsetX = (32 - w) >> 1;
  const int nOffsetY = g_EdStage.m_bPlayerBodyBottom ? 32 - h : (32 - h) >> 1;
  Init(nId, m_Def.m_nControl, m_Def.m_nPlayerNo, m_Def.m_nPassGroup, m_Def.m_nGraphicNo, nullptr, 0, nOffsetX,
       nOffsetY, w, h, 32, 32, 1, 0, 0);
  m_pInput = &VecAt(g_Input, m_nPlayerNo);
  m_nDir = m_Def.m_nDirection;
  m_bHeadBlocked = 0;
  m_nJumpRise = 0;
  SetFlows(m_Def.m_vecFlow, 0, 0);
}

void cPlayer::UpdateScreenRect() {
  const cScroll& sx = g_lpStageScene->m_ScrollX;
  const cScroll& sy = g_lpStageScene->m_ScrollY;
  m_Area.nLeft = sx.IsAutoScrolling() ? TruncPos(m_dX) - TruncPos(sx.m_dPos) - m_Area.nHitOffsetX
                                      : TruncPos(m_dX - sx.m_dPos - m_Area.nHitOffsetX);
  m_Area.nRight = m_Area.nLeft + m_Area.nCellWidth - 1;
  m_Area.nTop = sy.IsAutoScrolling() ? TruncPos(m_dY) - TruncPos(sy.m_dPos) - m_Area.nHitOffsetY
                                     : TruncPos(m_dY - sy.m_dPos - m_Area.nHitOffsetY);
  m_Area.nBottom = m_Area.nTop + m_Area.nCellHeight - 1;
}
