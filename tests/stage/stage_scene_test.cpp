#include "stage/stage_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/save_data.h"
#include "data/system_data.h"
#include "host/fs/files.h"
#include "host/msg/clock.h"
#include "platform/graphics/palette.h"
#include "program/scene_manager.h"
#include "stage/block_cell.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/npc.h"
#include "stage/play_rules.h"
#include "stage/player.h"
#include "stage/replay.h"
#include "test_support.h"

using namespace qmstage;

namespace {

constexpr int SE_MISS = 8;
constexpr int SE_CLEAR = 14;

StageBuilder SmallStage(int nWidth = 20) {
  StageBuilder b(nWidth, 15);
  b.Row(13, std::string(static_cast<size_t>(nWidth), '#')).Hero(2, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

cStageScene& Scene() { return *g_lpStageScene; }

uint32_t Backdrop() {
  const PALETTEENTRY& e = g_Palette[16];
  return (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
}

// Pixels of the last presented frame inside a rectangle that differ from the backdrop.
int DrawnPixels(const StageHarness& h, int x0, int y0, int w, int hgt) {
  int n = 0;
  for (int y = y0; y < y0 + hgt; ++y)
    for (int x = x0; x < x0 + w; ++x) n += h.Pixel(x, y) != Backdrop();
  return n;
}

bool HasSound(const TRACE& t, int n) { return std::find(t.vecSound.begin(), t.vecSound.end(), n) != t.vecSound.end(); }

// The first record at or after index i whose state differs from nState.
size_t NextStateChange(const std::vector<TRACE>& v, size_t i, int nState) {
  while (i < v.size() && v[i].nState == nState) ++i;
  return i;
}

TEST(StageSceneTest, FreePlayFadesInShowsEachBannerAndPlays) {
  StageHarness h;
  h.SetFadeTime(10);
  h.Load(SmallStage().Set([](cEdStage& s) { s.m_bIntroStage = s.m_bIntroStart = 1; }).Build());
  h.SetPixels(true);
  h.Start(eSTART::FREE);
  h.Run("50");
  // The stage word and the part number, then the start word.
  EXPECT_GT(DrawnPixels(h, 256, 224, 128, 32), 0);
  EXPECT_GT(DrawnPixels(h, 384, 224, 32, 32), 0);
  EXPECT_EQ(DrawnPixels(h, 0, 20, 640, 180), 0);  // below the status panel
  h.Run("80");
  EXPECT_GT(DrawnPixels(h, 280, 224, 80, 32), 0);
  EXPECT_EQ(DrawnPixels(h, 384, 224, 32, 32), 0);
  h.Run("70");
  // Playing: no banner, no time limit above the outlines of the hero (row 12) and the floor.
  EXPECT_EQ(DrawnPixels(h, 0, 20, 640, 12 * 32 - 20), 0);
  const auto& v = h.Trace();
  // The fade-in ends on its 11th step; each banner then shows 79 frames.
  size_t nIntro = NextStateChange(v, 0, cStageScene::STATE_FADEIN);
  EXPECT_EQ(nIntro, 10u);
  size_t nPlay = NextStateChange(v, nIntro, cStageScene::STATE_INTRO);
  EXPECT_EQ(nPlay - nIntro, 1u + 79u + 79u);
  EXPECT_EQ(v[nPlay].nState, cStageScene::STATE_PLAY);
  EXPECT_EQ(v[nPlay].nFrame, 0);  // the intro's last frame hands over without playing
  EXPECT_EQ(v[nPlay + 1].nFrame, 1);
  // The hero faces right, so its standing pattern is the right-facing one.
  EXPECT_EQ(v[nPlay].nPattern, 2);
}

TEST(StageSceneTest, TestPlaySkipsTheBannersAndClosesFromThePauseMenu) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(SmallStage().Set([](cEdStage& s) { s.m_bIntroStage = s.m_bIntroStart = 1; }).Build());
  h.Start(eSTART::TEST_PLAY);
  // Space pauses; up moves the cursor from "resume" to the first command; confirm.
  h.Run("10, 1 Space, 1, 1 U, 1, 1 Z, 5");
  const auto& v = h.Trace();
  EXPECT_EQ(v[2].nState, cStageScene::STATE_PLAY);
  EXPECT_EQ(v[10].nState, cStageScene::STATE_PAUSE);
  EXPECT_TRUE(HasSound(v[10], 4));
  EXPECT_EQ(v[14].nState, cStageScene::STATE_FADEOUT);
  int nCloses = 0;
  for (const TRACE& t : v) nCloses += t.nCloses;
  EXPECT_EQ(nCloses, 1);
  EXPECT_EQ(g_SaveData.m_nLife, LIFE_UNLIMITED);
}

TEST(StageSceneTest, TimeRunsDownOncePerSixtyFramesAndTheHeroIsLostAtZero) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(SmallStage().TimeLimit(2).Build());
  h.SetPixels(true);
  h.Start(eSTART::TEST_PLAY);
  h.Run("20");
  EXPECT_GT(DrawnPixels(h, 272, 24, 96, 32), 0);  // the time's three digits
  EXPECT_EQ(DrawnPixels(h, 0, 60, 640, 12 * 32 - 60), 0);  // nothing else above the hero's row
  h.Run("180");
  std::vector<TRACE> v = h.PlayFrames();
  auto at = [&](int nFrame) {
    for (const TRACE& t : v)
      if (t.nFrame == nFrame) return t;
    ADD_FAILURE() << "no play frame " << nFrame;
    return TRACE{};
  };
  EXPECT_EQ(at(59).nTime, 2);
  EXPECT_EQ(at(60).nTime, 1);
  EXPECT_EQ(at(119).nTime, 1);
  TRACE t = at(120);
  EXPECT_EQ(t.nTime, 0);
  EXPECT_EQ(t.bDead, 1);
  EXPECT_TRUE(HasSound(t, SE_MISS));
  // The death display lasts 61 frames; then the stage starts again (test play never runs out).
  EXPECT_EQ(at(180).bDead, 1);
  const auto& all = h.Trace();
  auto it = std::find_if(all.begin(), all.end(), [](const TRACE& r) { return r.nFrame == 180; });
  ASSERT_NE(it, all.end());
  ++it;  // the 61st frame of the death display decides: the new attempt is set up and drawn
  EXPECT_EQ(it->nState, cStageScene::STATE_INTRO);
  EXPECT_EQ(it->nFrame, 0);
  EXPECT_EQ(it->nTime, 2);
  EXPECT_EQ(it->bDead, 0);
}

TEST(StageSceneTest, PlayTimeCountsHundredthsAndStopsAtItsCap) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(SmallStage().Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("3");
  ASSERT_EQ(Scene().m_nState, cStageScene::STATE_PLAY);
  Scene().m_nPlayFrames = 5;
  Scene().CountPlayTime();
  EXPECT_EQ(Scene().m_nPlayTime, 10);
  Scene().CountPlayTime();
  EXPECT_EQ(Scene().m_nPlayTime, 11);
  Scene().m_nPlayFrames = 359999;
  Scene().CountPlayTime();
  EXPECT_EQ(Scene().m_nPlayTime, 599999);
  Scene().CountPlayTime();
  EXPECT_EQ(Scene().m_nPlayFrames, 360000);
  EXPECT_EQ(Scene().m_nPlayTime, 599999);
}

TEST(StageSceneTest, WithoutATimeLimitTheTimeStaysAndIsNotDrawn) {
  StageHarness h;
  h.SetFadeTime(1);
  h.SetPixels(true);
  h.Load(SmallStage().Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("130");
  for (const TRACE& t : h.PlayFrames()) ASSERT_EQ(t.nTime, 999);
  EXPECT_EQ(Scene().m_bNoTimeLimit, 1);
  const PALETTEENTRY& e = g_Palette[16];
  const uint32_t nBack = (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
  for (int y = 24; y < 56; y += 4)
    for (int x = 272; x < 368; x += 4) ASSERT_EQ(h.Pixel(x, y), nBack) << x << "," << y;
}

// Lost hero: the decision once the death display is over, by play kind and lives.
TEST(StageSceneTest, LostHeroDecision) {
  struct CASE {
    const char* szName;
    eSTART mode;
    int nLives;
    int bPrompt;
    int nState;
    int nLivesAfter;
  };
  const CASE cases[] = {
      {"test play", eSTART::TEST_PLAY, 0, 0, cStageScene::STATE_INTRO, LIFE_UNLIMITED},
      {"story, no life left", eSTART::STORY, 0, 0, cStageScene::STATE_GAMEOVER, 0},
      {"story, one life", eSTART::STORY, 1, 0, cStageScene::STATE_INTRO, 0},
      {"story, unlimited", eSTART::STORY, LIFE_UNLIMITED, 0, cStageScene::STATE_INTRO, LIFE_UNLIMITED},
      {"story, continue prompt", eSTART::STORY, 1, 1, cStageScene::STATE_CONTINUE, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.szName);
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(SmallStage().TimeLimit(1).Set([](cEdStage& s) { s.m_bIntroStart = 0; }).Build());
    g_SystemData.m_bStoryMissPrompt = c.bPrompt;
    h.Start(c.mode, c.nLives);
    h.Run("140");
    const auto& v = h.Trace();
    auto it = std::find_if(v.begin(), v.end(), [](const TRACE& t) { return t.bDead; });
    ASSERT_NE(it, v.end());
    auto next = std::find_if(it, v.end(), [](const TRACE& t) { return t.nState != cStageScene::STATE_PLAY; });
    ASSERT_NE(next, v.end());
    EXPECT_EQ(next - it, 61);
    EXPECT_EQ(next->nState, c.nState);
    EXPECT_EQ(next->nLives, c.nLivesAfter);
  }
}

TEST(StageSceneTest, PauseResumesTheStateItCameFrom) {
  // From play: resume with confirm on "resume", the button latch set.
  {
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(SmallStage().Build());
    h.Start(eSTART::FREE);
    h.Run("5, 1 Space, 2, 1 Z, 3");
    const auto& v = h.Trace();
    EXPECT_EQ(v[5].nState, cStageScene::STATE_PAUSE);
    EXPECT_EQ(v[8].nState, cStageScene::STATE_PLAY);
    EXPECT_EQ(v[8].nFrame, v[4].nFrame);
    EXPECT_EQ(v[9].nFrame, v[4].nFrame + 1);
  }
  // From the clear result: cancel goes back to it, step and all.
  {
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(SmallStage().Build());
    h.Start(eSTART::FREE);
    h.Before(6, [] { g_lpStageScene->m_nStageEnd = 1; });
    h.Run("8, 1 Space, 2, 1 X, 3");
    const auto& v = h.Trace();
    EXPECT_EQ(v[5].nState, cStageScene::STATE_CLEAR);
    EXPECT_TRUE(HasSound(v[5], SE_CLEAR));
    EXPECT_EQ(v[8].nState, cStageScene::STATE_PAUSE);
    EXPECT_EQ(v[11].nState, cStageScene::STATE_CLEAR);
    EXPECT_EQ(v[11].nStep, 1);
  }
  // From game over.
  {
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(SmallStage().TimeLimit(1).Build());
    h.Start(eSTART::STORY, 0);
    h.Run("300");
    ASSERT_EQ(Scene().m_nState, cStageScene::STATE_GAMEOVER);
    h.Run("1 Space, 2, 1 Z, 2");
    const auto& v = h.Trace();
    EXPECT_EQ(v[300].nState, cStageScene::STATE_PAUSE);
    EXPECT_EQ(v[304].nState, cStageScene::STATE_GAMEOVER);
    // Confirm on game over fades out to the title.
    h.Run("1 Z, 30");
    EXPECT_EQ(g_SceneManager.m_nScene, SCENE_TITLE);
  }
}

TEST(StageSceneTest, PauseMenuRetryAndTitle) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(SmallStage().TimeLimit(100).Build());
  h.Start(eSTART::FREE);
  h.Before(10, [] { g_EdStage.m_nTimeLimit = 5; });  // the retry takes the start snapshot back
  int bLatch = 0;
  h.Before(76, [&bLatch] { bLatch = g_lpStageScene->m_bButtonLatch; });
  h.Run("70, 1 Space, 1, 1 D, 1, 1 Z, 3");
  const auto& v = h.Trace();
  EXPECT_EQ(v[74].nState, cStageScene::STATE_INTRO);
  EXPECT_EQ(v[74].nTime, 100);
  EXPECT_EQ(v[74].nFrame, 0);
  EXPECT_EQ(g_EdStage.m_nTimeLimit, 100);
  EXPECT_EQ(bLatch, 1);
  // The first command leaves for the title; free play loads its stage file again on the way.
  h.Run("5, 1 Space, 1, 1 U, 1, 1 Z, 30");
  EXPECT_EQ(g_SceneManager.m_nScene, SCENE_TITLE);
  EXPECT_EQ(g_SceneManager.m_nPrevScene, SCENE_STAGE);
}

TEST(StageSceneTest, CodeBeforeAFrameThatPresentsGivesHeldRecords) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(SmallStage().Build());
  h.Start(eSTART::TEST_PLAY);
  h.Before(5, [] {
    for (int i = 0; i < 3; ++i) Present();
  });
  h.Run("10");
  const auto& v = h.Trace();
  ASSERT_EQ(v.size(), 10u);
  for (int i = 4; i < 7; ++i) {
    EXPECT_TRUE(v[static_cast<size_t>(i)].bHeld);
    EXPECT_EQ(v[static_cast<size_t>(i)].nHeldNo, i - 3);
  }
  EXPECT_FALSE(v[7].bHeld);
  EXPECT_EQ(v[7].nFrame, v[3].nFrame + 1);
}

// A run with left and right held together, a pause, a time-out and a retry, saved as a replay:
// a fresh harness plays the same frames.
TEST(StageSceneTest, ReplayPlaysTheSameFrames) {
  const std::string strReplay = qmtest::TempFile("stage_replay.rpl4_807").string();
  std::vector<TRACE> vecPlay;
  int nSeed = 0;
  {
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(SmallStage().TimeLimit(1).Build());
    h.Start(eSTART::FREE);
    uint64_t t0 = timeGetTime();
    h.Run("1");
    nSeed = Scene().m_nSeed;
    EXPECT_GE(static_cast<uint64_t>(static_cast<uint32_t>(nSeed)), t0);
    EXPECT_LE(static_cast<uint64_t>(static_cast<uint32_t>(nSeed)), timeGetTime());
    EXPECT_EQ(g_Replay.m_nSeed, nSeed);
    h.Run("10, 20 L R, 1 Space, 3, 1 Z, 5 L R Z, 10 R, 150");
    ASSERT_GT(Scene().m_nSeed, nSeed);  // the retry started a new attempt with its own seed
    vecPlay = FirstAttempt(h.PlayFrames());
    ASSERT_TRUE(h.SaveReplay(strReplay, true));
    bool bBoth = false;
    for (const TRACE& t : vecPlay) bBoth = bBoth || (t.wDir == 3 && t.nDirNum == 5);
    EXPECT_TRUE(bBoth);
  }
  StageHarness h;
  h.SetFadeTime(1);
  h.Start(eSTART::REPLAY, 0, strReplay);
  h.Run("300");
  EXPECT_EQ(Scene().m_nSeed, nSeed);
  std::vector<TRACE> vecReplay = FirstAttempt(h.PlayFrames());
  ExpectSamePlay(vecPlay, vecReplay);
  // The replay word shows 79 frames after the fade-in.
  const auto& all = h.Trace();
  size_t nIntro = NextStateChange(all, 0, cStageScene::STATE_FADEIN);
  EXPECT_EQ(NextStateChange(all, nIntro, cStageScene::STATE_INTRO) - nIntro, 1u + 79u);
  // The record's end (here, the lost hero) starts the replay again from its banner.
  const auto& v = h.Trace();
  auto it = std::find_if(v.begin(), v.end(), [](const TRACE& t) { return t.bDead; });
  ASSERT_NE(it, v.end());
  auto next = std::find_if(it, v.end(), [](const TRACE& t) { return t.nState != cStageScene::STATE_PLAY; });
  ASSERT_NE(next, v.end());
  EXPECT_EQ(next->nState, cStageScene::STATE_INTRO);
  std::filesystem::remove(strReplay);
}

TEST(StageSceneTest, PlaybackDirectionCancelsOppositeKeysAsThePollDoes) {
  struct CASE {
    WORD w;
    int n;
  };
  for (CASE c : {CASE{0, 5}, CASE{1, 4}, CASE{2, 6}, CASE{3, 5}, CASE{4, 2}, CASE{8, 8}, CASE{12, 5}, CASE{5, 1},
                 CASE{7, 2}, CASE{15, 5}, CASE{10, 9}, CASE{11, 8}})
    EXPECT_EQ(DirNumAsPolled(c.w), c.n) << c.w;
}

// A stage that cannot be set up only clears its frames and waits for the one close it asked for.
TEST(StageSceneTest, FailedSetUpClearsFramesAndClosesOnce) {
  struct CASE {
    const char* szName;
    int nWidth, nHeight;
    bool bRemoveBlockPicture;
  };
  for (CASE c : {CASE{"missing block picture", 20, 15, true}, CASE{"negative width", -1, 15, false},
                 CASE{"map beyond int", 70000, 70000, false}}) {
    SCOPED_TRACE(c.szName);
    StageHarness h;
    h.SetFadeTime(1);
    h.SetPixels(true);
    h.Load(SmallStage().Build());
    if (c.bRemoveBlockPicture) std::filesystem::remove(h.Folder() / "bmp" / "Block.bmp");
    h.Start(eSTART::TEST_PLAY);
    if (!c.bRemoveBlockPicture)
      h.Before(1, [c] {
        g_EdStage.m_nWidth = c.nWidth;
        g_EdStage.m_nHeight = c.nHeight;
      });
    h.Run("5");
    int nCloses = 0;
    const PALETTEENTRY& back = g_Palette[16];
    const uint32_t nBack = (uint32_t{back.peRed} << 16) | (uint32_t{back.peGreen} << 8) | back.peBlue;
    for (const TRACE& t : h.Trace()) {
      nCloses += t.nCloses;
      EXPECT_EQ(t.nState, cStageScene::STATE_FADEIN);
    }
    EXPECT_EQ(nCloses, 1);
    EXPECT_FALSE(Scene().StageReady());
    EXPECT_EQ(h.Pixel(0, 0), nBack);
    EXPECT_EQ(h.Pixel(320, 40), nBack);
    EXPECT_EQ(h.Pixel(639, 479), nBack);
  }
}

// The pause commands each play category offers: 0 title, 1 resume, 2 retry, 3 world map.
TEST(StageSceneTest, PauseCommandsByPlayCategory) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(SmallStage().Build());
  h.Start(eSTART::STORY, 3);
  h.Run("3, 1 Space");
  ASSERT_EQ(Scene().m_nState, cStageScene::STATE_PAUSE);
  struct CASE {
    int nKind, bRetry, bMap, bFlag, bCleared;
    std::vector<int> vecEnabled;
  };
  const CASE cases[] = {
      {0, 0, 0, 1, 0, {1, 1, 0, 0}}, {0, 1, 1, 0, 0, {1, 1, 0, 0}}, {0, 1, 0, 1, 0, {1, 1, 1, 0}},
      {0, 0, 1, 1, 0, {1, 1, 0, 1}}, {1, 1, 1, 1, 0, {1, 1, 0, 0}}, {1, 1, 1, 1, 1, {1, 1, 1, 0}},
      {1, 0, 1, 1, 1, {1, 1, 0, 0}}, {2, 0, 1, 1, 0, {1, 1, 1, 0}}, {3, 0, 1, 1, 0, {1, 1, 1, 0}},
  };
  for (const CASE& c : cases) {
    g_SceneManager.m_nSaveKind = c.nKind;
    g_SystemData.m_bStoryRetry = g_SystemData.m_bChallengeRetry = c.bRetry;
    g_SystemData.m_bStoryPauseToMap = c.bMap;
    g_SaveData.m_nStage = 1;
    g_SaveData.m_vecWorldFlag[1] = c.bFlag;
    g_SaveData.m_vecStageClear.assign(1, cStageClear());
    g_SaveData.m_vecStageClear[0].m_bCleared = c.bCleared;
    h.Run("1");
    std::vector<int> v;
    for (const cCmd& cmd : Scene().m_vecPauseCmd) v.push_back(cmd.m_bEnable);
    EXPECT_EQ(v, c.vecEnabled) << c.nKind << c.bRetry << c.bMap << c.bFlag << c.bCleared;
  }
}

TEST(StageSceneTest, ContinuePromptRetriesOrLeavesForTheMap) {
  for (int nRow : {0, 1}) {
    SCOPED_TRACE(nRow);
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(SmallStage().TimeLimit(1).Build());
    g_SystemData.m_bStoryMissPrompt = 1;
    h.Start(eSTART::STORY, 2);
    h.Run("130");
    ASSERT_EQ(Scene().m_nState, cStageScene::STATE_CONTINUE);
    EXPECT_EQ(g_SaveData.m_nLife, 1);
    h.Run(nRow == 0 ? "2, 1 Z, 1" : "2, 1 D, 1, 1 Z, 1");
    if (nRow == 0) {
      EXPECT_EQ(Scene().m_nState, cStageScene::STATE_PLAY);
      EXPECT_EQ(Scene().m_nTime, 1);
      EXPECT_EQ(Scene().m_bButtonLatch, 0);  // the prompt sets no latch
    } else {
      EXPECT_EQ(Scene().m_nState, cStageScene::STATE_FADEOUT);
      EXPECT_EQ(g_SceneManager.m_nNextScene, SCENE_WORLDMAP);
      EXPECT_EQ(g_SaveData.m_bBackToMap, 1);
    }
  }
}

// A set-up that throws (a stage without any character) is reported once and never entered again.
TEST(StageSceneTest, SetUpThatThrowsIsNotEnteredAgain) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(SmallStage().Build());
  h.Start(eSTART::TEST_PLAY);
  h.Before(1, [] { g_EdStage.m_vecPlacedChara.clear(); });
  h.Run("4");
  int nCloses = 0;
  for (const TRACE& t : h.Trace()) {
    nCloses += t.nCloses;
    EXPECT_EQ(t.nState, cStageScene::STATE_FADEIN);
  }
  EXPECT_GE(nCloses, 1);
  EXPECT_EQ(h.Trace()[1].nCloses + h.Trace()[2].nCloses + h.Trace()[3].nCloses, 0);
}

