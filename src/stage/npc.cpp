/*
 * Sets up the stage's other characters and moves them; g_lstNpc holds them. Setup sizes the body
 * and hit boxes from the stage's sizes for the character's kind, and PlaceAtCell then puts it on
 * the grid using the scale Setup fixed. MoveX and MoveY run one sub-step of motion and turn the
 * step results into the character's own codes. ScaleExtra and UpdateHitX/UpdateHitY keep the body
 * and shot boxes following the size and the position.
 */
#include "stage/npc.h"

#include "data/stage.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

std::list<cNpc> g_lstNpc;

namespace {

constexpr int CELL = 32;

// The map limit of a step (mode 2) leaves the body inside the map unless the body is larger than
// the map: a second clamp then changes nothing. The general steps clamp again all the same.
bool NeedsMapClamp(double dPos, int nSize, const cScroll& s) {
  return g_lpStageScene->m_bGeneralSteps || dPos < 0 || dPos + nSize - 1 >= s.m_nExtent;
}

void CentreBox(HITBOX& box, int w, int h, const OBJAREA& area) {
  // Both the current and the base values are written, because ScaleExtra scales from the base
  // values. For example, width 20 with hit offset 6 gives 16 - 10 - 6 = 0.
  box.nOffsetX = box.nBaseOffsetX = 16 - (w >> 1) - area.nHitOffsetX;
  box.nOffsetY = box.nBaseOffsetY = 16 - (h >> 1) - area.nHitOffsetY;
  box.nWidth = box.nBaseWidth = w;
  box.nHeight = box.nBaseHeight = h;
}

}  // namespace

void cNpc::Setup(int nId, const cEdChara& def, const cItem* pItem, double dHomeX, double dHomeY, int nClone,
                 cChara*) {
  cChara::Setup(&def, dHomeX, dHomeY, nClone);
  // A size multiplier of 0 is treated as 1.
  if (m_Def.m_nScale == 0) m_Def.m_nScale = 1;
  const cEdStage& st = g_EdStage;
  const bool bBlock = m_Def.m_bBlockChara != 0;
  const bool bFly = m_Def.m_nFlyMode != 0;
  int w = CELL, h = CELL, nOffX = 0, nOffY = 0;
  // A block character keeps a full 32 x 32 body at offset 0. Any other takes the stage's walking
  // or flying body size, centred horizontally and either centred or resting on the cell bottom.
  // For example, 24 x 20 resting on the bottom gives offsets 4 and 12.
  if (!bBlock) {
    w = bFly ? st.m_nCharaFlyBodyW : st.m_nCharaBodyW;
    h = bFly ? st.m_nCharaFlyBodyH : st.m_nCharaBodyH;
    const bool bBottom = (bFly ? st.m_bCharaFlyBodyBottom : st.m_bCharaBodyBottom) != 0;
    nOffX = (CELL - w) >> 1;
    nOffY = bBottom ? CELL - h : (CELL - h) >> 1;
  }
  Init(nId, def.m_nControl, def.m_nPlayerNo, def.m_nPassGroup, m_Def.m_nGraphicNo, nullptr, 0, nOffX, nOffY, w, h,
       CELL, CELL, m_Def.m_nDirection, m_Def.m_nFlyMode, nClone);
  if (bBlock) {
    // A block character has no body box, and its shot box covers the whole cell from its corner.
    m_BodyBox = HITBOX{};
    CentreBox(m_ShotBox, CELL, CELL, OBJAREA{});
    m_ShotBox.nOffsetX = m_ShotBox.nBaseOffsetX = 0;
    m_ShotBox.nOffsetY = m_ShotBox.nBaseOffsetY = 0;
  } else {
    // Hit range 0 uses the attack size for flying or walking, 1 and 2 use shot hit sizes, and 3
    // uses the whole cell. Other values leave the body box as Init set it.
    switch (m_Def.m_nHitRange) {
      case 0:
        if (m_bFlying) SetBodyBox(st.m_bCharaAttack2Bottom, st.m_nCharaAttack2W, st.m_nCharaAttack2H);
        else SetBodyBox(st.m_bCharaAttackBottom, st.m_nCharaAttackW, st.m_nCharaAttackH);
        break;
      case 1: CentreBox(m_BodyBox, st.m_nCharaShotHitW, st.m_nCharaShotHitH, m_Area); break;
      case 2: CentreBox(m_BodyBox, st.m_nShotHitWCom2, st.m_nShotHitHCom2, m_Area); break;
      case 3: CentreBox(m_BodyBox, m_Area.nCellWidth, m_Area.nCellHeight, m_Area); break;
      default: break;
    }
    CentreBox(m_ShotBox, st.m_nCharaShotHitW, st.m_nCharaShotHitH, m_Area);
  }
  SetScale(m_Def.m_nScale, 1);
  m_nJumpRise = 0;
  m_nItemIconCount = 0;
  // The carried item is copied; with no item, cell 0 in the copy marks that nothing is carried.
  if (pItem != nullptr) m_Item = *pItem;
  else m_Item.m_Def.m_nCell = 0;
  const int v = m_Def.m_nActArea;
  // Activity area 2 frees the horizontal range, 1 the vertical range, and 3 both; other values
  // keep both.
  m_bRangeAnyX = v == 2 || v == 3;
  m_bRangeAnyY = v == 1 || v == 3;
  m_bWasActive = 0;
  // Flying characters start on pattern 0 and walking ones on pattern 1.
  m_Anime.SetPattern(m_bFlying ? 0 : 1, 1);
  SetFlows(m_Def.m_vecFlow, 0, 0);
}

