// The block characters as a list of their own beside g_lstNpc, and the questions the solid-body
// pass asks of them: what lies under the feet, what covers the corners, what overlaps a rectangle,
// and the push along one axis.
#include "stage/block_chara_geom.h"
#include "stage/npc.h"
#include "stage/play_rules.h"
#include "stage/stage_scene.h"

// The list is rebuilt in g_lstNpc order whenever the edit count or the size differs from the last
// build. std::list nodes do not move, so the kept pointers stay valid until then.
const std::vector<cNpc*>& cStageScene::BlockCharas() {
  if (m_nBlockCharaEdits != NpcListEdits() || m_nBlockCharaCount != g_lstNpc.size()) {
    m_vecBlockChara.clear();
    for (cNpc& npc : g_lstNpc)
      if (npc.m_Def.m_bBlockChara) m_vecBlockChara.push_back(&npc);
    m_nBlockCharaEdits = NpcListEdits();
    m_nBlockCharaCount = g_lstNpc.size();
  }
  return m_vecBlockChara;
}

void cStageScene::StartTriggerWith(cChara& chara, int nTrigger, cChara& partner) {
  // Once the records reach twice FIRED_TRIGGER_KEEP, the oldest are dropped and the newest
  // FIRED_TRIGGER_KEEP stay, so the erase runs once every FIRED_TRIGGER_KEEP starts.
  if (m_vecFiredTrigger.size() >= FIRED_TRIGGER_KEEP * 2)
    m_vecFiredTrigger.erase(m_vecFiredTrigger.begin(), m_vecFiredTrigger.end() - FIRED_TRIGGER_KEEP);
  m_vecFiredTrigger.emplace_back(chara.m_nId, nTrigger);
  chara.StartTriggeredFlows(nTrigger, &partner, 0);
}

namespace {

// The strip of 5 pixels under the feet.
DRECT FootStrip(const cChara& c) { return DRECT{c.m_dX, c.m_dBottom, c.m_dRight, c.m_dBottom + 5}; }

}  // namespace

// Only the recorded platform counts, and only while it touches the strip from the bottom row to 5
// pixels below.
int cStageScene::IsOnPlatform(const cChara& chara) {
  const DRECT rc = FootStrip(chara);
  for (cNpc* p : BlockCharas())
    if (IsSolidFor(*p, chara) && p->m_nId == chara.m_nPlatformId && Touches(*p, rc)) return 1;
  return 0;
}

// The first one in list order wins, whatever its id.
cNpc* cStageScene::FindPlatformBelow(const cChara& chara) {
  const DRECT rc = FootStrip(chara);
  for (cNpc* p : BlockCharas())
    if (IsSolidFor(*p, chara) && Touches(*p, rc)) return p;
  return nullptr;
}

// Every corner must lie inside some solid block character, either now or at the position rc; one
// free corner means the character is not crushed. The bottom corners are taken one pixel above the
// bottom edge.
int cStageScene::IsCrushedByBlockCharas(const cChara& chara, const DRECT& rc) {
  if (chara.m_bFlying && chara.m_byBlockHit == 0) return 0;
  const DRECT now = BodyOf(chara);
  const double aX[4] = {now.dLeft, now.dRight, now.dLeft, now.dRight};
  const double aY[4] = {now.dTop, now.dTop, now.dBottom - 1, now.dBottom - 1};
  const double aX0[4] = {rc.dLeft, rc.dRight, rc.dLeft, rc.dRight};
  const double aY0[4] = {rc.dTop, rc.dTop, rc.dBottom - 1, rc.dBottom - 1};
  const std::vector<cNpc*>& vec = BlockCharas();
  for (int i = 0; i < 4; ++i) {
    bool bCovered = false;
    for (cNpc* p : vec) {
      if (!IsSolidFor(*p, chara)) continue;
      if (Touches(*p, DRECT{aX[i], aY[i], aX[i], aY[i]}) || Touches(*p, DRECT{aX0[i], aY0[i], aX0[i], aY0[i]})) {
        bCovered = true;
        break;
      }
    }
    if (!bCovered) return 0;
  }
  return 1;
}

// A flyer that passes blocks overlaps nothing; nExceptId leaves out one block character.
int cStageScene::OverlapsOtherBlockChara(const cChara& chara, const DRECT& rc, int nExceptId) {
  if (chara.m_bFlying && chara.m_byBlockHit == 0) return 0;
  for (cNpc* p : BlockCharas())
    if (IsSolidFor(*p, chara) && p->m_nId != nExceptId && Touches(*p, rc)) return 1;
  return 0;
}

// A vertical push tests the top and bottom edges and sets y; a horizontal one tests the left and
// right edges and sets x. lo is applied, then hi, so hi wins when both are set.
void cStageScene::PushOutOtherAxis(cChara& chara, int bVertical) {
  const DRECT a = BodyOf(chara);
  BLOCKLIMIT lo;  // U or L
  BLOCKLIMIT hi;  // D or R
  for (cNpc* p : BlockCharas()) {
    if (!IsSolidFor(*p, chara) || Overlap(a, BodyOf(*p)).dW == 0) continue;
    const DRECT b = BodyOf(*p);
    if (bVertical) {
      if (Touches(*p, DRECT{a.dLeft + 1, a.dTop, a.dRight - 1, a.dTop})) {
        chara.m_bHitTop = 1;
        lo.TakeLarger(b.dBottom + 1, *p, p->m_dVY);
      }
      if (Touches(*p, DRECT{a.dLeft, a.dBottom, a.dRight, a.dBottom})) {
        chara.m_bHitBottom = 1;
        hi.TakeSmaller(b.dTop - chara.m_nHeight, *p, p->m_dVY);
      }
    } else {
      if (Touches(*p, DRECT{a.dLeft, a.dTop + 1, a.dLeft, a.dBottom - 1})) {
        chara.m_bHitLeft = 1;
        lo.TakeLarger(b.dRight + 1, *p, p->m_dVX);
      }
      if (Touches(*p, DRECT{a.dRight, a.dTop, a.dRight, a.dBottom})) {
        chara.m_bHitRight = 1;
        hi.TakeSmaller(b.dLeft - chara.m_nWidth, *p, p->m_dVX);
      }
    }
  }
  for (const BLOCKLIMIT* pLimit : {&lo, &hi}) {
    if (!pLimit->IsSet()) continue;
    if (bVertical) {
      chara.m_dY = pLimit->d;
      chara.ClampY();
    } else {
      // A sideways push marks the platform as left unless it comes from the block character being
      // ridden.
      if (!RidesOn(chara, pLimit->nId)) chara.m_bLeftPlatform = 1;
      chara.m_dX = pLimit->d;
      chara.ClampX();
    }
  }
}
