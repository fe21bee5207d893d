/*
 * Tests how a cFlowRun steps a character's flow, using FlowStage's executors that only log (step,
 * label), so each expected FLOWLOG records the step in which each command ran. Run times are put
 * on the run entries after Build, because Build derives them from the command's own fields.
 * RunToEnd then steps until the flow stops and returns the number of steps. Further cases cover
 * the time formula, flows that run before start, nested starts, stopping, pausing and the arrange
 * queue.
 */
#include <gtest/gtest.h>

#include "flow_stage.h"

namespace {

using qmtest::FLOWLOG;
using qmtest::FlowCmd;
using qmtest::FlowStage;
using qmtest::MakeFlow;

// One command of a walk case: its label, whether it runs beside the blocking command, and how many
// steps it lasts.
struct WALKCMD {
  int nLabel;
  int bParallel;
  int nSteps;
};

TEST(FlowRunStep, TheWalkRunsParallelCommandsBesideTheBlockingOne) {
  struct CASE {
    const char* szName;
    std::vector<WALKCMD> vecCmd;
    int nSteps;
    FLOWLOG vecLog;
  };
  // A command runs in every step it lasts. In "parallel 5 beside 3 then 1", command 1 logs in
  // steps 1 to 4, command 2 in steps 1 to 3 and command 3 in step 4, where the flow ends and cuts
  // the parallel command off after four of its five steps.
  const CASE aCase[] = {
      {"one command of time 0 ends in its first step", {{1, 0, 0}}, 1, {{1, 1}}},
      {"the last command ends the flow and cuts the parallel one off", {{1, 1, 10}, {2, 0, 1}}, 1, {{1, 1}, {1, 2}}},
      {"parallel 5 beside 3 then 1",
       {{1, 1, 5}, {2, 0, 3}, {3, 0, 1}},
       4,
       {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}, {4, 3}}},
      {"a blocking command holds the walk for its time", {{1, 0, 3}, {2, 0, 1}}, 4,
       {{1, 1}, {2, 1}, {3, 1}, {4, 2}}},
      {"a finished parallel command lets the walk go on", {{1, 1, 1}, {2, 1, 2}, {3, 0, 2}}, 2,
       {{1, 1}, {1, 2}, {1, 3}, {2, 2}, {2, 3}}},
  };
  for (const CASE& c : aCase) {
    FlowStage st;
    std::vector<cEdCmd> vecCmd;
    for (const WALKCMD& w : c.vecCmd) vecCmd.push_back(FlowCmd(1, w.nLabel, w.bParallel));
    st.Build({MakeFlow(vecCmd)});
    // Times are set on the run entries after Build, because Build computes them from the command's
    // own time fields.
    for (size_t i = 0; i < c.vecCmd.size(); ++i) st.Run().m_vecCmd[i].m_nTime = c.vecCmd[i].nSteps;
    st.Start();
    EXPECT_EQ(st.RunToEnd(), c.nSteps) << c.szName;
    EXPECT_EQ(st.m_vecLog, c.vecLog) << c.szName;
    for (const cFlowRunCmd& e : st.Run().m_vecCmd) EXPECT_EQ(e.m_nRest, 0) << c.szName;
  }
}

TEST(FlowRunStep, FrameCountsTheStepsInWhichTheFlowDidNotFinish) {
  FlowStage st;
  st.Build({MakeFlow({FlowCmd(1, 1), FlowCmd(1, 2)})});
  st.Run().m_vecCmd[0].m_nTime = 3;
  st.Start();
  EXPECT_EQ(st.Run().Step(), 0);
  EXPECT_EQ(st.Run().m_nFrame, 1);
  EXPECT_EQ(st.Run().m_nCmdIndex, 0);
  st.Run().Step();
  st.Run().Step();
  EXPECT_EQ(st.Run().m_nCmdIndex, 1);
  EXPECT_EQ(st.Run().m_nFrame, 3);
  EXPECT_EQ(st.Run().Step(), 1);
  // The first three steps ran command 0 and the fourth ran command 1. That finishing step returns
  // 1 and leaves the frame count at 3.
  EXPECT_EQ(st.Run().m_nFrame, 3);  // the step that finished the flow is not counted
}

TEST(FlowRunStep, CommandTimeIsTenthsTimesSixTimesSubStepsWithTheCloneIncrease) {
  FlowStage st;
  g_EdStage.m_nHitFactor = 2;
  st.m_Chara.m_sClone = 3;
  cEdCmd cmd = FlowCmd(1, 1);
  cmd.m_nTime = 5;
  cmd.m_nTimeStep = 2;
  cEdCmd big = FlowCmd(1, 2);
  big.m_nTime = 32767;
  big.m_nTimeStep = 32767;
  st.m_Chara.m_sClone = 3;
  st.Build({MakeFlow({cmd, big})});
  // (5 + 3 clones * 2 sub steps) * hit factor 2 * 6 = 11 * 12 = 132.
  EXPECT_EQ(st.Run().m_vecCmd[0].m_nTime, 132);
  EXPECT_EQ(st.Run().m_vecCmd[1].m_nTime, 1572816);  // (32767 * 4) * 2 * 6
  st.m_Chara.m_sClone = 32767;
  st.Build({MakeFlow({big})});
  // 32767 + 32767 * 32767 = 1073709056, and that times 12 passes INT32_MAX.
  EXPECT_EQ(st.Run().m_vecCmd[0].m_nTime, INT32_MAX);  // saturates
}