int cNpc::PlaceAtCell(int nColumn, int nRow) {
  m_dX = (static_cast<double>(nColumn) + g_lpStageScene->m_ScrollX.m_nMargin) * CELL + m_Area.nBaseHitOffsetX + 0.5;
  m_dY = (static_cast<double>(nRow) + g_lpStageScene->m_ScrollY.m_nMargin) * CELL + m_Area.nBaseHitOffsetY;
  RescalePosition(m_Def.m_nScale, 1);
  ClampX();
  return ClampY();
}

void cNpc::ScaleExtra(int n) {
  // A block character's boxes always cover the whole scaled body from its corner instead of
  // scaling base boxes.
  if (m_Def.m_bBlockChara) {
    for (HITBOX* p : {&m_BodyBox, &m_ShotBox}) {
      p->nOffsetX = p->nOffsetY = 0;
      p->nWidth = m_nWidth;
      p->nHeight = m_nHeight;
    }
    return;
  }
  for (HITBOX* p : {&m_BodyBox, &m_ShotBox}) {
    // Other characters multiply the base values: base offset 6 and width 20 at size 2 become 12
    // and 40.
    p->nOffsetX = n * p->nBaseOffsetX;
    p->nOffsetY = n * p->nBaseOffsetY;
    p->nWidth = n * p->nBaseWidth;
    p->nHeight = n * p->nBaseHeight;
  }
}

void cNpc::UpdateHitX() {
  m_BodyBox.SpanX(m_dX);
  m_ShotBox.SpanX(m_dX);
}

void cNpc::UpdateHitY() {
  m_BodyBox.SpanY(m_dY);
  m_ShotBox.SpanY(m_dY);
}

int cNpc::MoveX() {
  // An impact speed replaces the horizontal speed outright; otherwise any inertia decays and is
  // added.
  if (m_dImpactVX != 0) {
    m_dVX = m_dImpactVX;
  } else if (m_dInertiaX != 0) {
    Decelerate(m_dInertiaX, m_bCoastX);
    m_dVX += m_dInertiaX;
  }
  const int r = StepX(2);
  if (NeedsMapClamp(m_dX, m_nWidth, g_lpStageScene->m_ScrollX)) ClampX();
  // The step's side-of-map result 3 becomes 4; every other result passes through unchanged.
  return r == 3 ? 4 : r;
}

int cNpc::MoveY() {
  StepImpactY();
  // Vertical inertia applies only to flying characters and only without an impact.
  if (m_dImpactVY == 0 && m_bFlying && m_dInertiaY != 0) {
    Decelerate(m_dInertiaY, m_bCoastY);
    m_dVY += m_dInertiaY;
  }
  const int r = StepY(2);
  if (NeedsMapClamp(m_dY, m_nHeight, g_lpStageScene->m_ScrollY)) ClampY();
  // A flying character's results 3 and 6 become 8, and a walking character's results 5 and 6
  // become 7.
  if (m_bFlying) return r == 3 || r == 6 ? 8 : r;
  return r == 5 || r == 6 ? 7 : r;
}
