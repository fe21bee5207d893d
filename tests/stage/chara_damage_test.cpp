// Hit points, skill points, body damage, invincibility and a character's death, on single
// characters of a bare stage scene.
#include <gtest/gtest.h>

#include <climits>

#include "block_stage.h"
#include "data/save_data.h"
#include "object_stage.h"
#include "program/sound_sink.h"
#include "stage/npc.h"

namespace {

using qmtest::ObjectStage;

cNpc Chara(int nHp, int nMax, int nInvincible = 0) {
  cNpc c;
  c.m_nControl = 1;
  c.m_Def.m_nMaxHp = nMax;
  c.m_nHp = nHp;
  c.m_Def.m_nInvincible = static_cast<int8_t>(nInvincible);
  return c;
}

TEST(CharaDamage, AddHpTable) {
  struct CASE {
    int nHp, nMax, n, bForce, nInvincible;
    int nHpAfter, nResult;
    double dChange;  // 0: no gauge started
    int nBar;
  };
  const CASE aCase[] = {
      {60, 80, -20, 0, 0, 40, 0, -12.5, 25},
      {10, 80, -30, 0, 0, 0, 1, 0, 0},
      {70, 80, 20, 0, 0, 80, 0, 6.25, 50},  // the gain is cut to what was missing
      {50, 80, -10, 0, 1, 50, 0, 0, 0},     // refused while invincible
      {50, 80, -10, 1, 2, 40, 0, -6.25, 25}, // unless forced
      {50, 80, 10, 0, 1, 60, 0, 6.25, 37},
      {80, 80, 0, 0, 0, 80, 0, 0, 0},
      {5, 0, 5, 0, 0, 0, 1, 0, 0},  // no maximum: always out of HP, no gauge
      {10, 80, INT_MIN, 0, 0, 0, 1, 0, 0},
      {10, 80, INT_MAX, 0, 0, 80, 0, 43.75, 50},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(testing::Message() << c.nHp << "/" << c.nMax << " " << c.n);
    cNpc chara = Chara(c.nHp, c.nMax, c.nInvincible);
    EXPECT_EQ(chara.AddHp(c.n, c.bForce, 1), c.nResult);
    EXPECT_EQ(chara.m_nHp, c.nHpAfter);
    EXPECT_EQ(chara.m_HpGauge.nFrames, c.dChange != 0 ? 120 : 0);
    EXPECT_DOUBLE_EQ(chara.m_HpGauge.dChange, c.dChange);
    EXPECT_EQ(chara.m_HpGauge.nBarWidth, c.nBar);
  }
}

TEST(CharaDamage, AddSpTable) {
  struct CASE {
    int nSp, nMax, n, nSpAfter;
    double dChange;
  };
  // A loss is shown whole, also past 0.
  for (CASE c : {CASE{5, 10, 10, 10, 25}, CASE{3, 10, -5, 0, -25}, CASE{5, 0, 3, 0, 0}, CASE{5, 10, 0, 5, 0}}) {
    SCOPED_TRACE(testing::Message() << c.nSp << "/" << c.nMax << " " << c.n);
    cNpc chara = Chara(1, 1, 1);  // invincibility does not guard SP
    chara.m_Def.m_nMaxSp = c.nMax;
    chara.m_nSp = c.nSp;
    chara.AddSp(c.n, 1);
    EXPECT_EQ(chara.m_nSp, c.nSpAfter);
    EXPECT_DOUBLE_EQ(chara.m_SpGauge.dChange, c.dChange);
    EXPECT_EQ(chara.m_SpGauge.nFrames, c.dChange != 0 ? 120 : 0);
  }
}

TEST(CharaDamage, BodyAttackThroughDefence) {
  ObjectStage st;
  struct CASE {
    int nPower, nDef, nInvincible, nHp;
    int nHpAfter, nResult;
    bool bGauge;
  };
  const CASE aCase[] = {
      {30, 5, 0, 10, 0, 1, false},
      {3, 10, 0, 50, 50, 0, false},  // no loss, yet the knock-back
      {-20, 0, 1, 50, 70, 0, true},  // a negative power heals even the invincible
      {-20, 50, 0, 75, 80, 0, true}, // and is not reduced by defence
      {30, 5, 1, 50, 50, 0, false},
      {INT_MIN, 0, 0, 10, 80, 0, true},
      {INT_MAX, INT_MIN, 0, 80, 0, 1, false},
      {INT_MIN, INT_MAX, 0, 10, 80, 0, true},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(testing::Message() << c.nPower << " vs " << c.nDef);
    cNpc victim = Chara(c.nHp, 80, c.nInvincible);
    victim.m_Def.m_nDefence = c.nDef;
    cNpc attacker = Chara(10, 10);
    attacker.m_Def.m_nPower = c.nPower;
    attacker.m_Def.m_nImpact = 5;
    attacker.m_dVX = 2;
    EXPECT_EQ(victim.DamageFromChara(attacker), c.nResult);
    EXPECT_EQ(victim.m_nHp, c.nHpAfter);
    EXPECT_EQ(victim.m_HpGauge.nFrames > 0, c.bGauge);
    EXPECT_GT(victim.m_dImpactVX, 0);
  }
}

TEST(CharaDamage, GuardsProtectAgainstOneAttackerForTheirTime) {
  ObjectStage st(40, 30, 2);
  const int s = g_EdStage.m_nHitFactor;
  ASSERT_GT(s, 0);
  cNpc c = Chara(10, 10);
  c.StartInvincibleAgainst(5);
  EXPECT_EQ(c.IsInvincible(), 0);  // the defaults give no general invincibility
  for (int i = 1; i < 30 * s; ++i) {
    c.TickInvincible();
    ASSERT_EQ(c.IsInvincibleAgainst(5), 1) << i;
    ASSERT_EQ(c.IsInvincibleAgainst(6), 0) << i;
  }
  c.TickInvincible();
  EXPECT_EQ(c.IsInvincibleAgainst(5), 0);

  g_EdStage.m_nRehitChara = 0;  // an entry of no time still guards until the next countdown
  g_EdStage.m_nInvinciblePlayer = 3;
  c.StartInvincibleAgainst(5);
  c.StartInvincibleAgainst(5);
  EXPECT_EQ(c.m_lstHitGuard.size(), 2u);  // a second entry is added, not replaced
  EXPECT_EQ(c.IsInvincibleAgainst(5), 1);
  c.TickInvincible();
  EXPECT_EQ(c.IsInvincibleAgainst(5), 0);
  EXPECT_TRUE(c.m_lstHitGuard.empty());

  c.m_nControl = 0;
  c.StartInvincible();
  EXPECT_EQ(c.m_nInvincible, 3 * s);
  EXPECT_EQ(c.IsInvincibleAgainst(9), 1);
  for (int i = 0; i < 3 * s + 2; ++i) c.TickInvincible();
  EXPECT_EQ(c.m_nInvincible, 0);
}

TEST(CharaDamage, DeathAddsTheScoreWithinItsRangeAndMarksTheCharacterDead) {
  ObjectStage st;
  const int nSaved = g_SaveData.m_nScore;
  struct CASE {
    int nScore, nGet, nAfter;
  };
  for (CASE c : {CASE{100, 50, 150}, CASE{999990, 100, 999999}, CASE{5, -10, 0}, CASE{999999, INT_MAX, 999999},
                 CASE{0, INT_MIN, 0}}) {
    SCOPED_TRACE(testing::Message() << c.nScore << " + " << c.nGet);
    g_SaveData.m_nScore = c.nScore;
    cNpc c1 = Chara(0, 10);
    cNpc c2 = Chara(5, 10);
    c2.SetTarget(0, &c1);
    c1.m_Def.m_nScore = c.nGet;
    c1.m_Def.m_nDeathEffect = 1;
    EXPECT_EQ(c1.Die(), 0);
    EXPECT_EQ(g_SaveData.m_nScore, c.nAfter);
    EXPECT_EQ(c1.m_bDead, 1);
    EXPECT_EQ(c2.m_vecTarget[0], nullptr);  // unlinked
  }
  g_lpStageScene->m_nStageEnd = 1;  // a death while the stage ends leaves the character as it is
  cNpc c3 = Chara(0, 10);
  EXPECT_EQ(c3.Die(), 1);
  EXPECT_EQ(c3.m_bDead, 0);
  g_SaveData.m_nScore = nSaved;
}

}  // namespace

