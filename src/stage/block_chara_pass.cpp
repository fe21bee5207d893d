// Block characters as solid bodies: one character against every block character in a sub-step.
// They stop it, push it out, let it land and ride, bump its head and crush it against other solids.
#include "base/report_log.h"
#include "data/stage.h"
#include "stage/block_chara_geom.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

// Trigger numbers handed to FireTrigger and StartTriggerWith; the character's own flows decide
// what each one does.
constexpr int TRIGGER_BLOCK_CHARA = 5;
constexpr int TRIGGER_ON_BLOCK_CHARA = 6;
constexpr int TRIGGER_RIDDEN_BY_HERO = 16;
constexpr int TRIGGER_RIDDEN = 17;
// With the 0.1 step used below, this caps one unstick at 1.5 pixels along an axis.
constexpr int UNSTICK_STEPS = 15;

// Jumping, rising and head-blocked all at once: the state that both a hang and a head bump leave
// behind.
void SetJumpBlocked(cChara& c) { c.m_bJumping = c.m_bJumpUp = c.m_bHeadBlocked = 1; }

// Under the block character's bottom, moving with it.
void HangUnder(cChara& c, const cNpc& b) {
  // Taking the block character's vertical speed keeps the character just under it on the next
  // sub-step.
  c.m_dInertiaY = 0;
  SetJumpBlocked(c);
  c.m_dVY = b.m_dVY;
  c.m_dY = b.m_dBottom + 1;
  c.ClampY();
}

// Nudges one axis by dStep while a corner cell is solid, at most UNSTICK_STEPS times.
void Unstick(cChara& c, double cChara::*pPos, double dStep, int (cChara::*pfnClamp)()) {
  // Stops as soon as no block cell is touched, so a body that is already clear is not moved.
  for (int i = 0; i < UNSTICK_STEPS && c.TouchesBlockCell(); ++i) {
    c.*pPos += dStep;
    (c.*pfnClamp)();
  }
}

}  // namespace

// Flyers are resolved here from plain overlaps; walkers go to CollideBlockCharasWalking.
int cStageScene::CollideBlockCharas(cChara& m) {
  if (m.m_bFlying && m.m_byBlockHit == 0) return 0;
  if (m.m_bFlying) {
    // l and u keep the largest stopping value and r and d the smallest, so the nearest block
    // character on each side wins.
    BLOCKLIMIT l, r, u, d;
    bool bContact = false;
    const DRECT a = BodyOf(m);
    for (cNpc* p : BlockCharas()) {
      if (!IsSolidFor(*p, m)) continue;
      const DRECT b = BodyOf(*p);
      const OVERLAP o = Overlap(a, b);
      if (o.dW == 0) continue;
      bContact = true;
      // A shallow horizontal overlap is a side contact: an overlap 3 wide by 20 tall counts as a
      // side.
      if (o.dW <= o.dH) {
        // The side line leaves out the top and bottom rows, so a block character that touches only
        // a corner is no wall.
        if (Touches(*p, DRECT{a.dLeft, a.dTop + 1, a.dLeft, a.dBottom - 1})) {
          m.m_bHitLeft = 1;
          l.TakeLarger(b.dRight + 1, *p, p->m_dVX);
        }
        if (Touches(*p, DRECT{a.dRight, a.dTop + 1, a.dRight, a.dBottom - 1})) {
          m.m_bHitRight = 1;
          // A block character whose left edge is 100, with a body width of 32, gives a stopping x
          // of 68.
          r.TakeSmaller(b.dLeft - m.m_nWidth, *p, p->m_dVX);
        }
      } else {
        if (Touches(*p, DRECT{a.dLeft + 1, a.dTop, a.dRight - 1, a.dTop})) {
          m.m_bHitTop = 1;
          u.TakeLarger(b.dBottom + 1, *p, p->m_dVY);
        }
        if (Touches(*p, DRECT{a.dLeft + 1, a.dBottom, a.dRight - 1, a.dBottom})) {
          m.m_bHitBottom = 1;
          d.TakeSmaller(b.dTop - m.m_nHeight, *p, p->m_dVY);
        }
      }
    }
    if (bContact) FireTrigger(m, TRIGGER_BLOCK_CHARA);
    // A character that dies on blocks is lost once any limit was found; a contact that set no
    // limit lets it go on.
    if (m.m_byBlockHit == 2) return (l.IsSet() || r.IsSet() || u.IsSet() || d.IsSet()) ? RESULT_LOST : RESULT_GO;
    // A block character moving away from the character pushes it on the other axis instead.
    auto resolve = [&](const BLOCKLIMIT& lim, bool bAway, int32_t& bHit, bool bX) {
      // When the block character moves away and the flyer does not follow, the hit flag is dropped
      // and the flyer is pushed out on the other axis instead.
      if (!lim.IsSet()) return;
      (bX ? m.m_dInertiaX : m.m_dInertiaY) = 0;
      if (bAway) {
        bHit = 0;
        PushOutOtherAxis(m, bX ? 1 : 0);
      } else if (bX) {
        m.m_dX = lim.d;
        m.m_bLeftPlatform = 1;
        m.ClampX();
      } else {
        m.m_dY = lim.d;
        m.ClampY();
      }
    };
    // Horizontal limits go first; for l, moving away means the block character goes left while the
    // flyer is not moving left.
    resolve(l, l.dV < 0 && m.m_dVX >= 0, m.m_bHitLeft, true);
    resolve(r, r.dV > 0 && m.m_dVX <= 0, m.m_bHitRight, true);
    resolve(u, u.dV < 0 && m.m_dVY >= 0, m.m_bHitTop, false);
    resolve(d, d.dV > 0 && m.m_dVY <= 0, m.m_bHitBottom, false);
    return RESULT_GO;
  }
  return CollideBlockCharasWalking(m);
}

