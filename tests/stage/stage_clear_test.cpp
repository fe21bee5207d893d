/*
 * Checks the stage-clear tally and ClearStage on an ObjectStage scene. The fixture copies every
 * global these calls touch in its member initialisers, sets up a hero with 5 HP and 2 SP and a
 * known score, and puts the copies back in its destructor. The hold hook is replaced by a lambda
 * that records each hold's frame count in Holds(), so the tests see the holds without waiting.
 * ClosePosted drains the queue first, so any WM_CLOSE it finds later was posted by the call under
 * test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/globals.h"
#include "data/ranking.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "host/msg/messages.h"
#include "object_stage.h"
#include "program/main_wnd.h"
#include "program/scene_manager.h"
#include "stage/player.h"
#include "stage/stage_hold.h"

namespace {

using qmtest::ObjectStage;

// A function-local static, so the capture-free hooks can reach it; the fixture clears it before
// each test.
std::vector<int>& Holds() {
  static std::vector<int> s_vec;
  return s_vec;
}

// Drains the caller's queue: whether a WM_CLOSE was in it.
bool ClosePosted() {
  MSG msg;
  bool bClose = false;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) bClose = bClose || msg.message == WM_CLOSE;
  return bClose;
}

class StageClearTest : public testing::Test {
 protected:
  StageClearTest()
      : m_bSavedActive(g_bAppActive.load()), m_SavedSave(g_SaveData), m_pfnSavedHold(TallyHold()), m_bSavedTest(g_bTestPlay), m_bSavedEditor(g_bFromEditor),
        m_bSavedRanking(g_SceneManager.m_bRanking), m_SavedRanking(g_Ranking) {
    Holds().clear();
    ClosePosted();
    g_bAppActive = 1;
    TallyHold() = [](cStageScene&, int nFrames) { Holds().push_back(nFrames); };
    g_vPlayer.clear();
    cPlayer& hero = g_vPlayer.emplace_back();
    hero.m_nHp = 5;
    hero.m_nSp = 2;
    g_SystemData.m_bExtraLife = 1;
    g_SystemData.m_nExtraLifeStep = 1000;
    // An extra life comes every 1000 points: the tally adds 2170 to 2950 for 5120, crossing 3000,
    // 4000 and 5000, while 98 lives leave room for only one more.
    g_SaveData.m_nGameScore = 2950;
    g_SaveData.m_nScore = 2170;
    g_SaveData.m_nLife = 98;
    g_SaveData.m_nSumRestTime = g_SaveData.m_nSumClearTime = g_SaveData.m_nSumRestHp = g_SaveData.m_nSumRestSp = 0;
    m_Stage.m_Scene.m_nTime = 40;
    m_Stage.m_Scene.m_nPlayTime = 1234;
  }
  ~StageClearTest() override {
    g_vPlayer.clear();
    g_bAppActive = m_bSavedActive;
    g_SaveData = m_SavedSave;
    TallyHold() = m_pfnSavedHold;
    g_bTestPlay = m_bSavedTest;
    g_bFromEditor = m_bSavedEditor;
    g_SceneManager.m_bRanking = m_bSavedRanking;
    g_Ranking = m_SavedRanking;
  }

  ObjectStage m_Stage;
  int32_t m_bSavedActive;
  cSaveData m_SavedSave;
  HOLDFN m_pfnSavedHold;
  int32_t m_bSavedTest, m_bSavedEditor, m_bSavedRanking;
  cRanking m_SavedRanking;
};

TEST_F(StageClearTest, TheTallyAddsTheFiguresAndGrantsTheLivesTheScoreEarned) {
  m_Stage.m_Scene.TallyStage();
  EXPECT_EQ(g_SaveData.m_nGameScore, 5120);
  EXPECT_EQ(g_SaveData.m_nSumRestTime, 40);
  EXPECT_EQ(g_SaveData.m_nSumClearTime, 1234);
  EXPECT_EQ(g_SaveData.m_nSumRestHp, 5);
  EXPECT_EQ(g_SaveData.m_nSumRestSp, 2);
  // 5120 / 1000 - 2950 / 1000: three lives, each with its own hold, the lives held at 99.
  EXPECT_EQ(Holds(), (std::vector<int>{30, 30, 30}));
  EXPECT_EQ(g_SaveData.m_nLife, 99);
  EXPECT_FALSE(ClosePosted());
}

TEST_F(StageClearTest, NoExtraLivesWithoutTheirSettingsAndNoTimeWithoutALimit) {
  struct CASE {
    int nLife, bExtraLife, nStep;
  };
  // The three cases are lives already high, the extra-life switch off, and a step of 0; each must
  // leave the lives as they are and never hold.
  for (const CASE& c : {CASE{999999, 1, 1000}, CASE{5, 0, 1000}, CASE{5, 1, 0}}) {
    g_SaveData.m_nGameScore = 2950;
    g_SaveData.m_nLife = c.nLife;
    g_SystemData.m_bExtraLife = c.bExtraLife;
    g_SystemData.m_nExtraLifeStep = c.nStep;
    // With no time limit, the 40 frames left must not reach the sum.
    m_Stage.m_Scene.m_bNoTimeLimit = 1;
    g_SaveData.m_nSumRestTime = 0;
    m_Stage.m_Scene.TallyStage();
    EXPECT_EQ(g_SaveData.m_nLife, c.nLife);
    EXPECT_EQ(g_SaveData.m_nSumRestTime, 0);
  }
  EXPECT_TRUE(Holds().empty());
}

TEST_F(StageClearTest, AClosedWindowDuringAHoldGrantsNoFurtherLives) {
  // The first hold marks the scene as quitting, so the tally stops after one life (3 to 4) and a
  // WM_CLOSE is expected in the queue.
  TallyHold() = [](cStageScene& scene, int nFrames) {
    Holds().push_back(nFrames);
    scene.m_bQuit = 1;
  };
  g_SaveData.m_nLife = 3;
  m_Stage.m_Scene.TallyStage();
  EXPECT_EQ(Holds().size(), 1u);
  EXPECT_EQ(g_SaveData.m_nLife, 4);
  EXPECT_TRUE(ClosePosted());
}

TEST_F(StageClearTest, TheResultsAndRanksFollowThePlayKind) {
  g_Ranking.SetDefault();
  g_SystemData.m_vecRankSetting.resize(3);
  for (cSysFlagRow& row : g_SystemData.m_vecRankSetting) row.m_vecGenre.assign(5, 1);
  g_SceneManager.m_nSaveKind = 0;
  g_EdStage.m_vecTallyOn.assign(5, 1);
  struct CASE {
    int bTestPlay, bFromEditor, bRanking;
    bool bResult, bRanked;
  };
  const CASE aCase[] = {
      {0, 0, 1, true, true},    // a ranked category: results and ranks
      {0, 0, 0, false, false},  // ranking off: neither
      {1, 0, 0, true, true},    // a test play: results all the same
      {1, 1, 0, true, false},   // play from the editor: no rank looked up
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(testing::Message() << c.bTestPlay << c.bFromEditor << c.bRanking);
    g_bTestPlay = c.bTestPlay;
    g_bFromEditor = c.bFromEditor;
    g_SceneManager.m_bRanking = c.bRanking;
    cStageScene& scene = m_Stage.m_Scene;
    // The results are zeroed and the record flag is set each round, so a nonzero result or a
    // cleared flag can only come from this ClearStage.
    scene.m_vecResult.assign(5, 0);
    scene.m_bNewRecord = 1;
    g_SaveData.m_nGameScore = 100;
    scene.ClearStage();
    EXPECT_EQ(scene.m_vecResult[0] != 0, c.bResult);
    // Rank 0 is first place; where no rank is looked up, all five ranks are expected to be -1.
    EXPECT_EQ(scene.m_vecRank[0] == 0, c.bRanked);
    EXPECT_EQ(scene.m_bNewRecord, c.bRanked ? 1 : 0);
    if (!c.bRanked) EXPECT_EQ(scene.m_vecRank, std::vector<int>(5, -1));
  }
}

}  // namespace
