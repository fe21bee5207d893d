// The status operation command: variables, system statuses and character statuses, with their
// percentages, follow-ups and refusals.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "code_eval_world.h"
#include "data/cmd.h"
#include "flow/status_arith.h"
#include "flow/status_op.h"
#include "flow/status_value.h"

using namespace qmtest;

namespace {

enum {
  P_KIND = 0, P_SCOPE = 1, P_INDEX = 2, P_WHOSE = 3, P_STATUS = 4, P_OP = 5, P_SRC = 6, P_CONST = 7,
  P_PERCENT = 14, P_CALC = 15, P_GAUGE = 16, P_SKIP_INVINCIBLE = 17,
};

// A status operation with a constant value; other parameters as given.
cEdCmd StatusOp(int nWhose, int nStatus, int nOp, int nValue, std::initializer_list<std::pair<int, int>> extra = {}) {
  cEdCmd cmd;
  cmd.m_nKind = 22;
  cmd.m_vecParam.assign(18, 0);
  cmd.m_vecParam[P_WHOSE] = nWhose;
  cmd.m_vecParam[P_STATUS] = nStatus;
  cmd.m_vecParam[P_OP] = nOp;
  cmd.m_vecParam[P_CONST] = nValue;
  for (auto [i, v] : extra) cmd.m_vecParam[static_cast<size_t>(i)] = v;
  return cmd;
}

int Op(cChara& chara, cEdCmd cmd) { return ExecStatusOperation(chara, cmd); }

}  // namespace

// HP and max HP, through the hero (HP 50 of 80) and the character in its target slot 1.
TEST(StatusOperation, HpAndMaxHp) {
  cCodeEvalWorld w;
  cPlayer& hero = w.Hero();
  hero.SetTarget(0, &w.m_Other);
  Op(hero, StatusOp(0, CHST_HP, STATUSOP_ADD, 50, {{P_CALC, 1}, {P_GAUGE, 1}}));
  EXPECT_EQ(hero.m_nHp, 80) << "50 + 50 % of 80 is 90 before the cap";
  EXPECT_GT(hero.m_HpGauge.nFrames, 0) << "the gauge starts";
  hero.m_nHp = 40;
  Op(hero, StatusOp(0, CHST_HP, STATUSOP_SUB, 50, {{P_CALC, 2}}));
  EXPECT_EQ(hero.m_nHp, 20) << "50 % of the current HP";
  hero.m_nHp = 45;
  Op(hero, StatusOp(0, CHST_MAXHP, STATUSOP_SET, 30));
  EXPECT_EQ(hero.m_Def.m_nMaxHp, 30);
  EXPECT_EQ(hero.m_nHp, 30) << "lowering max HP lowers HP";
  Op(hero, StatusOp(0, CHST_MAXHP, STATUSOP_ADD, 50, {{P_PERCENT, 1}}));
  EXPECT_EQ(hero.m_Def.m_nMaxHp, 45) << "50 % of the current max";

  // Bringing the acting character to 0 HP is left to its own checks; another one is noted.
  hero.m_nHp = 10;
  Op(hero, StatusOp(0, CHST_HP, STATUSOP_SET, 0));
  EXPECT_EQ(hero.m_nHp, 0);
  EXPECT_EQ(w.m_Scene.m_bHpCheck, 0);
  Op(hero, StatusOp(1, CHST_HP, STATUSOP_SUB, 100));
  EXPECT_EQ(w.m_Other.m_nHp, 0);
  EXPECT_EQ(w.m_Scene.m_bHpCheck, 1);
  w.m_Scene.m_bHpCheck = 0;
  w.m_Other.m_nHp = 5;
  Op(hero, StatusOp(1, CHST_MAXHP, STATUSOP_SET, 0));
  EXPECT_EQ(w.m_Other.m_nHp, 0);
  EXPECT_EQ(w.m_Scene.m_bHpCheck, 1) << "max HP 0 leaves the other character without HP";

  // Parameter 17 spares an invincible character; a loss reaches one without it (forced).
  w.m_Other.m_Def.m_nMaxHp = 30;
  w.m_Other.m_nHp = 20;
  w.m_Other.m_nInvincible = 3;
  Op(hero, StatusOp(1, CHST_HP, STATUSOP_SUB, 5, {{P_SKIP_INVINCIBLE, 1}}));
  EXPECT_EQ(w.m_Other.m_nHp, 20);
  Op(hero, StatusOp(1, CHST_HP, STATUSOP_SUB, 5));
  EXPECT_EQ(w.m_Other.m_nHp, 15);
  // An empty slot and a whose number past the list do nothing.
  Op(hero, StatusOp(2, CHST_HP, STATUSOP_SET, 1));
  Op(hero, StatusOp(6, CHST_HP, STATUSOP_SET, 1));
  Op(hero, StatusOp(-1, CHST_HP, STATUSOP_SET, 1));
  EXPECT_EQ(hero.m_nHp, 0);
}

