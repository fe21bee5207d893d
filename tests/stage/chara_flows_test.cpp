/*
 * Tests how a character's flow instances are started by triggers, flow ids, key patterns and
 * targets, and how they stay tied to the flow definitions through insertion, deletion and copying.
 * FlowStage builds one cNpc from a list of cEdFlow, and the tests drive that character directly
 * through FireTrigger, StartTriggeredFlows, ResetFlowFrame and FinishFlowStep. A separate test
 * derives the animation cues for a flow's commands from a patched animation table. Several tests
 * change shared globals (g_SystemData, g_Input, g_Database, g_vAnimePattern, g_EdStage), and the
 * input and animation tables are saved first and put back afterwards.
 */
#include <gtest/gtest.h>

#include "data/database.h"
#include "data/system_data.h"
#include "flow/anime_cue.h"
#include "flow/flow_stage.h"
#include "platform/input/input.h"

namespace {

using qmtest::FlowCmd;
using qmtest::FlowStage;
using qmtest::MakeFlow;

// Every instance points into the character's own flow list, at its own position.
void ExpectLinked(const cChara& c) {
  // The ASSERTs stop the check on a size mismatch, so the loops below never index past either
  // vector. Each run i must carry index i and point at flow i's own key conditions and commands,
  // not at copies.
  ASSERT_EQ(c.m_vecFlowRun.size(), c.m_Def.m_vecFlow.size());
  for (size_t i = 0; i < c.m_vecFlowRun.size(); ++i) {
    const cFlowRun& run = c.m_vecFlowRun[i];
    const cEdFlow& flow = c.m_Def.m_vecFlow[i];
    EXPECT_EQ(run.m_nIndex, static_cast<int>(i));
    EXPECT_EQ(run.m_pFlow, &flow);
    ASSERT_EQ(run.m_vecKeyCond.size(), flow.m_vecKeyCond.size());
    for (size_t k = 0; k < run.m_vecKeyCond.size(); ++k) EXPECT_EQ(run.m_vecKeyCond[k], &flow.m_vecKeyCond[k]);
    ASSERT_EQ(run.m_vecCmd.size(), flow.m_vecCmd.size());
    for (size_t k = 0; k < run.m_vecCmd.size(); ++k) EXPECT_EQ(run.m_vecCmd[k].m_pCmd, &flow.m_vecCmd[k]);
  }
}

// Lists m_bActive for each run in order, so a whole start pattern can be compared with one literal
// such as {1, 0, 1}.
std::vector<int> Active(const cChara& c) {
  std::vector<int> v;
  for (const cFlowRun& run : c.m_vecFlowRun) v.push_back(run.m_bActive);
  return v;
}

// The single command lasts 10, so a started flow is still active on every later check in these
// tests. The second argument is the flag number that test 43 reads back from m_vecFlagRunning, and
// the third is the flow id.
cEdFlow LongFlow(int nTrigger, int nGroup = 0, int nId = 0) {
  cEdCmd cmd = FlowCmd(1, 1);
  cmd.m_nTime = 10;
  return MakeFlow({cmd}, nTrigger, nGroup, nId);
}

// Flows 0 and 1 share flag 2, and flow 2 has flag 0. Only the first flow of flag 2 starts, because
// the flag is held while it runs. Flow 2 starts each time it is free.
TEST(CharaFlows, OnlyOneAlwaysFlowOfAFlagNumberRunsAndOnlyOneStartsAFrame) {
  FlowStage st;
  st.Build({LongFlow(0, 2), LongFlow(0, 2), LongFlow(0, 0)});
  cNpc& c = st.m_Chara;
  c.ResetFlowFrame();
  c.FireTrigger(0);
  EXPECT_EQ(Active(c), (std::vector<int>{1, 0, 1}));
  // A second trigger in the same frame changes nothing.
  c.FireTrigger(0);
  EXPECT_EQ(Active(c), (std::vector<int>{1, 0, 1}));
  // In a new frame flow 1 still cannot start, because flow 0 is running and holds flag 2.
  c.ResetFlowFrame();
  c.FireTrigger(0);
  EXPECT_EQ(Active(c), (std::vector<int>{1, 0, 1}));
  // Once the first stops, its flag is cleared at the end of the update and the first starts again.
  c.m_vecFlowRun[0].Stop(&c);
  // The flag is cleared only at the end of the step, which is why FinishFlowStep is called before
  // the next frame.
  c.FinishFlowStep();
  EXPECT_EQ(c.m_vecFlagRunning[2], 0);
  c.ResetFlowFrame();
  c.FireTrigger(0);
  EXPECT_EQ(Active(c), (std::vector<int>{1, 0, 1}));
  // Started this frame: not again in it.
  c.m_vecFlowRun[2].Stop(&c);
  c.ResetFlowFrame();
  c.FireTrigger(0);
  EXPECT_EQ(c.m_vecFlowRun[2].m_bActive, 1);
  c.m_vecFlowRun[2].Stop(&c);
  // This is the same frame in which flow 2 started, so stopping it and firing again does not
  // restart it.
  c.FireTrigger(0);
  EXPECT_EQ(c.m_vecFlowRun[2].m_bActive, 0);
  // No firing leaves the scene pointing at this character.
  EXPECT_EQ(st.m_Scene.m_pCurChara, nullptr);
}

// Flows 0 to 2 answer trigger 5, and flow 3 answers trigger 6. Id 2 starts only flow 1, the one
// with trigger 5 and id 2. Id 0 starts every trigger-5 flow, and flow 1 simply stays active.
TEST(CharaFlows, AFlowIdPicksTheFlowsATriggerStarts) {
  FlowStage st;
  st.Build({LongFlow(5, 0, 1), LongFlow(5, 0, 2), LongFlow(5, 0, 0), LongFlow(6, 0, 2)});
  cNpc& c = st.m_Chara;
  c.StartTriggeredFlows(5, nullptr, 2);
  EXPECT_EQ(Active(c), (std::vector<int>{0, 1, 0, 0}));
  c.ResetFlowFrame();
  c.StartTriggeredFlows(5, nullptr, 0);
  EXPECT_EQ(Active(c), (std::vector<int>{1, 1, 1, 0}));
}

// Both flows aim their hit target at the trigger's object. The failing flow's test swaps slot 2 to
// obj and then puts old back. The passing flow keeps obj in slot 3 and registers c as its referrer
// in that slot.
TEST(CharaFlows, ATargetIsSetForTheTestAndPutBackWhenItFails) {
  FlowStage st;
  cEdFlow failing = LongFlow(4);
  failing.m_bHitTarget = 1;
  failing.m_nHitTargetSlot = 2;
  failing.m_vecCond.emplace_back();  // holds for nobody here
  cEdFlow passing = LongFlow(4);
  passing.m_bHitTarget = 1;
  passing.m_nHitTargetSlot = 3;
  st.Build({failing, passing});
  cNpc old, obj;
  cNpc& c = st.m_Chara;
  c.SetTarget(2, &old);
  c.StartTriggeredFlows(4, &obj, 0);
  EXPECT_EQ(Active(c), (std::vector<int>{0, 1}));
  EXPECT_EQ(c.m_vecTarget[2], &old);
  EXPECT_EQ(c.m_vecTarget[3], &obj);
  EXPECT_EQ(obj.m_vecReferrer, (std::vector<TARGETREF>{{&c, 3}}));
  EXPECT_EQ(old.m_vecReferrer, (std::vector<TARGETREF>{{&c, 2}}));
  // Without an object the target stays as it is.
  c.ResetFlowFrame();
  c.m_vecFlowRun[1].Stop(&c);
  c.StartTriggeredFlows(4, nullptr, 0);
  EXPECT_EQ(c.m_vecTarget[3], &obj);
  // old and obj are declared after st and are destroyed before st's character, so c's links to
  // them are dropped here first.
  c.UnlinkAll();
}

// Each case sets the two system switches and checks two outcomes. The first is whether a flow that
// was tried while active, and then stopped, can start again in the same frame. The second is
// whether a keyed flow that failed its key test can succeed later in that frame. Only
// m_bTryAtMatch without m_bNoTryLimit blocks the first, and only m_bNoTryLimit allows the second.
TEST(CharaFlows, TheTrySwitchesDecideHowOftenAFlowIsTriedInAFrame) {
  struct CASE {
    int bNoLimit, bTryAtMatch;
    bool bAfterActive;  // tried while active, stopped, tried again: started?
    bool bAfterFail;    // failed its key test, then tried again with the key held: started?
  };
  const CASE aCase[] = {
      {0, 0, true, false}, {0, 1, false, false}, {1, 0, true, true}, {1, 1, true, true}};
  for (const CASE& c : aCase) {
    FlowStage st;
    g_SystemData.m_bNoTryLimit = c.bNoLimit;
    g_SystemData.m_bTryAtMatch = c.bTryAtMatch;
    const std::vector<cInput> vecSavedInput = g_Input;
    // A single blank input with cleared logs, so no key is down when the first trigger is fired.
    g_Input.assign(1, cInput{});
    g_Input[0].ClearKeyLogs();
    cEdFlow keyed = LongFlow(7);
    keyed.m_vecKeyCond.emplace_back().SetDefault();
    keyed.m_vecKeyCond[0].m_vecKey[11] = 1;  // button 1
    keyed.m_vecKeyCond[0].m_bAnyDuration = 1;
    keyed.m_bKeyHold = 1;
    st.Build({LongFlow(7), keyed});
    cNpc& ch = st.m_Chara;
    // Started before the frame, so the first FireTrigger finds it already active.
    ch.m_vecFlowRun[0].Start();
    ch.ResetFlowFrame();
    ch.FireTrigger(7);
    ch.m_vecFlowRun[0].Stop(&ch);
    ch.FireTrigger(7);
    EXPECT_EQ(ch.m_vecFlowRun[0].m_bActive == 1, c.bAfterActive) << c.bNoLimit << c.bTryAtMatch;
    EXPECT_EQ(ch.m_vecFlowRun[1].m_bActive, 0);
    g_Input[0].m_wButton = 1;
    g_Input[0].UpdateKeyLogs();
    // No ResetFlowFrame since the failed key test: this is the same frame.
    ch.FireTrigger(7);
    EXPECT_EQ(ch.m_vecFlowRun[1].m_bActive == 1, c.bAfterFail) << c.bNoLimit << c.bTryAtMatch;
    g_Input = vecSavedInput;
  }
}

// Both flows want direction 2. The edge flow (m_bKeyHold 0) starts only on the frame the key goes
// down, and the hold flow starts on every frame it is down.
TEST(CharaFlows, EdgeKeyFlowsFireOnceAndHoldKeyFlowsKeepFiring) {
  FlowStage st;
  const std::vector<cInput> vecSavedInput = g_Input;
  g_Input.assign(1, cInput{});
  g_Input[0].ClearKeyLogs();
  std::vector<cEdFlow> vecFlow;
  for (int bHold : {0, 1}) {
    cEdFlow& f = vecFlow.emplace_back(MakeFlow({FlowCmd(1, 1)}, 7));
    f.m_bKeyHold = static_cast<int8_t>(bHold);
    f.m_vecKeyCond.emplace_back().SetDefault();
    f.m_vecKeyCond[0].m_vecKey[2] = 1;  // right
    f.m_vecKeyCond[0].m_bAnyDuration = 1;
  }
  st.Build(vecFlow);
  cNpc& c = st.m_Chara;
  std::vector<std::vector<int>> vecStarts;
  for (WORD wDir : {2, 2, 2, 0, 2}) {
    g_Input[0].m_wDir = wDir;
    g_Input[0].UpdateKeyLogs();
    c.ResetFlowFrame();
    c.FireTrigger(7);
    vecStarts.push_back(Active(c));
    // Stopping every run lets each frame test the starting rule alone, without a still-active run
    // masking it.
    for (cFlowRun& run : c.m_vecFlowRun) run.Stop(&c);
  }
  // Frames 1 and 5 are fresh presses, so both flows start. Frames 2 and 3 are held, so only the
  // hold flow starts. Frame 4 is released, so neither starts.
  EXPECT_EQ(vecStarts, (std::vector<std::vector<int>>{{1, 1}, {0, 1}, {0, 1}, {0, 0}, {1, 1}}));
  g_Input = vecSavedInput;
}

// Inserting at position 1 and then appending with -1 gives flow ids {1, 3, 2, 3}. Instance ids
// keep counting from the originals, so the inserted run gets 2 and the appended run gets 3.
TEST(CharaFlows, AddedFlowsAreInsertedOrAppendedWithFreshIdsAndAHeldPatternDoesNotFire) {
  FlowStage st;
  st.Build({LongFlow(7, 0, 1), LongFlow(7, 0, 2)});
  cNpc& c = st.m_Chara;
  std::vector<cEdFlow> vecAdd = {LongFlow(7, 0, 3)};
  vecAdd[0].m_vecKeyCond.emplace_back().SetDefault();
  c.SetFlows(vecAdd, 1, 1);
  ExpectLinked(c);
  c.SetFlows(vecAdd, 1, -1);
  ExpectLinked(c);
  std::vector<int> vecIds, vecFlowIds;
  for (const cFlowRun& run : c.m_vecFlowRun) {
    vecIds.push_back(run.m_nId);
    vecFlowIds.push_back(run.m_pFlow->m_nId);
  }
  EXPECT_EQ(vecIds, (std::vector<int>{0, 2, 1, 3}));
  EXPECT_EQ(vecFlowIds, (std::vector<int>{1, 3, 2, 3}));
  // The added flow has a key pattern that already matches, so m_bKeyPrev starts at 1 and an edge
  // test on it does not fire at once. The original flow, which has no key pattern, starts at 0.
  EXPECT_EQ(c.m_vecFlowRun[1].m_bKeyPrev, 1);
  EXPECT_EQ(c.m_vecFlowRun[0].m_bKeyPrev, 0);
  // A copy of the character points into its own copy of the flows.
  cNpc copy(c);
  ExpectLinked(copy);
}

// The returned values follow the position of the first matching flow: 0 for id 2, then 1 for id 1,
// then 0 for id 0. A missing id gives -1. Anime runs are keyed by the run's m_nId, and each one
// goes with its run.
TEST(CharaFlows, DeletingByIdKeepsEveryInstanceLinked) {
  FlowStage st;
  st.Build({LongFlow(7, 0, 2), LongFlow(7, 0, 0), LongFlow(7, 0, 2), LongFlow(7, 0, 1)});
  cNpc& c = st.m_Chara;
  c.m_vecFlowRun[2].Start();
  ANIMERUN& ar = c.m_lstAnimeRun.emplace_back();
  ar.m_nFlowId = c.m_vecFlowRun[2].m_nId;
  c.m_lstAnimeRun.emplace_back().m_nFlowId = c.m_vecFlowRun[1].m_nId;
  EXPECT_EQ(c.DeleteFlowsById(5), -1);
  EXPECT_EQ(c.DeleteFlowsById(2), 0);
  ExpectLinked(c);
  ASSERT_EQ(c.m_vecFlowRun.size(), 2u);
  EXPECT_EQ(c.m_vecFlowRun[0].m_pFlow->m_nId, 0);
  EXPECT_EQ(c.m_vecFlowRun[1].m_pFlow->m_nId, 1);
  // The anime run of the deleted run 2 is gone, and the one of run 1 (flow id 0) stays.
  EXPECT_EQ(c.m_lstAnimeRun.size(), 1u);
  EXPECT_EQ(c.DeleteFlowsById(1), 1);
  ExpectLinked(c);
  EXPECT_EQ(c.DeleteFlowsById(0), 0);
  EXPECT_TRUE(c.m_vecFlowRun.empty());
  EXPECT_TRUE(c.m_Def.m_vecFlow.empty());
  EXPECT_TRUE(c.m_lstAnimeRun.empty());
  // Deleting a flow that runs notes its flag number for clearing.
  st.Build({LongFlow(0, 4, 1)});
  c.m_vecFlowRun[0].Start();
  // Deleting by index also marks the running flow's flag number 4 for clearing.
  c.DeleteFlow(0);
  EXPECT_EQ(c.m_vecFlagToClear[4], 1);
}

// A default condition fails here. The run's latch only counts once the flow definition also has
// m_bCondLatch set.
TEST(CharaFlows, LatchedConditionsHoldForGood) {
  FlowStage st;
  cEdFlow flow = LongFlow(7);
  flow.m_vecCond.emplace_back();
  st.Build({flow});
  cFlowRun& run = st.Run();
  EXPECT_EQ(st.m_Scene.CheckFlowCond(run, &st.m_Chara), 0);
  run.m_byCondLatch = 1;
  EXPECT_EQ(st.m_Scene.CheckFlowCond(run, &st.m_Chara), 0);  // the flow does not latch
  st.m_Chara.m_Def.m_vecFlow[0].m_bCondLatch = 1;
  EXPECT_EQ(st.m_Scene.CheckFlowCond(run, &st.m_Chara), 1);
}

// Saves the animation table and the built patterns, patches row 1, and rebuilds the patterns from
// it. The destructor restores both globals, so later tests see the originals.
class AnimeRows {
 public:
  AnimeRows() : m_vecSaved(g_Database.m_vecAnime), m_vecSavedPattern(g_vAnimePattern) {
    // Row 1: frames of 2 and 3 tenths, then a locked one: 5 tenths before the lock, 30 frames.
    g_Database.m_vecAnime.resize(2);
    auto& frames = g_Database.m_vecAnime[1].m_vecFrame;
    frames.assign(3, cEdAnimeFrame{});
    frames[0].m_nFrameTime = 2;
    frames[1].m_nFrameTime = 3;
    frames[2].m_nFrameTime = 4;
    frames[2].m_bLock = 1;
    BuildAnimeSeq(g_vAnimePattern);
  }
  ~AnimeRows() {
    g_Database.m_vecAnime = m_vecSaved;
    g_vAnimePattern = m_vecSavedPattern;
  }

