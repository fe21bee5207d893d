// Small geometry of the solid-body pass: body rectangles, the overlap measure, the limits a pass
// gathers, and which block characters count for a character.
#pragma once
#include "stage/chara.h"
#include "stage/npc.h"
#include "stage/obj_records.h"

inline DRECT BodyOf(const cGameObject& o) { return DRECT{o.m_dX, o.m_dY, o.m_dRight, o.m_dBottom}; }

// The block character's body meets the rectangle (a line when it has no thickness), edges
// included, as cGameObject::BodyOverlaps tests it.
inline bool Touches(const cNpc& b, const DRECT& rc) {
  return b.m_dX <= rc.dRight && b.m_dRight >= rc.dLeft && b.m_dY <= rc.dBottom && b.m_dBottom >= rc.dTop;
}

// A present, living block character other than the character itself.
inline bool IsSolidFor(const cNpc& b, const cChara& c) {
  return b.m_Def.m_bBlockChara && !b.m_bDead && b.m_bAppeared && b.m_nId != c.m_nId;
}

inline bool RidesOn(const cChara& c, int nId) { return c.m_bOnPlatform && c.m_nPlatformId == nId; }

struct OVERLAP {
  double dW = 0, dH = 0;
};

// How far A reaches into B on each axis; both 0 when they do not overlap.
inline OVERLAP Overlap(const DRECT& a, const DRECT& b) {
  if (!Intersects(a, b)) return {};
  OVERLAP o;
  o.dW = (b.dLeft > a.dLeft && a.dRight >= b.dLeft) ? a.dRight - b.dLeft + 1 : b.dRight - a.dLeft + 1;
  o.dH = (b.dTop > a.dTop && a.dBottom >= b.dTop) ? a.dBottom - b.dTop + 1 : b.dBottom - a.dTop + 1;
  return o;
}

// A limit of one side: unset while -1, with the block character that gave its value and that one's
// speed on the axis.
struct BLOCKLIMIT {
  double d = -1;
  int nId = 0;
  double dV = 0;
  const cNpc* pNpc = nullptr;

  bool IsSet() const { return d != -1; }
  void Take(double v, const cNpc& b, double dSpeed) {
    d = v;
    nId = b.m_nId;
    dV = dSpeed;
    pNpc = &b;
  }
  void TakeLarger(double v, const cNpc& b, double dSpeed) {
    if (!IsSet() || v > d) Take(v, b, dSpeed);
  }
  void TakeSmaller(double v, const cNpc& b, double dSpeed) {
    if (!IsSet() || v < d) Take(v, b, dSpeed);
  }
};