namespace {

// The sweep after commands changed hit points: vanished characters go, the others out of HP die
// once; a character already dead is not defeated again.
TEST(CharaDamage, TheHpSweepDefeatsEachCharacterOnce) {
  for (int bDeathEffect : {1, 0}) {
    SCOPED_TRACE(bDeathEffect);
    qmtest::BlockStage st;
    g_SystemData.m_bDeathEffect = bDeathEffect;
    const int nSaved = g_SaveData.m_nScore;
    g_SaveData.m_nScore = 0;
    cPlayer& hero = g_vPlayer.emplace_back();
    hero.m_nHp = 1;
    for (int i = 0; i < 3; ++i) {
      cNpc& npc = g_lstNpc.emplace_back(Chara(i == 2 ? 1 : 0, 10));
      npc.m_Def.m_nScore = 100;
      npc.m_bVanish = i == 2;
    }
    cStageScene& scene = *g_lpStageScene;
    HostResetThreadQueue();
    cSoundSink sink;
    EXPECT_EQ(scene.SweepHp(), 0);
    EXPECT_EQ(g_SaveData.m_nScore, 200);
    EXPECT_EQ(g_lstNpc.size(), bDeathEffect ? 2u : 0u);  // the dead stay for their display
    EXPECT_EQ(scene.SweepHp(), 0);
    EXPECT_EQ(g_SaveData.m_nScore, 200);
    // Sound 9 for each death shown, never again for the same character.
    EXPECT_EQ(sink.Sounds(), (bDeathEffect ? std::vector<int>{9, 9} : std::vector<int>{}));
    for (const cNpc& npc : g_lstNpc) EXPECT_EQ(npc.m_bDead, 1);
    g_SaveData.m_nScore = nSaved;
  }
}

}  // namespace
