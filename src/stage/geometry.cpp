// Axis limits, screen rectangle, screen and stage tests, sub-step motion and block corners of
// stage objects.
#include <cstdint>

#include "base/guarded.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "stage/block_cell.h"
#include "stage/game_object.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {

int Trunc(double d) { return TruncPos(d); }

}  // namespace

namespace {

// Holds a body of size dSize on one axis and gives the code of where it is. The far side (right,
// bottom) adds 3 to the code when bSided, so the vertical codes tell the side.
int LimitAxis(double& dPos, double dSize, const cScroll& s, int nMode, bool bSided) {
  const int nFar = bSided ? 3 : 0;
  // dEnd is the last pixel the body covers: a body at 0 of size 32 ends at 31.
  const double dEnd = dPos + dSize - 1;
  switch (nMode) {
    case 0:
      // Mode 0 clamps into the scroll-limit area and reports 0 whether or not it moved the body.
      if (s.m_nLimitMin > dPos) {
        dPos = s.m_nLimitMin;
      } else if (dEnd >= s.m_nLimitMax) {
        dPos = s.m_nLimitMax - dSize;
      }
      return 0;
    case 1:
      // Mode 1 clamps into the stage; a clamped body reports 0, and only an unclamped one is
      // checked against the scroll-limit area.
      if (s.m_nStageMin > dPos) {
        dPos = s.m_nStageMin;
        return 0;
      }
      if (dEnd >= s.m_nStageMax) {
        dPos = s.m_nStageMax - dSize;
        return 0;
      }
      if (dPos < s.m_nLimitMin) return 1;
      return dEnd >= s.m_nLimitMax ? 1 + nFar : 0;
    case 2:
      // Mode 2 clamps only at the map's ends, then checks the stage margin before the scroll-limit
      // area, so the outermost band gives the code.
      if (dPos < 0) {
        dPos = 0;
        return 3;
      }
      if (dEnd >= s.m_nExtent) {
        dPos = s.m_nExtent - dSize;
        return 3 + nFar;
      }
      if (dPos < s.m_nStageMin) return 2;
      if (dEnd >= s.m_nStageMax) return 2 + nFar;
      if (dPos < s.m_nLimitMin) return 1;
      return dEnd >= s.m_nLimitMax ? 1 + nFar : 0;
    default:
      return 0;
  }
}

}  // namespace

int cGameObject::LimitX(int nMode) {
  const int nCode = LimitAxis(m_dX, m_nWidth, g_lpStageScene->m_ScrollX, nMode, false);
  // The edges, hit box and cells are refreshed after the clamp so they match the final position.
  m_dRight = m_dX + m_nWidth - 1;
  UpdateHitX();
  // A shift by 5 divides by the 32-pixel cell: x 70 lies in column 2.
  m_nCellLeft = Trunc(m_dX) >> 5;
  m_nCellRight = Trunc(m_dRight) >> 5;
  return nCode;
}

int cGameObject::LimitY(int nMode) {
  const int nCode = LimitAxis(m_dY, m_nHeight, g_lpStageScene->m_ScrollY, nMode, true);
  m_dBottom = m_dY + m_nHeight - 1;
  UpdateHitY();
  m_nCellTop = Trunc(m_dY) >> 5;
  m_nCellBottom = Trunc(m_dBottom) >> 5;
  return nCode;
}

void cGameObject::UpdateScreenRect() {
  const cScroll& sx = g_lpStageScene->m_ScrollX;
  const cScroll& sy = g_lpStageScene->m_ScrollY;
  // Walkers, and fliers not riding an auto-scroll, subtract the truncated scroll; riders subtract
  // the exact scroll; other fliers truncate position and scroll apart.
  if (!m_bFlying) {
    m_Area.nLeft = Trunc((m_dX - m_Area.nHitOffsetX) - Trunc(sx.m_dPos));
  } else if (sx.IsAutoScrolling()) {
    m_Area.nLeft = m_bAutoScroll ? Trunc(m_dX - sx.m_dPos) - m_Area.nHitOffsetX
                                 : Trunc((m_dX - m_Area.nHitOffsetX) - Trunc(sx.m_dPos));
  } else {
    m_Area.nLeft = Trunc(m_dX) - Trunc(sx.m_dPos) - m_Area.nHitOffsetX;
  }
  m_Area.nRight = m_Area.nLeft + m_Area.nCellWidth - 1;
  if (!m_bFlying) {
    m_Area.nTop = Trunc((m_dY - m_Area.nHitOffsetY) - Trunc(sy.m_dPos));
  } else if (sy.IsAutoScrolling()) {
    // On Y every flier under auto-scroll takes the exact-scroll form, one pixel lower, whatever
    // m_bAutoScroll says.
    m_Area.nTop = Trunc(m_dY - sy.m_dPos) - m_Area.nHitOffsetY + 1;
  } else {
    m_Area.nTop = Trunc(m_dY) - Trunc(sy.m_dPos) - m_Area.nHitOffsetY;
  }
  m_Area.nBottom = m_Area.nTop + m_Area.nCellHeight - 1;
}

bool cGameObject::IsOnScreenAxes(BOOL bIgnoreX, BOOL bIgnoreY) const {
  const double dSX = g_lpStageScene->m_ScrollX.m_dPos;
  const double dSY = g_lpStageScene->m_ScrollY.m_dPos;
  // An axis passes when any pixel of the body falls inside the 640 x 480 view starting at the
  // scroll position.
  if (!bIgnoreX && !(m_dRight >= dSX && m_dX < dSX + 640)) return false;
  if (!bIgnoreY && !(m_dBottom >= dSY && m_dY < dSY + 480)) return false;
  return true;
}

