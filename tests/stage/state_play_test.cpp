// State and presentation commands in play on the stage harness: a character that, once the hero
// comes within six blocks, turns transparent, counts in a common variable, toggles a background
// layer and plays a sound every second; then the record and its replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/save_data.h"
#include "demo/records.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;

namespace {

const char* const SCRIPT = "20, 160 R, 120";

cEdCmd Cmd(int nKind, std::vector<int32_t> vecParam, int nTime = 0) {
  cEdCmd cmd = demo::TimedCmd(nKind, nTime);
  cmd.m_vecParam = std::move(vecParam);
  return cmd;
}

// The watcher: within 6 blocks of the hero (a distance condition shown in test play), its flow
// turns it transparent, adds 1 to common variable 1, toggles background 2 and plays sound 1, then
// waits a second.
StageBuilder WatchStage() {
  StageBuilder b(30, 15);
  b.Row(13, std::string(30, '#')).Hero(2, 12);
  cEdChara watcher = demo::Walker();
  watcher.m_strName = "Watcher";
  watcher.m_nDirection = 0;
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  cEdCond near;
  near.m_nKind = COND_DISTANCE;
  near.m_nWhose = 0;
  near.m_nShape = 0;
  near.m_nValue = 12;
  near.m_nSubject = 2;  // shown in test play
  f.m_vecCond = {near};
  cEdCmd code = Cmd(37, {});
  code.m_strText = "C1 = C1 + 1";
  cEdCmd sound = Cmd(35, {1});
  sound.m_bSoundOnScreen = 0;
  f.m_vecCmd = {Cmd(23, {0, 1, 1}), code, Cmd(34, {2, 2}), sound, Cmd(1, {}, 10)};
  watcher.m_vecFlow = {f};
  b.Npc(watcher, 16, 12);
  cEdBackground sky, layer;
  layer.m_nDrawPass = 1;
  b.Background(sky).Background(layer);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

const cNpc* Watcher() {
  for (const cNpc& n : g_lstNpc)
    if (n.m_Def.m_strName == "Watcher") return &n;
  return nullptr;
}

struct SEEN {
  int nCount = 0, bTransparent = 0, bLayer = 0;
  double dHeroX = 0;
};

TEST(StatePlay, ANearingHeroStartsTheWatchersFlowAndItsRecordReplaysAlike) {
  const std::string strReplay = qmtest::TempFile("state_play.rpl4_807").string();
  std::vector<TRACE> vecPlay;
  std::vector<SEEN> vecSeen;
  {
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(WatchStage().Build());
    h.Start(eSTART::FREE);
    for (int n = 1; n <= 300; ++n) {
      h.Before(n, [&vecSeen] {
        const cNpc* p = Watcher();
        if (!p || g_vPlayer.empty() || g_SaveData.m_vecCommonVar.size() < 2) return;
        vecSeen.push_back(SEEN{g_SaveData.m_vecCommonVar[1], p->m_Def.m_bTransparent,
                               g_EdStage.m_vecBackground.size() > 1 ? g_EdStage.m_vecBackground[1].m_bShow : -1,
                               g_vPlayer.front().m_dX});
      });
    }
    h.Run(SCRIPT);
    vecPlay = h.PlayFrames();
    ASSERT_TRUE(h.SaveReplay(strReplay));
  }
  ASSERT_GT(vecSeen.size(), 200u);
  // Nothing happens while the hero is more than 6 blocks (192 dots) away.
  const auto itFirst = std::find_if(vecSeen.begin(), vecSeen.end(), [](const SEEN& s) { return s.nCount > 0; });
  ASSERT_NE(itFirst, vecSeen.end());
  ASSERT_NE(itFirst, vecSeen.begin());
  const SEEN& before = *(itFirst - 1);
  EXPECT_EQ(before.bTransparent, 0);
  EXPECT_EQ(before.bLayer, 1);
  EXPECT_GT(32 * 16 + 320 - before.dHeroX, 192 - 32);
  EXPECT_EQ(itFirst->bTransparent, 1);
  EXPECT_EQ(itFirst->bLayer, 0);
  // Then once a second: the count goes up and the layer toggles with it.
  const SEEN& last = vecSeen.back();
  EXPECT_GE(last.nCount, 3);
  EXPECT_EQ(last.bLayer, last.nCount % 2 == 0 ? 1 : 0);
  int nSounds = 0;
  for (const TRACE& t : vecPlay) nSounds += static_cast<int>(std::count(t.vecSound.begin(), t.vecSound.end(), 17));
  EXPECT_EQ(nSounds, last.nCount);

  ExpectReplayPlaysSame(vecPlay, strReplay, 400);
}

}  // namespace
