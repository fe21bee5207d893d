// F1/F2 during stage play save a replay through the save dialog; the title's replay mode loads one
// by a file choice and plays the saved attempt again, frame for frame.
#include "stage/replay_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "base/user_messages.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "host/dialog/dlg_input.h"
#include "host/input/vk_codes.h"
#include "host/text/cp932.h"
#include "program/scene_manager.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/scene_harness.h"
#include "stage/harness/stage_builder.h"
#include "stage/replay.h"
#include "stage/replay_fixture.h"
#include "stage/stage_scene.h"

using namespace qmstage;
using namespace qmstage::replayfix;

namespace {

// Starts free play of the small stage and runs into the play state.
void StartPlay(SceneHarness& h) {
  StartFree(h, SmallStage().TimeLimit(3).Build());
  h.Run("3");
  ASSERT_EQ(Scene().m_nState, cStageScene::STATE_PLAY);
}

}  // namespace

// Nothing recorded yet: F1 on the first play frame and F2 without a previous attempt only buzz,
// once per 60 held frames, and play goes on drawing.
TEST(ReplayKeys, EmptyRecordBuzzesOncePerSixtyHeldFrames) {
  SceneHarness h;
  h.SetFadeTime(1);
  Dialogs dlg(h);
  StartFree(h, SmallStage().Build());
  ASSERT_TRUE(RunUntil(h, InPlay));
  ASSERT_EQ(Scene().m_nFrame, 0);
  size_t nFrom = h.Trace().size();
  h.Run("1 F1");  // the first play frame: the record is still empty
  EXPECT_EQ(h.Sounds(nFrom), std::vector<int>{SE_BUZZER});
  const int nFrame = Scene().m_nFrame;
  nFrom = h.Trace().size();
  h.Run("121 F2");
  EXPECT_EQ(Count(h.Sounds(nFrom), SE_BUZZER), 2);  // the wait from F1 still ran: frames 60 and 120
  EXPECT_EQ(Scene().m_nFrame, nFrame + 121);
  nFrom = h.Trace().size();
  h.Run("1, 1 F2");
  EXPECT_EQ(Count(h.Sounds(nFrom), SE_BUZZER), 0);  // 60 frames have not passed since the last one
  EXPECT_TRUE(dlg.vecAsked.empty());
  EXPECT_TRUE(g_ReplayLast.m_vecDir.empty());
}

// F1 mid-play: the decide sound, one save request for this attempt, a frame that neither plays nor
// draws, and a file that loads to the same streams, seed and status.
TEST(ReplayKeys, F1SavesTheCurrentAttempt) {
  SceneHarness h;
  h.SetFadeTime(1);
  Dialogs dlg(h);
  StartPlay(h);
  h.Run("10 R, 4 Z, 6 L, 3");
  const int nFrame = Scene().m_nFrame;
  const size_t nFrom = h.Trace().size();
  HostQueueKey(VK_RETURN);  // takes the proposed name
  h.Run("1 F1");
  ASSERT_EQ(dlg.vecAsked.size(), 1u);
  EXPECT_EQ(dlg.vecAsked[0], std::make_pair(WM_GAME_SAVEREPLAY, WPARAM{0}));
  EXPECT_EQ(h.Sounds(nFrom), std::vector<int>{SE_DECIDE});
  EXPECT_EQ(Scene().m_nFrame, nFrame);
  EXPECT_EQ(h.Closes(), 0);
  const fs::path path = OnlyReplayFile();
  ASSERT_FALSE(path.empty());
  EXPECT_NE(path.filename().string().find("test__"), std::string::npos);
  const LOADED r = LoadReplay(path);
  ASSERT_EQ(r.nResult, 1);
  ExpectSameRecord(r.replay, g_Replay);
  EXPECT_EQ(r.replay.m_nSeed, Scene().m_nSeed);
  EXPECT_EQ(r.status.m_nLife, g_ReplaySaveData.m_nLife);
  int nFrames = 0;
  for (uint32_t n : r.replay.m_vecDirRun) nFrames += static_cast<int>(n);
  EXPECT_EQ(nFrames, nFrame);
  // The pause menu takes the keys as well, and stays.
  h.Run("1 Space, 2");
  ASSERT_EQ(Scene().m_nState, cStageScene::STATE_PAUSE);
  HostQueueKey(VK_RETURN);
  h.Run("1 F1");
  EXPECT_EQ(dlg.vecAsked.size(), 2u);
  EXPECT_EQ(Scene().m_nState, cStageScene::STATE_PAUSE);
}

