#include "stage/player.h"

#include "core/guarded.h"
#include "data/stage.h"
#include "platform/input/input.h"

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
}
