/*
 * Checks sword rows: a new row holds one default frame, frames stored before version 138 keep the
 * default mirror switches, and a zero frame count gives an empty list. It also checks that a
 * current row round-trips and that reading at 152 drops the extra number.
 */
#include "data/db_sword.h"

#include "db_fixture.h"

namespace {

// From version 151 the head is a field count of 1 with extra 77, and before that a field count of
// 0. Three strings follow in both cases.
Bytes SwordHead(unsigned nVersion) {
  Bytes b;
  if (nVersion >= 151)
    b.U32(1).I32(77);
  else
    b.U32(0);
  b.U32(3).Str("sword").Str("bmp\\sword\\a.bmp").Str("bmp\\sword\\b.bmp");
  return b;
}

}  // namespace

class DbSwordTest : public DataVersionTest {};

TEST_F(DbSwordTest, DefaultRowHasOneFrameOfTimeOne) {
  cEdSwordType row;
  ASSERT_EQ(row.m_vecFrame.size(), 1u);
  EXPECT_EQ(row.m_vecFrame[0].m_nTime, 1);
  EXPECT_EQ(row.m_vecFrame[0].m_bMirrorX, 1);
  EXPECT_EQ(row.m_vecFrame[0].m_nOffsetX, 0);
}

TEST_F(DbSwordTest, FramesBeforeVersion138KeepTheDefaultMirrorSwitches) {
  Bytes b = SwordHead(137);
  b.U32(1).U32(8);
  // A pre-138 frame holds eight numbers: offset X and Y, place, source X and Y, width, height and
  // time, with no mirror switches stored.
  for (int32_t v : {10, 20, 3, 40, 50, 16, 24, 6}) b.I32(v);
  b.U32(0);
  cEdSwordType row;
  ASSERT_TRUE(ReadBody(row, 137, b));
  ASSERT_EQ(row.m_vecFrame.size(), 1u);
  const cEdSwordFrame& f = row.m_vecFrame[0];
  EXPECT_EQ(f.m_nOffsetX, 10);
  EXPECT_EQ(f.m_nOffsetY, 20);
  EXPECT_EQ(f.m_bMirrorX, 1);
  EXPECT_EQ(f.m_bMirrorY, 0);
  EXPECT_EQ(f.m_nPlace, 3);
  EXPECT_EQ(f.m_nSrcX, 40);
  EXPECT_EQ(f.m_nSrcY, 50);
  EXPECT_EQ(f.m_nWidth, 16);
  EXPECT_EQ(f.m_nHeight, 24);
  EXPECT_EQ(f.m_nTime, 6);
  // The 137 head has no fields, so extra stays 0.
  EXPECT_EQ(row.m_nExtra, 0);
}

TEST_F(DbSwordTest, ZeroFramesGiveAnEmptyListAndRowsRoundTrip) {
  Bytes b = SwordHead(DATA_VERSION);
  b.U32(0);
  cEdSwordType row;
  ASSERT_TRUE(ReadBody(row, DATA_VERSION, b));
  EXPECT_TRUE(row.m_vecFrame.empty());
  EXPECT_EQ(row.m_nExtra, 77);
  EXPECT_EQ(WriteBody(row), b.v);

  // A version-152 file keeps its frames but drops the extra number.
  cEdSwordType old;
  // These are the same current-layout bytes, but read as version 152 they still keep the zero
  // frames while the stored 77 is discarded.
  ASSERT_TRUE(ReadBody(old, 152, b));
  EXPECT_EQ(old.m_nExtra, 0);
}