// After a retry F2 saves the first attempt, with the seed and status it started with.
TEST(ReplayKeys, F2SavesThePreviousAttemptWithItsOwnStatus) {
  SceneHarness h;
  h.SetFadeTime(1);
  Dialogs dlg(h);
  StartPlay(h);
  const int nSeed = Scene().m_nSeed;
  h.Run("8 R, 2");
  const cReplay first = g_Replay;
  // The retry restores this score: the second attempt starts with it, the first did not.
  g_SaveData.m_nKeptScore = 777;
  h.Run("1 Space, 2, 1 D, 1, 1 Z, 3, 5 L");  // pause, down to retry, confirm
  ASSERT_EQ(Scene().m_nState, cStageScene::STATE_PLAY);
  ASSERT_EQ(g_SaveData.m_nGameScore, 777);
  ExpectSameRecord(g_ReplayLast, first);
  HostQueueKey(VK_RETURN);
  h.Run("1 F2");
  ASSERT_EQ(dlg.vecAsked.size(), 1u);
  EXPECT_EQ(dlg.vecAsked[0], std::make_pair(WM_GAME_SAVEREPLAY, WPARAM{1}));
  const LOADED r = LoadReplay(OnlyReplayFile());
  ASSERT_EQ(r.nResult, 1);
  ExpectSameRecord(r.replay, first);
  EXPECT_EQ(r.replay.m_nSeed, nSeed);
  EXPECT_EQ(r.status.m_nGameScore, 0);
  EXPECT_EQ(g_ReplaySaveData.m_nGameScore, 777);
}

// In playback and with recording off the keys do nothing: no sound, no request, play goes on.
TEST(ReplayKeys, NothingInPlaybackOrWithRecordingOff) {
  fs::path replay;
  {
    SceneHarness h;
    h.SetFadeTime(1);
    StartPlay(h);
    h.Run("20 R");
    replay = TempFile("replay_keys.rpl4_807");
    ASSERT_TRUE(h.SaveReplay(replay.string()));
  }
  for (bool bPlayback : {true, false}) {
    SCOPED_TRACE(bPlayback);
    SceneHarness h;
    h.SetFadeTime(1);
    Dialogs dlg(h);
    if (bPlayback) {
      h.Start(eSTART::REPLAY, 0, replay.string());
      ASSERT_TRUE(RunUntil(h, InPlay));
    } else {
      StartPlay(h);
      g_SystemData.m_bReplay = 0;
      h.Run("5 R");
    }
    ASSERT_EQ(Scene().m_nState, cStageScene::STATE_PLAY);
    const int nFrame = Scene().m_nFrame;
    const size_t nFrom = h.Trace().size();
    h.Run("3 F1, 3 F2");
    EXPECT_TRUE(h.Sounds(nFrom).empty());
    EXPECT_TRUE(dlg.vecAsked.empty());
    EXPECT_EQ(Scene().m_nFrame, nFrame + 6);
  }
  fs::remove(replay);
}

