// The conditions that look at one character: its flag statuses (or an axis's auto-scroll), its
// state, and the distance of another character.
#include <algorithm>
#include <cstdint>

#include "base/guarded.h"
#include "base/record.h"
#include "base/scene.h"
#include "base/util.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "stage/chara.h"
#include "stage/distance_span.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

constexpr int WHOSE_SYSTEM = 5;
constexpr int REPLAY_MODE = 4;
constexpr uint32_t LAST_OLD_RECT_VERSION = 781;

// The character in target slot 1..4, or this one for any other target.
cChara* CondChara(cChara& self, int nWhose, bool& bEmptySlot) {
  bEmptySlot = false;
  // Any whose outside 1..TARGET_SLOTS, 0 included, means this character and leaves bEmptySlot
  // false; only a target slot holding null sets it, so callers can tell an empty slot from self.
  if (nWhose < 1 || nWhose > cChara::TARGET_SLOTS) return &self;
  cChara* p = VecAt(self.m_vecTarget, nWhose - 1);
  bEmptySlot = p == nullptr;
  return p;
}

}  // namespace

int32_t cChara::TestStatusCond2(const cEdCond& cond) {
  int nStatus = 0;
  // Status 0 reads the X axis and 1 the Y axis; any other status fails with 0 before any
  // comparison.
  if (cond.m_nWhose == WHOSE_SYSTEM) {
    if (cond.m_nStatus == 0)
      nStatus = g_EdStage.m_nScrollKindX;
    else if (cond.m_nStatus == 1)
      nStatus = g_EdStage.m_nScrollKindY;
    else
      return 0;
  } else {
    bool bEmpty = false;
    cChara* p = CondChara(*this, cond.m_nWhose, bEmpty);
    if (!p) return 0;
    const cEdChara& d = p->m_Def;
    // Status 0 has no case here, so it falls to default and the condition fails.
    switch (cond.m_nStatus) {
      case 1: nStatus = d.m_bTransparent; break;
      case 2: nStatus = d.m_bFixedDir; break;
      case 3: nStatus = d.m_nFlyMode; break;
      case 4: nStatus = d.m_nInvincible; break;
      case 5: nStatus = d.m_nScale; break;
      case 6: nStatus = d.m_bScrollSync; break;
      default: return 0;
    }
  }
  return CompareByOp(nStatus, cond.m_nIndex, cond.m_nOp);
}

int32_t cChara::TestStateCond(const cEdCond& cond) {
  // Op 1 negates the state; every other op tests it plainly.
  const bool bNegate = cond.m_nOp == 1;
  bool bEmpty = false;
  cChara* p = CondChara(*this, cond.m_nWhose, bEmpty);
  bool bHolds = false;
  if (cond.m_nStatus == 4) {
    // Only this state answers for an empty slot: it is not alive, so with op 1 the result is 1.
    // Self counts as alive even when m_bDead is set.
    bHolds = bEmpty ? false : (p == this || !p->m_bDead);
  } else {
    if (!p) return 0;
    switch (cond.m_nStatus) {
      case 0: bHolds = p->m_nDir == 0; break;
      case 1: bHolds = p->m_nDir == 1; break;
      case 2: bHolds = p->m_Def.m_nFlyMode == 0 && (p->m_bOnPlatform || (!p->m_bJumping && !p->m_bAirborne)); break;
      // Control 0 measures the screen now; any other control reads the stored m_bInView.
      case 3: bHolds = p->m_nControl == 0 ? p->IsOnScreen() : p->m_bInView != 0; break;
      default: break;  // an unknown state is false, and the negation still applies
    }
  }
  return bHolds != bNegate ? 1 : 0;
}

int32_t cChara::TestDistanceCond(const cEdCond& cond) {
  // Op 0 asks for inside the distance and op 1 for outside; any other op fails.
  if (cond.m_nOp != 0 && cond.m_nOp != 1) return 0;
  cChara* pOther = nullptr;
  if (cond.m_nWhose == 0)
    pOther = g_vPlayer.empty() ? nullptr : &g_vPlayer.front();
  else if (cond.m_nWhose >= 1 && cond.m_nWhose <= TARGET_SLOTS)
    pOther = VecAt(m_vecTarget, cond.m_nWhose - 1);
  if (!pOther) return 0;
  const int nD = DistanceDots(cond);
  // Both rectangles by the object's own rule, the hero's too (not the hero's drawing rule).
  cGameObject::UpdateScreenRect();
  // Under the old rule the other's rectangle is left as last computed and is not refreshed here.
  const bool bOldRect = g_SystemData.m_bDistanceOldRect ||
                        (g_SceneManager.m_nPlayMode == REPLAY_MODE && g_nReadVersion <= LAST_OLD_RECT_VERSION);
  if (!bOldRect) pOther->cGameObject::UpdateScreenRect();
  const cChara& o = *pOther;
  bool bIn = false;
  if (cond.m_nShape >= 0 && cond.m_nShape <= 5) {
    const DISTANCESPAN span = DistanceSpan(cond.m_nShape, m_nDir, nD);
    if (span.bVertical)
      bIn = IsInSideSpan(m_Area.nTop, m_Area.nCellHeight, o.m_Area.nTop, o.m_Area.nBottom, o.m_Area.nHitOffsetY,
                         span.nBefore, span.nAfter, span.bCentre, 1, o);
    else
      bIn = IsInSideSpan(m_Area.nLeft, m_Area.nCellWidth, o.m_Area.nLeft, o.m_Area.nRight, o.m_Area.nHitOffsetX,
                         span.nBefore, span.nAfter, span.bCentre, 0, o);
  } else if (cond.m_nShape == 6) {
    // Centres use integer halves, so a width of 33 puts the centre 16 in from m_dX.
    const double dX = (m_dX + (m_nWidth / 2)) - (o.m_dX + (o.m_nWidth / 2));
    const double dY = (m_dY + (m_nHeight / 2)) - (o.m_dY + (o.m_nHeight / 2));
    // Squared distances spare a square root: dX 3, dY 4 and nD 5 give 25 <= 25, so inside.
    bIn = dX * dX + dY * dY <= static_cast<double>(nD) * nD;
  } else {
    return 0;
  }
  return bIn != (cond.m_nOp == 1) ? 1 : 0;
}
