// Crowded stages played twice on the harness, once with the fast walks (the contact pass searching
// its grids, the sub-step's joined walks over the characters) and once with the general ones (every
// pair, one walk per pass): frame by frame the same state hash, hero, counts and sounds, and for the
// sub-step's walks the same pictures. The crowds fight: stacked characters of three factions hurt each other, turn
// on whoever touched them first, die into summoned bats and shot volleys; turrets fire shots that
// pierce, carry coins or cancel each other; the dead and some shots' hits lift the hero at once;
// the hero walks in shooting and swinging its sword.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>

#include "data/cmd.h"
#include "data/cond.h"
#include "data/edmove.h"
#include "data/system_data.h"
#include "demo/records.h"
#include "stage/distance_draw.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;

namespace {

constexpr int W = 24, H = 15;
constexpr int FRAMES = 200;

// On a touch the character takes whoever touched it first this frame as target 1 and makes for it.
cEdFlow TurnOnToucher() {
  cEdMove* pMove = nullptr;
  cEdFlow f = demo::MoveFlow(5, 4, pMove);
  f.m_nTrigger = 4;
  f.m_bHitTarget = 1;
  f.m_nHitTargetSlot = 1;
  pMove->m_nSpeed = 20;
  pMove->m_nTargetSlot = 1;
  return f;
}

// On its death: a bat of palette row nBatRow, then a volley of three shots.
cEdFlow DieIntoBatAndVolley(int nBatRow) {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_DEATH;
  cEdShot* pBat = nullptr;
  cEdCmd bat = demo::ShotCmd(14, 0, pBat);
  pBat->m_nCount = 1;
  pBat->m_nSummonPal = 1;
  pBat->m_nSummonIndex = static_cast<int16_t>(nBatRow);
  pBat->m_bAttack = 1;  // the bat's touches tell its summoner
  bat.m_bParallel = 1;
  cEdShot* pShot = nullptr;
  cEdCmd volley = demo::ShotCmd(11, 0, pShot);
  pShot->m_nCount = 3;
  pShot->m_nFormation = 2;
  pShot->m_anFormation[0] = 40;
  pShot->m_nGraphic = 2;
  pShot->m_nSpeed = 30;
  pShot->m_nPower = 1;
  pShot->m_bLimitLife = 1;
  pShot->m_nLife = 20;
  volley.m_bParallel = 1;
  f.m_vecCmd = {bat, volley};
  return f;
}

cEdChara Brawler(int nFaction, int nBatRow) {
  cEdChara c = demo::Walker();
  c.m_nPassGroup = static_cast<int8_t>(nFaction);
  c.m_nPower = 1;
  c.m_nMaxHp = 3;
  c.m_vecFlow = {demo::PatrolFlow(), demo::WallTurnFlow(), TurnOnToucher(), DieIntoBatAndVolley(nBatRow),
                 demo::BurstOnDeath()};
  return c;
}

// A turret of a faction whose shots do what fn makes of them.
cEdChara Turret(int nFaction, const std::function<void(cEdShot&)>& fn) {
  cEdChara c = demo::Turret();
  c.m_nPassGroup = static_cast<int8_t>(nFaction);
  c.m_nMaxHp = 2;
  c.m_vecFlow[0] = demo::TurretFlow(3, 30);
  fn(*c.m_vecFlow[0].m_vecCmd[0].m_holdShot.Get());
  return c;
}

// An item that moves the hero half a block at once, left (direction code 2) or right (3): the
// warp of an item command.
cEdItem Hop(int nDir) {
  cEdItem it = demo::ItemDef("Hop", 3);
  cEdCmd warp = demo::ParamCmd(1, 5, {});
  cEdMove& mv = CreateEdMove(warp.m_holdMove);
  mv.m_nMoveMode = 0;
  mv.m_nDir = static_cast<int8_t>(nDir);
  mv.m_nDist = 1;
  it.m_vecCmd = {warp};
  return it;
}

StageBuilder Crowd() {
  StageBuilder b(W, H);
  cEdChara hero = StageBuilder::DemoHero();
  hero.m_nPower = 3;  // a touch defeats a brawler
  hero.m_nMaxHp = 999;
  hero.m_nPassGroup = 5;  // its pairs come after some of the crowd's own
  b.Row(13, std::string(W, '#')).Hero(8, 12, hero).HitLevel(3);  // amid the crowd
  b.Set([](cEdStage& s) {
    s.m_bIntroStart = 0;
    s.m_nInvincibleChara = 2;
    s.m_nRehitChara = 4;
  });
  cEdStage& st = b.Stage();
  const int nBatRow = static_cast<int>(st.m_vecPalChara.size());
  cEdChara bat = demo::Flyer();
  bat.m_nPassGroup = 4;
  bat.m_nPower = 1;
  st.m_vecPalChara.push_back(bat);
  const int nHop = static_cast<int>(st.m_vecPalItem.size());
  st.m_vecPalItem.push_back(Hop(3));
  // The lower brawlers carry hops, to the left on even columns.
  const int nCarried = static_cast<int>(st.m_vecPlacedItem.size());
  b.Item(Hop(2), 0, 0).Item(Hop(3), 0, 0);
  for (int x = 4; x < W - 1; ++x) {
    const int f = 2 + x % 3;
    b.Npc(Brawler(f, nBatRow), x, 12, 1 + x % 4, nCarried + x % 2);
    b.Npc(Brawler(2 + (x + 1) % 3, nBatRow), x, 11, 2);
    if (x % 3 == 0) b.Npc(demo::Flyer(), x, 9, 2);
  }
  b.Npc(Turret(2, [](cEdShot& s) { s.m_nHitChara = 1; }), 6, 8);  // piercing
  b.Npc(Turret(3, [](cEdShot& s) {
          s.m_nItemPal = 2;  // each hit gives the hero a coin
          s.m_nItem = 2;
        }),
        12, 8);
  b.Npc(Turret(3, [nHop](cEdShot& s) {
          s.m_nItemPal = 2;  // or a hop to the right
          s.m_nItem = static_cast<int16_t>(nHop);
        }),
        11, 9);
  b.Npc(Turret(4, [](cEdShot& s) {
          s.m_bHitShots = 1;
          s.m_nVanish = 3;
        }),
        18, 8);
  b.Npc(Turret(2, [](cEdShot& s) {
          s.m_bHitShots = 1;
          s.m_nVanish = 5;
          s.m_nImpact = 4;
        }),
        20, 7);
  return b;
}

struct PLAY {
  std::vector<TRACE> vecFrame;
  int nDeaths = 0;  // sound 9: defeated characters
  int nMostShots = 0;
  int nFactionListFaults = 0;  // frames whose faction lists did not follow the character list
};

// Each faction's list holds the hero (first) when it is of that faction, then that faction's
// characters in the order of the character list.
bool FactionListsFollowTheCharacters() {
  if (!g_lpStageScene || g_vPlayer.empty()) return true;
  const cPlayer& hero = g_vPlayer.front();
  const auto& vec = g_lpStageScene->m_vecCharaByFaction;
  for (size_t f = 0; f < vec.size(); ++f) {
    std::list<cChara*> lstWant;
    if (static_cast<size_t>(hero.m_nFaction) == f) lstWant.push_back(const_cast<cPlayer*>(&hero));
    for (cNpc& npc : g_lstNpc)
      if (static_cast<size_t>(npc.m_nFaction) == f) lstWant.push_back(&npc);
    if (vec[f] != lstWant) return false;
  }
  return true;
}

// Which general walk a replay holds the fast one to: the scene's switch for it, and whether the
// frames' pictures are compared too.
struct WALKS {
  int cStageScene::*pGeneral;
  bool bPixels;
};
constexpr WALKS CONTACT_WALKS{&cStageScene::m_bGeneralContacts, false};
constexpr WALKS STEP_WALKS{&cStageScene::m_bGeneralSteps, true};

// The replay of the recorded play, with the general walks or the fast ones.
PLAY Replay(const std::string& strReplay, const std::function<void(cSystemData&)>& fnSystem, WALKS walks,
            bool bGeneral) {
  StageHarness h;  // loads the project's System data: the switches are set on it after
  fnSystem(g_SystemData);
  h.SetFadeTime(1);
  h.SetPixels(walks.bPixels);
  DistanceBlinkCounter() = 0;  // both plays blink their distance displays alike
  h.Start(eSTART::REPLAY, 0, strReplay);
  PLAY p;
  for (int n = 1; n <= FRAMES + 10; ++n)
    h.Before(n, [walks, bGeneral, &p] {
      if (g_lpStageScene) g_lpStageScene->*walks.pGeneral = bGeneral ? 1 : 0;
      p.nFactionListFaults += FactionListsFollowTheCharacters() ? 0 : 1;
    });
  h.Run(std::to_string(FRAMES));
  p.vecFrame = h.PlayFrames();
  for (const TRACE& t : p.vecFrame) {
    p.nDeaths += static_cast<int>(std::count(t.vecSound.begin(), t.vecSound.end(), 9));
    p.nMostShots = std::max(p.nMostShots, t.nShots);
  }
  return p;
}

// Records the hero walking into the crowd shooting and swinging, then replays it both ways.
void ExpectSameCrowdPlay(const cEdStage& stage, const std::function<void(cSystemData&)>& fnSystem, WALKS walks) {
  const std::string strReplay = qmtest::TempFile("crowd.rpl4_807").string();
  {
    StageHarness h;
    fnSystem(g_SystemData);
    h.SetFadeTime(1);
    h.Load(stage);
    h.Start(eSTART::FREE);
    h.Run("5, 40 R X, 30 R C, 40 X, 30 L C, " + std::to_string(FRAMES - 145) + " R X");
    ASSERT_TRUE(h.SaveReplay(strReplay));
  }
  const PLAY general = Replay(strReplay, fnSystem, walks, true);
  const PLAY fast = Replay(strReplay, fnSystem, walks, false);
  std::filesystem::remove(strReplay);
  ASSERT_GT(general.vecFrame.size(), static_cast<size_t>(FRAMES / 2));
  // The crowd did fight: characters died and shots flew.
  EXPECT_GT(general.nDeaths, 5);
  EXPECT_GT(general.nMostShots, 5);
  EXPECT_EQ(fast.nFactionListFaults, 0);
  ExpectSamePlay(general.vecFrame, fast.vecFrame);
  ASSERT_EQ(general.vecFrame.size(), fast.vecFrame.size());
  for (size_t i = 0; i < general.vecFrame.size(); ++i)
    ASSERT_EQ(general.vecFrame[i].vecSound, fast.vecFrame[i].vecSound) << "frame " << general.vecFrame[i].nFrame;
}

TEST(ContactCrowd, TheGridsPlayAsTheGeneralPass) {
  struct CASE {
    const char* szName;
    std::function<void(cEdStage&)> fnStage;
    std::function<void(cSystemData&)> fnSystem;
  };
  const CASE aCase[] = {
      {"as built", [](cEdStage&) {}, [](cSystemData&) {}},
      {"contacts off screen too, attack triggers at once, harmless shots pass",
       [](cEdStage& s) { s.m_bContactRule = 0; },
       [](cSystemData& d) {
         d.m_bHarmlessShotsPass = 1;
         d.m_bImmediateHitTriggers = 1;
       }},
      {"the dead leave at once, shots checked every other sub-step",
       [](cEdStage& s) { s.m_nSubLevel = 2; },
       [](cSystemData& d) { d.m_bDeathEffect = 0; }},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.szName);
    StageBuilder b = Crowd();
    b.Set(c.fnStage);
    ExpectSameCrowdPlay(b.Build(), c.fnSystem, CONTACT_WALKS);
  }
}

