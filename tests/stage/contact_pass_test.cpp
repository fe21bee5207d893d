// The contact pass on a bare stage scene: which pairs of characters hurt each other, the sounds
// of a hit and a defeat, the guard after a hit, and how a death ends the pass.
#include <gtest/gtest.h>

#include "block_stage.h"
#include "program/sound_sink.h"

namespace {

// One character of a case: faction index, starting HP, the damage its body deals, its impact and
// the block-character flag, which Join copies onto a character.
struct SIDE {
  int nFaction, nHp, nPower, nImpact;
  int bBlock = 0;
};

// Makes a character appeared and in view with max HP 10 and a 32 x 32 body box from dX, and lists
// it under its faction so the contact pass finds it; returns the same character for chaining.
template <class T>
T& Join(T& c, const SIDE& s, int nId, double dX) {
  c.m_nId = nId;
  c.m_nFaction = s.nFaction;
  c.m_Def.m_nMaxHp = 10;
  c.m_nHp = s.nHp;
  c.m_Def.m_nPower = s.nPower;
  c.m_Def.m_nImpact = static_cast<int8_t>(s.nImpact);
  c.m_Def.m_bBlockChara = static_cast<int8_t>(s.bBlock);
  c.m_bAppeared = c.m_bInView = 1;
  // The box edges are inclusive: an enemy at 31 shares column 31 with a hero at 0 and touches,
  // while one at 32 does not.
  c.m_BodyBox.rc = DRECT{dX, 0, dX + 31, 31};
  g_lpStageScene->m_vecCharaByFaction[static_cast<size_t>(s.nFaction)].push_back(&c);
  return c;
}

TEST(ContactPass, BodyContactsTable) {
  struct CASE {
    const char* szCase;
    SIDE hero, enemy;
    double dEnemyX;  // the hero's box spans 0..31
    int nResult, nHeroHp, nEnemyHp;
    std::vector<int> vecSound;
    bool bEnemyDead;
  };
  // In "both hurt" the hero loses the enemy's 2 (5 to 3) and the enemy loses the hero's 1 (5 to
  // 4), with one sound 7 for the pair. In "mutual kill" the hero drops to 0 first, so the pass
  // returns 2 and stops; the enemy at 0 is then not marked dead and no sound 9 follows.
  const CASE aCase[] = {
      {"both hurt", {0, 5, 1, 0}, {1, 5, 2, 0}, 31, 0, 3, 4, {7}, false},
      {"apart", {0, 5, 1, 0}, {1, 5, 2, 0}, 32, 0, 5, 5, {}, false},
      {"same faction", {1, 5, 1, 0}, {1, 5, 2, 0}, 0, 0, 5, 5, {}, false},
      {"no attack", {0, 5, 0, 0}, {1, 5, 0, 0}, 0, 0, 5, 5, {}, false},
      {"block character", {0, 5, 1, 0}, {1, 5, 2, 0, 1}, 0, 0, 5, 5, {}, false},
      {"enemy defeated", {0, 5, 3, 0}, {1, 2, 1, 0}, 0, 0, 4, 0, {7, 9}, true},
      {"mutual kill: the hero first", {0, 1, 3, 0}, {1, 2, 1, 0}, 0, 2, 0, 0, {7}, false},
      {"impact alone", {0, 5, 0, 0}, {1, 5, 0, 3}, 0, 0, 5, 5, {7}, false},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.szCase);
    qmtest::BlockStage st;
    cPlayer& hero = Join(g_vPlayer.emplace_back(), c.hero, 1, 0);
    hero.m_nControl = 0;
    cNpc& enemy = Join(g_lstNpc.emplace_back(), c.enemy, 2, c.dEnemyX);
    enemy.m_nControl = 1;
    HostResetThreadQueue();
    cSoundSink sink;
    EXPECT_EQ(g_lpStageScene->ContactPass(), c.nResult);
    EXPECT_EQ(hero.m_nHp, c.nHeroHp);
    EXPECT_EQ(enemy.m_nHp, c.nEnemyHp);
    EXPECT_EQ(sink.Sounds(), c.vecSound);
    EXPECT_EQ(enemy.m_bDead, c.bEnemyDead ? 1 : 0);
    // A survivor that was hit is guarded against its attacker.
    const bool bHeroHit = c.nHeroHp != c.hero.nHp || (!c.vecSound.empty() && c.enemy.nImpact != 0);
    // The guard is only checked when the pass ran to its end with result 0.
    if (c.nResult == 0) EXPECT_EQ(hero.IsInvincibleAgainst(2), bHeroHit ? 1 : 0);
  }
}

TEST(ContactPass, AGuardedPairDoesNotTouchAgainButAnotherAttackerDoes) {
  qmtest::BlockStage st;
  cPlayer& hero = Join(g_vPlayer.emplace_back(), {0, 9, 0, 0}, 1, 0);
  Join(g_lstNpc.emplace_back(), {1, 5, 1, 0}, 2, 0);
  // The first pass takes the enemy's power 1 from the hero's 9.
  EXPECT_EQ(g_lpStageScene->ContactPass(), 0);
  EXPECT_EQ(hero.m_nHp, 8);
  // The pair is now guarded, so a second pass leaves HP at 8.
  EXPECT_EQ(g_lpStageScene->ContactPass(), 0);
  EXPECT_EQ(hero.m_nHp, 8);
  // A third character of faction 2, id 3, is not covered by the guard against id 2 and takes HP to
  // 7.
  Join(g_lstNpc.emplace_back(), {2, 5, 1, 0}, 3, 0);
  EXPECT_EQ(g_lpStageScene->ContactPass(), 0);
  EXPECT_EQ(hero.m_nHp, 7);
  EXPECT_EQ(g_lpStageScene->m_bContactRunning, 0);
}

}  // namespace
