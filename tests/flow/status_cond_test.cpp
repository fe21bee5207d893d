// The status condition: its subjects, value sources, percentages, widths and the cases that make
// it false.
#include <gtest/gtest.h>

#include "code_eval_world.h"
#include "data/cond.h"
#include "flow/status_cond.h"
#include "flow/status_value.h"

using namespace qmtest;

namespace {

// Subject kind, scope or whose, status, index; operator, value.
struct CondCase {
  int nSubject, nWhose, nStatus, nIndex;
  int nOp, nValue;
  int bPercent;
  int nSrc = VALSRC_CONST;  // value source, with its whose and status (or scope and index)
  int nValueWhose = 0, nValueStatus = 0, nValueIndex = 0;
};

cEdCond MakeCond(const CondCase& k) {
  cEdCond c;
  c.m_nKind = COND_STATUS;
  c.m_nSubject = static_cast<int8_t>(k.nSubject);
  c.m_nVarScope = static_cast<int8_t>(k.nWhose);
  c.m_nWhose = static_cast<int8_t>(k.nWhose);
  c.m_nStatus = static_cast<int8_t>(k.nStatus);
  c.m_nIndex = static_cast<int16_t>(k.nIndex);
  c.m_nOp = static_cast<int8_t>(k.nOp);
  c.m_nValue = k.nValue;
  c.m_bPercent = static_cast<int8_t>(k.bPercent);
  c.m_nValueSrc = static_cast<int8_t>(k.nSrc);
  c.m_nValueWhose = static_cast<int8_t>(k.nValueWhose);
  c.m_nValueVarScope = static_cast<int8_t>(k.nValueWhose);
  c.m_nValueStatus = static_cast<int8_t>(k.nValueStatus);
  c.m_nValueIndex = static_cast<int16_t>(k.nValueIndex);
  c.m_nRandMin = c.m_nRandMax = k.nValue;
  return c;
}

// Tests a condition built from the case.
int Holds(const CondCase& k, cChara& chara) {
  cEdCond cond = MakeCond(k);
  return TestStatusCond(cond, chara);
}

enum { EQ = 0, NE = 1, GE = 2, LE = 3, GT = 4, LT = 5, MULT = 6, NOT_MULT = 7 };
constexpr int SYS = WHOSE_SYSTEM;

}  // namespace

