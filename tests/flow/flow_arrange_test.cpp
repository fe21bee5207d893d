// Arranges: one entry applied to one command through the kind's accessors, with operators, the
// kind's ranges and the placeholder ranges of shot formations and movements; the queues of flows
// and of the hero's item commands.
#include <gtest/gtest.h>

#include "code_eval_world.h"
#include "data/cmd.h"
#include "flow/cmd_param_access.h"
#include "flow/cmd_param_table.h"
#include "flow/flow_arrange.h"
#include "flow/flow_run.h"
#include "flow/status_arith.h"

using namespace qmtest;

namespace {

enum { COMMON = 0, STAGE = 1, CHARA = 2 };

// A command of the kind with the record it keeps its parameters in (unless bNoRecord).
cEdCmd ArrangeTarget(int nKind, int nFamily = 0, bool bNoRecord = false) {
  cEdCmd cmd;
  cmd.m_nKind = static_cast<int8_t>(nKind);
  cmd.m_nFamily = static_cast<int8_t>(nFamily);
  cmd.m_vecParam.assign(20, 0);
  const int k = nFamily != 0 ? nKind + 15 : nKind;
  if (bNoRecord) return cmd;
  if ((k >= 2 && k <= 7) || k == 20) CreateEdMove(cmd.m_holdMove);
  if (k >= 11 && k <= 15) CreateEdShot(cmd.m_holdShot);
  return cmd;
}

int32_t Get(cEdCmd& cmd, int k, int i) {
  int32_t n = -12345;
  g_apfnGetCmdParam[static_cast<size_t>(k)](n, i, cmd);
  return n;
}

class Arrange : public testing::Test {
 protected:
  Arrange() {
    BuildCmdParamTable();
    w.m_Scene.m_vecStageVar.assign(cStageScene::STAGE_VARS, 0);
  }
  cCodeEvalWorld w;
};

}  // namespace

