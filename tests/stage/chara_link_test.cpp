/*
 * Tests the bookkeeping of links between characters and shots. A character holds four target slots
 * and a parent pointer. Every link is mirrored by a TARGETREF back-reference in the linked
 * character's m_vecReferrer, with slot 4 used for the parent. Shots reach characters through
 * m_pTarget and m_pOwner and are recorded with AddObjRef as kinds 0 and 4. The tests cover
 * duplicate entries, UnlinkAll, copying and destruction, ending in a random stress run that checks
 * no pointer ever outlives its object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <random>
#include <set>

#include "stage/npc.h"
#include "stage/player.h"
#include "stage/shot.h"

namespace {

// Setting the same parent twice leaves one {child, 4} entry on the parent and one {child, 0} entry
// on g_vPlayer[0]. The reference hero stays valid until the vector is cleared.
TEST(CharaLink, SetParentTargetsTheHeroOnce) {
  g_vPlayer.emplace_back();
  cPlayer& hero = g_vPlayer[0];
  {
    cNpc parent, child;
    child.SetParent(&parent);
    child.SetParent(&parent);
    EXPECT_EQ(child.m_vecTarget[0], &hero);
    EXPECT_EQ(child.m_pParent, &parent);
    EXPECT_EQ(std::count(hero.m_vecReferrer.begin(), hero.m_vecReferrer.end(), TARGETREF{&child, 0}), 1);
    EXPECT_EQ(parent.m_vecReferrer, (std::vector<TARGETREF>{{&child, 4}}));
    child.SetParent(nullptr);
    EXPECT_EQ(child.m_pParent, nullptr);
    EXPECT_TRUE(parent.m_vecReferrer.empty());
  }
  EXPECT_TRUE(hero.m_vecReferrer.empty());  // the children went and took their entries along
  g_vPlayer.clear();
}

// a's list holds a stale duplicate of b's slot-2 entry and two parent entries. UnlinkAll on b
// removes every copy. For shots, kind 0 nulls m_pTarget and kind 4 nulls m_pOwner, and after
// a.UnlinkAll all of a's object references and target slots are empty.
TEST(CharaLink, UnlinkAllClearsDuplicatesAndShots) {
  cNpc a, b;
  cShot homing, owned;
  b.SetTarget(2, &a);
  a.m_vecReferrer.push_back({&b, 2});  // a stale duplicate
  b.m_pParent = &a;
  a.m_vecReferrer.push_back({&b, 4});
  a.m_vecReferrer.push_back({&b, 4});
  homing.m_pTarget = &a;
  owned.m_pOwner = &a;
  a.AddObjRef(&homing, 0);
  a.AddObjRef(&owned, 4);
  a.AddObjRef(&owned, 7);  // unknown kinds are left alone
  b.UnlinkAll();
  EXPECT_TRUE(a.m_vecReferrer.empty()) << "every copy of b's entries is gone";
  a.SetTarget(1, &b);
  a.UnlinkAll();
  EXPECT_EQ(homing.m_pTarget, nullptr);
  EXPECT_EQ(owned.m_pOwner, nullptr);
  EXPECT_TRUE(a.m_vecObjRef.empty());
  EXPECT_TRUE(b.m_vecReferrer.empty());
  EXPECT_EQ(a.m_vecTarget, std::vector<cChara*>(4, nullptr));
}

// The copy holds the same target and parent pointers and registers its own two entries on a,
// giving 2 + 2 = 4. It takes none of b's referrers. When it is destroyed, only its two entries
// leave a's list.
TEST(CharaLink, CopiesKeepTargetsButNotReferrers) {
  cNpc a, b;
  b.SetTarget(1, &a);
  b.SetParent(&a);
  a.SetTarget(3, &b);
  {
    cNpc copy = b;
    EXPECT_EQ(copy.m_vecTarget[1], &a);
    EXPECT_EQ(copy.m_pParent, &a);
    EXPECT_TRUE(copy.m_vecReferrer.empty());
    EXPECT_EQ(a.m_vecReferrer.size(), 4u);
  }
  EXPECT_EQ(a.m_vecReferrer.size(), 2u);
  EXPECT_EQ(a.m_vecTarget[3], &b) << "a copy of b going does not clear a's link to b";
}

// Characters and shots that link at random, some of them destroyed on the way: after every step
// each pointer held anywhere leads to a living object, and every link has its back-reference.
TEST(CharaLink, RandomLinksNeverDangle) {
  // The seed is fixed, so a failure reproduces at the same step.
  std::mt19937 rng(1234);
  auto Rand = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  g_vPlayer.emplace_back();
  std::list<cNpc> lstChara(12);
  std::list<cShot> lstShot(6);
  // Index 0 is the player, and higher indices wrap over the NPC list. A negative index or an empty
  // list gives null.
  auto Nth = [&](int i) -> cChara* {
    if (lstChara.empty() || i < 0) return nullptr;
    if (i == 0) return &g_vPlayer[0];
    return &*std::next(lstChara.begin(), (i - 1) % static_cast<int>(lstChara.size()));
  };
  // Rand returns 0 to size + 1, so Pick returns null when it gives 0.
  auto Pick = [&]() { return Nth(Rand(static_cast<int>(lstChara.size()) + 2) - 1); };  // sometimes null
  for (int nStep = 0; nStep < 4000; ++nStep) {
    // The index is at least 1, so p is always an NPC, never the player.
    cChara* p = Nth(1 + Rand(100));
    switch (Rand(8)) {
      case 0: if (p) p->SetTarget(Rand(4), Pick()); break;
      case 1: if (p) p->SetParent(Pick()); break;
      case 2:
        if (p) {  // duplicate back-references of existing links
          const int j = Rand(4);
          if (cChara* t = p->m_vecTarget[static_cast<size_t>(j)]) t->m_vecReferrer.push_back({p, j});
          if (p->m_pParent) p->m_pParent->m_vecReferrer.push_back({p, 4});
        }
        break;
      case 3:
        if (p && !lstShot.empty()) {
          cShot& shot = *std::next(lstShot.begin(), Rand(static_cast<int>(lstShot.size())));
          if (Rand(2)) {
            // The old back-reference is removed before the shot is repointed, to keep each shot
            // recorded once by each character.
            if (shot.m_pTarget) shot.m_pTarget->RemoveObjRef(&shot, 0);
            shot.m_pTarget = p;
            p->AddObjRef(&shot, 0);
          } else {
            if (shot.m_pOwner) shot.m_pOwner->RemoveObjRef(&shot, 4);
            shot.m_pOwner = p;
            p->AddObjRef(&shot, 4);
          }
        }
        break;
      case 4: if (p) p->UnlinkAll(); break;
      case 5:
        // Erasing destroys the NPC, and the checks below then require every link to it to be gone.
        if (!lstChara.empty()) lstChara.erase(std::next(lstChara.begin(), Rand(static_cast<int>(lstChara.size()))));
        break;
      case 6: if (lstChara.size() < 20) lstChara.emplace_back(); break;
      case 7:
        if (p && Rand(4) == 0) {
          p->Setup(nullptr, 0, 0, 0);
        } else if (!lstShot.empty() && Rand(2)) {
          cShot& shot = lstShot.front();
          if (shot.m_pTarget) shot.m_pTarget->RemoveObjRef(&shot, 0);
          if (shot.m_pOwner) shot.m_pOwner->RemoveObjRef(&shot, 4);
          lstShot.pop_front();
          lstShot.emplace_back();
        }
        break;
    }
    // After every step, each target must lead to a living character that has the matching
    // back-reference. Each parent and referrer must also be alive, and so must every shot's target
    // and owner.
    std::set<const cChara*> alive{&g_vPlayer[0]};
    for (const cNpc& c : lstChara) alive.insert(&c);
    for (const cChara* c : alive) {
      for (int j = 0; j < 4; ++j) {
        const cChara* t = c->m_vecTarget[static_cast<size_t>(j)];
        if (t == nullptr) continue;
        ASSERT_TRUE(alive.count(t)) << "step " << nStep;
        ASSERT_NE(std::find(t->m_vecReferrer.begin(), t->m_vecReferrer.end(),
                            TARGETREF{const_cast<cChara*>(c), j}), t->m_vecReferrer.end());
      }
      if (c->m_pParent) ASSERT_TRUE(alive.count(c->m_pParent)) << "step " << nStep;
      for (const TARGETREF& r : c->m_vecReferrer) ASSERT_TRUE(alive.count(r.pChara)) << "step " << nStep;
    }
    for (const cShot& s : lstShot) {
      ASSERT_TRUE(s.m_pTarget == nullptr || alive.count(s.m_pTarget)) << "step " << nStep;
      ASSERT_TRUE(s.m_pOwner == nullptr || alive.count(s.m_pOwner)) << "step " << nStep;
    }
  }
  // Destroying all NPCs must clear their shot links. Clearing g_vPlayer must then leave every shot
  // with null pointers.
  lstChara.clear();
  for (const cShot& s : lstShot) EXPECT_TRUE(s.m_pOwner == nullptr || s.m_pOwner == &g_vPlayer[0]);
  g_vPlayer.clear();
  for (const cShot& s : lstShot) {
    EXPECT_EQ(s.m_pTarget, nullptr);
    EXPECT_EQ(s.m_pOwner, nullptr);
  }
}

}  // namespace
