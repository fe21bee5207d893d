/*
 * Tests reading and writing conditions and condition lists. The current body is 17 fields in 28
 * bytes. Bodies from before version 110 have fewer fields, and two of their values are discarded.
 * Version steps renumber kinds, owners and status codes, and for one state they invert the
 * operator. Lists of version 765 carry only their two bytes, and current lists carry their
 * conditions. Truncated bodies and impossible condition counts fail.
 */
#include "data/cond.h"

#include "data_fixture.h"

namespace {

class CondTest : public DataTest {};

// A condition body of a file before version 110: kind, value, two discarded values, op,
// percent (from 43), shape.
std::vector<uint8_t> OldCond(unsigned nVersion, int nKind, int nValue, int nOp, int nShape) {
  // The field count is 7 from version 43 and 6 before it. The body is 11 or 12 bytes in all,
  // ending with a zero string count.
  cBytes b;
  b.U32(nVersion >= 43 ? 7 : 6).I8(nKind).I32(nValue).I16(111).I16(222).I8(nOp);
  if (nVersion >= 43) b.I8(1);
  b.I8(nShape).U32(0);
  return b.Bytes();
}

TEST_F(CondTest, CurrentBodyHas17FieldsIn28BytesAndReadsBack) {
  cEdCond c;
  c.m_nKind = COND_STATUS;
  c.m_nValue = -5;
  c.m_nRandMax = 70000;
  c.m_nIndex = 300;
  c.m_nValueIndex = -2;
  c.m_nShape = 6;
  auto bytes = WriteOf(c);
  // This is the field-count word, the 28 field bytes and the string-count word.
  ASSERT_EQ(bytes.size(), 4u + 28u + 4u);
  EXPECT_EQ(c.Fields().size(), 17u);
  cEdCond d;
  size_t nLeft = 1;
  ASSERT_TRUE(ReadAs(d, bytes, 807, &nLeft));
  EXPECT_EQ(nLeft, 0u);
  EXPECT_EQ(d.m_nValue, -5);
  EXPECT_EQ(d.m_nRandMax, 70000);
  EXPECT_EQ(d.m_nIndex, 300);
  EXPECT_EQ(d.m_nValueIndex, -2);
  EXPECT_EQ(d.m_nShape, 6);
}

// The percent byte exists only from 43, so it reads as 1 at 100 and as 0 at 40.
TEST_F(CondTest, OldBodiesReadTheirFewFieldsAndLeaveTheRestZero) {
  for (unsigned v : {40u, 100u}) {
    cEdCond c;
    auto bytes = OldCond(v, COND_COMMONVAR, 42, 3, 2);
    EXPECT_EQ(bytes.size(), 4u + (v >= 43 ? 12u : 11u) + 4u);
    size_t nLeft = 1;
    ASSERT_TRUE(ReadAs(c, bytes, v, &nLeft)) << v;
    EXPECT_EQ(nLeft, 0u);
    EXPECT_EQ(c.m_nKind, COND_COMMONVAR);
    EXPECT_EQ(c.m_nValue, 42);
    EXPECT_EQ(c.m_nOp, 3);
    EXPECT_EQ(c.m_bPercent, v >= 43 ? 1 : 0);
    EXPECT_EQ(c.m_nShape, 2);
    EXPECT_EQ(c.m_nIndex, 0);
    EXPECT_EQ(c.m_nRandMin, 0);
    EXPECT_EQ(c.m_nValueIndex, 0);
    // Written again in the current form, the discarded values are gone.
    EXPECT_EQ(WriteOf(c).size(), 4u + 28u + 4u);
  }
}

TEST_F(CondTest, DistanceKindOfVersion150MovesUpAndGetsItsOwnerSettings) {
  cEdCond src;
  src.m_nKind = 5;
  src.m_nWhose = 3;
  src.m_nSubject = 1;
  cEdCond c;
  // At 150, kind 5 becomes COND_DISTANCE, its owner and subject are cleared, and its value source
  // and value owner are set to 1.
  ASSERT_TRUE(ReadAs(c, BodyForVersion(src, 150), 150));
  EXPECT_EQ(c.m_nKind, COND_DISTANCE);
  EXPECT_EQ(c.m_nWhose, 0);
  EXPECT_EQ(c.m_nSubject, 0);
  EXPECT_EQ(c.m_nValueSrc, 1);
  EXPECT_EQ(c.m_nValueWhose, 1);
}

TEST_F(CondTest, UpgradeStepsOfStatusAndStateConditions) {
  struct CASE {
    unsigned v;
    int8_t kind, subject, whose, status, valueSrc, valueWhose, valueStatus, op;
    int8_t wantWhose, wantStatus, wantValueWhose, wantValueStatus, wantOp;
  };
  // As an example of a step, at 167 status 10 becomes 12: one step for codes 10 and above, then
  // another for codes 5 and above. A system owner's status stays 10. In the second row, value
  // owner 3 becomes 6.
  const CASE cases[] = {
      // owners before 767: 2 (the system) becomes 5, 1 stays target slot 1
      {700, COND_STATUS, 0, 2, 1, 0, 0, 0, 0, 5, 1, 0, 0, 0},
      {700, COND_STATUS, 0, 1, 1, 2, 3, 1, 0, 1, 1, 6, 1, 0},
      {767, COND_STATUS, 0, 2, 1, 0, 0, 0, 0, 2, 1, 0, 0, 0},
      // status codes renumbered twice below 168 (>= 10, then >= 5), not for the system
      {167, COND_STATUS, 0, 0, 10, 2, 0, 5, 0, 0, 12, 0, 6, 0},
      {167, COND_STATUS, 0, 2, 10, 0, 0, 0, 0, 5, 10, 0, 0, 0},
      {202, COND_STATUS, 0, 0, 5, 0, 0, 0, 0, 0, 6, 0, 0, 0},
      // flag status 6 and above move up below 210
      {209, COND_FLAGSTATUS, 0, 0, 6, 0, 0, 0, 0, 0, 7, 0, 0, 0},
      // "standing on a block" was inverted below 161
      {160, COND_STATE, 0, 0, 2, 0, 0, 0, 1, 0, 2, 0, 0, 0},
      {161, COND_STATE, 0, 0, 2, 0, 0, 0, 1, 0, 2, 0, 0, 1},
  };
  for (const CASE& k : cases) {
    cEdCond src;
    src.m_nKind = k.kind;
    src.m_nSubject = k.subject;
    src.m_nWhose = k.whose;
    src.m_nStatus = k.status;
    src.m_nValueSrc = k.valueSrc;
    src.m_nValueWhose = k.valueWhose;
    src.m_nValueStatus = k.valueStatus;
    src.m_nOp = k.op;
    cEdCond c;
    ASSERT_TRUE(ReadAs(c, BodyForVersion(src, k.v), k.v));
    EXPECT_EQ(c.m_nWhose, k.wantWhose) << k.v;
    EXPECT_EQ(c.m_nStatus, k.wantStatus) << k.v;
    EXPECT_EQ(c.m_nValueWhose, k.wantValueWhose) << k.v;
    EXPECT_EQ(c.m_nValueStatus, k.wantValueStatus) << k.v;
    EXPECT_EQ(c.m_nOp, k.wantOp) << k.v;
  }
}

TEST_F(CondTest, ListOfVersion765ReadsOnlyItsTwoBytes) {
  cBytes b;
  // This is a field count of 2, use 1, mode 1 and a zero string count. The read must stop there,
  // with no condition count.
  b.U32(2).I8(1).I8(1).U32(0);
  cCondList l;
  size_t nLeft = 1;
  ASSERT_TRUE(ReadAs(l, b.Bytes(), 765, &nLeft));
  EXPECT_EQ(nLeft, 0u);
  EXPECT_EQ(l.m_bUse, 1);
  EXPECT_EQ(l.m_nMode, 1);
  EXPECT_TRUE(l.m_vecCond.empty());
}

TEST_F(CondTest, ListWritesAndReadsItsConditions) {
  cCondList l;
  l.m_bUse = 1;
  l.m_vecCond.resize(2);
  l.m_vecCond[1].m_nKind = COND_STAGEVAR;
  l.m_vecCond[1].m_nIndex = 9;
  auto bytes = WriteOf(l);
  // This adds up the field-count word, the two field bytes, the string count, the condition count,
  // and for each condition its 36-byte body.
  EXPECT_EQ(bytes.size(), 4u + 2 + 4 + 4 + 2 * (4 + 28 + 4));
  cCondList m;
  ASSERT_TRUE(ReadAs(m, bytes, 807));
  ASSERT_EQ(m.m_vecCond.size(), 2u);
  EXPECT_EQ(m.m_vecCond[1].m_nIndex, 9);
}

TEST_F(CondTest, ShortOrOversizedBodiesFail) {
  auto bytes = OldCond(100, 1, 1, 0, 0);
  // Dropping the last byte cuts the string-count word short.
  bytes.pop_back();
  cEdCond c;
  EXPECT_FALSE(ReadAs(c, bytes, 100));
  cBytes b;
  b.U32(2).I8(0).I8(0).U32(0xFFFFFFFF);  // a list claiming four billion conditions
  cCondList l;
  EXPECT_FALSE(ReadAs(l, b.Bytes(), 807));
  // A failed read of the list leaves no conditions behind.
  EXPECT_TRUE(l.m_vecCond.empty());
}

}  // namespace
