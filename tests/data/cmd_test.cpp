/*
 * Tests how a command record writes and reads itself. The layout is its own fields, the movement,
 * shot and condition presence words with their sub-records, the flows and the parameter list. It
 * covers defaults, round trips, the two-word layout of version 763, parameter lists fitted to the
 * kind's count, and dropping test-only flows depending on the fixture's limits. It also checks
 * that copies are deep and that every truncated body fails to read.
 */
#include "data/cmd.h"

#include "cmd_body.h"
#include "data/cmd_kinds.h"
#include "data/item_cmd_kinds.h"

namespace {

class CmdTest : public DataTest {};

TEST_F(CmdTest, NewCommandDefaults) {
  cEdCmd c;
  EXPECT_EQ(c.m_bSoundOnScreen, 1);
  EXPECT_FALSE(c.m_holdMove);
  c.m_bSoundOnScreen = 0;
  CreateEdShot(c.m_holdShot);
  // SetDefault puts the sound flag back to 1 and releases a held shot.
  c.SetDefault();
  EXPECT_EQ(c.m_bSoundOnScreen, 1);
  EXPECT_FALSE(c.m_holdShot);
}

TEST_F(CmdTest, CommandWithoutSubRecordsHasThreeZeroPresenceWords) {
  cEdCmd c;
  c.m_nKind = CMD_WAIT;
  c.m_strText = "abc";
  auto bytes = WriteOf(c);
  cBytes want;
  // A field-count word of 8 and eight field bytes totalling 12, then a string count of 1 and "abc"
  // as its length 4 plus three bytes and a terminator.
  want.U32(8).I8(0).I8(CMD_WAIT).I16(0).I16(0).I8(0).I16(0).I8(1).I16(0).U32(1).Str("abc");
  // These are the movement, shot and condition presence words, then the flow count and the
  // parameter count.
  want.U32(0).U32(0).U32(0).U32(0).U32(0);
  EXPECT_EQ(bytes, want.Bytes());
  cEdCmd d;
  size_t nLeft = 1;
  // nLeft starts at 1, so reading 0 afterwards proves ReadAs consumed every byte.
  ASSERT_TRUE(ReadAs(d, bytes, 807, &nLeft));
  EXPECT_EQ(nLeft, 0u);
  EXPECT_EQ(d.m_strText, "abc");
  EXPECT_FALSE(d.m_holdMove || d.m_holdShot || d.m_holdCond);
}

TEST_F(CmdTest, SubRecordsRoundTrip) {
  cEdCmd c;
  c.m_nKind = CMD_SHOT;
  CreateEdMove(c.m_holdMove).m_nDist = 12;
  CreateEdShot(c.m_holdShot).m_nPower = 300;
  CreateCondList(c.m_holdCond).m_vecCond.resize(1);
  auto bytes = WriteOf(c);
  cEdCmd d;
  ASSERT_TRUE(ReadAs(d, bytes, 807));
  ASSERT_TRUE(d.m_holdMove && d.m_holdShot && d.m_holdCond);
  EXPECT_EQ(d.m_holdMove->m_nDist, 12);
  EXPECT_EQ(d.m_holdShot->m_nPower, 300);
  EXPECT_EQ(d.m_holdCond->m_vecCond.size(), 1u);
  // Reading a command without them again lets the held records go.
  cEdCmd empty;
  // Reading a command that has no sub-records into d releases the records d held from the first
  // read.
  ASSERT_TRUE(ReadAs(d, WriteOf(empty), 807));
  EXPECT_FALSE(d.m_holdMove || d.m_holdShot || d.m_holdCond);
}

TEST_F(CmdTest, Version763HasTwoPresenceWordsAndAnyNonZeroWordMeansPresent) {
  cEdMove move;
  move.m_nDist = 4;
  CMDBODY body{.nKind = CMD_MOVE_STRAIGHT, .pMove = &move};
  auto bytes = CmdBody(763, body);
  // Offset 24 skips the field-count word, the 12 field bytes, the string-count word and the one
  // empty string's length word. It lands on the low byte of the movement presence word and turns
  // its 1 into 7.
  bytes[4 + 12 + 4 + 4] = 7;  // the movement's presence word
  cEdCmd c;
  size_t nLeft = 1;
  ASSERT_TRUE(ReadAs(c, bytes, 763, &nLeft));
  EXPECT_EQ(nLeft, 0u);
  ASSERT_TRUE(c.m_holdMove);
  EXPECT_EQ(c.m_holdMove->m_nDist, 4);
  EXPECT_FALSE(c.m_holdCond);
}

TEST_F(CmdTest, ParameterListEndsWithTheKindsCount) {
  // CMD_JUMP takes 5 parameters: an empty list is padded with zeros to 5, and an 11-entry list is
  // cut to its first 5.
  for (auto params : {std::vector<int32_t>{}, std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}) {
    cEdCmd c;
    ASSERT_TRUE(ReadAs(c, CmdBody(807, {.nKind = CMD_JUMP, .vecParam = params}), 807));
    std::vector<int32_t> want = params;
    want.resize(5, 0);
    EXPECT_EQ(c.m_vecParam, want);
  }
}

// Builds an item flow-change command at 807 that holds flows 1 and 2, of which only flow 2 is
// marked test-only.
std::vector<uint8_t> TwoFlowsOneTestOnly() {
  cEdFlow a, b;
  a.m_nId = 1;
  b.m_nId = 2;
  b.m_bTestOnly = 1;
  cBytes flows;
  flows.U32(2).Raw(WriteOf(a)).Raw(WriteOf(b));
  return CmdBody(807, {.nFamily = 1, .nKind = ITEMCMD_FLOW_CHANGE, .vecParam = {0, 1}, .flows = flows.Bytes()});
}

TEST_F(CmdTest, TestOnlyFlowsGoUnlessStartedByTheEditorOrKeptBySystemData) {
  struct CASE {
    bool editor, keep;
    size_t want;
  };
  // Test-only flow 2 is dropped unless the read counts as started from the editor or system data
  // keeps such flows. Flow 1 always comes first.
  for (CASE k : {CASE{false, false, 1}, CASE{true, false, 2}, CASE{false, true, 2}}) {
    m_limits.m_bEditor = k.editor;
    m_limits.m_bKeep = k.keep;
    cEdCmd c;
    ASSERT_TRUE(ReadAs(c, TwoFlowsOneTestOnly(), 807));
    ASSERT_EQ(c.m_vecFlow.size(), k.want);
    EXPECT_EQ(c.m_vecFlow[0].m_nId, 1);
  }
  // Dropped flows are not written back.
  m_limits.m_bEditor = m_limits.m_bKeep = false;
  cEdCmd c;
  ASSERT_TRUE(ReadAs(c, TwoFlowsOneTestOnly(), 807));
  cEdCmd d;
  m_limits.m_bEditor = true;
  // With editor on, d would keep a test-only flow if one were there, so one flow shows the write
  // left flow 2 out.
  ASSERT_TRUE(ReadAs(d, WriteOf(c), 807));
  EXPECT_EQ(d.m_vecFlow.size(), 1u);
}

TEST_F(CmdTest, AssignmentCopiesSubRecordsAndFlows) {
  cEdCmd a;
  CreateEdMove(a.m_holdMove).m_nSpeed = 20;
  a.m_vecFlow.resize(1);
  a.m_vecFlow[0].m_nId = 3;
  cEdCmd b;
  CreateEdShot(b.m_holdShot);
  // The assignment replaces b's sub-records with a's, so b's own shot goes because a has none.
  b = a;
  EXPECT_FALSE(b.m_holdShot);
  // Changing b's move and flow leaves a untouched, so the assignment copied the held records
  // instead of sharing them.
  b.m_holdMove->m_nSpeed = 5;
  b.m_vecFlow[0].m_nId = 4;
  EXPECT_EQ(a.m_holdMove->m_nSpeed, 20);
  EXPECT_EQ(a.m_vecFlow[0].m_nId, 3);
  cEdCmd c(a);
  EXPECT_NE(c.m_holdMove.Get(), a.m_holdMove.Get());
}

TEST_F(CmdTest, ShortFilesFailAtEveryCut) {
  cEdCmd c;
  c.m_nKind = CMD_SHOT;
  CreateEdMove(c.m_holdMove);
  CreateEdShot(c.m_holdShot);
  CreateCondList(c.m_holdCond).m_vecCond.resize(2);
  c.m_vecFlow.resize(1);
  c.m_vecParam = {};
  auto bytes = WriteOf(c);
  // Each prefix from 0 bytes up to one short of the full body must fail, including cuts inside the
  // movement, shot, condition list and flow.
  for (size_t n = 0; n < bytes.size(); ++n) {
    cEdCmd d;
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(n));
    EXPECT_FALSE(ReadAs(d, cut, 807)) << n;
  }
}

}  // namespace
