/*
 * Checks flow records: the current byte layout and read-back, defaults of flows and key steps, and
 * trigger and group upgrades from older versions. It also covers fields added in later versions,
 * removal of test-only flows in order, the nesting limit on nested flows, and independent copies.
 */
#include "data/flow.h"

#include <algorithm>

#include "data/cmd.h"
#include "data_fixture.h"

namespace {

class FlowTest : public DataTest {};

// A flow body of version v with no conditions, key steps or commands.
std::vector<uint8_t> FlowBody(unsigned v, int nTrigger, int nGroup, const std::string& strNote = "x") {
  cEdFlow f;
  f.m_nTrigger = static_cast<int8_t>(nTrigger);
  f.m_nGroup = static_cast<int8_t>(nGroup);
  f.m_bHitTarget = 1;
  f.m_nHitTargetSlot = 2;
  f.m_strNote = strNote;
  cBytes b;
  // BodyForVersion yields only the fields and strings, so these three zero counts complete a flow
  // that ReadAs can parse.
  b.Raw(BodyForVersion(f, v)).U32(0).U32(0).U32(0);
  return b.Bytes();
}

TEST_F(FlowTest, CurrentBodyLayout) {
  cEdFlow f;
  f.m_nId = 2;
  f.m_nKeyGap = 5;
  f.m_vecKeyCond.resize(1);
  // The count is: a field-count word, then 10 bytes. Next come a string count and the empty note's
  // length 1, and the condition count. The key-step count follows, with one step of field count, 7
  // field bytes, string count, state count and 19 states. Last is the command count.
  auto bytes = WriteOf(f);
  // 10 one-byte fields, the empty note, then conditions, key steps (body + 19 states), commands
  EXPECT_EQ(bytes.size(), 4u + 10 + 4 + 4 + 4 + 4 + (4 + 7 + 4 + 4 + 19) + 4);
  cEdFlow g;
  size_t nLeft = 1;
  ASSERT_TRUE(ReadAs(g, bytes, 807, &nLeft));
  EXPECT_EQ(nLeft, 0u);
  EXPECT_EQ(g.m_nId, 2);
  EXPECT_EQ(g.m_nKeyGap, 5);
  ASSERT_EQ(g.m_vecKeyCond.size(), 1u);
  // The resized default key step carries 19 states, written and read back.
  EXPECT_EQ(g.m_vecKeyCond[0].m_vecKey.size(), 19u);
}

TEST_F(FlowTest, NewFlowAndKeyStepDefaults) {
  cEdFlow f;
  EXPECT_EQ(f.m_nKeyGap, 3);
  cEdKeyCond k;
  k.m_vecKey.resize(3);
  k.m_nMatch = 2;
  // SetDefault resizes the states to 19 and resets match to 0.
  k.SetDefault();
  EXPECT_EQ(k.m_vecKey.size(), 19u);
  EXPECT_EQ(k.m_nMatch, 0);
}

TEST_F(FlowTest, TriggerUpgrades) {
  struct CASE {
    unsigned v;
    int trigger, group, wantTrigger, wantGroup;
  };
  // Trigger 12 at 100 becomes 15, 11 becomes 14 at 131 but 13 at 132, 18 at 700 becomes 21, and 19
  // becomes 22 at 761 but not at 762. Through 162 the group is cleared unless the trigger is 0,
  // and from 163 it is kept.
  const CASE cases[] = {
      {100, 12, 4, 15, 0}, {131, 11, 0, 14, 0}, {132, 11, 0, 13, 0}, {700, 16, 0, 16, 0},
      {700, 18, 0, 21, 0}, {761, 19, 0, 22, 0}, {762, 19, 0, 19, 0}, {162, 3, 5, 3, 0},
      {162, 0, 5, 0, 5},   {163, 3, 5, 3, 5},   {807, 3, 5, 3, 5},
  };
  for (const CASE& k : cases) {
    cEdFlow f;
    ASSERT_TRUE(ReadAs(f, FlowBody(k.v, k.trigger, k.group), k.v)) << k.v;
    EXPECT_EQ(f.m_nTrigger, k.wantTrigger) << k.v << " " << k.trigger;
    EXPECT_EQ(f.m_nGroup, k.wantGroup) << k.v << " " << k.trigger;
  }
}

TEST_F(FlowTest, FieldsAddedLaterAndTheNote) {
  struct CASE {
    unsigned v;
    int hit, slot;
    size_t bodyFields, bodyStrings;
  };
  // bodyFields is the low byte of the stored field count: 8 through 761, 9 at 766 and 10 at 807.
  // The hit switch 1 is read from 766 and slot 2 only at 807.
  for (CASE k : {CASE{675, 0, 0, 8, 0}, CASE{761, 0, 0, 8, 1}, CASE{766, 1, 0, 9, 1}, CASE{807, 1, 2, 10, 1}}) {
    auto bytes = FlowBody(k.v, 0, 0, "note");
    EXPECT_EQ(bytes[0], k.bodyFields);
    cEdFlow f;
    size_t nLeft = 1;
    ASSERT_TRUE(ReadAs(f, bytes, k.v, &nLeft)) << k.v;
    EXPECT_EQ(nLeft, 0u);
    EXPECT_EQ(f.m_bHitTarget, k.hit) << k.v;
    EXPECT_EQ(f.m_nHitTargetSlot, k.slot) << k.v;
    EXPECT_TRUE(f.m_strNote.empty());
    // Written back: the empty note is the length 1 alone.
    auto out = WriteOf(f);
    const uint8_t note[] = {1, 0, 0, 0, 1, 0, 0, 0};  // 1 string, length 1
    // The note's count words start after the field-count word and the ten field bytes.
    EXPECT_TRUE(std::equal(std::begin(note), std::end(note), out.begin() + 4 + 10));
  }
}

TEST_F(FlowTest, KeyStepKeepsTheStoredNumberOfStates) {
  cBytes b;
  // Field count 5, seven field bytes, no strings, then a state count of 3. The reader keeps 3
  // states instead of resizing to 19.
  b.U32(5).I8(1).I16(2).I16(30).I8(0).I8(1).U32(0).U32(3).I8(1).I8(2).I8(0);
  cEdKeyCond k;
  size_t nLeft = 1;
  ASSERT_TRUE(ReadAs(k, b.Bytes(), 500, &nLeft));
  EXPECT_EQ(nLeft, 0u);
  EXPECT_EQ(k.m_vecKey, (std::vector<int8_t>{1, 2, 0}));
  EXPECT_EQ(k.m_nMaxFrames, 30);
  EXPECT_EQ(k.m_nMatch, 1);
}

TEST_F(FlowTest, RemoveTestFlowsKeepsTheOrderOfTheOthers) {
  std::vector<cEdFlow> v(4);
  for (int i = 0; i < 4; ++i) v[static_cast<size_t>(i)].m_nId = static_cast<int8_t>(i + 1);
  v[1].m_bTestOnly = 1;
  v[3].m_bTestOnly = 2;
  // Both flag values 1 and 2 mark a flow for removal, and the remaining flows keep ids 1 and 3 in
  // order.
  RemoveTestFlows(v);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].m_nId, 1);
  EXPECT_EQ(v[1].m_nId, 3);
}