TEST_F(Arrange, OneEntryOnOneCommand) {
  struct Row {
    int nKind, nParam;  // the command's kind (character numbering) and the parameter arranged
    int32_t nStart;
    ARRANGE entry;
    int32_t nOperand;  // stored in the entry's variable
    int32_t nExpect;
    const char* szWhy;
    int nFormation = 0, nMove = 0;
  } rows[] = {
      {2, 4, 10, {2, 4, STATUSOP_SET, STAGE, 1}, 90, 90, "a stage variable sets the angle"},
      {2, 4, 10, {2, 4, STATUSOP_ADD, STAGE, 1}, 90, 100, "add"},
      {2, 4, 10, {2, 4, STATUSOP_SUB, STAGE, 1}, 90, -80, "subtract"},
      {11, 18, 200, {11, 18, STATUSOP_MUL, STAGE, 1}, 200, 200, "a product above the range clamps"},
      {11, 27, 999999, {11, 27, STATUSOP_MUL, STAGE, 1}, 4295, 28409, "a product wrapping to 28409 keeps it"},
      {11, 27, -999999, {11, 27, STATUSOP_MUL, STAGE, 1}, 4295, -28409, "and -28409 likewise"},
      {11, 27, 100000, {11, 27, STATUSOP_MUL, STAGE, 1}, 30000, 999999, "a product wrapping negative gives max"},
      {11, 27, -100000, {11, 27, STATUSOP_MUL, STAGE, 1}, 30000, -999999, "one wrapping positive gives min"},
      {11, 7, 100, {11, 7, STATUSOP_DIV, STAGE, 1}, 0, 100, "divide by 0 leaves the value"},
      {11, 7, -7, {11, 7, STATUSOP_MOD, STAGE, 1}, 3, -1, "remainder keeps the value's sign"},
      {11, 7, 100, {11, 7, STATUSOP_MOD, STAGE, 1}, 0, 100, "remainder by 0 leaves the value"},
      {12, 2, 15, {12, 2, STATUSOP_PERCENT, STAGE, 1}, 10, 2, "1.5 rounds away from zero"},
      {12, 2, -15, {12, 2, STATUSOP_PERCENT, STAGE, 1}, 10, -2, "-1.5 rounds away from zero"},
      {11, 7, 100, {11, 7, 9, STAGE, 1}, 5, 100, "an unknown operator leaves the value"},
      {11, 5, 3, {11, 5, STATUSOP_SET, STAGE, 1}, 300, 127, "発射数 300 is stored as 127"},
      {2, 4, 10, {5, 4, STATUSOP_SET, STAGE, 1}, 90, 10, "an entry for another kind is discarded"},
      {2, 4, 10, {2, 4, STATUSOP_SET, STAGE, 0}, 90, 10, "stage variable 0 is never an operand"},
      {2, 4, 10, {2, 4, STATUSOP_SET, COMMON, 0}, 90, 10, "common variable 0 is never an operand"},
      {2, 4, 10, {2, 4, STATUSOP_SET, COMMON, 1001}, 90, 10, "a common variable past the list"},
      {2, 4, 10, {2, 4, STATUSOP_SET, CHARA, 0}, 90, 90, "character variable 0 is an operand"},
      {2, 4, 10, {2, 4, STATUSOP_SET, CHARA, 9}, 90, 10, "a character variable past the list"},
      {2, 4, 10, {2, 4, STATUSOP_SET, 3, 1}, 90, 10, "a scope past the list"},
      {11, 2, 0, {11, 2, STATUSOP_SET, STAGE, 1}, 500, 180, "拡散's angle takes its row's range", 2},
      {11, 3, 0, {11, 3, STATUSOP_SET, STAGE, 1}, 500, 50, "落雷's columns: 1..50", 3},
      {11, 2, 7, {11, 2, STATUSOP_SET, STAGE, 1}, 500, 0, "爆発 has no such value: 0..0", 4},
      {11, 2, 7, {11, 2, STATUSOP_SET, STAGE, 1}, 500, 7, "a formation kind past the table", 6},
      {11, 17, 0, {11, 17, STATUSOP_SET, STAGE, 1}, 400, 359, "a wave's start angle: 0..359", 0, 8},
      {11, 16, 5, {11, 16, STATUSOP_SET, STAGE, 1}, 400, 5, "a movement kind past the table", 0, -1},
      {13, 0, 0, {13, 0, STATUSOP_SET, STAGE, 1}, 90, 40, "a summoned block's formation value", 0},
      {14, 0, 10, {14, 0, STATUSOP_MUL, STAGE, 1}, 2000, 9999, "a summon's existence time"},
      {15, 3, 0, {15, 3, STATUSOP_SET, STAGE, 1}, 90, 40, "a summoned item's third formation value", 3},
      {19, 0, 5, {19, 0, STATUSOP_ADD, STAGE, 1}, 2, 7, "メッセージ's ID"},
      {33, 3, 5, {33, 3, STATUSOP_SET, STAGE, 1}, 101, 100, "a screen colour's percent"},
  };
  for (const Row& r : rows) {
    cEdCmd cmd = ArrangeTarget(r.nKind);
    if (cmd.m_holdShot) {
      cmd.m_holdShot->m_nFormation = static_cast<int8_t>(r.nFormation);
      cmd.m_holdShot->m_nMoveType = static_cast<int8_t>(r.nMove);
    }
    g_apfnSetCmdParam[static_cast<size_t>(r.nKind)](r.nStart, r.nParam, cmd);
    w.m_Scene.m_vecStageVar[1] = r.nOperand;
    g_SaveData.m_vecCommonVar[0] = w.Hero().m_vecVar[0] = r.nOperand;
    w.m_Scene.m_vecStageVar[0] = r.nOperand;
    ApplyArrange(cmd, r.entry, &w.Hero());
    EXPECT_EQ(Get(cmd, r.nKind, r.nParam), r.nExpect) << r.szWhy;
  }
}

TEST_F(Arrange, WhereTheValuesLive) {
  w.m_Scene.m_vecStageVar[1] = 300;
  cEdCmd shot = ArrangeTarget(11);
  ApplyArrange(shot, {11, 5, STATUSOP_SET, STAGE, 1}, &w.Hero());
  EXPECT_EQ(shot.m_holdShot->m_nCount, 127) << "the 8-bit field holds 127";
  // メッセージ's parameter 0 is element 13 of the parameter list; an item command of kind k
  // arranges as kind k + 15.
  cEdCmd msg = ArrangeTarget(19);
  ApplyArrange(msg, {19, 0, STATUSOP_SET, STAGE, 1}, &w.Hero());
  EXPECT_EQ(msg.m_vecParam[13], 300);
  cEdCmd itemMsg = ArrangeTarget(4, 1);
  ApplyArrange(itemMsg, {19, 0, STATUSOP_SET, STAGE, 1}, &w.Hero());
  EXPECT_EQ(itemMsg.m_vecParam[13], 300);
  cEdCmd itemClear = ArrangeTarget(2, 1);
  ApplyArrange(itemClear, {17, 0, STATUSOP_SET, STAGE, 1}, &w.Hero());
  EXPECT_EQ(itemClear.m_vecParam[1], 99);
  cEdCmd warp = ArrangeTarget(20);
  ApplyArrange(warp, {20, 0, STATUSOP_SET, STAGE, 1}, &w.Hero());
  EXPECT_EQ(warp.m_holdMove->m_nDist, 64);
}

