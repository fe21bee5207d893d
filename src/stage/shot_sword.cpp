// One sub-step of a sword: it follows its owner through the frames of its SwordType row.
#include "data/database.h"
#include "data/stage.h"
#include "stage/chara.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/shot.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {

// The search checks players first, then characters, and returns the first match by id.
cChara* FindOwner(int nId) {
  for (cPlayer& p : g_vPlayer)
    if (p.m_nId == nId) return &p;
  for (cNpc& n : g_lstNpc)
    if (n.m_nId == nId) return &n;
  return nullptr;
}

}  // namespace

int cShot::SwordStep() {
  cChara* pOwner = FindOwner(m_nOwnerId);
  // A sword whose owner is gone is removed.
  if (pOwner == nullptr) return 1;
  const cChara& o = *pOwner;
  pOwner->UpdateScreenRect();
  m_nDir = o.m_nDir;
  const auto frames = g_Database.SwordFrames(m_Def.m_nMoveType);
  // The frames come from the row that m_nMoveType names. A frame index past the row ends the
  // sword.
  if (m_nFrame < 0 || static_cast<size_t>(m_nFrame) >= frames.size()) return 1;
  const cEdSwordFrame& f = frames[static_cast<size_t>(m_nFrame)];
  const int m = m_Def.m_nSize;
  // The sizes are set at step 0 of each frame: the frame's base size times m_nSize.
  if (m_nStep == 0) {
    m_Area.nBaseCellWidth = m_nBaseWidth = m_nBaseHitW = f.m_nWidth;
    m_Area.nBaseCellHeight = m_nBaseHeight = m_nBaseHitH = f.m_nHeight;
    m_Area.nCellWidth = m_nWidth = m_nHitW = f.m_nWidth * m;
    m_Area.nCellHeight = m_nHeight = m_nHitH = f.m_nHeight * m;
  }
  const int sx = TruncPos(g_lpStageScene->m_ScrollX.m_dPos);
  const int sy = TruncPos(g_lpStageScene->m_ScrollY.m_dPos);
  // The owner's screen rectangle plus the scroll position gives stage coordinates. Right and
  // bottom are inclusive.
  const int oL = o.m_Area.nLeft + sx, oT = o.m_Area.nTop + sy;
  const int oW = o.m_Area.nCellWidth, oH = o.m_Area.nCellHeight;
  const int oR = oL + oW - 1, oB = oT + oH - 1;
  switch (f.m_nPlace) {
    case 0:
    case 1:
      if (f.m_nPlace == 1) m_nDir = m_nDir ? 0 : 1;
      // For example, with an owner at 100, 32 wide, and a sword 48 wide: facing 1 puts it at 132,
      // otherwise at 52.
      m_dX = m_nDir == 1 ? oR + 1 : oL - m_nWidth;
      m_dY = oT + oH / 2 - m_nHeight / 2;
      break;
    case 2:
      m_dX = oL + oW / 2 - m_nWidth / 2;
      m_dY = oT - m_nHeight;
      break;
    case 3:
      m_dX = oL + oW / 2 - m_nWidth / 2;
      m_dY = oB + 1;
      break;
    default:
      break;
  }
  if (o.m_nDir == 1) {
    // When the owner faces 1, a mirror flag negates that offset. When it faces the other way, the
    // offsets are used as they are.
    m_dX += f.m_bMirrorX ? -m * f.m_nOffsetX : m * f.m_nOffsetX;
    m_dY += f.m_bMirrorY ? -m * f.m_nOffsetY : m * f.m_nOffsetY;
  } else {
    m_dX += m * f.m_nOffsetX;
    m_dY += m * f.m_nOffsetY;
  }
  ClampX();
  LimitY(2);
  ++m_nStep;
  // With a time of 1 and a factor of 2, the limit is 12, so the frame lasts 13 calls. After the
  // last frame the sword is removed.
  if (m_nStep <= f.m_nTime * g_EdStage.m_nHitFactor * 6) return 0;
  m_nStep = 0;
  ++m_nFrame;
  return static_cast<size_t>(m_nFrame) >= frames.size() ? 1 : 0;
}
