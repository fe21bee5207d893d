// Plain records held by stage objects: rectangles, body and hit boxes, gauge animations,
// back-references between characters and shots, and flow-started animation runs.
#pragma once
#include <cstdint>

#include "stage/anime_sequencer.h"
#include "stage/trunc.h"

class cGameObject;
class cChara;

struct DRECT {
  double dLeft = 0, dTop = 0, dRight = 0, dBottom = 0;
};

// Whether two rectangles meet, edges included.
inline bool Intersects(const DRECT& a, const DRECT& b) {
  return a.dLeft <= b.dRight && a.dRight >= b.dLeft && a.dTop <= b.dBottom && a.dBottom >= b.dTop;
}

// The drawn cell on screen and the body box inside it, current and at scale 1.
struct OBJAREA {
  int32_t nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
  int32_t nHitOffsetX = 0, nHitOffsetY = 0;
  int32_t nCellWidth = 0, nCellHeight = 0;
  int32_t nBaseHitOffsetX = 0, nBaseHitOffsetY = 0;
  int32_t nBaseCellWidth = 0, nBaseCellHeight = 0;
};

// A box relative to the body box, with its stage-pixel rectangle of the current sub-step.
struct HITBOX {
  DRECT rc;
  int32_t nOffsetX = 0, nOffsetY = 0, nWidth = 0, nHeight = 0;
  int32_t nBaseOffsetX = 0, nBaseOffsetY = 0, nBaseWidth = 0, nBaseHeight = 0;

  // The rectangle's side on one axis from the body's position.
  void SpanX(double dX) {
    rc.dLeft = TruncPos(dX) + nOffsetX;
    rc.dRight = rc.dLeft + nWidth - 1;
  }
  void SpanY(double dY) {
    rc.dTop = TruncPos(dY) + nOffsetY;
    rc.dBottom = rc.dTop + nHeight - 1;
  }
};

// The animation of a gauge bar after a change.
struct GAUGEANIM {
  int32_t nFrames = 0;   // 120 when started
  double dChange = 0;    // pixels still to be shown
  double dStep = 0;      // pixels per frame
  int32_t nBarWidth = 0; // bar width of the new value
};

// A character that refers to this one: slot 0..3 its target slot, 4 this one is its parent.
struct TARGETREF {
  cChara* pChara = nullptr;
  int32_t nSlot = 0;
  bool operator==(const TARGETREF&) const = default;
};

// A shot or sword that refers to this character: kind 0 its homing target, 4 its owner.
struct OBJECTREF {
  cGameObject* pObj = nullptr;
  int32_t nKind = 0;
  bool operator==(const OBJECTREF&) const = default;
};

inline bool IsSameRef(const TARGETREF& a, const TARGETREF& b) { return a == b; }
inline bool IsSameRef(const OBJECTREF& a, const OBJECTREF& b) { return a == b; }

// Invincibility against one attacker after its hit.
struct HITGUARD {
  int32_t nKey = 0;
  int32_t nSteps = 0;
};

// An animation started by a flow, played over the character's own.
struct ANIMERUN {
  cAnimeSequencer m_Anime;
  int32_t m_bCue = 0;
  int32_t m_nFramesLeft = 0;
  int32_t m_nHold = 0;
  int32_t m_nFlowId = -1;
  int32_t m_bPaused = 0;
};

// The filters of the character searches; every one is off unless switched on.
struct CHARAFILTER {
  int32_t bIdOn = 0, nId = 0;                           // character ID
  int32_t bVarOn = 0, nVarIndex = 0, nValue = 0, nOp = 0;  // variable compared by CompareByOp
  int32_t bExclIdOn = 0, nExclId = 0;                   // object id left out
  int32_t bExclInvincible1 = 0, bExclInvincible2 = 0, bExclBlockChara = 0;
};