TEST(StageSceneTest, TimeAboveTheLimitIsHeldAt999) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(SmallStage().TimeLimit(5).Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("3");
  Scene().m_nTime = 1500;
  int nUp = 0;
  for (int i = 0; i < 60; ++i) nUp += Scene().CountDownTime(-1);
  EXPECT_EQ(Scene().m_nTime, 999);
  EXPECT_EQ(nUp, 0);
}

TEST(StageSceneTest, EraseNpcDropsTheCharacterFromItsDefinitionsFaction) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(SmallStage().Npc(StageBuilder::PlainNpc(3), 5, 12).Npc(StageBuilder::PlainNpc(3), 6, 12).Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("2");
  ASSERT_EQ(g_lstNpc.size(), 2u);
  cNpc& first = g_lstNpc.front();
  cNpc* pSecond = &g_lstNpc.back();
  first.m_nFaction = 5;  // the list is chosen by the definition's faction, not the current one
  auto it = EraseNpc(g_lstNpc, g_lstNpc.begin());
  EXPECT_EQ(&*it, pSecond);
  ASSERT_EQ(Scene().m_vecCharaByFaction[3].size(), 1u);
  EXPECT_EQ(Scene().m_vecCharaByFaction[3].front(), pSecond);
}

}  // namespace

// Free play loads its stage file again for the next play; a file that can no longer be read then
// is told in the loader's box, and the game goes back to the title instead of closing. The editor's
// test play has nothing else to play: it closes after the box.
TEST(StageSceneTest, FreePlayStageThatBecameUnreadableGoesBackToTheTitle) {
  for (eSTART mode : {eSTART::FREE, eSTART::TEST_PLAY}) {
    SCOPED_TRACE(mode == eSTART::FREE ? "free play" : "test play");
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(SmallStage().Build());
    h.Start(mode);
    h.Before(6, [] {
      g_lpStageScene->m_nStageEnd = 1;
      const std::string strFile = NativePath(g_EdStage.m_strPath);
      qmtest::WriteAll(strFile, qmtest::ReadAll(strFile).substr(0, 100));  // cut short
    });
    h.Run("60, 1 Z, 60");
    int nCloses = 0;
    for (const TRACE& t : h.Trace()) nCloses += t.nCloses;
    ASSERT_EQ(h.Boxes().size(), 1u);
    EXPECT_NE(h.Boxes()[0].find("が破損しています！"), std::string::npos) << h.Boxes()[0];
    if (mode == eSTART::FREE) {
      EXPECT_EQ(nCloses, 0);
      EXPECT_EQ(g_SceneManager.m_nScene, SCENE_TITLE);
      EXPECT_EQ(g_SceneManager.m_nPrevScene, SCENE_STAGE);
    } else {
      EXPECT_EQ(nCloses, 1);
    }
  }
}