TEST(FlowRunStep, ABeforeStartFlowRunsOnlyItsParallelCommandsOfKind16AndAboveAtOnce) {
  FlowStage st;
  cEdCmd move = FlowCmd(2, 2, 1);
  move.m_holdMove.Create();
  cEdCmd longer = FlowCmd(23, 4, 1);
  st.Build({MakeFlow({FlowCmd(22, 1, 1), move, FlowCmd(35, 3, 0), longer}, 21)});
  st.Run().m_vecCmd[3].m_nTime = 2;
  st.Start();
  // Only the parallel commands of kinds 22 and 23 ran, both in step 0; neither the parallel
  // movement of kind 2 nor the blocking kind 35 ran.
  EXPECT_EQ(st.m_vecLog, (FLOWLOG{{0, 1}, {0, 4}}));
  EXPECT_FALSE(st.Run().m_bActive);
  // An instant command that lasts longer is reported and still counts as done.
  EXPECT_EQ(st.Run().m_vecCmd[3].m_bDone, 1);
  EXPECT_EQ(st.Run().m_vecCmd[0].m_bDone, 1);
  EXPECT_EQ(st.Run().m_vecCmd[1].m_bDone, 0);
  EXPECT_EQ(st.m_Scene.m_pCurFlowRun, nullptr);
}

TEST(FlowRunStep, AFlowStartedFromACommandLeavesTheCurrentFlowAndCommandAsTheyWere) {
  FlowStage st;
  st.Build({MakeFlow({FlowCmd(16, 1), FlowCmd(1, 2)}), MakeFlow({FlowCmd(22, 9, 1)}, 21)});
  st.Run(0).m_vecCmd[0].m_nTime = 1;
  cFlowRun* pSeenRun = nullptr;
  cFlowRunCmd* pSeenCmd = nullptr;
  st.m_fnOnExec = [&](cChara&, cFlowRunCmd& c) {
    if (FlowStage::Label(c) != 1) return;
    st.Run(1).Start();
    pSeenRun = st.m_Scene.m_pCurFlowRun;
    pSeenCmd = st.m_Scene.m_pCurFlowCmd;
  };
  st.Start(0);
  st.RunToEnd(0);
  // The nested Start of flow 1 puts the scene's current flow and command back before it returns.
  EXPECT_EQ(pSeenRun, &st.Run(0));
  EXPECT_EQ(pSeenCmd, &st.Run(0).m_vecCmd[0]);
  // Flow 1's command logs within step 1, right after label 1, and flow 1 ends at once.
  EXPECT_EQ(st.m_vecLog, (FLOWLOG{{1, 1}, {1, 9}, {2, 2}}));
  EXPECT_FALSE(st.Run(1).m_bActive);
}

TEST(FlowRunStep, APlainMessageSetsMessageContinueAndTheNextBlockingCommandClearsIt) {
  FlowStage st;
  cEdCmd waiting = FlowCmd(19, 2);
  waiting.m_vecParam[15] = 1;
  st.Build({MakeFlow({FlowCmd(19, 1), FlowCmd(1, 5, 1), FlowCmd(19, 3), waiting, FlowCmd(1, 4)})});
  for (cFlowRunCmd& c : st.Run().m_vecCmd) c.m_nTime = 1;
  st.Start();
  std::vector<int> vecContinue;
  // The flag is read after each of four steps, and every command lasts one step.
  for (int i = 0; i < 4; ++i) {
    st.Run().Step();
    vecContinue.push_back(st.Run().m_bMsgContinue);
  }
  // The parallel wait beside the second message leaves the flag alone; the waiting message clears it.
  EXPECT_EQ(vecContinue, (std::vector<int>{1, 1, 0, 0}));
}

