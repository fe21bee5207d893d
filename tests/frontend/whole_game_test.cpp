// The whole demo game, headless, played from one input script on the scene harness: the title; a
// new story over the world map through stage 1 (a ranking name typed, the attempt saved with F1),
// the map menu's save into slot 1 with auto-save on, stage 2's two parts, stage 3's boss and its
// ending back to the title; a continue from slot 1, the options, the challenge's world 1, and the
// replay of the saved attempt chosen on the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/record.h"
#include "data/option_data.h"
#include "data/ranking.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "demo/stage3.h"
#include "frontend/title_scene.h"
#include "program/scene_manager.h"
#include "stage/demo_runs.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/scene_harness.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;
namespace fs = std::filesystem;

namespace {

constexpr int PLAY = cStageScene::STATE_PLAY, CLEAR = cStageScene::STATE_CLEAR;
constexpr int MENU = 1, TITLE_LOAD = cTitleScene::STATE_LOAD, MENU_SAVE = 2;
constexpr const char* REPLAY_FILE = "user_data/rpl4/stage1.rpl4_807";
constexpr const char* STORY_RANKING = "user_data\\story\\c01.rkg";
constexpr const char* CHALLENGE_RANKING = "user_data\\challenge\\c01.rkg";

// The ranking file at a path, as the game reads it.
cRanking ReadRanking(const char* szPath) {
  cRanking r;
  RECFILE fp = RecFileOpenRead(szPath);
  EXPECT_TRUE(fp && r.Read(*fp) && RecFileClose(fp)) << szPath;
  return r;
}

// The first place of the score table holds the name with the score.
void ExpectFirstScore(const char* szPath, const std::string& strName, int nScore) {
  SCOPED_TRACE(szPath);
  const cRanking r = ReadRanking(szPath);
  ASSERT_FALSE(r.m_vecTable.empty());
  const cRankingEntry& e = r.m_vecTable[0].m_vecEntry.at(0);
  EXPECT_EQ(e.m_bUsed, 1);
  EXPECT_EQ(e.m_strName, strName);
  EXPECT_EQ(e.m_nValue, nScore);
}

cSaveData StorySlot1() {
  cSaveData save;
  save.SetDefault();
  EXPECT_EQ(save.LoadFromSlot(0), 1);
  return save;
}

// The scene kinds the trace passes through, each run of one kind counted once.
std::vector<int> SceneKinds(const std::vector<TRACE>& vec) {
  std::vector<int> v;
  for (const TRACE& t : vec)
    if (v.empty() || v.back() != t.nScene) v.push_back(t.nScene);
  return v;
}

// The records of the last stage scene in the trace; with bPlay only its unheld play frames.
std::vector<TRACE> LastStage(const std::vector<TRACE>& vec, bool bPlay) {
  size_t nFrom = vec.size();
  while (nFrom > 0 && vec[nFrom - 1].nScene == SCENE_STAGE) --nFrom;
  std::vector<TRACE> v;
  for (size_t i = nFrom; i < vec.size(); ++i)
    if (!bPlay || (!vec[i].bHeld && vec[i].nState == PLAY)) v.push_back(vec[i]);
  return v;
}

constexpr int BOSS_DEFEAT_FRAME = 129;  // the play frame in which the boss falls and its points come

// One leg of the script: its keys, the scene kind and state it ends in, and what must hold then
// (or, before a load, what the test wipes so that the load has to bring it back).
struct LEG {
  const char* szWhat;
  const char* szKeys;
  int nScene, nState;
  void (*pfnCheck)(const SceneHarness& h);
};

const LEG g_aScript[] = {
    {"title: NEW GAME", "40, 1 Z, 40", SCENE_WORLDMAP, MENU, nullptr},
    {"map: three steps right to stage 1", "1 R, 1, 1 R, 1, 1 R, 1, 5", SCENE_WORLDMAP, MENU, nullptr},
    {"map: enter stage 1", "1 Z, 5, 1 U, 1, 1 Z, 180", SCENE_STAGE, PLAY, nullptr},
    {"stage 1", STAGE1_RUN, SCENE_STAGE, CLEAR, nullptr},
    {"stage 1 cleared: F1 saves the attempt, F3 enters the ranking under a typed name",
     "type stage1, 1 F1, 5, type QMD, 1 F3, 10, 1 Z, 10", SCENE_STAGE, CLEAR,
     [](const SceneHarness&) {
       EXPECT_TRUE(fs::exists(REPLAY_FILE));
       ExpectFirstScore(STORY_RANKING, "QMD", g_SaveData.m_nGameScore);
     }},
    {"stage 1 cleared: on to the map", "1 Z, 60", SCENE_WORLDMAP, MENU,
     [](const SceneHarness&) {
       EXPECT_EQ(g_SaveData.m_vecWorldFlag.at(1), 1);
       EXPECT_EQ(g_SaveData.m_strName, "QMD");
     }},
    {"map: the menu", "1 X, 30", SCENE_WORLDMENU, MENU, nullptr},
    {"menu: save, the slot list", "1 Z, 5", SCENE_WORLDMENU, MENU_SAVE, nullptr},
    {"menu: save into slot 1", "1 Z, 5, 1 U, 1, 1 Z, 5", SCENE_WORLDMENU, MENU_SAVE,
     [](const SceneHarness&) {
       EXPECT_EQ(g_SaveData.m_nSlot, 0);
       EXPECT_EQ(StorySlot1().m_vecWorldFlag.at(1), 1);
     }},
    {"menu: back to the items", "1 X, 5", SCENE_WORLDMENU, MENU, nullptr},
    {"menu: auto-save on", "1 D, 1, 1 Z, 5, 1 U, 1, 1 Z, 5", SCENE_WORLDMENU, MENU,
     [](const SceneHarness&) { EXPECT_EQ(StorySlot1().m_bAutoSave, 1); }},
    {"menu: back to the map", "1 D, 1, 1 Z, 30", SCENE_WORLDMAP, MENU, nullptr},
    {"map: through the open gate onto stage 2, which asks at once", "1 R, 1, 1 R, 1, 1 R, 1, 1 R, 1, 5",
     SCENE_WORLDMAP, 2, nullptr},
    {"map: enter stage 2", "1 U, 1, 1 Z, 180", SCENE_STAGE, PLAY, nullptr},
    {"stage 2 part 1", "270 R", SCENE_STAGE, CLEAR, nullptr},
    {"stage 2 part 1 cleared: on to part 2", "60, 1 Z, 181", SCENE_STAGE, PLAY,
     [](const SceneHarness&) { EXPECT_EQ(g_EdStage.m_strName, "c02-2"); }},
    {"stage 2 part 2", "85 R, 12 R Z, 200 R", SCENE_STAGE, CLEAR, nullptr},
    {"stage 2 cleared: on to the map, which saves slot 1 itself", "60, 1 Z, 60", SCENE_WORLDMAP, MENU,
     [](const SceneHarness&) {
       const cSaveData slot = StorySlot1();
       EXPECT_EQ(slot.m_vecWorldFlag.at(1), 1);
       EXPECT_EQ(slot.m_vecWorldFlag.at(2), 1);
     }},
    {"map: on to stage 3, which asks at once", "1 R, 1, 1 R, 1, 1 R, 1, 1 R, 1, 5", SCENE_WORLDMAP, 2, nullptr},
    {"map: enter stage 3", "1 U, 1, 1 Z, 180", SCENE_STAGE, PLAY, nullptr},
    {"stage 3: the boss falls to shots; its ending holds the game until Z", STAGE3_RUN, SCENE_STAGE, CLEAR,
     [](const SceneHarness& h) {
       const std::vector<TRACE> vec = LastStage(h.Trace(), false);
       auto it = std::find_if(vec.begin(), vec.end(), [](const TRACE& t) { return t.nScore >= demo::Boss().m_nScore; });
       ASSERT_NE(it, vec.end()) << "the boss's points never came";
       EXPECT_EQ(it->nFrame, BOSS_DEFEAT_FRAME);
       EXPECT_GT(it->nHp, 0);
     }},
    {"stage 3 cleared: the ending returns to the title", "60, 1 Z, 40", SCENE_TITLE, MENU,
     [](const SceneHarness&) {
       for (int n : {1, 2, 3}) EXPECT_EQ(g_SaveData.m_vecWorldFlag.at(static_cast<size_t>(n)), 1) << n;
     }},
    {"title: CONTINUE", "1 D, 1, 1 Z, 5", SCENE_TITLE, TITLE_LOAD,
     [](const SceneHarness&) { g_SaveData.SetDefault(); }},  // what the map shows next comes from the slot
    {"title: slot 1 loads", "1 Z, 40", SCENE_WORLDMAP, MENU,
     [](const SceneHarness&) {
       EXPECT_EQ(g_SaveData.m_vecWorldFlag.at(1), 1);
       EXPECT_EQ(g_SaveData.m_nSlot, 0);
       EXPECT_EQ(g_SaveData.m_bAutoSave, 1);
       EXPECT_EQ(g_SaveData.m_nMapX, demo::MAP_STAGE2_X);  // where the map saved it after stage 2
       EXPECT_EQ(g_SaveData.m_strName, "QMD");
     }},
    {"map: the menu, to the title", "1 X, 30, 1 D, 1, 1 D, 1, 1 D, 1, 1 Z, 5, 1 U, 1, 1 Z, 40", SCENE_TITLE, MENU,
     nullptr},
    {"title: OPTIONS", "1 D, 1, 1 D, 1, 1 D, 1, 1 D, 1, 1 Z, 30", SCENE_OPTION, MENU, nullptr},
    {"options: volume down two", "1 D, 1, 1 D, 1, 1 Z, 2, 1 D, 1, 1 D, 1, 1 Z, 2", SCENE_OPTION, MENU,
     [](const SceneHarness&) { EXPECT_EQ(g_OptionData.m_nSeVolume, 5); }},
    {"options: ranking by hand under the fixed name", "1 D, 1, 1 Z, 2, 1 U, 1, 1 Z, 2", SCENE_OPTION, MENU,
     [](const SceneHarness&) { EXPECT_EQ(g_OptionData.m_nRankMode, 1); }},
    {"options: the name typed", "1 D, 1, type Bob, 1 Z, 2", SCENE_OPTION, MENU,
     [](const SceneHarness&) { EXPECT_EQ(g_OptionData.m_strName, "Bob"); }},
    {"options: back to the title", "1 D, 1, 1 Z, 30", SCENE_TITLE, MENU,
     [](const SceneHarness&) {
       cOptionData stored;
       ASSERT_TRUE(LoadOptionData(stored));
       EXPECT_EQ(stored.m_nSeVolume, 5);
       EXPECT_EQ(stored.m_nRankMode, 1);
       EXPECT_EQ(stored.m_strName, "Bob");
     }},
    {"title: CHALLENGE", "1 U, 1, 1 U, 1, 1 U, 1, 1 Z, 30", SCENE_STAGESELECT, MENU, nullptr},
    {"challenge: world 1", "1 Z, 180", SCENE_STAGE, PLAY, nullptr},
    {"challenge: world 1 played", STAGE1_RUN, SCENE_STAGE, CLEAR, nullptr},
    {"challenge: F3 enters the ranking under the options' name", "1 F3, 10, 1 Z, 10", SCENE_STAGE, CLEAR,
     [](const SceneHarness&) { ExpectFirstScore(CHALLENGE_RANKING, "Bob", g_SaveData.m_nGameScore); }},
    {"challenge: back to the world list", "1 Z, 60", SCENE_STAGESELECT, MENU,
     [](const SceneHarness&) { EXPECT_EQ(g_SaveData.m_vecStageClear.at(0).m_bCleared, 1); }},
    {"challenge: to the title", "1 X, 30", SCENE_TITLE, MENU, nullptr},
    {"title: REPLAY of the F1 file, played to its clear", "1 D, 1, 1 D, 1, type stage1.rpl4_807, 1 Z, 560",
     SCENE_STAGE, CLEAR, [](const SceneHarness&) { EXPECT_EQ(g_SceneManager.m_nPlayMode, TITLE_REPLAY); }},
    {"replay: confirmed, it plays again", "1 Z, 560", SCENE_STAGE, CLEAR, nullptr},
};

}  // namespace

