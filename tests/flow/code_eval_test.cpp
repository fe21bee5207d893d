/*
 * Tests the expression evaluator reached through EvalCode, EvalCodeTokens and EvalCodeParens, run
 * against the fixed world in cCodeEvalWorld. The table test resets every probed value before each
 * row and applies the row's presets. It snapshots all probes before and after evaluation and
 * requires that only the listed names change, each staying within its bounds. It also checks the
 * return value, g_bCodeError and any message box raised. Later tests cover the legacy reduction,
 * the nesting limit, long and NUL-bearing texts, gauge animation, death checks, sight rebuilds,
 * scroll speeds and clamped fields, then the keyword precedence table and the string helpers.
 */
#include "flow/code_eval.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>

#include "base/report_log.h"
#include "base/util.h"
#include "code_eval_world.h"
#include "flow/code_keywords.h"
#include "flow/code_text.h"
#include "test_support.h"

using namespace qmtest;

namespace {

// Each test gets its own world, whose constructor and destructor reset the save data, stage,
// player list, scene pointer, compatibility flag and message-box responder around the test.
struct CodeEval : ::testing::Test {
  TempDir dir;
  cCodeEvalWorld world;

  // The stored values a row sets up and checks, by name.
  int32_t Probe(const std::string& strName) {
    // The map is rebuilt on each call, and the lambdas capture hero by reference, so no lambda
    // outlives that reference.
    cChara& hero = world.Hero();
    const std::map<std::string, std::function<int32_t()>> mapProbe = {
        {"C0", [] { return g_SaveData.m_vecCommonVar[0]; }},
        {"C1", [] { return g_SaveData.m_vecCommonVar[1]; }},
        {"C2", [] { return g_SaveData.m_vecCommonVar[2]; }},
        {"C5", [] { return g_SaveData.m_vecCommonVar[5]; }},
        {"S3", [this] { return world.m_Scene.m_vecStageVar[3]; }},
        {"hp", [&] { return hero.m_nHp; }},
        {"mhp", [&] { return hero.m_Def.m_nMaxHp; }},
        {"sp", [&] { return hero.m_nSp; }},
        {"z", [&] { return int32_t{hero.m_Def.m_nZ}; }},
        {"cid", [&] { return int32_t{hero.m_Def.m_nCharaId}; }},
        {"imp", [&] { return int32_t{hero.m_Def.m_nImpact}; }},
        {"tg.hp", [this] { return world.m_Other.m_nHp; }},
        {"scrlx", [] { return g_EdStage.m_nScrollX; }},
        {"life", [] { return g_SaveData.m_nLife; }},
    };
    // at() throws for a name missing from the map, so a misspelt name in a table row fails the
    // test instead of reading a default zero.
    return mapProbe.at(strName)();
  }
  // Only the names that the tables' vecBefore lists use have setters. Any name starting with 'C'
  // is parsed as a common-variable index, so "C5" writes m_vecCommonVar[5]. Any other name fails
  // the current test.
  void Set(const std::string& strName, int32_t n) {
    cChara& hero = world.Hero();
    if (strName[0] == 'C') g_SaveData.m_vecCommonVar[static_cast<size_t>(std::stoi(strName.substr(1)))] = n;
    else if (strName == "hp") hero.m_nHp = n;
    else if (strName == "mhp") hero.m_Def.m_nMaxHp = n;
    else if (strName == "life") g_SaveData.m_nLife = n;
    else FAIL() << "no setter for " << strName;
  }
  // Comparing the snapshot taken before evaluation with the one taken after is what lets a row
  // assert that nothing outside its vecAfter changed. Every name listed here must also be a key of
  // mapProbe, or Probe throws.
  std::map<std::string, int32_t> Snapshot() {
    std::map<std::string, int32_t> m;
    for (const char* sz : {"C0", "C1", "C2", "C5", "S3", "hp", "mhp", "sp", "z", "cid", "imp", "tg.hp", "scrlx", "life"})
      m[sz] = Probe(sz);
    return m;
  }
};

// Inclusive bounds for one probed value after evaluation. Equal bounds demand an exact value; a
// range covers random results, such as the 1..6 expected from rand( 6 , 1 ).
struct EXPECT_VALUE {
  const char* szName;
  int32_t nLow, nHigh;
};

// One row: the text, the values set before it, the values expected after it, and the expected
// return, where 1 means success and 0 means failure. It also holds the expected box text and
// whether target slot 0 holds world.m_Other.
struct CODECASE {
  const char* szCode;
  std::vector<std::pair<const char*, int32_t>> vecBefore;
  std::vector<EXPECT_VALUE> vecAfter;  // every other probed value stays as it was
  int nRet;
  const char* szBox;  // "" for none
  bool bTarget = false;
};

// Stored values saturate at plus or minus 999999, so 1000000 stores 999999. Division truncates
// toward zero: -7 / 2 gives -3 and -7 % 3 gives -1. Operands keep the value they had when the text
// was tokenised, so in "C1 = 3 C2 = C1 + 1" C2 sees the old C1 of 0 and becomes 1. Tokens are
// split on spaces: "C1 =(2 + 3) * 4" changes nothing and "(2+3)" stores 2.
const CODECASE g_aCodeCase[] = {
    {"C1 = 2 + 3 * 4", {}, {{"C1", 14, 14}}, 1, ""},
    {"C1 = 10 / 3", {}, {{"C1", 3, 3}}, 1, ""},
    {"C1 = -7 % 3", {}, {{"C1", -1, -1}}, 1, ""},
    {"C1 = 7 % -3", {}, {{"C1", 1, 1}}, 1, ""},
    {"C1 = -7 / 2", {}, {{"C1", -3, -3}}, 1, ""},
    {"C1 = 20 / 2 / 5", {}, {{"C1", 2, 2}}, 1, ""},
    {"C1 = 10 - 3 - 2", {}, {{"C1", 5, 5}}, 1, ""},
    {"C1 = 7 % 3 * 2", {}, {{"C1", 2, 2}}, 1, ""},
    {"C1 = ( 2 + 3 ) * 4", {}, {{"C1", 20, 20}}, 1, ""},
    {"C1 = (1 + 2) * 3", {}, {{"C1", 9, 9}}, 1, ""},
    {"C1 = 3 - ( 1 - 5 )", {}, {{"C1", 7, 7}}, 1, ""},
    {"C1 = ( ( 1 + 2 ) * 3 )", {}, {{"C1", 9, 9}}, 1, ""},
    {"C1 =(2 + 3) * 4", {}, {}, 1, ""},
    {"C1 = (2+3)", {}, {{"C1", 2, 2}}, 1, ""},
    {"C1 = ( 2 )* 4", {}, {{"C1", 2, 2}}, 1, ""},
    {"C1 = ( ) + 2", {}, {{"C1", 2, 2}}, 1, ""},
    {"C1 = 1.5", {}, {{"C1", 5, 5}}, 1, ""},
    {"C1 = 1000000", {}, {{"C1", 999999, 999999}}, 1, ""},
    {"C1 = 2147483647 + 1", {}, {{"C1", -999999, -999999}}, 1, ""},
    {"C1 = 65536 * 65536", {{"C1", 7}}, {{"C1", 0, 0}}, 1, ""},
    {"C1 = 5 C2 = 6", {}, {{"C1", 5, 5}, {"C2", 6, 6}}, 1, ""},
    {"C1 = 3 C2 = C1 + 1", {}, {{"C1", 3, 3}, {"C2", 1, 1}}, 1, ""},
    {"C1 = C2 = 5", {{"C2", 9}}, {{"C1", 9, 9}}, 0, "代入先が不正です！"},
    {"C1 = ( C2 = 3 ) + 1", {}, {{"C1", 4, 4}, {"C2", 3, 3}}, 1, ""},
    {"C1 = ( C2 = 5000000 ) + 0", {}, {{"C1", 999999, 999999}, {"C2", 999999, 999999}}, 1, ""},
    {"C1 = rand( 3 , 3 )", {}, {{"C1", 3, 3}}, 1, ""},
    {"C1 = rand( 1 + 2 , 6 / 2 )", {}, {{"C1", 3, 3}}, 1, ""},
    {"C1 = rand( 6 , 1 )", {}, {{"C1", 1, 6}}, 1, ""},
    {"C1 = rand(4,,4)", {}, {{"C1", 4, 4}}, 1, ""},  // empty arguments are skipped
    {"C1 = rand( 4 , , 4 )", {}, {}, 0, "関数 rand の引数が不正です！"},  // " " is an argument (0)
    {"C5 = rand (1 , 6)", {{"C5", 4}}, {{"C5", 0, 0}}, 1, ""},
    {"C1=rand(2,2)", {}, {}, 1, ""},
    {"C1 = Coin", {{"C0", 42}}, {{"C1", 42, 42}}, 1, ""},
    {"S3 = -5 * -4", {}, {{"S3", 20, 20}}, 1, ""},
    {"my.hp = 99999", {{"mhp", 50}}, {{"hp", 50, 50}}, 1, ""},
    {"my.mhp = 0", {}, {{"mhp", 1, 1}, {"hp", 1, 1}}, 1, ""},
    {"my.mhp = 100 my.hp = 100", {{"hp", 10}, {"mhp", 50}}, {{"mhp", 100, 100}, {"hp", 50, 50}}, 1, ""},
    {"my.z = 9", {}, {{"z", 7, 7}}, 1, ""},
    {"my.cid = 200", {}, {{"cid", 99, 99}}, 1, ""},
    {"my.imp = -25", {}, {{"imp", -20, -20}}, 1, ""},
    {"scrlx = 600", {}, {{"scrlx", 480, 480}}, 1, ""},
    {"sys.life = 5", {{"life", 999999}}, {}, 1, ""},
    {"C1 = life", {{"life", 999999}, {"C1", 8}}, {{"C1", 0, 0}}, 1, ""},
    {"C1 = life", {}, {{"C1", 3, 3}}, 1, ""},
    {"sys.life = 500", {}, {{"life", 99, 99}}, 1, ""},
    {"C1 = abc.hp", {}, {{"C1", 50, 50}}, 1, ""},
    {"C1 = ( 2 + 3", {}, {}, 0, "\")\"が見つかりません！"},
    {"C1 = rand( 1 )", {}, {}, 0, "関数 rand の引数が不正です！"},
    {"C1 = rand( 1 , 2 , 3 )", {}, {}, 0, "関数 rand の引数が不正です！"},
    {"abc.hp = 1", {}, {}, 0, "オブジェクト \"abc.\" が認識できません！"},
    {"C1 = my.abc.hp", {}, {}, 0, "オブジェクト \"abc.\" が認識できません！"},
    {"5 = 3", {}, {}, 0, "代入先が不正です！"},
    {"C1 = 5 C2 = 1 / 0", {}, {}, 0, "0除算が行われました！(C1 = 5 C2 = 1 / 0)"},
    {"C2 = ( 1 / 0 ) + 1", {}, {{"C2", 1, 1}}, 0, "0除算が行われました！( 1 / 0 )"},
    {"tg.hp = 0", {}, {}, 0, ""},
    {"C1 = 5 tg.hp = 0", {}, {}, 0, ""},
    {"sys.hp = 3", {}, {}, 0, "オブジェクトの設定エラー!"},
    // Decided here: the extreme quotient does not trap; conversion saturates.
    {"C1 = ( 0 - 2147483647 - 1 ) / -1 C2 = ( 0 - 2147483647 - 1 ) % -1", {{"C2", 4}},
     {{"C1", -999999, -999999}, {"C2", 0, 0}}, 1, ""},
    {"C1 = 99999999999 C2 = -99999999999 + 0", {}, {{"C1", 999999, 999999}, {"C2", -999999, -999999}}, 1, ""},
    // With a character in target slot 1.
    {"tg.hp = 7", {}, {{"tg.hp", 7, 7}}, 1, "", true},
    {"C1 = tg1.hp + pl.hp", {}, {{"C1", 80, 80}}, 1, "", true},
    {"tg2.hp = 7", {}, {}, 0, "", true},
};

TEST_F(CodeEval, EvaluatesTheTableOfTexts) {
  for (const CODECASE& c : g_aCodeCase) {
    SCOPED_TRACE(c.szCode);
    // Reseeding before every row makes the rand rows repeatable.
    SeedRand(1);
    world.m_vecBox.clear();
    // Max HP is set to 80 before HP is set to 50. m_Def is then replaced with defaults and the
    // limits restored. Each row therefore starts from HP 50 of 80 and SP 10 of 20, whatever an
    // earlier row did to z, cid, imp or mhp.
    world.Hero().m_Def.m_nMaxHp = 80;
    world.Hero().m_nHp = 50;
    world.Hero().m_Def = cEdChara();
    world.Hero().m_Def.m_nMaxHp = 80;
    world.Hero().m_Def.m_nMaxSp = 20;
    world.Hero().m_nSp = 10;
    world.m_Other.m_nHp = 30;
    g_SaveData.m_vecCommonVar.assign(1001, 0);
    world.m_Scene.m_vecStageVar.assign(cStageScene::STAGE_VARS, 0);
    g_EdStage.m_nScrollX = 0;
    g_SaveData.m_nLife = 3;
    // Rows without bTarget clear slot 0, so a target left by an earlier row cannot carry over into
    // them.
    world.Hero().SetTarget(0, c.bTarget ? &world.m_Other : nullptr);
    for (const auto& [szName, n] : c.vecBefore) Set(szName, n);

    // The snapshot follows the presets, so a preset becomes the unchanged baseline. For example,
    // "sys.life = 5" with life preset to 999999 expects life to stay 999999.
    auto mapExpected = Snapshot();
    const int nRet = EvalCode(c.szCode, &world.Hero());
    auto mapAfter = Snapshot();
    for (const EXPECT_VALUE& e : c.vecAfter) {
      EXPECT_GE(mapAfter[e.szName], e.nLow) << e.szName;
      EXPECT_LE(mapAfter[e.szName], e.nHigh) << e.szName;
      // The expected entry is overwritten with the actual in-range value. This leaves the
      // whole-map comparison to catch only changes the row did not list.
      mapExpected[e.szName] = mapAfter[e.szName];
    }
    EXPECT_EQ(mapAfter, mapExpected);
    EXPECT_EQ(nRet, c.nRet);
    EXPECT_EQ(g_bCodeError, c.nRet ? 0 : 1);
    // The world's responder converts box texts from CP932 to UTF-8, so the table can hold UTF-8
    // literals.
    if (*c.szBox) {
      ASSERT_EQ(world.m_vecBox.size(), 1u);
      EXPECT_EQ(world.m_vecBox[0], c.szBox);
      EXPECT_EQ(world.m_vecCaption[0], "エラー");
    } else {
      // The streamed m_vecBox[0] is evaluated only when the expectation fails, that is, only when
      // the vector is not empty.
      EXPECT_TRUE(world.m_vecBox.empty()) << world.m_vecBox[0];
    }
  }
}

TEST_F(CodeEval, LegacyReductionKeepsTheRightOperand) {
  g_SystemData.m_bCompat752 = 1;
  const struct {
    const char* szCode;
    int32_t nC1;
  } aCase[] = {{"C1 = 2 * 3 + 4", 6}, {"C1 = 1 + 2 + 3", 3}, {"C1 = 2 + 3 * 4", 14}, {"C1 = 5 C2 = 6", 5}};
  for (const auto& c : aCase) {
    EXPECT_EQ(EvalCode(c.szCode, &world.Hero()), 1) << c.szCode;
    EXPECT_EQ(g_SaveData.m_vecCommonVar[1], c.nC1) << c.szCode;
  }
  EXPECT_EQ(g_SaveData.m_vecCommonVar[2], 6);
}

// An empty or blank text yields 0, "4 7" yields 7, and "2 + 3 9" yields the 5 of its one
// operation.
TEST_F(CodeEval, ValueIsTheLastOperationElseTheLastOperand) {
  EXPECT_EQ(EvalCodeTokens("", &world.Hero()), 0);
  EXPECT_EQ(EvalCodeTokens("   ", &world.Hero()), 0);
  EXPECT_EQ(EvalCodeTokens("4 7", &world.Hero()), 7);
  EXPECT_EQ(EvalCodeTokens("my.hp", &world.Hero()), 50);
  EXPECT_EQ(EvalCodeTokens("2 + 3 9", &world.Hero()), 5);
  EXPECT_EQ(EvalCodeParens("( 2 * ( 3 + 4 ) ) - 1", &world.Hero()), 13);
  // Tab and line feed belong to the word: "+\t3" is no operator but a number without digits.
  EXPECT_EQ(EvalCodeTokens("2 +\t3", &world.Hero()), 0);
  // By the rule above, "4\n+" is a single word, so no operation takes place and the value is the
  // last operand, 3.
  EXPECT_EQ(EvalCodeTokens("4\n+ 3", &world.Hero()), 3);
}

// Exactly CODE_NEST_MAX levels evaluate. One more level fails without raising a box, and nested
// rand calls count against the same limit.
TEST_F(CodeEval, NestingDeeperThanTheLimitFailsWithoutABox) {
  auto Nested = [](int n) { return "C1 = " + std::string(static_cast<size_t>(n), '(') + "1" + std::string(static_cast<size_t>(n), ')'); };
  EXPECT_EQ(EvalCode(Nested(CODE_NEST_MAX), &world.Hero()), 1);
  EXPECT_EQ(g_SaveData.m_vecCommonVar[1], 1);
  g_SaveData.m_vecCommonVar[1] = 0;
  EXPECT_EQ(EvalCode(Nested(CODE_NEST_MAX + 1), &world.Hero()), 0);
  EXPECT_EQ(g_SaveData.m_vecCommonVar[1], 0);  // the innermost group counts as 0
  EXPECT_TRUE(world.m_vecBox.empty());
  // Calls count as nesting too.
  std::string strCall = "1";
  for (int i = 0; i < CODE_NEST_MAX + 1; ++i) strCall = "rand(" + strCall + ",1)";
  EXPECT_EQ(EvalCode("C1 = " + strCall, &world.Hero()), 0);
}

// A 3000-term sum must still come to 3000. The length-taking string constructor keeps the embedded
// NUL; evaluation stops there, so C2 is 4, not 9.
TEST_F(CodeEval, LongTextsAndEmbeddedNulAreFine) {
  std::string strLong = "C1 = 0";
  for (int i = 0; i < 3000; ++i) strLong += " + 1";
  EXPECT_EQ(EvalCode(strLong, &world.Hero()), 1);
  EXPECT_EQ(g_SaveData.m_vecCommonVar[1], 3000);
  EXPECT_EQ(EvalCode(std::string("C2 = 4\0C2 = 9", 13), &world.Hero()), 1);
  EXPECT_EQ(g_SaveData.m_vecCommonVar[2], 4);
}

// Only the report-log marker is checked; the return value and C1 are not.
TEST_F(CodeEval, OperandMissingGoesThroughTheGuardedAccess) {
  EvalCode("C1 = 5 +", &world.Hero());
  EXPECT_NE(ReportText().find("err V[4]"), std::string::npos);
}

// The gauges scale the change to their 50 pixels: HP 40 -> 20 of 80 shows a bar of 12 and a
// loss of 12.5 pixels shrinking by a sixtieth each frame; SP 10 -> 15 of 20 a bar of 37 and a gain.
TEST_F(CodeEval, GaugesStartOnlyForTheRunningCharacter) {
  // Target slot 0 points at the other character, so tg.hp changes it while the hero runs the code.
  world.Hero().SetTarget(0, &world.m_Other);
  world.Hero().m_nHp = 40;
  ASSERT_EQ(EvalCode("my.hp = 20 my.sp = 15 tg.hp = 20", &world.Hero()), 1);
  const GAUGEANIM& hp = world.Hero().m_HpGauge;
  // Worked from the numbers: 20/80 of 50 is 12.5, shown as 12, and (20 - 40)/80 of 50 is -12.5.
  // -12.5 / 60 is about -0.2083. For SP, 15/20 of 50 is 37.5, shown as 37.
  EXPECT_EQ(hp.nFrames, 120);
  EXPECT_EQ(hp.nBarWidth, 12);
  EXPECT_EQ(hp.dChange, -12.5);
  EXPECT_NEAR(hp.dStep, -0.2083, 1e-4);
  const GAUGEANIM& sp = world.Hero().m_SpGauge;
  EXPECT_EQ(sp.nFrames, 120);
  EXPECT_EQ(sp.nBarWidth, 37);
  EXPECT_EQ(sp.dChange, 12.5);
  EXPECT_EQ(world.m_Other.m_nHp, 20);
  // The other character's HP changed but its gauge stays idle, because it was not the character
  // running the code.
  EXPECT_EQ(world.m_Other.m_HpGauge.nFrames, 0);
  // No change, no gauge; a failed evaluation starts none either.
  cChara& other = world.m_Other;
  // Running as the other character, whose HP is already 20, changes nothing, so no gauge starts.
  ASSERT_EQ(EvalCode("my.hp = 20", &other), 1);
  EXPECT_EQ(other.m_HpGauge.nFrames, 0);
  ASSERT_EQ(EvalCode("my.hp = 10 C1 = 1 / 0", &other), 0);
  EXPECT_EQ(other.m_HpGauge.nFrames, 0);
}

// HP is reset on every pass. Only the target falling to 0 or below sets m_bHpCheck; the running
// character reaching 0, or max HP set to 0, does not.
TEST_F(CodeEval, HpOfAnotherCharacterAtZeroRequestsTheDeathCheck) {
  world.Hero().SetTarget(0, &world.m_Other);
  const struct {
    const char* szCode;
    int32_t bCheck;
  } aCase[] = {{"tg.hp = 5", 0}, {"my.hp = 0", 0}, {"tg.hp = 0", 1}, {"tg.hp = -3", 1}, {"tg.mhp = 0", 0}};
  for (const auto& c : aCase) {
    world.m_Scene.m_bHpCheck = 0;
    world.m_Other.m_nHp = 30;
    world.Hero().m_nHp = 50;
    EXPECT_EQ(EvalCode(c.szCode, &world.Hero()), 1) << c.szCode;
    EXPECT_EQ(world.m_Scene.m_bHpCheck, c.bCheck) << c.szCode;
  }
}

// For the computer-controlled target, only m_Def.m_nSight changes and no rebuild happens. For the
// hero, 50 is clamped to 40, the live sight becomes 640 and cCodeEvalScene counts one rebuild.
TEST_F(CodeEval, SightOfAPlayerRebuildsTheSightMask) {
  world.Hero().SetTarget(0, &world.m_Other);
  world.m_Other.m_nSight = 5;
  ASSERT_EQ(EvalCode("tg.sight = 3", &world.Hero()), 1);
  EXPECT_EQ(world.m_Other.m_Def.m_nSight, 3);
  EXPECT_EQ(world.m_Other.m_nSight, 5);
  EXPECT_EQ(world.m_Scene.m_nSightRebuilds, 0);
  ASSERT_EQ(EvalCode("my.sight = 50", &world.Hero()), 1);
  EXPECT_EQ(world.Hero().m_Def.m_nSight, 40);
  EXPECT_EQ(world.Hero().m_nSight, 640);
  EXPECT_EQ(world.m_Scene.m_nSightRebuilds, 1);
}

// scrlx is clamped to 480. X has scroll kind 1, so auto-scroll is armed there. Y has kind 0, so
// its running auto-scroll at speed 3 is switched off and its speed zeroed.
TEST_F(CodeEval, ScrollSpeedsReArmAutoScroll) {
  g_EdStage.m_nScrollKindX = 1;
  g_EdStage.m_nScrollKindY = 0;
  world.m_Scene.m_ScrollY.m_bAutoScroll = 1;
  world.m_Scene.m_ScrollY.m_dAutoSpeed = 3;
  ASSERT_EQ(EvalCode("scrlx = 600 sys.scrly = -20", &world.Hero()), 1);
  EXPECT_EQ(g_EdStage.m_nScrollX, 480);
  EXPECT_EQ(g_EdStage.m_nScrollY, -20);
  EXPECT_EQ(world.m_Scene.m_ScrollX.m_bAutoScroll, 1);
  EXPECT_DOUBLE_EQ(world.m_Scene.m_ScrollX.m_dAutoSpeed, 48.0 / 2);  // two sub-steps per frame
  EXPECT_EQ(world.m_Scene.m_ScrollY.m_bAutoScroll, 0);
  EXPECT_EQ(world.m_Scene.m_ScrollY.m_dAutoSpeed, 0);
}

// time clamps 5000 to 999 and score clamps -4 to 0. "C1 = time + 1" still reads the 100 set by the
// world, giving 101. The narrow fields clamp 500 to 119, 300 to 200 and 21 to 20, and v8 is
// clamped to -999999. Max SP 9 pulls SP down from 10 to 9.
TEST_F(CodeEval, SystemStatusesAndNarrowFields) {
  ASSERT_EQ(EvalCode("time = 5000 score = -4 C1 = time + 1", &world.Hero()), 1);
  EXPECT_EQ(world.m_Scene.m_nTime, 999);
  EXPECT_EQ(g_SaveData.m_nScore, 0);
  EXPECT_EQ(g_SaveData.m_vecCommonVar[1], 101);  // operands keep the value read while tokenising
  ASSERT_EQ(EvalCode("my.mark = 500 my.stop = 300 my.impd = 21 my.v8 = -1000000 my.msp = 9", &world.Hero()), 1);
  EXPECT_EQ(world.Hero().m_Def.m_nMark, 119);
  EXPECT_EQ(world.Hero().m_Def.m_nStop, 200);
  EXPECT_EQ(world.Hero().m_Def.m_nImpactResist, 20);
  EXPECT_EQ(world.Hero().m_vecVar[8], -999999);
  EXPECT_EQ(world.Hero().m_nSp, 9);  // SP lifted into 1..max SP
}

TEST(CodeKeywords, PrecedenceByOperator) {
  // The operator table ends with an empty entry, so it holds one entry more than the precedence
  // list.
  ASSERT_EQ(g_anCodeOpPrec.size() + 1, g_astrCodeOp.size());
  EXPECT_EQ(g_anCodeOpPrec, (std::vector<int>{2, 1, 1, 0, 0, 0}));
}

// StrTruncateAtNul returns the length after cutting. SafeSubstr clamps out-of-range input: a start
// before 0 shortens the count, so {-2,4} gives "he". A start at or past the end gives empty. A
// count of -1 takes the rest, as {2,-1} gives "llo", while {0,-7} gives empty.
TEST(CodeText, TruncatesAtNulAndCutsSafely) {
  std::string s("ab\0cd", 5);
  EXPECT_EQ(StrTruncateAtNul(s), 2);
  EXPECT_EQ(s, "ab");
  std::string t = "hello";
  EXPECT_EQ(StrTruncateAtNul(t), 5);
  const struct {
    int nStart, nCount;
    const char* szOut;
  } aCase[] = {{0, 5, "hello"}, {1, 3, "ell"}, {-2, 4, "he"},  {-5, 4, ""}, {5, 1, ""}, {9, 1, ""},
               {2, 0, ""},      {2, -1, "llo"}, {3, 99, "lo"}, {-1, -1, "hello"}, {0, -7, ""}};
  for (const auto& c : aCase) EXPECT_EQ(SafeSubstr("hello", c.nStart, c.nCount), c.szOut) << c.nStart << "," << c.nCount;
}

}  // namespace
