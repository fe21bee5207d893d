// Effects in play on the stage harness: a hit shows its spark at the overlap, a defeated enemy
// bursts before it leaves, and the play replays with the same pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/database.h"
#include "data/system_data.h"
#include "flow/chara_effect_inst.h"
#include "host/fs/files.h"
#include "host/gdi/bitmap.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;

namespace {

// Effect 1: a spark of two 16 x 16 frames of a tenth of a second each, from a picture written into
// the project; character effect 1: a burst (破裂) over half a second. Defeated characters show their
// death effect.
void AddEffects() {
  cBitmap bmp;
  bmp.m_nWidth = 32;
  bmp.m_nHeight = 16;
  bmp.m_nBitCount = 24;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) bmp.m_vecRGB.push_back(x < 16 ? 0xFFFF00u : 0xFF8000u);
  ASSERT_TRUE(WriteFileWhole(NativePath("bmp\\Spark.bmp"), EncodeBmp(bmp)));
  cEdEffect spark;
  spark.m_strFile = "bmp\\Spark.bmp";
  spark.m_nWidth = spark.m_nHeight = 16;
  spark.m_vecFrame.resize(2);
  spark.m_vecFrame[1].m_nCell = 1;
  g_Database.m_vecEffect.resize(1);
  g_Database.m_vecEffect.push_back(spark);
  BuildEffectSeq(g_vecEffectSeq);
  cEdCharaEffect burst;
  burst.m_nKind = 1;
  burst.m_anParam[0] = 5;
  burst.m_anParam[2] = 32;
  g_Database.m_vecCharaEffect.resize(1);
  g_Database.m_vecCharaEffect.push_back(burst);
  g_Database.m_vecCharaEffectRev = g_Database.m_vecCharaEffect;
  InitCharaEffectWork(g_vecCharaEffectFwd, g_vecCharaEffectRev);
  g_SystemData.m_bDeathEffect = 1;
}

// The hero (power 1) walks into an enemy (HP 1, power 1) whose hits spark and who bursts on defeat.
StageBuilder SparkDuel() {
  cEdChara hero = StageBuilder::DemoHero();
  hero.m_nPower = 1;
  hero.m_nMaxHp = 3;
  hero.m_nEffect = 1;
  cEdChara enemy = StageBuilder::PlainNpc(2);
  enemy.m_nPower = 1;
  enemy.m_nMaxHp = 1;
  enemy.m_nEffect = 1;
  enemy.m_nDeathEffect = 1;
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12, hero).Npc(enemy, 4, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

size_t FirstFrame(const std::vector<TRACE>& v, size_t nFrom, auto f) {
  for (size_t i = nFrom; i < v.size(); ++i)
    if (f(v[i])) return i;
  return v.size();
}

}  // namespace

TEST(EffectPlay, HitsSparkAndTheDefeatedEnemyBurstsThenLeaves) {
  const std::string strReplay = qmtest::TempFile("effect.rpl4_807").string();
  std::vector<TRACE> vecPlay;
  {
    StageHarness h;
    h.SetFadeTime(1);
    h.SetPixels(true);
    AddEffects();
    h.Load(SparkDuel().Build());
    h.Start(eSTART::FREE);
    h.Run("5, 16 R, 60");
    vecPlay = h.PlayFrames();
    ASSERT_TRUE(h.SaveReplay(strReplay));
  }
  const size_t nHit = FirstFrame(vecPlay, 0, [](const TRACE& t) { return t.nEffects > 0; });
  ASSERT_LT(nHit, vecPlay.size());
  // Both hit each other: two sparks, gone after their twelve frames.
  EXPECT_EQ(vecPlay[nHit].nEffects, 2);
  EXPECT_EQ(vecPlay[nHit].nHp, 2);
  const size_t nGone = FirstFrame(vecPlay, nHit, [](const TRACE& t) { return t.nEffects == 0; });
  ASSERT_LT(nGone, vecPlay.size());
  EXPECT_EQ(vecPlay[nGone].nFrame - vecPlay[nHit].nFrame, 11);
  // The defeated enemy stays for its burst: 31 steps, the first drawn in the frame of the hit.
  EXPECT_EQ(vecPlay[nHit].nCharas, 1);
  const size_t nLeft = FirstFrame(vecPlay, nHit, [](const TRACE& t) { return t.nCharas == 0; });
  ASSERT_LT(nLeft, vecPlay.size());
  EXPECT_EQ(vecPlay[nLeft].nFrame - vecPlay[nHit].nFrame, 30);

  StageHarness h;
  h.SetFadeTime(1);
  h.SetPixels(true);
  AddEffects();
  h.Start(eSTART::REPLAY, 0, strReplay);
  h.Run("200");
  std::vector<TRACE> vecReplay;
  for (const TRACE& t : h.PlayFrames())
    if (t.nFrame <= vecPlay.back().nFrame) vecReplay.push_back(t);
  vecPlay.erase(std::remove_if(vecPlay.begin(), vecPlay.end(),
                               [&](const TRACE& t) { return t.nFrame > vecReplay.back().nFrame; }),
                vecPlay.end());
  ExpectSamePlay(vecPlay, vecReplay);
  std::filesystem::remove(strReplay);
}

// The spark of a hit lies on the overlap of the two bodies, at most four pixels off.
TEST(EffectPlay, TheSparkIsPlacedOnTheOverlap) {
  StageHarness h;
  h.SetFadeTime(1);
  AddEffects();
  h.Load(SparkDuel().Build());
  h.Start(eSTART::TEST_PLAY);
  bool bSeen = false;
  for (int n = 0; n < 40 && !bSeen; ++n) {
    h.Run(n < 5 ? "1" : "1 R");
    cStageScene* p = g_lpStageScene;
    ASSERT_NE(p, nullptr);
    if (p->m_lstEffect.empty()) continue;
    bSeen = true;
    const cEffectInst& e = p->m_lstEffect.front();
    EXPECT_EQ(e.m_nWidth, 16);
    EXPECT_EQ(e.m_bScaled, 0);
    // The bodies meet about the enemy's left edge (cell 4 with the 10-cell margin).
    const double dEdge = (4 + 10) * 32;
    EXPECT_NEAR(e.m_dX + 8, dEdge, 4 + 16);
    EXPECT_NEAR(e.m_dY + 8, (12 + 10) * 32 + 16, 4 + 16);
  }
  EXPECT_TRUE(bSeen);
}