TEST(StatusOperation, OtherCharacterStatuses) {
  cCodeEvalWorld w;
  cPlayer& hero = w.Hero();
  hero.SetTarget(0, &w.m_Other);
  Op(hero, StatusOp(0, CHST_Z, STATUSOP_SET, 8));
  EXPECT_EQ(hero.m_Def.m_nZ, 7);
  Op(hero, StatusOp(0, CHST_IMPACT, STATUSOP_SET, -25));
  EXPECT_EQ(hero.m_Def.m_nImpact, -20);
  // "×" works in the status's width: 16 x 16 is 256, 0 in 8 bits; 200 x 328 is 65600, 64 in 16.
  hero.m_Def.m_nImpact = 16;
  Op(hero, StatusOp(0, CHST_IMPACT, STATUSOP_MUL, 16));
  EXPECT_EQ(hero.m_Def.m_nImpact, 0);
  hero.m_Def.m_nStop = 200;
  Op(hero, StatusOp(0, CHST_STOP, STATUSOP_MUL, 328));
  EXPECT_EQ(hero.m_Def.m_nStop, 64);
  hero.m_Def.m_nPower = 5000;
  Op(hero, StatusOp(0, CHST_POWER, STATUSOP_MUL, 1000));
  EXPECT_EQ(hero.m_Def.m_nPower, 999999);
  Op(hero, StatusOp(0, CHST_STOP, STATUSOP_SET, 150));
  EXPECT_EQ(hero.m_Def.m_nStop, 150);
  EXPECT_DOUBLE_EQ(hero.m_dStopDecel, StopRateToDecel(150));
  hero.m_Def.m_nMark = 100;
  Op(hero, StatusOp(0, CHST_MARK, STATUSOP_SUB, 10, {{P_PERCENT, 1}}));
  EXPECT_EQ(hero.m_Def.m_nMark, 90) << "10 % of the current mark";
  Op(hero, StatusOp(0, CHST_VAR, STATUSOP_ADD, 4, {{P_INDEX, 3}}));
  EXPECT_EQ(hero.m_vecVar[3], 4);
  // The sight: a player character's radius follows and the mask is rebuilt; a computer
  // character's is left alone.
  Op(hero, StatusOp(0, CHST_SIGHT, STATUSOP_SET, 5));
  EXPECT_EQ(hero.m_Def.m_nSight, 5);
  EXPECT_EQ(hero.m_nSight, 80);
  EXPECT_EQ(w.m_Scene.m_nSightRebuilds, 1);
  Op(hero, StatusOp(1, CHST_SIGHT, STATUSOP_SET, 5));
  EXPECT_EQ(w.m_Other.m_Def.m_nSight, 0);
  EXPECT_EQ(w.m_Scene.m_nSightRebuilds, 1);
  // The value may come from a status: the target's HP (30) into the hero's score status.
  Op(hero, StatusOp(0, CHST_SCORE, STATUSOP_SET, 0, {{P_SRC, VALSRC_STATUS}, {12, 1}, {13, CHST_HP}}));
  EXPECT_EQ(hero.m_Def.m_nScore, 30);
  // ... but not from a computer character's sight: nothing happens.
  Op(hero, StatusOp(0, CHST_SCORE, STATUSOP_SET, 0, {{P_SRC, VALSRC_STATUS}, {12, 1}, {13, CHST_SIGHT}}));
  EXPECT_EQ(hero.m_Def.m_nScore, 30);
}

TEST(StatusOperation, SystemStatusesAndVariables) {
  cCodeEvalWorld w;
  cPlayer& hero = w.Hero();
  const int SYS = WHOSE_SYSTEM;
  Op(hero, StatusOp(SYS, SYST_TIME, STATUSOP_ADD, 5000));
  EXPECT_EQ(w.m_Scene.m_nTime, 999);
  Op(hero, StatusOp(SYS, SYST_SCORE, STATUSOP_SUB, 7));
  EXPECT_EQ(g_SaveData.m_nScore, 0);
  g_SaveData.m_nScore = 200;
  Op(hero, StatusOp(SYS, SYST_SCORE, STATUSOP_ADD, 50, {{P_PERCENT, 1}}));
  EXPECT_EQ(g_SaveData.m_nScore, 300) << "50 % of the current score";
  Op(hero, StatusOp(SYS, SYST_LIFE, STATUSOP_ADD, 500));
  EXPECT_EQ(g_SaveData.m_nLife, 99);
  g_SaveData.m_nLife = 999999;
  Op(hero, StatusOp(SYS, SYST_LIFE, STATUSOP_SUB, 1));
  EXPECT_EQ(g_SaveData.m_nLife, 999999) << "unlimited lives are left alone";
  // The scroll speed clamps, and the axis auto-scrolls at once at the new speed.
  g_EdStage.m_nScrollKindX = 1;
  Op(hero, StatusOp(SYS, SYST_SCROLLX, STATUSOP_SET, 900));
  EXPECT_EQ(g_EdStage.m_nScrollX, 480);
  EXPECT_GT(w.m_Scene.m_ScrollX.m_dAutoSpeed, 0);
  Op(hero, StatusOp(SYS, SYST_SCROLLX, STATUSOP_SET, 0));
  EXPECT_EQ(w.m_Scene.m_ScrollX.m_dAutoSpeed, 0);

  // Variables: common and stage, clamped to +-999999; another scope does nothing.
  w.m_Scene.m_vecStageVar.assign(cStageScene::STAGE_VARS, 0);
  w.m_Scene.m_vecStageVar[4] = 200;
  Op(hero, StatusOp(0, 0, STATUSOP_SET, 50, {{P_KIND, 1}, {P_SCOPE, 1}, {P_INDEX, 4}, {P_PERCENT, 1}}));
  EXPECT_EQ(w.m_Scene.m_vecStageVar[4], 100);
  Op(hero, StatusOp(0, 0, STATUSOP_ADD, 2000000, {{P_KIND, 1}, {P_SCOPE, 0}, {P_INDEX, 0}}));
  EXPECT_EQ(g_SaveData.m_vecCommonVar[0], 999999);
  Op(hero, StatusOp(0, 0, STATUSOP_SET, 5, {{P_KIND, 1}, {P_SCOPE, 2}, {P_INDEX, 4}}));
  EXPECT_EQ(w.m_Scene.m_vecStageVar[4], 100);
  EXPECT_EQ(hero.m_vecVar[4], 0);
}