 private:
  std::vector<cEdAnime> m_vecSaved;
  std::vector<ANIMPATTERN> m_vecSavedPattern;
};

// With a hit factor of 2 the lead before the lock is 2 + 3 = 5 tenths. The step expectations below
// use 12 steps per tenth, for example 3 tenths = 36 steps. The parallel command and the movement
// command take no part in the cues.
TEST(CharaFlows, AnimationCuesEndWhenTheirCommandStartsOrStartWithTheFlowCut) {
  FlowStage st;
  AnimeRows rows;
  g_EdStage.m_nHitFactor = 2;
  EXPECT_EQ(AnimeLeadTime(1), 5);
  // Blocking 3 tenths (36 steps), parallel 9 tenths, then the animated command of 2 tenths; a
  // second animated jump straight at the start.
  cEdCmd before = FlowCmd(1, 1);
  before.m_nTime = 3;
  cEdCmd beside = FlowCmd(1, 2, 1);
  beside.m_nTime = 9;
  cEdCmd animated = FlowCmd(1, 3);
  animated.m_nTime = 2;
  animated.m_nAnime = 1;
  cEdCmd jump = FlowCmd(10, 4);
  jump.m_nAnime = 1;
  jump.m_nTime = 1;
  cEdCmd walk = FlowCmd(2, 5);
  walk.m_nAnime = 1;
  walk.m_holdMove.Create();  // a movement keeps its walking animation: no cue
  cEdFlow flow = MakeFlow({before, beside, animated, walk});
  cEdFlow first = MakeFlow({jump});
  cEdCmd cmdBefore2 = before;
  cmdBefore2.m_nTime = 10;  // 120 steps: enough for the 60 steps of the animation
  cEdFlow enough = MakeFlow({cmdBefore2, animated});
  st.Build({flow, first, enough});
  // 36 steps give 18 frames, so 12 of the 30 frames are skipped.
  const auto& cue0 = st.Run(0).m_vecAnimeCue;
  ASSERT_EQ(cue0.size(), 1u);
  // 30 frames = 60 steps, only 36 before: starts with the flow, 18 frames cut off.
  EXPECT_EQ(cue0[0].nStart, 0);
  EXPECT_EQ(cue0[0].nSkip, 12);
  EXPECT_EQ(cue0[0].nFrames, 18);
  EXPECT_EQ(cue0[0].nHold, 12);
  EXPECT_EQ(cue0[0].bStretch, 1);
  // The jump is the flow's first command, so no steps precede it: all 30 frames are skipped, none
  // play, and there is no stretch.
  const auto& cue1 = st.Run(1).m_vecAnimeCue;
  ASSERT_EQ(cue1.size(), 1u);
  EXPECT_EQ(cue1[0].nSkip, 30);
  EXPECT_EQ(cue1[0].nFrames, 0);
  EXPECT_EQ(cue1[0].bStretch, 0);
  // 10 tenths = 120 steps precede the animated command. The cue starts at 120 - 60 = 60 and plays
  // all 30 frames.
  const auto& cue2 = st.Run(2).m_vecAnimeCue;
  ASSERT_EQ(cue2.size(), 1u);
  EXPECT_EQ(cue2[0].nStart, 60);
  EXPECT_EQ(cue2[0].nSkip, 0);
  EXPECT_EQ(cue2[0].nFrames, 30);

  // Fired when the flow frame reaches the cue; the stretch lengthens the run's own copy only.
  const std::vector<ANIMPATTERN> vecPattern = g_vAnimePattern;
  // Setting the run's frame to the cue's start (60) makes StartAnimeCues fire it, tied to the
  // run's m_nId.
  st.Start(2);
  st.Run(2).m_nFrame = 60;
  st.m_Chara.StartAnimeCues();
  ASSERT_EQ(st.m_Chara.m_lstAnimeRun.size(), 1u);
  const ANIMERUN& run = st.m_Chara.m_lstAnimeRun.front();
  EXPECT_EQ(run.m_nFlowId, st.Run(2).m_nId);
  EXPECT_EQ(run.m_nFramesLeft, 30);
  // Only the run's copy of the locked frame is lengthened, by 11. The shared row-1 pattern keeps
  // every duration.
  EXPECT_EQ(run.m_Anime.m_vecPattern.at(0).at(2).nDuration, vecPattern[1][2].nDuration + 11);
  ASSERT_EQ(g_vAnimePattern.size(), vecPattern.size());
  for (size_t k = 0; k < vecPattern[1].size(); ++k)
    EXPECT_EQ(g_vAnimePattern[1][k].nDuration, vecPattern[1][k].nDuration);
}

}  // namespace