bool cGameObject::IsOnScreen() const { return IsOnScreenAxes(0, 0); }

bool cGameObject::IsInStage(BOOL bWhole) const {
  const cScroll& sx = g_lpStageScene->m_ScrollX;
  const cScroll& sy = g_lpStageScene->m_ScrollY;
  // The whole map runs from 0 to m_nExtent - 1 on each axis; the stage runs from m_nStageMin to
  // m_nStageMax - 1.
  if (bWhole) return m_dX >= 0 && m_dRight < sx.m_nExtent && m_dY >= 0 && m_dBottom < sy.m_nExtent;
  return sx.m_nStageMin <= m_dX && m_dRight < sx.m_nStageMax && sy.m_nStageMin <= m_dY &&
         m_dBottom < sy.m_nStageMax;
}

bool cGameObject::BodyOverlaps(double dLeft, double dTop, double dRight, double dBottom) const {
  return m_dX <= dRight && m_dRight >= dLeft && m_dY <= dBottom && m_dBottom >= dTop;
}

int cGameObject::StepX(int nMode) {
  const double dLimit = g_EdStage.m_dSpeedLimitStep;
  // The stored velocity itself is clamped, so it stays within the limit on later sub-steps too.
  if (m_dVX > dLimit) m_dVX = dLimit;
  if (m_dVX < -dLimit) m_dVX = -dLimit;
  m_dX += m_dVX;
  return LimitX(nMode);
}

int cGameObject::StepY(int nMode) {
  const double dLimit = g_EdStage.m_dSpeedLimitStep;
  if (m_dVY > dLimit) m_dVY = dLimit;
  if (m_dVY < -dLimit) m_dVY = -dLimit;
  m_dY += m_dVY;
  return LimitY(nMode);
}

void cGameObject::ApplyGravity() {
  if (!m_bFlying) m_dVY += g_EdStage.m_dGravityStep;
}

void cGameObject::Decelerate(double& dSpeed, BOOL bOn) const {
  if (!bOn) return;
  if (dSpeed > 0) {
    // Example: speed 0.3 with deceleration 0.5 stops at 0 instead of reversing to -0.2.
    dSpeed -= m_dStopDecel;
    if (dSpeed < 0) dSpeed = 0;
  } else if (dSpeed < 0) {
    dSpeed += m_dStopDecel;
    if (dSpeed > 0) dSpeed = 0;
  }
}

bool cGameObject::TouchesBlockCell() const {
  const int nShift = g_lpStageScene->m_ScrollX.m_nShift;
  const int aCol[4] = {m_nCellLeft, m_nCellLeft, m_nCellRight, m_nCellRight};
  const int aRow[4] = {m_nCellTop, m_nCellBottom, m_nCellTop, m_nCellBottom};
  for (int i = 0; i < 4; ++i) {
    // The row's start wraps like the 32-bit index it is.
    const int nIndex = static_cast<int>(static_cast<unsigned>(aCol[i]) + (static_cast<unsigned>(aRow[i]) << nShift));
    // Any nonzero hit type for this faction makes the corner solid.
    if (VecAt(g_vBlockCell, nIndex).GetHitType(m_nFaction) != 0) return true;
  }
  return false;
}

bool cGameObject::IsInSideSpan(int nStart, int nSize, int nOtherStart, int nOtherEnd, int nOtherOffset, int nBefore,
                               int nAfter, BOOL bOwn, BOOL bVertical, const cGameObject& other) const {
  int nLow = 0;
  int nHigh = 0;
  // CalcSideSpan turns the own start, size and before/after distances into the range nLow..nHigh.
  cStageScene::CalcSideSpan(nLow, nHigh, nStart, nSize, nBefore, nAfter, bOwn);
  int nFar = nOtherEnd - nOtherOffset;
  // Unless the system shrinks vertical spans, an other body reaching its drawn cell's bottom is
  // measured to that bottom edge.
  if (bVertical && !g_SystemData.m_bShrinkVertSpan &&
      Trunc(other.m_dBottom - other.m_dY) + nOtherOffset + 1 >= other.m_Area.nCellHeight) {
    nFar = other.m_Area.nBottom;
  }
  return nLow <= nFar && nOtherStart + nOtherOffset <= nHigh;
}

bool cGameObject::IsOutsideEraseArea(const cEdEraseArea& area) const {
  // Anything on screen stays, whatever the area says.
  if (IsOnScreen()) return false;
  const cScroll& sx = g_lpStageScene->m_ScrollX;
  const cScroll& sy = g_lpStageScene->m_ScrollY;
  // Each enabled side lies its count of 32-pixel cells beyond the view: left 2 with scroll 100
  // erases a body whose right edge is at 36 or less.
  if (area.m_bLeft && Trunc(sx.m_dPos - 32.0 * area.m_nLeft) >= m_dRight) return true;
  if (area.m_bRight && Trunc(sx.m_dPos + 640 + 32.0 * area.m_nRight) <= m_dX) return true;
  if (area.m_bBottom && Trunc(sy.m_dPos + 480 + 32.0 * area.m_nBottom) <= m_dY) return true;
  if (area.m_bTop && Trunc(sy.m_dPos - 32.0 * area.m_nTop) >= m_dBottom) return true;
  // With no side passed, a body at or beyond the map's first or last pixel on either axis is still
  // erased.
  return m_dX <= 0 || m_dRight >= sx.m_nExtent - 1 || m_dY <= 0 || m_dBottom >= sy.m_nExtent - 1;
}
