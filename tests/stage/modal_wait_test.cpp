// Modal waits on the stage harness with a real pause thread: the game wait, key-wait messages, the
// close during a wait, a start that fails, and a record replayed with its held frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "base/thread.h"
#include "busy_thread.h"
#include "data/save_data.h"
#include "data/system_data.h"
#include "demo/records.h"
#include "flow/cmd_wait.h"
#include "host/msg/clock.h"
#include "host/msg/messages.h"
#include "platform/graphics/surface_lists.h"
#include "program/scene_manager.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/holding_stage.h"
#include "stage/modal_wait.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;

namespace {

constexpr int SE_MESSAGE_OPEN = 11, SE_MESSAGE_END = 12;

// A stage whose character waits half a second, then runs the command (and waits long after it).
StageBuilder WaitStage(const cEdCmd& cmd) { return HoldingStage(cmd, 5, 8); }

// The index of the first held record from nFrom on, -1 without one.
int FirstHeld(const std::vector<TRACE>& v, int nFrom = 0) {
  for (size_t i = static_cast<size_t>(nFrom); i < v.size(); ++i)
    if (v[i].bHeld && v[i].nHeldNo == 1) return static_cast<int>(i);
  return -1;
}

int HeldRun(const std::vector<TRACE>& v, int nFirst) {
  int n = 0;
  while (static_cast<size_t>(nFirst + n) < v.size() && v[static_cast<size_t>(nFirst + n)].bHeld) ++n;
  return n;
}

bool HasSound(const TRACE& t, int n) { return std::count(t.vecSound.begin(), t.vecSound.end(), n) > 0; }

// Frames of the stage in play, held ones included.
std::vector<TRACE> PlayAndHeld(const std::vector<TRACE>& v) {
  std::vector<TRACE> out;
  for (const TRACE& t : v)
    if (t.nScene == SCENE_STAGE && t.nState == cStageScene::STATE_PLAY) out.push_back(t);
  return out;
}

// A script of nBefore quiet frames, then a press of Z at each of the given held frames (1-based
// from the first held frame), then quiet frames.
std::string PressScript(int nFirstHeld, std::initializer_list<int> presses) {
  std::string s;
  int nAt = 0;
  for (int p : presses) {
    const int nFrame = nFirstHeld + p - 1;
    if (nFrame > nAt) s += std::to_string(nFrame - nAt) + ",";
    s += "1 Z,";
    nAt = nFrame + 1;
  }
  return s + "100";
}

// Starts the stage with one-frame fades.
void StartStage(StageHarness& h, const cEdStage& stage, eSTART mode = eSTART::TEST_PLAY) {
  h.SetFadeTime(1);
  h.Load(stage);
  h.Start(mode);
}

TEST(ModalWait, AGameWaitHoldsTheGameForExactlyItsFrames) {
  StageHarness h;
  StartStage(h, WaitStage(GameWaitCmd(10)).Build());
  h.Run("200");
  const std::vector<TRACE>& v = h.Trace();
  const int s = FirstHeld(v);
  ASSERT_GT(s, 0);
  EXPECT_EQ(HeldRun(v, s), 60);
  const TRACE& before = v[static_cast<size_t>(s - 1)];
  for (int i = s; i < s + 60; ++i) {
    const TRACE& t = v[static_cast<size_t>(i)];
    ASSERT_EQ(t.nFrame, before.nFrame + 1) << i;  // the held frame stands
    ASSERT_EQ(t.dX, before.dX) << i;
    ASSERT_EQ(t.nWindows, 1) << i;  // the invisible timer
  }
  EXPECT_EQ(v[static_cast<size_t>(s + 60)].nWindows, 0);  // removed after the wait
  EXPECT_FALSE(v[static_cast<size_t>(s + 60)].bHeld);
}

// The key-wait message: a press in the first 10 frames is ignored, a new one closes it with sound
// 12 and latches the button; the window opened with sound 11.
TEST(ModalWait, AKeyWaitMessageIgnoresTenFramesAndEndsOnANewPress) {
  const cEdStage stage = WaitStage(MessageCmd(0, 0, 1)).Build();
  int s = -1;
  {
    StageHarness probe;
    StartStage(probe, stage);
    probe.Run("120, 1 Z, 30");
    s = FirstHeld(probe.Trace());
    ASSERT_GT(s, 0);
    ASSERT_LT(s, 120);
  }
  StageHarness h;
  StartStage(h, stage);
  h.Run(PressScript(s, {3, 25}));
  const std::vector<TRACE>& v = h.Trace();
  ASSERT_EQ(FirstHeld(v), s);
  EXPECT_EQ(HeldRun(v, s), 24);  // held frames 1..24; the press on the 25th ends the wait
  EXPECT_TRUE(HasSound(v[static_cast<size_t>(s - 1)], SE_MESSAGE_OPEN) || HasSound(v[static_cast<size_t>(s)], SE_MESSAGE_OPEN));
  const TRACE& after = v[static_cast<size_t>(s + 24)];
  EXPECT_FALSE(after.bHeld);
  EXPECT_TRUE(HasSound(after, SE_MESSAGE_END));
  EXPECT_EQ(after.nWindows, 0);
  for (int i = s; i < s + 24; ++i) ASSERT_EQ(v[static_cast<size_t>(i)].nWindows, 1);
}

// A waiting picture shown until the stage ends sets no wait of its own: after a key-wait message
// (and a flow wait) the game waits for the confirm button again, with the message's sound 12,
// and the picture goes when it ends.
TEST(ModalWait, AWaitingPictureUntilTheStageEndsWaitsAsTheLastWaitWasLeft) {
  const cEdStage stage =
      HoldingStage({MessageCmd(0, 0, 1), demo::TimedCmd(1, 1), ShowPictureCmd(1, 0, 1)}, 5, 8).Build();
  // Presses every other frame at the end let any wait still held go.
  std::string strPresses;
  for (int i = 0; i < 20; ++i) strPresses += ",1 Z,1";
  int s = -1;
  {
    StageHarness probe;
    StartStage(probe, stage);
    probe.Run("120, 1 Z, 30" + strPresses);
    s = FirstHeld(probe.Trace());
    ASSERT_GT(s, 0);
    ASSERT_LT(s, 120);
  }
  StageHarness h;
  StartStage(h, stage);
  h.Run(PressScript(s, {15}) + strPresses);
  const std::vector<TRACE>& v = h.Trace();
  ASSERT_EQ(HeldRun(v, s), 14);
  const int s2 = FirstHeld(v, s + 14);
  ASSERT_GT(s2, s + 14);
  const int nHeld = HeldRun(v, s2);
  EXPECT_GE(nHeld, 60);  // through the quiet frames after the message, to the next press
  for (int i = s2; i < s2 + nHeld; ++i) {
    const TRACE& t = v[static_cast<size_t>(i)];
    ASSERT_EQ(t.nWindows, 0) << i;
    ASSERT_EQ(t.nPictures, 1) << i;
  }
  const TRACE& after = v[static_cast<size_t>(s2 + nHeld)];
  EXPECT_FALSE(after.bHeld);
  EXPECT_TRUE(HasSound(after, SE_MESSAGE_END));
  EXPECT_EQ(after.nPictures, 0);
}

TEST(ModalWait, AButtonHeldFromBeforeTheWaitDoesNotEndIt) {
  const cEdStage stage = WaitStage(MessageCmd(0, 0, 1)).Build();
  StageHarness h;
  StartStage(h, stage);
  h.Run("150 Z, 5, 1 Z, 50");
  const std::vector<TRACE>& v = h.Trace();
  const int s = FirstHeld(v);
  ASSERT_GT(s, 0);
  ASSERT_LT(s, 130);
  EXPECT_EQ(s + HeldRun(v, s), 155);  // ends on the new press at frame 156
  EXPECT_EQ(g_lpStageScene->m_bButtonLatch, 0);  // released in play since
}

// The pause thread's loop, started directly: a close ends it by WM_QUIT, or without it 2000 clock
// milliseconds after the loop saw the flag; a loop started while closing returns at once.
TEST(ModalWait, ACloseEndsTheWait) {
  StageHarness h;
  StartStage(h, WaitStage(GameWaitCmd(0)).Build());
  h.Run("60");
  cStageScene& scene = *g_lpStageScene;
  for (int bPostQuit : {1, 0}) {
    SCOPED_TRACE(bPostQuit);
    scene.m_PauseWait.Set(PAUSEWAIT::KIND_MESSAGE, 1, 0, 0);
    std::atomic<int> nResult{-1};
    ASSERT_TRUE(thPause.Start([&](void*) -> unsigned { return nResult = PauseThreadProc(&scene), 0u; }, nullptr));
    // Once the loop has drawn a frame of its delay, the window is closed.
    while (std::atomic_ref<int>(scene.m_PauseWait.nDelay).load() == 10) HostClockSleep(0);
    const uint64_t nStart = timeGetTime();
    scene.m_bQuit = 1;
    if (bPostQuit) PostThreadMessage(thPause.m_dwThreadId, WM_QUIT, 0, 0);
    thPause.Wait();
    EXPECT_EQ(nResult, 1);
    if (!bPostQuit) EXPECT_GE(timeGetTime() - nStart, 2000u);
    scene.m_bQuit = 0;
  }
  scene.m_bQuit = 1;
  EXPECT_EQ(PauseThreadProc(&scene), 0);
  scene.m_bQuit = 0;
}

// A goal's flow: a timed message that holds the game, then the stage clear. The window is closed
// during the message (as the main window does while a wait runs: the quit flag, WM_QUIT to the
// waiting thread); the wait ends in the frame that moves the stage to its clear result, and the
// frames after it ask for the close again.
TEST(ModalWait, ACloseDuringAGoalMessageIsCarriedOutAfterTheClear) {
  cEdCmd clear = demo::TimedCmd(17, 0);
  clear.m_vecParam = {0};
  StageHarness h;
  h.m_fnHeldFrame = [](const TRACE& t) {
    if (t.nHeldNo != 5 || g_lpStageScene == nullptr) return;
    g_lpStageScene->m_bQuit = 1;
    PostThreadMessage(GetCurrentThreadId(), WM_QUIT, 0, 0);
  };
  StartStage(h, HoldingStage({MessageCmd(2, 10, 1), clear}, 2, 8).Build());
  h.Run("40");
  h.m_fnHeldFrame = nullptr;
  const std::vector<TRACE>& v = h.Trace();
  const int s = FirstHeld(v);
  ASSERT_GT(s, 0);
  EXPECT_EQ(HeldRun(v, s), 5);  // the close ended the wait
  const size_t nAfter = static_cast<size_t>(s + 5);
  ASSERT_LT(nAfter + 3, v.size());
  EXPECT_FALSE(v[nAfter].bHeld);
  EXPECT_EQ(v[nAfter].nState, cStageScene::STATE_CLEAR) << "the frame of the wait cleared the stage";
  int nCloses = 0;
  for (size_t i = nAfter; i < v.size(); ++i) nCloses += v[i].nCloses;
  EXPECT_GT(nCloses, 0) << "the close was lost";
  g_lpStageScene->m_bQuit = 0;
}

// A pause thread that still runs refuses the start: the wait is left out, with a report line,
// and the command removes its window as after a wait.
TEST(ModalWait, AFailedStartDoesNotHang) {
  StageHarness h;
  StartStage(h, WaitStage(GameWaitCmd(0)).Build());
  h.Run("60");
  BusyThread busy(thPause);
  ASSERT_TRUE(busy.Started());
  ASSERT_FALSE(g_vPlayer.empty());
  g_lpStageScene->m_PauseWait = PAUSEWAIT{0, 0, 0, 60, 0};
  EXPECT_EQ(g_lpStageScene->RunModalWait(1), 0);
  cEdCmd msg = MessageCmd(0, 0, 1);
  ExecMessage(g_vPlayer[0], msg, 0);
  EXPECT_TRUE(g_lpStageScene->m_lstMsgWindow.empty());
}

// Messages by id: a refill in place is removed after its wait by identity, though an earlier
// window finished during the wait; erase by id, and nothing for an id not shown.
TEST(ModalWait, MessagesByIdAndTheWindowRemovedAfterTheWait) {
  StageHarness h;
  StartStage(h, WaitStage(GameWaitCmd(0)).Build());
  h.Run("60");
  std::list<cMsgWindow>& lst = g_lpStageScene->m_lstMsgWindow;
  cEdCmd shown = MessageCmd(1, 0, 0);  // until the stage ends, with id 5
  shown.m_vecParam[12] = 1;
  shown.m_vecParam[13] = 5;
  lst.emplace_back().Init(cMsgWindow::KIND_TIMER, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0,
                          0, 0);
  ExecMessage(g_vPlayer[0], shown, 0);
  cEdCmd other = MessageCmd(1, 0, 0);
  other.m_strText = "Other";
  ExecMessage(g_vPlayer[0], other, 0);
  ASSERT_EQ(lst.size(), 3u);
  const cMsgWindow* pShown = &*std::next(lst.begin());
  cEdCmd refill = shown;  // the same size: refilled in place, then held for 6 frames
  refill.m_strText = "Hallo";
  refill.m_vecParam[6] = 2;
  refill.m_vecParam[7] = 1;
  refill.m_vecParam[8] = 1;
  const size_t nBefore = h.Trace().size();
  ExecMessage(g_vPlayer[0], refill, 0);
  EXPECT_EQ(h.Trace().size() - nBefore, 6u);
  ASSERT_EQ(lst.size(), 1u);
  EXPECT_EQ(lst.front().m_strText, "Other");
  EXPECT_NE(&lst.front(), pShown);
  // Erase by id; an id not shown erases nothing.
  ExecMessage(g_vPlayer[0], shown, 0);
  cEdCmd erase = shown;
  erase.m_vecParam[15] = 1;
  erase.m_vecParam[13] = 6;
  ExecMessage(g_vPlayer[0], erase, 0);
  EXPECT_EQ(lst.size(), 2u);
  erase.m_vecParam[13] = 5;
  ExecMessage(g_vPlayer[0], erase, 0);
  ASSERT_EQ(lst.size(), 1u);
  EXPECT_EQ(lst.front().m_strText, "Other");
  EXPECT_EQ(Off_Msg.size(), 1u);
}

// The ranking display: the fourth button (bit 8) steps through the enabled genres only when two or
// more are on, the eighth not at all; the confirm button ends it with sound 1.
TEST(ModalWait, TheRankingLoopSwitchesGenreOnlyWithTwoOrMoreGenres) {
  struct CASE {
    std::vector<uint8_t> vecGenre;
    int nGenre;    // after two presses of the fourth button
    int nSwitches;  // sound 6
  };
  const CASE aCase[] = {{{1, 0, 1, 1, 0}, 3, 2}, {{0, 0, 1, 0, 0}, 2, 0}};
  for (const CASE& c : aCase) {
    StageHarness h;
    StartStage(h, WaitStage(GameWaitCmd(0)).Build());
    h.Run("40");
    const int nCategory = g_SceneManager.m_nSaveKind;
    ASSERT_LT(static_cast<size_t>(nCategory), g_SystemData.m_vecRankSetting.size());
    g_SystemData.m_vecRankSetting[static_cast<size_t>(nCategory)].m_bRanking = 1;
    g_SystemData.m_vecRankSetting[static_cast<size_t>(nCategory)].m_vecGenre = c.vecGenre;
    g_SaveData.m_nRankGenre = 0;
    int nResult = 0;
    const size_t nFirst = h.Trace().size();
    h.Before(41, [&] { nResult = RankingThreadProc(g_lpStageScene); });
    h.Run("1, 1 B4, 1, 1 F, 1, 1 B4, 1, 1 Z, 5");  // button 8 between them switches nothing
    EXPECT_EQ(nResult, 1);
    int nSwitches = 0, nConfirms = 0;
    for (size_t i = nFirst; i < h.Trace().size(); ++i)
      for (int n : h.Trace()[i].vecSound) {
        nSwitches += n == 6;
        nConfirms += n == 1;
      }
    EXPECT_EQ(nSwitches, c.nSwitches);
    EXPECT_EQ(nConfirms, 1);
    EXPECT_EQ(g_SaveData.m_nRankGenre, c.nGenre);
  }
}

TEST(ModalWait, TheRecordReplaysAlikeHeldFramesIncluded) {
  const std::string strReplay = qmtest::TempFile("modal_wait.rpl4_807").string();
  const cEdStage stage = WaitStage(MessageCmd(0, 0, 1)).TimeLimit(60).Build();
  auto firstHeld = [&](bool bReplay) {
    StageHarness p;
    p.SetFadeTime(1);
    if (bReplay) {
      p.Start(eSTART::REPLAY, 0, strReplay);
    } else {
      p.Load(stage);
      p.Start(eSTART::FREE);
    }
    std::string s;
    for (int i = 0; i < 150; ++i) s += "1 Z,1,";
    p.Run(s);
    return FirstHeld(p.Trace());
  };
  const int sRec = firstHeld(false);
  ASSERT_GT(sRec, 0);
  std::vector<TRACE> vecPlay;
  {
    StageHarness h;
    StartStage(h, stage, eSTART::FREE);
    h.Run(PressScript(sRec, {15}) + ",100");
    vecPlay = PlayAndHeld(h.Trace());
    ASSERT_EQ(HeldRun(h.Trace(), sRec), 14);
    ASSERT_TRUE(h.SaveReplay(strReplay));
  }
  const int sRep = firstHeld(true);
  ASSERT_GT(sRep, 0);
  StageHarness h;
  h.SetFadeTime(1);
  h.Start(eSTART::REPLAY, 0, strReplay);
  h.Run(PressScript(sRep, {15}) + ",100");
  std::vector<TRACE> vecReplay;
  for (const TRACE& t : PlayAndHeld(h.Trace()))
    if (t.nFrame <= vecPlay.back().nFrame) vecReplay.push_back(t);
  ExpectSamePlay(vecPlay, vecReplay);
  std::filesystem::remove(strReplay);
}

}  // namespace