// The summoned bats of the crowd live a few frames.
void ShortLivedBats(cEdStage& s) {
  for (cEdChara& c : s.m_vecPlacedChara)
    for (cEdFlow& f : c.m_vecFlow)
      for (cEdCmd& cmd : f.m_vecCmd)
        if (cEdShot* pShot = cmd.m_holdShot.Get(); pShot != nullptr && pShot->m_nSummonPal == 1) {
          pShot->m_bLimitRange = 1;
          pShot->m_nRange = 2;
        }
}

// The sub-step's joined walks over the characters (activity with life and counters, range tests
// with conditions, all of them in one walk when no character has conditions or a group and no
// item lies on the stage; no walk for absent block characters), the draw's walks over only the depth
// layers that hold characters or shots and its skipped distance display while no character has a distance
// condition play and draw as the general walks do.
TEST(ContactCrowd, TheJoinedWalksPlayAsTheGeneralOnes) {
  struct CASE {
    const char* szName;
    std::function<void(cEdStage&)> fnStage;
  };
  const CASE aCase[] = {
      {"as built, one depth layer", [](cEdStage&) {}},
      {"characters and their shots over several depth layers (one beyond the last), short-lived bats",
       [](cEdStage& s) {
         for (size_t i = 0; i < s.m_vecPlacedChara.size(); ++i) {
           cEdChara& c = s.m_vecPlacedChara[i];
           c.m_nZ = static_cast<int8_t>(std::array{0, 3, 5, 12}[i % 4]);
           for (cEdFlow& f : c.m_vecFlow)
             for (cEdCmd& cmd : f.m_vecCmd)
               if (cEdShot* pShot = cmd.m_holdShot.Get(); pShot != nullptr)
                 pShot->m_nZ = static_cast<int8_t>(std::array{7, 2, 0, -3}[i % 4]);
         }
         ShortLivedBats(s);
       }},
      {"activity ranges and groups, a moving block character, all layers at once",
       [](cEdStage& s) {
         for (size_t i = 0; i < s.m_vecPlacedChara.size(); ++i) {
           cEdChara& c = s.m_vecPlacedChara[i];
           c.m_nActMode = static_cast<int8_t>(i % 2);
           c.m_nActArea = static_cast<int8_t>(i % 4);
           c.m_bGroup = i % 3 == 0 ? 1 : 0;
           c.m_nGroup = static_cast<int16_t>(i % 5);
         }
         cEdChara block = demo::Platform();
         block.m_nX = 10;
         block.m_nY = 6;
         s.m_vecPlacedChara.push_back(block);
         s.m_bDrawLayers = 0;
         ShortLivedBats(s);
       }},
      {"conditions: near the hero, or a stage variable",
       [](cEdStage& s) {
         for (size_t i = 0; i < s.m_vecPlacedChara.size(); ++i) {
           cEdCond cond;
           cond.m_nKind = static_cast<int8_t>(i % 2 == 0 ? COND_DISTANCE : COND_STAGEVAR);
           cond.m_nValue = i % 2 == 0 ? 16 : 0;  // within 8 blocks; the variable is 0
           s.m_vecPlacedChara[i].m_vecCond = {cond};
         }
         ShortLivedBats(s);
       }},
      {"only the summoned bats show a distance condition, of a flow",
       [](cEdStage& s) {
         cEdCond cond;
         cond.m_nKind = COND_DISTANCE;
         cond.m_nValue = 2;
         cond.m_nStatus = 2;
         cond.m_nSubject = 1;  // shown
         cEdFlow f;
         f.m_vecCond = {cond};
         s.m_vecPalChara.back().m_vecFlow.push_back(f);  // the bat, last of the palette
         ShortLivedBats(s);
       }},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.szName);
    StageBuilder b = Crowd();
    b.Set(c.fnStage);
    ExpectSameCrowdPlay(b.Build(), [](cSystemData&) {}, STEP_WALKS);
  }
}

}  // namespace
