// Replays round-trip: an attempt recorded in play, saved with F1 through the save dialog, every
// global reset, then chosen in the title's replay mode plays every frame with the recorded state
// hash, and again after the record has ended and the replay has started over.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/record.h"
#include "data/system_data.h"
#include "demo/records.h"
#include "demo/stage2.h"
#include "demo/stage3.h"
#include "frontend/title_scene.h"
#include "host/dialog/dlg_input.h"
#include "host/input/vk_codes.h"
#include "program/scene_manager.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/scene_harness.h"
#include "stage/replay_fixture.h"
#include "stage/stage_scene.h"

using namespace qmstage;
using namespace qmstage::replayfix;

namespace {

// Input as a player might give it, from a fixed seed: runs of 1 to 12 frames of directions and
// buttons, now and then left with right or up with down held together; at the end quiet frames
// and two presses, which close a message window left open.
std::string RandomScript(uint32_t nSeed, int nFrames) {
  std::mt19937 gen(nSeed);
  const char* aDir[] = {"", "L", "R", "U", "D", "L R", "U D", "R U", "L D"};
  const char* aButton[] = {"", "", "Z", "X", "C", "Z X"};
  std::string s;
  for (int n = 0; n < nFrames;) {
    const int nRun = 1 + static_cast<int>(gen() % 12);
    s += std::to_string(nRun) + " " + aDir[gen() % 9] + " " + aButton[gen() % 6] + ",";
    n += nRun;
  }
  return s + "30, 1 Z, 30, 1 Z, 30";
}

struct ROUNDTRIP {
  const char* szName;
  cEdStage (*pfnStage)();
  std::string strScript;
};

cEdStage Small() { return SmallStage().TimeLimit(3).Build(); }

// The records of the last attempt: from where the frame counter last started again.
std::vector<TRACE> LastAttempt(const std::vector<TRACE>& v) {
  size_t nFrom = 0;
  for (size_t i = 1; i < v.size(); ++i)
    if (v[i].nFrame < v[i - 1].nFrame) nFrom = i;
  return std::vector<TRACE>(v.begin() + static_cast<long>(nFrom), v.end());
}

constexpr int LIFE_UNLIMITED = 999999;

// Plays the script on the stage from its first play frame with unlimited lives (a retried attempt
// replays with the lives of a first) and no continue prompt, then saves the attempt in play with
// F1. Returns the file and the play frames of that attempt.
std::filesystem::path RecordAndSave(const ROUNDTRIP& c, std::vector<TRACE>& vecPlay) {
  SceneHarness h;
  h.SetFadeTime(1);
  std::filesystem::create_directories("user_data/rpl4");
  h.Load(c.pfnStage());
  h.Start(eSTART::STORY, LIFE_UNLIMITED);
  g_SystemData.m_bStoryMissPrompt = 0;  // a lost hero tries again at once
  EXPECT_TRUE(RunUntil(h, InPlay));
  h.Run(c.strScript);
  EXPECT_TRUE(InPlay());
  vecPlay = PlayedFrames(LastAttempt(h.PlayFrames()));
  HostQueueKey(VK_RETURN);
  h.Run("1 F1");
  EXPECT_EQ(h.Closes(), 0);
  const std::filesystem::path saved = OnlyReplayFile();
  if (saved.empty()) return saved;
  const std::filesystem::path keep = TempFile(std::string(c.szName) + ".rpl4_807");
  std::filesystem::copy_file(saved, keep, std::filesystem::copy_options::overwrite_existing);
  return keep;
}

// Chooses the file in the title's replay mode and plays it for nFrames frames once it is on, the
// confirm button pressed on every other frame: a message window that waits for it reads the live
// keys in a replay too, while play takes its input from the record.
std::vector<TRACE> PlayFromTheTitle(const std::filesystem::path& file, int nFrames) {
  SceneHarness h;
  std::filesystem::create_directories("user_data/rpl4");
  std::filesystem::copy_file(file, "user_data/rpl4/run.rpl4_807");
  g_SystemData.m_bModePicture = 0;
  for (cCmd& c : g_SystemData.m_vecTitleCmd) c.m_bEnable = 0;
  g_SystemData.m_vecTitleCmd[TITLE_REPLAY].m_bEnable = 1;
  h.StartTitle(TITLE_REPLAY, 1);
  EXPECT_TRUE(RunUntil(h, [] { return SceneHarness::State() == cTitleScene::STATE_MODE; }));
  HostQueueText("run.rpl4_807");
  HostQueueKey(VK_RETURN);
  h.Run("1 Z");
  EXPECT_EQ(g_SceneManager.m_nPlayMode, 4);
  EXPECT_NE(g_EdStage.m_strPath.find("run.rpl4_807"), std::string::npos);
  EXPECT_TRUE(RunUntil(h, [] { return g_SceneManager.m_nScene == SCENE_STAGE; }));
  h.Run(ConfirmEveryOtherFrame(nFrames));
  EXPECT_EQ(h.Closes(), 0);
  return h.PlayFrames();
}

}  // namespace

