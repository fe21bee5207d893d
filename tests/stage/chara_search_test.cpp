/*
 * Tests the scene's character searches over a list of character pointers: nearest to a point by
 * kind, first match of a filter, children reached through a parent's referrer list, and nearest to
 * a character itself. The fixture keeps the characters in one std::list and hands the searches a
 * second list of pointers to them. Points given to the searches sit relative to the view, so stage
 * (500, 500) has its centre at (196, 196).
 */
#include <gtest/gtest.h>

#include <list>

#include "stage/npc.h"
#include "stage/object_stage.h"

using qmtest::ObjectStage;
using qmtest::PlaceBody;

namespace {

// Characters placed by stage position; the view is at (320, 320), so x, y in [320, 960) x
// [320, 800) are on screen.
class CharaSearch : public ::testing::Test {
 protected:
  CharaSearch() {
    stage.m_Scene.m_ScrollX.m_dPos = 320;
    stage.m_Scene.m_ScrollY.m_dPos = 320;
  }
  // The character lives in a std::list, so the returned reference and the pointer in m_lst stay
  // valid as more are added; marking it appeared lets the searches consider it.
  cNpc& Add(double dX, double dY, int nId) {
    cNpc& c = m_lstNpc.emplace_back();
    c.m_nId = nId;
    PlaceBody(c, dX, dY);
    c.m_bAppeared = 1;
    m_lst.push_back(&c);
    return c;
  }
  ObjectStage stage;
  std::list<cNpc> m_lstNpc;
  std::list<cChara*> m_lst;
};

// A null result maps to -1 so that "none found" compares as an int.
int IdOf(const cChara* p) { return p ? p->m_nId : -1; }

TEST_F(CharaSearch, NearestByKind) {
  Add(400, 400, 1).m_bDead = 1;  // on screen, dead
  Add(1200, 400, 2);             // off screen
  Add(1100, 400, 3).m_bAppeared = 0;
  const CHARAFILTER none;
  EXPECT_EQ(IdOf(cStageScene::FindNearestChara(0, 0, m_lst, 0, none)), 2) << "kind 0 falls back to off screen";
  EXPECT_EQ(IdOf(cStageScene::FindNearestChara(0, 0, m_lst, 2, none)), -1) << "kind 2 finds none";
  EXPECT_EQ(IdOf(cStageScene::FindNearestChara(0, 0, m_lst, 1, none)), 2);
  EXPECT_EQ(IdOf(cStageScene::FindNearestChara(0, 0, m_lst, 3, none)), -1);
  // Its centre is (596, 396), far from (880, 96), while 2's centre (896, 96) is only 16 away: kind
  // 0 still prefers the on-screen one, kind 1 takes 2.
  Add(900, 700, 4);  // on screen but farther from the point than 2
  EXPECT_EQ(IdOf(cStageScene::FindNearestChara(880, 96, m_lst, 0, none)), 4) << "on screen first";
  EXPECT_EQ(IdOf(cStageScene::FindNearestChara(880, 96, m_lst, 1, none)), 2);
}

TEST_F(CharaSearch, TiesGoToTheEarlierCharacter) {
  Add(500, 500, 1);  // centre (196, 196) on screen
  Add(600, 400, 2);  // centre (296, 96): same distance from (246, 146)
  Add(400, 600, 3);  // centre (96, 296): farther
  const CHARAFILTER none;
  EXPECT_EQ(IdOf(cStageScene::FindNearestChara(246, 146, m_lst, 0, none)), 1);
  // Reversing the order flips the tie, so a tie goes to whichever comes first in the list.
  m_lst.reverse();
  EXPECT_EQ(IdOf(cStageScene::FindNearestChara(246, 146, m_lst, 0, none)), 2);
}

TEST_F(CharaSearch, Filters) {
  cNpc& a = Add(400, 400, 1);
  cNpc& b = Add(420, 400, 2);
  cNpc& c = Add(440, 400, 3);
  a.m_Def.m_nInvincible = 1;
  b.m_Def.m_nInvincible = 2;
  b.m_Def.m_nCharaId = 7;
  c.m_Def.m_bBlockChara = 1;
  // Only c's variable 4 is 12; the others stay 0, so "< 10" first matches a.
  c.m_vecVar[4] = 12;
  struct Case {
    CHARAFILTER f;
    int nFirst;
  } cases[] = {
      {{}, 1},
      {{.bIdOn = 1, .nId = 7}, 2},
      {{.bIdOn = 1, .nId = 8}, -1},
      {{.bExclIdOn = 1, .nExclId = 1}, 2},
      {{.bExclInvincible1 = 1}, 2},
      {{.bExclInvincible1 = 1, .bExclInvincible2 = 1}, 3},
      {{.bExclInvincible1 = 1, .bExclInvincible2 = 1, .bExclBlockChara = 1}, -1},
      {{.bVarOn = 1, .nVarIndex = 4, .nValue = 10, .nOp = 4}, 3},   // v4 > 10
      {{.bVarOn = 1, .nVarIndex = 4, .nValue = 10, .nOp = 5}, 1},   // v4 < 10
      {{.bVarOn = 1, .nVarIndex = 4, .nValue = 10, .nOp = 8}, -1},  // unknown comparisons never match
  };
  // a's centre (96, 96) is nearest to (0, 96), so both searches must agree on the first match.
  for (const Case& k : cases) {
    EXPECT_EQ(IdOf(cStageScene::FindCharaInList(m_lst, k.f)), k.nFirst);
    EXPECT_EQ(IdOf(cStageScene::FindNearestChara(0, 96, m_lst, 0, k.f)), k.nFirst);
  }
  EXPECT_EQ(IdOf(cStageScene::FindNearestCharaDefault(80, 80, m_lst, 1)), 1) << "invincible 2 is left out";
  b.m_bDead = 0;
  a.m_bDead = 1;
  EXPECT_EQ(IdOf(cStageScene::FindNearestCharaDefault(80, 80, m_lst, 1)), 3);
  // With a dead, the first live character in list order is b.
  EXPECT_EQ(IdOf(cStageScene::FindCharaInList(m_lst, {})), 2) << "the dead are never found";
}

TEST_F(CharaSearch, ChildrenNewestFirst) {
  cNpc& parent = Add(400, 400, 1);
  cNpc& older = Add(420, 400, 2);
  cNpc& newer = Add(440, 400, 3);
  cNpc& other = Add(460, 400, 4);
  older.SetParent(&parent);
  newer.SetParent(&parent);
  other.SetTarget(2, &parent);
  newer.m_nFaction = 5;
  // With the third argument 1 the newer child (3) is found, with 0 the older (2); slot 2 reaches
  // the character whose target is the parent.
  EXPECT_EQ(IdOf(cStageScene::FindChildChara(parent.m_vecReferrer, 4, 0, 1, {})), 3);
  EXPECT_EQ(IdOf(cStageScene::FindChildChara(parent.m_vecReferrer, 4, 0, 0, {})), 2);
  EXPECT_EQ(IdOf(cStageScene::FindChildChara(parent.m_vecReferrer, 2, 0, 1, {})), 4);
  newer.m_bDead = 1;
  EXPECT_EQ(IdOf(cStageScene::FindChildChara(parent.m_vecReferrer, 4, 5, 1, {})), 2);
  EXPECT_EQ(IdOf(cStageScene::FindChildChara(parent.m_vecReferrer, 1, 0, 1, {})), -1);
}

TEST_F(CharaSearch, NearestToSelfUsesTheDrawnCentre) {
  Add(400, 400, 1);
  Add(900, 700, 2);
  cNpc& self = m_lstNpc.emplace_back();
  PlaceBody(self, 880, 700);
  // self is not in m_lst, so only 1 and 2 compete.
  EXPECT_EQ(IdOf(self.FindNearestToSelf(m_lst, 0)), 2);
}

}  // namespace