TEST(WholeGame, PlaysEveryModeFromOneScript) {
  SceneHarness h;
  h.StartTitle(TITLE_NEW);
  for (const LEG& leg : g_aScript) {
    SCOPED_TRACE(leg.szWhat);
    h.Run(leg.szKeys);
    ASSERT_EQ(g_SceneManager.m_nScene, leg.nScene);
    ASSERT_EQ(SceneHarness::State(), leg.nState);
    if (leg.pfnCheck) leg.pfnCheck(h);
    ASSERT_FALSE(HasFatalFailure());
  }
  EXPECT_EQ(h.Closes(), 0);
  // Every picture the game names is in the demo: a missing one would stand out in the log.
  EXPECT_EQ(qmtest::ReportText().find("LoadImage Err"), std::string::npos);
  EXPECT_EQ(SceneKinds(h.Trace()),
            (std::vector<int>{SCENE_TITLE, SCENE_WORLDMAP, SCENE_STAGE, SCENE_WORLDMAP, SCENE_WORLDMENU, SCENE_WORLDMAP,
                              SCENE_STAGE, SCENE_WORLDMAP, SCENE_STAGE, SCENE_TITLE, SCENE_WORLDMAP, SCENE_WORLDMENU,
                              SCENE_TITLE, SCENE_OPTION, SCENE_TITLE, SCENE_STAGESELECT, SCENE_STAGE, SCENE_STAGESELECT,
                              SCENE_TITLE, SCENE_STAGE}));

  // The replay plays the story's attempt frame for frame, hashes and all, and so again after the
  // confirm at its clear starts it over.
  const std::vector<TRACE> vecStory = FirstAttempt(h.PlayFrames());
  ASSERT_GT(vecStory.size(), 300u);
  const std::vector<TRACE> vecReplay = LastStage(h.Trace(), true);
  const std::vector<TRACE> vecFirst = FirstAttempt(vecReplay);
  const std::vector<TRACE> vecSecond(vecReplay.begin() + static_cast<long>(vecFirst.size()), vecReplay.end());
  ExpectSamePlay(vecStory, vecFirst);
  ExpectSamePlay(vecStory, FirstAttempt(vecSecond));
}