TEST(ReplayRoundTrip, SavedWithF1AndPlayedFromTheTitleTwice) {
  const ROUNDTRIP aCase[] = {
      {"small_scripted", Small, "12 R, 6 R Z, 4, 9 L, 3 L R, 7 Z, 10 R"},
      {"small_random", Small, RandomScript(7, 200)},
      {"stage1_scripted", demo::DemoStage,
       "30, 40 R, 10 R Z, 30 R, 12 R Z, 40 R, 8 Z, 60 R, 14 R Z, 50 R, 10 R X, 40 R, 12 R Z, 20 R, 20 R Z, 40 R, "
       "20 R Z, 30 R"},
      {"stage1_random", demo::DemoStage, RandomScript(11, 600)},
      {"stage2_part1_scripted", demo::DemoStage2Part1, "30, 50 R, 12 R Z, 50 R, 12 R Z, 50 R, 12 R Z, 50 R"},
      {"stage2_part1_random", demo::DemoStage2Part1, RandomScript(19, 400)},
      {"stage2_part2_scripted", demo::DemoStage2Part2, "30, 50 R, 12 R Z, 50 R, 12 R Z, 50 R, 12 R Z, 50 R"},
      {"stage2_part2_random", demo::DemoStage2Part2, RandomScript(13, 400)},
      {"stage3_scripted", demo::DemoStage3, "30, 50 R, 12 R Z, 50 R, 12 R Z, 30 R, 3 X, 3, 3 X, 3, 3 X, 3, 3 X, 60"},
      {"stage3_random", demo::DemoStage3, RandomScript(17, 400)},
  };
  for (const ROUNDTRIP& c : aCase) {
    SCOPED_TRACE(c.szName);
    std::vector<TRACE> vecPlay;
    const std::filesystem::path file = RecordAndSave(c, vecPlay);
    ASSERT_FALSE(file.empty());
    ASSERT_GT(vecPlay.size(), 20u);
    const int nRecorded = vecPlay.back().nFrame;
    // The word, the recorded frames, the word again and the recorded frames again, with room for
    // the frames of held waits.
    const std::vector<TRACE> vecAll = PlayFromTheTitle(file, 2 * (nRecorded + 90) + 300);
    std::filesystem::remove(file);
    const std::vector<TRACE> vecFirst = FirstAttempt(vecAll);
    const std::vector<TRACE> vecSecond =
        FirstAttempt(std::vector<TRACE>(vecAll.begin() + static_cast<long>(vecFirst.size()), vecAll.end()));
    for (const std::vector<TRACE>* pAttempt : {&vecFirst, &vecSecond}) {
      const std::vector<TRACE> vecPlayed = PlayedFrames(*pAttempt);
      ASSERT_EQ(vecPlayed.size(), vecPlay.size());
      ExpectSamePlay(vecPlay, vecPlayed);
    }
  }
}

// A replay of data version 781 keeps that version while it plays, through its restarts: the
// character rules of older replays read it, and nothing else opens a record file meanwhile.
TEST(ReplayRoundTrip, AnOldReplayKeepsItsVersionThroughARestart) {
  const std::filesystem::path file = TempFile("old.rpl4_781");
  {
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(SmallStage().Build());
    h.Start(eSTART::FREE);
    h.Run("20 R, 5 R Z, 10");
    g_nDataVersion = 781;
    const bool bSaved = h.SaveReplay(file.string());
    g_nDataVersion = DATA_VERSION;
    ASSERT_TRUE(bSaved);
  }
  StageHarness h;
  h.SetFadeTime(1);
  h.Start(eSTART::REPLAY, 0, file.string());
  ASSERT_EQ(g_nReadVersion, 781u);
  int nRestarts = 0, nLastFrame = -1;
  for (int i = 0; i < 400 && nRestarts < 2; ++i) {
    h.Run("1");
    ASSERT_EQ(g_nReadVersion, 781u) << "after frame " << i;
    if (InPlay()) {
      if (Scene().m_nFrame < nLastFrame) ++nRestarts;
      nLastFrame = Scene().m_nFrame;
    }
  }
  EXPECT_EQ(nRestarts, 2);
  std::filesystem::remove(file);
}
