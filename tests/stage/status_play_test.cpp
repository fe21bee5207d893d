// Status operations, a status condition and an arrange in play on the stage harness: the hero's
// stage-start flow sets a stage variable, loses HP, regains a point with its gauge and scores; a
// flow on "HP below half of max" runs only while that holds; an arrange from the stage variable
// doubles the next movement's angle in its record.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <utility>

#include "data/cmd.h"
#include "data/cond.h"
#include "data/save_data.h"
#include "flow/cmd_exec.h"
#include "flow/cmd_param_table.h"
#include "flow/flow_run.h"
#include "flow/status_arith.h"
#include "flow/status_value.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;

namespace {

cEdCmd Cmd(int nKind, std::initializer_list<std::pair<int, int>> params, int nTime = 0) {
  cEdCmd cmd;
  cmd.SetDefault();
  cmd.m_nKind = static_cast<int8_t>(nKind);
  cmd.m_vecParam.assign(static_cast<size_t>(CmdKindParamCount(0, nKind)), 0);
  for (auto [i, v] : params) cmd.m_vecParam[static_cast<size_t>(i)] = v;
  cmd.m_nTime = static_cast<int16_t>(nTime);
  return cmd;
}

// Parameters of the status operation: 0 target kind, 1 scope, 2 number, 3 whose, 4 status,
// 5 operator, 7 constant, 16 gauge.
cEdCmd StageVarOp(int nIndex, int nOp, int nValue) {
  return Cmd(22, {{0, 1}, {1, 1}, {2, nIndex}, {5, nOp}, {7, nValue}});
}

cEdFlow Flow(int nTrigger, std::vector<cEdCmd> vecCmd) {
  cEdFlow f;
  f.m_nTrigger = static_cast<int8_t>(nTrigger);
  f.m_vecCmd = std::move(vecCmd);
  return f;
}

constexpr int ANGLE = 30;

StageBuilder StatusStage() {
  cEdChara hero = StageBuilder::DemoHero();
  hero.m_nMaxHp = 10;
  cEdCmd move = Cmd(2, {}, 1);
  CreateEdMove(move.m_holdMove).m_nAngle = ANGLE;
  move.m_holdMove->m_nSpeed = 0;
  // Before the first frame, instant (parallel) commands only: stage variable 1 = 2, HP - 6.
  cEdFlow start = Flow(TRIGGER_BEFORE_START, {StageVarOp(1, STATUSOP_SET, 2),
                                              Cmd(22, {{4, CHST_HP}, {5, STATUSOP_SUB}, {7, 6}})});
  for (cEdCmd& c : start.m_vecCmd) c.m_bParallel = 1;
  // Once (while stage variable 9 is 0): the arranged move, a second's wait, a point of HP with
  // its gauge and 100 points of score.
  cEdFlow once = Flow(TRIGGER_ALWAYS, {StageVarOp(9, STATUSOP_SET, 1),
                                       Cmd(CMD_ARRANGE, {{0, 2}, {1, 4}, {2, STATUSOP_MUL}, {3, 1}, {4, 1}}), move,
                                       Cmd(CMD_WAIT, {}, 10),
                                       Cmd(22, {{4, CHST_HP}, {5, STATUSOP_ADD}, {7, 1}, {16, 1}}),
                                       Cmd(22, {{3, WHOSE_SYSTEM}, {4, SYST_SCORE}, {5, STATUSOP_ADD}, {7, 100}})});
  cEdCond first;
  first.m_nKind = COND_STAGEVAR;
  first.m_nIndex = 9;
  once.m_vecCond = {first};
  // Counts the frames in which the hero's HP is below half of its maximum.
  cEdFlow low = Flow(TRIGGER_ALWAYS, {StageVarOp(5, STATUSOP_ADD, 1)});
  cEdCond cond;
  cond.m_nKind = COND_STATUS;
  cond.m_nStatus = CHST_HP;
  cond.m_nOp = 5;  // below
  cond.m_nValue = 50;
  cond.m_bPercent = 1;
  low.m_vecCond = {cond};
  hero.m_vecFlow.push_back(start);
  hero.m_vecFlow.push_back(once);
  hero.m_vecFlow.push_back(low);
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12, hero);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

}  // namespace