TEST_F(Arrange, CommandsThatCannotTakeTheEntry) {
  w.m_Scene.m_vecStageVar[1] = 5;
  // Without its movement or shot record a command is left alone.
  for (int k : {2, 5, 6, 11, 12, 13, 14, 15, 20}) {
    cEdCmd cmd = ArrangeTarget(k, 0, true);
    ApplyArrange(cmd, {k, 0, STATUSOP_SET, STAGE, 1}, &w.Hero());
    EXPECT_FALSE(cmd.m_holdMove || cmd.m_holdShot) << k;
    EXPECT_EQ(Get(cmd, k, 0), -12345) << k;
  }
  // A kind without accessors, and the movements whose accessors do nothing.
  cEdCmd wait = ArrangeTarget(1);
  ApplyArrange(wait, {1, 0, STATUSOP_SET, STAGE, 1}, &w.Hero());
  EXPECT_EQ(wait.m_vecParam, std::vector<int32_t>(20, 0));
  // A parameter index past the kind's list is reported and changes nothing, even for a kind
  // whose list is empty.
  for (auto [k, i] : {std::pair{3, 0}, std::pair{2, 6}, std::pair{2, -1}}) {
    cEdCmd cmd = ArrangeTarget(k);
    const cEdMove before = *cmd.m_holdMove;
    ApplyArrange(cmd, {k, i, STATUSOP_SET, STAGE, 1}, &w.Hero());
    EXPECT_EQ(cmd.m_holdMove->m_nGoalX, before.m_nGoalX);
    EXPECT_EQ(cmd.m_holdMove->m_nGoalDotY, before.m_nGoalDotY);
  }
  // A parameter list too short for the element writes nothing.
  cEdCmd shortMsg = ArrangeTarget(19);
  shortMsg.m_vecParam.resize(5);
  ApplyArrange(shortMsg, {19, 0, STATUSOP_SET, STAGE, 1}, &w.Hero());
  EXPECT_EQ(shortMsg.m_vecParam.size(), 5u);
  // A character-variable entry needs a character.
  cEdCmd msg = ArrangeTarget(19);
  ApplyArrange(msg, {19, 0, STATUSOP_SET, CHARA, 0}, nullptr);
  EXPECT_EQ(msg.m_vecParam[13], 0);
}

TEST_F(Arrange, QueuesApplyOldestFirst) {
  w.m_Scene.m_vecStageVar[1] = 3;
  w.m_Scene.m_vecStageVar[2] = 4;
  cFlowRun run;
  run.m_lstArrange = {{2, 4, STATUSOP_SET, STAGE, 1}, {2, 4, STATUSOP_MUL, STAGE, 2}};
  cEdCmd move = ArrangeTarget(2);
  ApplyFlowArranges(move, &w.Hero(), &run);
  EXPECT_EQ(move.m_holdMove->m_nAngle, 12);
  ApplyFlowArranges(move, &w.Hero(), nullptr);
  EXPECT_EQ(move.m_holdMove->m_nAngle, 12);

  // The hero's queue waits past an item arrange command and goes with the next item command.
  cPlayer& hero = w.Hero();
  hero.m_nHp = 10;
  hero.m_lstArrange = {{19, 0, STATUSOP_SET, STAGE, 2}};
  std::vector<cEdCmd> vecCmd = {ArrangeTarget(23, 1), ArrangeTarget(4, 1), ArrangeTarget(4, 1)};
  hero.RunItemCmds(vecCmd);
  EXPECT_EQ(vecCmd[1].m_vecParam[13], 4);
  EXPECT_EQ(vecCmd[2].m_vecParam[13], 0);
  EXPECT_TRUE(hero.m_lstArrange.empty());
}