int cStageScene::CollideBlockCharasWalking(cChara& m) {
  // With a hit factor of 2, a fall counts as fast above 1 pixel per sub-step, and the head margin
  // is 0.2.
  const double s = g_EdStage.m_dHitFactor;
  const double dFall = 2 / s;
  const double dHeadMargin = 0.4 / s;
  const int nHalf = m.m_nHeight / 2;
  const DRECT b0 = BodyOf(m);
  // h is the upper half of the body, f a strip over the lower third inset one pixel on each side,
  // and sweep the horizontal span the body had at the frame's start.
  const DRECT h{m.m_dX, m.m_dY, m.m_dRight, m.m_dY + nHalf};
  const DRECT f{m.m_dX + 1, m.m_dBottom - m.m_nHeight / 3, m.m_dRight - 1, m.m_dBottom};
  const DRECT sweep{m.m_rcFrameStart.dLeft, m.m_dY, m.m_rcFrameStart.dRight, m.m_dBottom};
  const DRECT lineLeftH{m.m_dX, m.m_dY, m.m_dX, m.m_dY + nHalf};
  const DRECT lineRightH{m.m_dRight, m.m_dY, m.m_dRight, m.m_dY + nHalf};
  BLOCKLIMIT l, r, u, d;
  cNpc* pPlatform = nullptr;
  bool bContact = false;
  bool bLanded = false;
  // The lower of two platforms' tops, noted with the one that gave it.
  auto takeFloor = [&](cNpc& b) {
    // The y that sets the feet on the block character's top: a top of 200 with a height of 32
    // gives 168. The platform id is written at once, before the landing is decided.
    const double v = b.m_dY - m.m_nHeight;
    if (d.IsSet() && !(v < d.d)) return;
    d.Take(v, b, b.m_dVY);
    pPlatform = &b;
    m.m_nPlatformId = b.m_nId;
    m.m_rcPrevStep = BodyOf(b);
  };
  auto hitLeft = [&](cNpc& b) {
    m.m_bHitLeft = 1;
    l.TakeLarger(b.m_dRight + 1.5, b, b.m_dVX);
  };
  auto hitRight = [&](cNpc& b) {
    m.m_bHitRight = 1;
    r.TakeSmaller(b.m_dX - m.m_nWidth - 0.5, b, b.m_dVX);
  };

  for (cNpc* p : BlockCharas()) {
    cNpc& b = *p;
    if (!IsSolidFor(b, m) || !Touches(b, b0)) continue;
    bContact = true;
    const DRECT rb = BodyOf(b);
    const OVERLAP o1 = Overlap(h, rb);
    if (o1.dW != 0) {
      const double w2 = Overlap(m.m_rcFrameStart, rb).dW;
      const double w3 = Overlap(sweep, b.m_rcFrameStart).dW;
      // Falling fast, over where the block character started, and having started above it: the
      // contact is taken as a landing even though the upper half overlaps.
      if (m.m_dVY > dFall && w3 != 0 && m.m_rcFrameStart.dTop < b.m_rcFrameStart.dTop) {
        ECLogPrintf("D Hit");
        if (b.m_dVY < 0) m.m_bHitBottom = 1;
        takeFloor(b);
      } else if ((o1.dW - o1.dH > dHeadMargin && m.m_dBottom > b.m_dBottom) ||
                 (w3 != 0 && m.m_rcFrameStart.dTop > b.m_rcFrameStart.dTop && w2 == 0)) {
        // The head counts as struck when the upper-half overlap is wider than tall by the margin,
        // or when the character started below without touching; only a block character coming down
        // sets the top flag.
        if (b.m_dVY > 0) m.m_bHitTop = 1;
        u.TakeLarger(b.m_dBottom + 1, b, b.m_dVY);
        if (m.m_bOnPlatform && m.m_dVY < 0) m.m_bHitBottom = 1;
      } else if (m.m_dVX < 0) {
        if (Touches(b, lineLeftH)) hitLeft(b);
        else if (Touches(b, lineRightH)) hitRight(b);
      } else {
        if (Touches(b, lineRightH)) hitRight(b);
        else if (Touches(b, lineLeftH)) hitLeft(b);
      }
      continue;
    }
    const OVERLAP o = Overlap(b0, rb);
    // Below the upper half, a tall overlap is a wall, possibly on both sides; a wide one is a
    // floor when it reaches the foot strip.
    if (o.dH > o.dW) {
      if (Touches(b, DRECT{b0.dRight, b0.dTop, b0.dRight, b0.dBottom})) hitRight(b);
      if (Touches(b, DRECT{b0.dLeft, b0.dTop, b0.dLeft, b0.dBottom})) hitLeft(b);
    } else if (Touches(b, f)) {
      if (b.m_dVY < 0) m.m_bHitBottom = 1;
      takeFloor(b);
    }
  }

  // The first block character over the upper half, if any.
  auto firstOverHead = [&]() -> cNpc* {
    for (cNpc* p : BlockCharas())
      if (IsSolidFor(*p, m) && Overlap(h, BodyOf(*p)).dW != 0) return p;
    return nullptr;
  };

  // Bump means a ceiling with no floor; squeeze means walls on both sides with neither a ceiling
  // nor a floor.
  const bool bBump = u.IsSet() && !d.IsSet();
  const bool bSqueeze = !bBump && l.IsSet() && r.IsSet() && !d.IsSet();
  if (bBump) {
    bool bRefused = false;
    // A ceiling rising into the character is refused if the body already touches a block cell or
    // would reach another solid block character.
    if (u.dV < 0)
      bRefused = m.TouchesBlockCell() || OverlapsOtherBlockChara(m, DRECT{m.m_dX, u.d, m.m_dRight, m.m_dBottom}, u.nId);
    if (!bRefused) {
      m.m_dVY = u.dV;
      m.m_dY = u.d;
      m.m_dInertiaY = 0;
      SetJumpBlocked(m);
      m.ClampY();
      CheckFloorAndCeiling(m);
    }
  } else if (bSqueeze) {
    // The side flags are cleared so the both-sides loss test below does not fire.
    if (cNpc* p = firstOverHead()) HangUnder(m, *p);
    m.m_bHitLeft = m.m_bHitRight = 0;
  } else if (d.IsSet() && !(l.IsSet() && r.IsSet())) {
    // pPlatform is set whenever d is. A descending platform is let go when the body sits inside a
    // block cell.
    if (pPlatform->m_dVY > 0 && m.TouchesBlockCell()) {
      m.m_bOnPlatform = 0;
    } else {
      m.m_dInertiaY = 0;
      bLanded = true;
      // The ride triggers fire only on the sub-step of first landing; the hero trigger fires only
      // for control 0.
      if (!m.m_bOnPlatform) {
        m.m_bOnPlatform = 1;
        if (m.m_nControl == 0) StartTriggerWith(*pPlatform, TRIGGER_RIDDEN_BY_HERO, m);
        StartTriggerWith(*pPlatform, TRIGGER_RIDDEN, m);
      }
      m.m_dY = d.d;
      m.ClampY();
      m.m_dVY = 0;
      m.m_bFallBlocked = m.m_bJumping = m.m_bJumpUp = m.m_bAirborne = m.m_bImpact = 0;
      if (m.m_nControl == 1) m.m_bHeadBlocked = 0;
      else if (auto* pHero = dynamic_cast<cPlayer*>(&m)) pHero->m_bNoJump = 0;
    }
  }

  if (!bSqueeze) {
    // When both walls are set, the right one is applied last and wins.
    for (const BLOCKLIMIT* pLimit : {&l, &r}) {
      if (!pLimit->IsSet()) continue;
      m.m_dInertiaX = 0;
      if (!RidesOn(m, pLimit->nId)) m.m_bLeftPlatform = 1;
      m.m_dX = pLimit->d;
      m.ClampX();
    }
    // Both walls under a ceiling: the character goes back to the step's starting x, then hangs
    // under the first block character overhead.
    if (bBump && l.IsSet() && r.IsSet()) {
      m.m_dX = b0.dLeft;
      m.ClampX();
      if (cNpc* p = firstOverHead()) {
        if (p->m_dVY > 0) m.m_bHitTop = 1;
        HangUnder(m, *p);
        m.m_bHitLeft = m.m_bHitRight = 0;
      }
    }
  }

  if (bContact || m.m_bOnPlatform) {
    FireTrigger(m, TRIGGER_BLOCK_CHARA);
    if (m.m_bOnPlatform) FireTrigger(m, TRIGGER_ON_BLOCK_CHARA);
  }

  // Untouched by any block character, the body has not moved and no corner of it can be covered.
  if ((m.m_bHitLeft && m.m_bHitRight) || (m.m_bHitTop && m.m_bHitBottom) ||
      (bContact && IsCrushedByBlockCharas(m, b0)))
    return RESULT_LOST;

  // Each nudge goes toward the side that was hit while a block cell is touched.
  if (m.m_bHitLeft) Unstick(m, &cChara::m_dX, -0.1, &cChara::ClampX);
  if (m.m_bHitRight) Unstick(m, &cChara::m_dX, 0.1, &cChara::ClampX);
  if (m.m_bHitTop) Unstick(m, &cChara::m_dY, -0.1, &cChara::ClampY);
  if (m.m_bHitBottom) Unstick(m, &cChara::m_dY, 0.1, &cChara::ClampY);

  // Still riding with no landing on this sub-step: a negative impact speed leaves the platform.
  // Otherwise the same platform is kept while it stays under the feet, or any block character
  // within 5 pixels below is taken instead, or the ride ends.
  if (m.m_bOnPlatform && !bLanded) {
    cNpc* pRide = nullptr;
    if (m.m_dImpactVY < 0) {
      m.LeavePlatform(1);
    } else if (IsOnPlatform(m)) {
      for (cNpc& npc : g_lstNpc)
        if (npc.m_nId == m.m_nPlatformId) {
          pRide = &npc;
          break;
        }
    } else {
      pRide = FindPlatformBelow(m);
      if (pRide == nullptr) m.LeavePlatform(1);
    }
    if (pRide != nullptr) {
      m.m_bFallBlocked = 0;
      m.m_bImpact = 0;
      m.m_nPlatformId = pRide->m_nId;
      m.m_rcPrevStep = BodyOf(*pRide);
    }
  }
  return RESULT_GO;
}