TEST(FlowRunStep, StopAndStopForGoodOnAnIdleFlowTouchNothingElse) {
  FlowStage st;
  // Group 3 is the flag index: it is marked as running when the flow starts and as to clear when a
  // running flow is stopped.
  st.Build({MakeFlow({FlowCmd(1, 1)}, 0, 3)});
  st.Run().Stop(&st.m_Chara);
  EXPECT_EQ(st.m_Chara.m_vecFlagToClear[3], 0);
  EXPECT_EQ(st.m_Chara.m_bFlagToClear, 0);
  st.Run().StopPermanently(&st.m_Chara);
  EXPECT_EQ(st.Run().m_bDisabled, 1);
  EXPECT_EQ(st.Run().m_bActive, 0);
  EXPECT_EQ(st.m_Chara.m_bFlagToClear, 0);
  // Running: the flag number is noted for clearing and the flow stays active but never steps.
  FlowStage st2;
  st2.Build({MakeFlow({FlowCmd(1, 1)}, 0, 3)});
  st2.Run().m_vecCmd[0].m_nTime = 5;
  st2.Start();
  EXPECT_EQ(st2.m_Chara.m_vecFlagRunning[3], 1);
  st2.Run().Step();
  st2.Run().StopPermanently(&st2.m_Chara);
  EXPECT_EQ(st2.Run().m_bActive, 1);
  EXPECT_EQ(st2.Run().m_vecCmd[0].m_nRest, 0);
  EXPECT_EQ(st2.m_Chara.m_vecFlagToClear[3], 1);
  // Only the first step's entry stays in the log, because the permanently stopped flow is not
  // stepped again.
  st2.m_Chara.StepFlows(0, 1);
  EXPECT_EQ(st2.m_vecLog.size(), 1u);
}

TEST(FlowRunStep, PauseAndResumeContinueWhereTheFlowWas) {
  FlowStage st;
  st.Build({MakeFlow({FlowCmd(1, 1), FlowCmd(1, 2)})});
  st.Run().m_vecCmd[0].m_nTime = 2;
  st.Start();
  st.m_nStep = 1;
  st.m_Chara.StepFlows(0, 1);
  st.Run().Pause();
  // Stepping while paused logs nothing, so command 0's second step comes at step 2, after Resume.
  st.m_Chara.StepFlows(0, 1);
  st.Run().Resume();
  st.m_nStep = 2;
  st.m_Chara.StepFlows(0, 1);
  st.m_nStep = 3;
  st.m_Chara.StepFlows(0, 1);
  EXPECT_EQ(st.m_vecLog, (FLOWLOG{{1, 1}, {2, 1}, {3, 2}}));
  EXPECT_FALSE(st.Run().m_bActive);
}

TEST(FlowRunStep, AStrayKindOrAMovementWithoutItsRecordOnlyLetsItsTimeRun) {
  FlowStage st;
  st.Build({MakeFlow({FlowCmd(100, 1), FlowCmd(-5, 2), FlowCmd(2, 3), FlowCmd(1, 4)})});
  // Only kind 1 gets a set-up call; kinds 100 and -5 and the movement without its record get none.
  EXPECT_EQ(st.m_vecSetupLog, (FLOWLOG{{0, 4}}));
  for (cFlowRunCmd& c : st.Run().m_vecCmd) c.m_nTime = 2;
  st.Start();
  // Four commands of two steps each make eight steps, but only label 4's executor is called, in
  // steps 7 and 8.
  EXPECT_EQ(st.RunToEnd(), 8);
  EXPECT_EQ(st.m_vecLog, (FLOWLOG{{7, 4}, {8, 4}}));
}

TEST(FlowRunStep, StepFlowsLeavesNothingCurrentWhenTheCharacterVanishes) {
  FlowStage st;
  st.Build({MakeFlow({FlowCmd(1, 1)}), MakeFlow({FlowCmd(1, 2)})});
  st.m_Chara.m_nHp = 5;
  st.Start(0);
  st.Start(1);
  st.m_fnOnExec = [](cChara& chara, cFlowRunCmd&) { chara.m_bVanish = 1; };
  st.m_Scene.m_pCurChara = &st.m_Chara;
  // The first flow's command sets vanish, so the second flow never runs and the log holds one
  // entry.
  EXPECT_EQ(st.m_Chara.StepFlows(0, 1), 1);
  EXPECT_EQ(st.m_vecLog.size(), 1u);
  EXPECT_EQ(st.m_Scene.m_pCurChara, nullptr);
  EXPECT_EQ(st.m_Scene.m_pCurFlowRun, nullptr);
  EXPECT_EQ(st.m_Scene.m_pCurFlowCmd, nullptr);
}


TEST(FlowRunStep, QueuedArrangesGoWithTheNextCommandThatIsNoArrange) {
  FlowStage st;
  st.Build({MakeFlow({FlowCmd(1, 1), FlowCmd(38, 2), FlowCmd(1, 3)})});
  for (cFlowRunCmd& c : st.Run().m_vecCmd) c.m_nTime = 1;
  st.Start();
  st.m_Scene.m_pCurChara = &st.m_Chara;
  st.Run().Step();
  // Queued during the first step, the entry waits through kind 38 and goes with label 3's step.
  st.Run().m_lstArrange.push_back(ARRANGE{1, 0, 0, 0, 1});
  st.Run().Step();  // the arrange command neither takes nor clears the queue
  EXPECT_EQ(st.Run().m_lstArrange.size(), 1u);
  st.Run().Step();
  EXPECT_TRUE(st.Run().m_lstArrange.empty());
  // Stop empties the queue too.
  st.Start();
  st.Run().m_lstArrange.push_back(ARRANGE{1, 0, 0, 0, 1});
  st.Run().Stop(&st.m_Chara);
  EXPECT_TRUE(st.Run().m_lstArrange.empty());
}

}  // namespace