// F1 held inside a game wait saves from the pause thread: the decide sound and one request, and
// the save's pass neither draws nor counts, so the wait still shows its 30 frames in one run; the
// file holds the attempt up to the frame that waits.
TEST(ReplayKeys, F1DuringAModalWaitSavesFromThePauseThread) {
  SceneHarness h;
  h.SetFadeTime(1);
  Dialogs dlg(h);
  StartFree(h, WaitingStage(GameWaitCmd(5)).Build());
  HostQueueKey(VK_RETURN);
  h.Run("14, 1 F1, 40");
  const std::vector<TRACE>& v = h.Trace();
  size_t nFirst = 0;
  while (nFirst < v.size() && !v[nFirst].bHeld) ++nFirst;
  ASSERT_LT(nFirst, 14u);  // F1 comes inside the wait
  size_t nEnd = nFirst;
  while (nEnd < v.size() && v[nEnd].bHeld) ++nEnd;
  EXPECT_EQ(nEnd - nFirst, 30u);
  ASSERT_EQ(dlg.vecAsked.size(), 1u);
  EXPECT_EQ(dlg.vecAsked[0], std::make_pair(WM_GAME_SAVEREPLAY, WPARAM{0}));
  EXPECT_EQ(dlg.vecAtRecord[0], 14u);  // after the held frame that read F1, before the next
  EXPECT_EQ(Count(h.Sounds(14), SE_DECIDE), 1);
  EXPECT_EQ(h.Sounds(15), std::vector<int>{});
  EXPECT_EQ(h.Closes(), 0);
  const LOADED r = LoadReplay(OnlyReplayFile());
  ASSERT_EQ(r.nResult, 1);
  int nFrames = 0;
  for (uint32_t n : r.replay.m_vecDirRun) nFrames += static_cast<int>(n);
  EXPECT_EQ(nFrames, v[nFirst].nFrame);
  EXPECT_GT(Scene().m_nFrame, v[nFirst].nFrame);
}

// F1 and F2 on a full disk: for each, a box saying which file was not saved and why, the same in
// the report log, no file, and play goes on.
TEST(ReplayKeys, OnAFullDiskABoxSaysWhyAndPlayGoesOn) {
  SceneHarness h;
  h.SetFadeTime(1);
  Dialogs dlg(h);
  StartPlay(h);
  h.Run("8 R, 2");
  g_ReplayLast = g_Replay;  // a previous attempt for F2
  qmtest::FullDisk disk;
  for (const char* szKey : {"F1", "F2"}) {
    SCOPED_TRACE(szKey);
    const size_t nBoxes = h.Boxes().size();
    HostQueueKey(VK_RETURN);
    h.Run(std::string("1 ") + szKey);
    ASSERT_EQ(h.Boxes().size(), nBoxes + 1);
    const std::string& strBox = h.Boxes().back();
    EXPECT_NE(strBox.find("test__"), std::string::npos) << strBox;
    EXPECT_NE(strBox.find("の保存に失敗しました！\nディスクの空き容量が足りません。"), std::string::npos) << strBox;
    EXPECT_NE(qmtest::ReportText().find(SJ("の保存に失敗しました！\r\nディスクの空き容量が足りません。")),
              std::string::npos);
    const int nFrame = Scene().m_nFrame;
    h.Run("5 R");
    EXPECT_EQ(Scene().m_nState, cStageScene::STATE_PLAY);
    EXPECT_EQ(Scene().m_nFrame, nFrame + 5);
  }
  EXPECT_EQ(dlg.vecAsked.size(), 2u);
  EXPECT_TRUE(OnlyReplayFile().empty());
  EXPECT_EQ(h.Closes(), 0);
}

// A stage whose result leaves by itself takes no replay keys while its clear word shows: F1 held
// there asks for nothing, sounds nothing and saves nothing.
TEST(ReplayKeys, AnAutomaticClearResultTakesNoReplayKeys) {
  SceneHarness h;
  h.SetFadeTime(1);
  Dialogs dlg(h);
  StartFree(h, SmallStage().Item(demo::Goal(), 4, 12).Set([](cEdStage& s) { s.m_bClearAutoExit = 1; }).Build());
  ASSERT_TRUE(RunUntil(h, InPlay));
  h.Run("40 R");
  ASSERT_TRUE(RunUntil(h, [] { return Scene().m_nState == cStageScene::STATE_CLEAR; }));
  const size_t nFrom = h.Trace().size();
  h.Run("20 F1");
  EXPECT_EQ(Scene().m_nState, cStageScene::STATE_CLEAR);
  EXPECT_TRUE(dlg.vecAsked.empty());
  EXPECT_EQ(Count(h.Sounds(nFrom), SE_DECIDE), 0);
  EXPECT_EQ(Count(h.Sounds(nFrom), SE_BUZZER), 0);
  EXPECT_TRUE(OnlyReplayFile().empty());
}