// The hero (HP 50 of 80, lives 3, 100 s left) acts; target slot 1 holds a computer character with
// HP 3 of 30; slot 2 is empty.
TEST(StatusCond, SubjectsValuesAndFalseCases) {
  cCodeEvalWorld w;
  cPlayer& hero = w.Hero();
  hero.SetTarget(0, &w.m_Other);
  w.m_Other.m_nHp = 3;
  hero.m_Def.m_nZ = 3;
  hero.m_Def.m_nMark = 5;
  hero.m_Def.m_nSight = 4;
  w.m_Other.m_Def.m_nSight = 4;
  hero.m_vecVar[0] = 6;
  g_SaveData.m_vecCommonVar[1] = 0;
  w.m_Scene.m_vecStageVar.assign(cStageScene::STAGE_VARS, 0);
  w.m_Scene.m_vecStageVar[2] = 9;
  struct Row {
    CondCase c;
    int bHolds;
    const char* szWhy;
  } rows[] = {
      {{0, 0, CHST_HP, 0, GE, 50, 1}, 1, "HP 50 >= 50 % of 80 (40)"},
      {{0, 0, CHST_HP, 0, LT, 50, 1}, 0, "HP 50 is not below half of its max"},
      {{0, 0, CHST_HP, 0, EQ, 61, 1}, 0, "61 % of 80 is 48.8, rounded to 49"},
      {{0, 0, CHST_HP, 0, LT, 61, 1}, 0, "50 < 49 fails"},
      {{0, 1, CHST_HP, 0, EQ, 5, 1}, 0, "5 % of the target's max 30 is 1.5, rounded to 2; HP is 3"},
      {{0, 1, CHST_HP, 0, EQ, 10, 1}, 1, "10 % of 30 is 3"},
      {{0, 0, CHST_POWER, 0, EQ, 50, 1}, 1, "a status without a maximum compares with 0"},
      {{0, 0, CHST_VAR, 0, EQ, 6, 0}, 1, "character variable 0 is a subject"},
      {{0, 2, CHST_HP, 0, GE, 0, 0}, 0, "an empty target slot"},
      {{0, 0, CHST_HP, 0, GE, 0, 0, VALSRC_STATUS, 3, CHST_HP}, 0, "an empty slot as the value's owner"},
      {{0, 0, CHST_SIGHT, 0, EQ, 4, 0}, 1, "the sight of a player character"},
      {{0, 1, CHST_SIGHT, 0, EQ, 4, 0}, 0, "the sight of a computer character cannot be read"},
      {{0, 0, CHST_Z, 0, EQ, 259, 0}, 1, "an 8-bit status compares in 8 bits (259 is 3)"},
      {{0, 0, CHST_MARK, 0, EQ, 65541, 0}, 1, "a 16-bit status compares in 16 bits (65541 is 5)"},
      {{0, 0, CHST_MARK, 0, EQ, 0, 1}, 0, "with the percent flag a 16-bit status compares with 0"},
      {{0, 0, 15, 0, EQ, 0, 0}, 0, "a status past the list"},
      {{0, SYS, SYST_LIFE, 0, GE, 1, 0}, 1, "3 lives"},
      {{0, SYS, SYST_TIME, 0, EQ, 100, 0}, 1, "the time left"},
      {{0, SYS, 5, 0, EQ, 0, 0}, 0, "a system status past the list"},
      {{1, 0, 0, 1, EQ, 0, 0}, 1, "common variable 1"},
      {{1, 1, 0, 2, EQ, 9, 0}, 1, "stage variable 2"},
      {{1, 0, 0, 1, EQ, 50, 1}, 1, "a variable has no maximum: with the percent flag the value is 0"},
      {{1, 2, 0, 2, EQ, 0, 0}, 0, "a variable scope past the list"},
      {{2, 0, CHST_HP, 0, GE, 0, 0}, 0, "a subject kind past the list"},
      {{1, 1, 0, 2, EQ, 9, 0, VALSRC_VAR, 1, 0, 2}, 1, "a stage variable as the value"},
      {{1, 0, 0, 1, EQ, 0, 0, VALSRC_STATUS, SYS, SYST_TIME}, 0, "time as a value is 100 with a limit"},
      {{0, 0, CHST_HP, 0, EQ, 50, 0, VALSRC_RAND}, 1, "a random value between equal bounds"},
      {{0, 0, CHST_HP, 0, MULT, 0, 0}, 1, "every value is a multiple of 0"},
      {{0, 0, CHST_HP, 0, NOT_MULT, 0, 0}, 0, "and none fails to be one"},
      {{0, 0, CHST_HP, 0, NOT_MULT, 7, 0}, 1, "50 is no multiple of 7"},
  };
  for (const Row& r : rows) EXPECT_EQ(Holds(r.c, hero), r.bHolds) << r.szWhy;

  // Without a time limit the time reads 0 as a value, but as a subject it is still the time left.
  w.m_Scene.m_bNoTimeLimit = 1;
  EXPECT_EQ(Holds({1, 0, 0, 1, EQ, 0, 0, VALSRC_STATUS, SYS, SYST_TIME}, hero), 1);
  EXPECT_EQ(Holds({0, SYS, SYST_TIME, 0, EQ, 100, 0}, hero), 1);
  // Unlimited lives make a lives condition false, and read 0 as a value.
  g_SaveData.m_nLife = 999999;
  EXPECT_EQ(Holds({0, SYS, SYST_LIFE, 0, GE, 1, 0}, hero), 0);
  EXPECT_EQ(Holds({1, 0, 0, 1, EQ, 0, 0, VALSRC_STATUS, SYS, SYST_LIFE}, hero), 1);
}