// A flow with one "フローの変更" command carrying the next flow, nDepth flows deep.
cEdFlow NestedFlow(int nDepth) {
  cEdFlow f;
  f.m_nId = static_cast<int8_t>(nDepth);
  // Family 1 and kind 1 make a command that carries a nested flow. Each level recurses once until
  // depth 1.
  if (nDepth > 1) {
    cEdCmd c;
    c.m_nFamily = 1;
    c.m_nKind = 1;
    c.m_vecFlow.push_back(NestedFlow(nDepth - 1));
    f.m_vecCmd.push_back(c);
  }
  return f;
}

int Depth(const cEdFlow& f) {
  // Follows only the first command's first nested flow, counting the levels.
  if (f.m_vecCmd.empty() || f.m_vecCmd[0].m_vecFlow.empty()) return 1;
  return 1 + Depth(f.m_vecCmd[0].m_vecFlow[0]);
}

TEST_F(FlowTest, NestingBeyondSixteenFlowsFailsTheRead) {
  cEdFlow deep = NestedFlow(FLOW_NEST_MAX);
  auto bytes = WriteOf(deep);
  cEdFlow f;
  ASSERT_TRUE(ReadAs(f, bytes, 807));
  EXPECT_EQ(Depth(f), FLOW_NEST_MAX);

  // One level past the limit fails even though these bytes came from the writer itself.
  cEdFlow deeper = NestedFlow(FLOW_NEST_MAX + 1);
  cEdFlow g;
  EXPECT_FALSE(ReadAs(g, WriteOf(deeper), 807));
}

TEST_F(FlowTest, CraftedDeepNestingFailsWithoutExhaustingTheStack) {
  // Each level: flow body, no conditions, no key steps, one command whose nested flow is the
  // next level. 100000 levels would overflow the stack if followed.
  cBytes level;
  level.U32(10);
  for (int i = 0; i < 10; ++i) level.I8(0);
  // A zeroed ten-field body, one empty string, zero conditions and key steps, then one command.
  level.U32(1).Str("").U32(0).U32(0).U32(1);
  // The command has eight fields, one empty string, three zero counts, and a nested-flow count of
  // 1. That count makes the next copy of level parse as its nested flow.
  level.U32(8).I8(1).I8(1).I16(0).I16(0).I8(0).I16(0).I8(1).I16(0).U32(1).Str("").U32(0).U32(0).U32(0).U32(1);
  cBytes b;
  for (int i = 0; i < 100000; ++i) b.Raw(level.Bytes());
  cEdFlow f;
  // The read has to fail once the nesting limit is reached, without following all 100000 levels.
  EXPECT_FALSE(ReadAs(f, b.Bytes(), 807));
}

TEST_F(FlowTest, CopiesAreIndependent) {
  cEdFlow a = NestedFlow(3);
  cEdFlow b;
  b = a;
  // Assignment copies nested flows deeply, so a's inner id stays 2.
  b.m_vecCmd[0].m_vecFlow[0].m_nId = 9;
  EXPECT_EQ(a.m_vecCmd[0].m_vecFlow[0].m_nId, 2);
  // After registering, each field entry's owner is b, not a.
  b.RegisterFields(807);
  for (const auto& f : b.Fields()) EXPECT_EQ(f.owner, &b);
}

}  // namespace