TEST(StatusInPlay, OperationsConditionAndArrange) {
  StageHarness h;
  BuildCmdParamTable();  // start-up's table, which the harness does not build
  h.SetFadeTime(1);
  h.Load(StatusStage().Build());
  h.Start(eSTART::TEST_PLAY);
  for (int i = 0; i < 200 && (g_lpStageScene == nullptr || g_lpStageScene->m_nFrame < 1); ++i) h.Run("1");
  ASSERT_NE(g_lpStageScene, nullptr);
  ASSERT_FALSE(g_vPlayer.empty());
  cStageScene& scene = *g_lpStageScene;
  cPlayer& hero = g_vPlayer[0];
  EXPECT_EQ(scene.m_vecStageVar[1], 2);
  EXPECT_EQ(hero.m_nHp, 4);
  h.Run("30");
  const int nLowFrames = scene.m_vecStageVar[5];
  EXPECT_GT(nLowFrames, 0) << "HP 4 of 10 is below half: the flow runs";
  // The arranged angle stays in the command record.
  const size_t nOnce = StageBuilder::DemoHero().m_vecFlow.size() + 1;  // after the hero's own and the start
  EXPECT_EQ(hero.m_vecFlowRun.at(nOnce).m_vecCmd.at(2).m_pCmd->m_holdMove->m_nAngle, 2 * ANGLE);
  const int nScoreBefore = g_SaveData.m_nScore;
  h.Run("60");
  EXPECT_EQ(hero.m_nHp, 5);
  EXPECT_GT(hero.m_HpGauge.nFrames, 0) << "the regained point shows on the gauge";
  EXPECT_EQ(g_SaveData.m_nScore, nScoreBefore + 100);
  const TRACE& last = h.Trace().back();
  EXPECT_EQ(last.nHp, 5);
  // Once HP is back at half the flow no longer starts.
  const int nLowAtHalf = scene.m_vecStageVar[5];
  h.Run("30");
  EXPECT_EQ(scene.m_vecStageVar[5], nLowAtHalf);
  EXPECT_GT(nLowAtHalf, nLowFrames);
}

// Conditions of the hero's flows in play: a state code past the list is a false state that the
// negation turns true, and a status condition keeps the value it drew from its source.
TEST(StatusInPlay, AnUnknownStateNegatedHoldsAndADrawnValueIsKept) {
  cEdChara hero = StageBuilder::DemoHero();
  for (int nState : {5, 9, -1}) {
    cEdFlow f = Flow(TRIGGER_ALWAYS, {StageVarOp(10 + (nState & 7), STATUSOP_SET, 1)});
    cEdCond state;
    state.m_nKind = COND_STATE;
    state.m_nStatus = static_cast<int8_t>(nState);
    state.m_nOp = 1;
    f.m_vecCond = {state};
    hero.m_vecFlow.push_back(f);
  }
  cEdFlow drawn = Flow(TRIGGER_ALWAYS, {StageVarOp(20, STATUSOP_SET, 1)});
  cEdCond status;
  status.m_nKind = COND_STATUS;
  status.m_nStatus = CHST_HP;
  status.m_nOp = 2;  // at least
  status.m_nValueSrc = VALSRC_RAND;
  status.m_nRandMin = status.m_nRandMax = 3;
  drawn.m_vecCond = {status};
  hero.m_vecFlow.push_back(drawn);
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12, hero);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  StageHarness h;
  BuildCmdParamTable();
  h.SetFadeTime(1);
  h.Load(b.Build());
  h.Start(eSTART::TEST_PLAY);
  for (int i = 0; i < 200 && (g_lpStageScene == nullptr || g_lpStageScene->m_nFrame < 3); ++i) h.Run("1");
  ASSERT_NE(g_lpStageScene, nullptr);
  const std::vector<int32_t>& vecVar = g_lpStageScene->m_vecStageVar;
  for (int nState : {5, 9, -1}) EXPECT_EQ(vecVar.at(static_cast<size_t>(10 + (nState & 7))), 1) << "state " << nState;
  EXPECT_EQ(vecVar.at(20), 1);
  const cEdFlow& kept = g_vPlayer.at(0).m_Def.m_vecFlow.back();
  ASSERT_EQ(kept.m_vecCond.size(), 1u);
  EXPECT_EQ(kept.m_vecCond[0].m_nValue, 3);
}

TEST(StatusInPlay, TheRecordReplaysAlike) {
  const std::string strReplay = qmtest::TempFile("status_in_play.rpl4_807").string();
  BuildCmdParamTable();
  std::vector<TRACE> vecPlay;
  {
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(StatusStage().TimeLimit(60).Build());
    h.Start(eSTART::FREE);
    h.Run("60, 60 R, 60");
    vecPlay = h.PlayFrames();
    ASSERT_GT(vecPlay.size(), 120u);
    ASSERT_TRUE(h.SaveReplay(strReplay));
  }
  StageHarness h;
  h.SetFadeTime(1);
  h.Start(eSTART::REPLAY, 0, strReplay);
  h.Run("300");
  std::vector<TRACE> vecReplay;
  for (const TRACE& t : h.PlayFrames())
    if (t.nFrame <= vecPlay.back().nFrame) vecReplay.push_back(t);
  ExpectSamePlay(vecPlay, vecReplay);
  std::filesystem::remove(strReplay);
}
