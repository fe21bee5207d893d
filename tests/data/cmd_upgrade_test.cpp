/*
 * Tests the steps that bring commands from older data versions up to the current one. Each case
 * builds a body with CmdBody at an old version and reads it back through ReadOld. The test then
 * compares the resulting kind, the parameters, or the fields of the movement and shot records.
 * Kinds outside the tables, missing sub-records and the condition list added for flow operations
 * below 764 are covered too.
 */
#include "cmd_body.h"
#include "data/cmd_kinds.h"

namespace {

class CmdUpgradeTest : public DataTest {};

// The EXPECT inside records a failed read without stopping the caller, which still gets whatever
// the read left in c.
cEdCmd ReadOld(unsigned v, const CMDBODY& body) {
  cEdCmd c;
  EXPECT_TRUE(ReadAs(c, CmdBody(v, body), v));
  return c;
}

TEST_F(CmdUpgradeTest, ParameterStepsOfCharacterAndItemCommands) {
  struct CASE {
    const char* what;
    unsigned v;
    int family, kind;
    std::vector<int32_t> in;
    int wantKind;
    std::vector<int32_t> want;
  };
  // Each row reads as old kind and parameters, then expected kind and parameters. For example,
  // "arrange 720" turns character kind 37 into 38 and its second parameter 5 into 8, while 14
  // becomes 21. "stage clear 140" turns {2, 0, 0} into 3 followed by eight zeros. "get item 733"
  // moves 24 to 25 and keeps only the first two parameters.
  const std::vector<CASE> cases = {
      {"arrange 700", 700, 0, 37, {11, 5, 0, 0, 1}, 38, {11, 8, 0, 0, 1}},
      {"arrange 720", 720, 0, 37, {11, 5, 0, 0, 1}, 38, {11, 8, 0, 0, 1}},
      {"arrange 726, not 11", 726, 0, 37, {3, 5, 0, 0, 1}, 38, {3, 5, 0, 0, 1}},
      {"arrange 730, kind 24 up", 730, 0, 37, {30, 5, 0, 0, 1}, 38, {31, 5, 0, 0, 1}},
      {"arrange 720, past 16", 720, 0, 37, {11, 14, 0, 0, 1}, 38, {11, 21, 0, 0, 1}},
      {"item arrange 720", 720, 1, 22, {11, 5, 0, 0, 1}, 23, {11, 8, 0, 0, 1}},
      {"turn 760", 760, 0, 9, {4}, 9, {10}},
      {"turn 760 left", 760, 0, 9, {3}, 9, {3}},
      {"summon chara 200", 200, 0, 14, {1, 2, 3}, 14, {}},
      {"summon item 203", 203, 0, 15, {}, 15, {}},
      {"stage clear 140", 140, 0, 17, {2, 0, 0}, 17, {3, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"item stage clear 721", 721, 1, 2, {1}, 2, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"bgm 165", 165, 0, 35, {4}, 36, {4, 1}},
      {"graphic 218", 218, 0, 25, {3, 119}, 26, {3, 119, 0}},
      {"graphic 218 low", 218, 0, 25, {3, 7}, 26, {3, 8, 0}},
      {"item graphic 218", 218, 1, 10, {3, 7}, 11, {3, 8, 0}},
      {"status op 2 at 209", 209, 0, 23, {0, 6, 9}, 23, {0, 7, 9}},
      {"status op 2 sys at 209", 209, 0, 23, {2, 6, 9}, 23, {5, 6, 9}},
      {"status op 2 at 766", 766, 1, 8, {2, 1, 9}, 8, {5, 1, 9}},
      {"set target 188", 188, 0, 21, {1, 2, 3}, 21, {0, 1, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"set target 766", 766, 1, 6, {5, 6}, 6, {0, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"picture 193", 193, 0, 31, {1, 2, 3, 4, 5, 6, 7}, 32, {1, 2, 3, 4, 5, 6, 1, 7, 0, 0, 0, 0, 0, 0, 0}},
      {"chara effect 194", 194, 0, 29, {8, 9}, 30, {8, 0, 9}},
      {"item scr effect 194", 194, 1, 15, {8, 9}, 16, {8, 0, 9}},
      {"message 544", 544, 0, 19, {7}, 19, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0}},
      {"message 544 pos 2", 544, 1, 4, {2}, 4, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}},
      {"flow op 759", 759, 0, 16, {1, 2, 3, 4, 5}, 16, {1, 2, 3, 0}},
      {"status op 166", 166, 0, 22, {0, 0, 0, 0, 10, 0, 2, 0, 0, 0, 0, 0, 0, 5}, 22,
       {0, 0, 0, 0, 12, 0, 2, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0}},
      {"status op sys 766", 766, 0, 22, {0, 0, 0, 2, 10, 0, 2, 0, 0, 0, 0, 0, 3, 5}, 22,
       {0, 0, 0, 5, 10, 0, 2, 0, 0, 0, 0, 0, 6, 5, 0, 0, 0, 0}},
      {"status op 2 at 733", 733, 0, 23, {1, 2, 3}, 23, {1, 2, 3}},
      {"get item 733 (old number 24)", 733, 0, 24, {1, 2, 3}, 25, {1, 2}},
      {"item get item 733 (old number 9)", 733, 1, 9, {1, 2, 3}, 10, {1, 2}},
  };
  for (const CASE& k : cases) {
    // Each case reads with no movement or shot record, so only the kind and parameter steps act.
    cEdCmd c = ReadOld(k.v, {.nFamily = k.family, .nKind = k.kind, .vecParam = k.in});
    EXPECT_EQ(c.m_nKind, k.wantKind) << k.what;
    EXPECT_EQ(c.m_vecParam, k.want) << k.what;
  }
}

TEST_F(CmdUpgradeTest, StrayKindsKeepTheirNumberAndHaveNoParameters) {
  struct CASE {
    unsigned v;
    int family, kind, wantKind;
  };
  // At 700 old kinds 39 and 24 move up by one, and 127 comes out as -128, which is a shift by one
  // wrapping in the signed byte. Kinds at the current version 807 keep their number.
  for (CASE k : {CASE{700, 0, 39, 40}, CASE{700, 0, 127, -128}, CASE{807, 0, -1, -1}, CASE{807, 0, 40, 40},
                 CASE{700, 1, 24, 25}, CASE{807, 1, 25, 25}, CASE{807, 3, -7, -7}}) {
    cEdCmd c = ReadOld(k.v, {.nFamily = k.family, .nKind = k.kind, .vecParam = {1, 2, 3}});
    EXPECT_EQ(c.m_nKind, k.wantKind) << k.kind;
    EXPECT_TRUE(c.m_vecParam.empty()) << k.kind;
    auto out = WriteOf(c);
    // Byte 5 is the kind: it follows the 4-byte field count and the family byte.
    EXPECT_EQ(out[5], static_cast<uint8_t>(k.wantKind));
  }
}

TEST_F(CmdUpgradeTest, StepsOnMovementAndShotRecords) {
  cEdMove move;
  move.m_nMoveMode = 2;
  move.m_nAngle = 45;
  move.m_bMirrorAngle = 0;
  cEdShot shot;
  shot.m_nGraphic = 119;

  // At 766 a warp's move mode 2 becomes 5, for both the character warp and item kind 5.
  cEdCmd warp = ReadOld(766, {.nKind = CMD_WARP, .pMove = &move});
  EXPECT_EQ(warp.m_holdMove->m_nMoveMode, 5);
  cEdCmd itemWarp = ReadOld(766, {.nFamily = 1, .nKind = 5, .pMove = &move});
  EXPECT_EQ(itemWarp.m_holdMove->m_nMoveMode, 5);
  // At 513 a charge move's angle 45 is reset to 0 and its mirror flag set to 1.
  cEdCmd charge = ReadOld(513, {.nKind = CMD_MOVE_CHARGE, .pMove = &move});
  EXPECT_EQ(charge.m_holdMove->m_nAngle, 0);
  EXPECT_EQ(charge.m_holdMove->m_bMirrorAngle, 1);
  // At 219 shot graphic 119 is left alone while 30 becomes 31.
  cEdCmd fire = ReadOld(219, {.nKind = CMD_SHOT, .pShot = &shot});
  EXPECT_EQ(fire.m_holdShot->m_nGraphic, 119);
  shot.m_nGraphic = 30;
  fire = ReadOld(219, {.nKind = CMD_SHOT, .pShot = &shot});
  EXPECT_EQ(fire.m_holdShot->m_nGraphic, 31);
}

TEST_F(CmdUpgradeTest, StepsOnMissingSubRecordsAreSkipped) {
  struct CASE {
    unsigned v;
    int family, kind;
  };
  // These are the same kinds and versions as the record steps above, but without the records. A
  // step must not create them, and the command's time of 7 must come through.
  for (CASE k : {CASE{766, 0, CMD_WARP}, CASE{766, 1, 5}, CASE{513, 0, CMD_MOVE_CHARGE}, CASE{219, 0, CMD_SHOT},
                 CASE{100, 0, CMD_SWORD}}) {
    cEdCmd c = ReadOld(k.v, {.nFamily = k.family, .nKind = k.kind});
    EXPECT_FALSE(c.m_holdMove || c.m_holdShot);
    EXPECT_EQ(c.m_nTime, 7);
  }
}

TEST_F(CmdUpgradeTest, FlowOperationGetsAnUnusedConditionListBelow764) {
  // A flow operation read below 764 gets a condition list with use 0 and no conditions. At 764 the
  // list comes from the body, where CmdBody wrote use 1. A wait command gets none.
  cEdCmd c = ReadOld(763, {.nKind = CMD_FLOW_OP, .vecParam = {1, 1, 1, 1}});
  ASSERT_TRUE(c.m_holdCond);
  EXPECT_EQ(c.m_holdCond->m_bUse, 0);
  EXPECT_TRUE(c.m_holdCond->m_vecCond.empty());
  cEdCmd d = ReadOld(764, {.nKind = CMD_FLOW_OP, .vecParam = {1, 1, 1, 1}, .nCondPresence = 1});
  ASSERT_TRUE(d.m_holdCond);
  EXPECT_EQ(d.m_holdCond->m_bUse, 1);
  cEdCmd e = ReadOld(763, {.nKind = CMD_WAIT});
  EXPECT_FALSE(e.m_holdCond);
}

}  // namespace
