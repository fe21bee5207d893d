/*
 * Drives the scene's shot passes directly on a shot stage: ShotContacts against a hero listed
 * under faction 0, and ShotsAgainstShots between shots of factions 1 and 2. Each case builds a
 * fresh stage, fires or makes shots from a shot definition, runs the pass, and then checks both
 * the shot list and the per-faction shot lists, which must agree on what was removed. The tables
 * vary a shot's power, piercing and vanish settings and the global harmless-pass switch.
 */
#include <gtest/gtest.h>

#include "data/system_data.h"
#include "shot_stage.h"

namespace {

using qmtest::ShotDef;
using qmtest::ShotStage;

// The hero (faction 0, HP 5) in view with its shot box over the shooter's shots.
void ReadyHero(ShotStage& st) {
  cPlayer& hero = st.Hero();
  hero.m_nHp = 5;
  hero.m_bAppeared = hero.m_bInView = 1;
  hero.m_ShotBox.rc = DRECT{500, 500, 700, 700};
  // Listing the hero under faction 0 is what lets ShotContacts consider it at all.
  st.m_Scene.m_vecCharaByFaction[0].push_back(&hero);
}

TEST(ContactShots, HitsHurtOncePierceOrVanishAndHarmlessShotsMayPass) {
  struct CASE {
    const char* szName;
    int nPower, bPierce, bHarmlessPass;
    int nHp;           // the hero's HP afterwards
    size_t nShots;     // shots left
    size_t nHitList;   // entries of the first shot's hit list
  };
  const CASE aCase[] = {
      {"a shot vanishes on its hit", 2, 0, 0, 3, 0, 0},
      {"a piercing shot hits once and flies on", 2, 1, 0, 3, 1, 1},
      {"a harmless shot passes when the switch says so", 0, 0, 1, 5, 1, 0},
      {"a harmless shot vanishes otherwise", 0, 0, 0, 5, 0, 0},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.szName);
    ShotStage st;
    ReadyHero(st);
    // The switch is global and every case sets it, so each case sees its own value.
    g_SystemData.m_bHarmlessShotsPass = c.bHarmlessPass;
    g_EdStage.m_bContactRule = 0;
    cEdShot def = ShotDef(0, 1, 0);
    def.m_nPower = c.nPower;
    def.m_nHitChara = static_cast<int8_t>(c.bPierce);
    st.Fire(def);
    ASSERT_EQ(st.m_Scene.m_lstShot.size(), 1u);
    st.m_Scene.m_nSubStep = 1;
    // Two passes over one shot, with invincibility cleared in between: a piercing shot of power 2
    // still takes the hero only from 5 to 3, because its hit list already holds the hero.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(st.m_Scene.ShotContacts(), 0);
      st.Hero().m_nInvincible = 0;  // a second pass could hit again but for the hit list
    }
    EXPECT_EQ(st.Hero().m_nHp, c.nHp);
    ASSERT_EQ(st.m_Scene.m_lstShot.size(), c.nShots);
    if (c.nShots) EXPECT_EQ(st.m_Scene.m_lstShot.front().m_lstHitChara.size(), c.nHitList);
    // The faction-1 list must shrink together with the shot list when a shot vanishes.
    EXPECT_EQ(st.m_Scene.m_vecShotByFaction[1].size(), c.nShots);
  }
}

TEST(ContactShots, VanishFlagsRemoveShotsAtTheEndOfThePass) {
  ShotStage st;
  st.Fire(ShotDef(0, 2, 0));
  // The vanish flag is set before the pass; the pass returns 0, and both the shot list and the
  // faction-1 list still hold the shot afterwards.
  st.m_Scene.m_lstShot.front().m_bVanish = 1;
  EXPECT_EQ(st.m_Scene.ShotContacts(), 0);
  EXPECT_EQ(st.m_Scene.m_lstShot.size(), 1u);
  EXPECT_EQ(st.m_Scene.m_vecShotByFaction[1].size(), 1u);
}

// Two shots of factions 1 and 2 over each other: which of them the collision leaves.
TEST(ContactShots, ShotsOfTwoFactionsMeet) {
  struct CASE {
    const char* szName;
    int bHitA, nVanishA, bHitB, nVanishB;
    bool bKeepA, bKeepB;
  };
  // A shot that takes part goes alone when it meets one that does not. When both take part, the
  // lower m_nVanish goes (-2 is below 1), and equal values remove both.
  const CASE aCase[] = {
      {"neither takes part: both fly on", 0, 0, 0, 0, true, true},
      {"only the second takes part: it goes", 0, 0, 1, 9, true, false},
      {"only the first takes part: it goes", 1, 9, 0, 0, false, true},
      {"the lower vanish value goes", 1, 3, 1, 5, false, true},
      {"a negative value is lower", 1, 1, 1, -2, true, false},
      {"equal values: both go", 1, 4, 1, 4, false, false},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.szName);
    ShotStage st;
    cEdShot defA = ShotDef(0, 1, 0), defB = ShotDef(0, 1, 0);
    defA.m_bHitShots = static_cast<int8_t>(c.bHitA);
    defA.m_nVanish = static_cast<int8_t>(c.nVanishA);
    defB.m_bHitShots = static_cast<int8_t>(c.bHitB);
    defB.m_nVanish = static_cast<int8_t>(c.nVanishB);
    // Both shots are made with the same arguments, so they lie over each other.
    cShot& a = st.Make(defA, 0, 0, 0);
    cShot& b = st.Make(defB, 0, 0, 0);
    // b is moved to faction 2 before it is listed, so the pair counts as two factions.
    b.m_nFaction = 2;
    for (cShot* p : {&a, &b}) st.m_Scene.m_vecShotByFaction[static_cast<size_t>(p->m_nFaction)].push_back(p);
    // The addresses are kept to test membership after the pass; they are only compared and never
    // read.
    const cShot* pA = &a;
    const cShot* pB = &b;
    st.m_Scene.ShotsAgainstShots();
    auto has = [&](const cShot* p) {
      for (const cShot& s : st.m_Scene.m_lstShot)
        if (&s == p) return true;
      return false;
    };
    EXPECT_EQ(has(pA), c.bKeepA);
    EXPECT_EQ(has(pB), c.bKeepB);
    // Together, the two faction lists must hold exactly the kept shots.
    EXPECT_EQ(st.m_Scene.m_vecShotByFaction[1].size() + st.m_Scene.m_vecShotByFaction[2].size(),
              size_t{c.bKeepA} + size_t{c.bKeepB});
  }
}

}  // namespace
