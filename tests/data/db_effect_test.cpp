/*
 * Checks the effect row's defaults, its current field-and-frame layout read and written back byte
 * for byte, and a version-150 body read without frames.
 */
#include "data/db_effect.h"

#include "db_fixture.h"

class DbEffectTest : public DataVersionTest {};

TEST_F(DbEffectTest, DefaultRow) {
  cEdEffect row;
  EXPECT_EQ(row.m_nWidth, 32);
  EXPECT_EQ(row.m_nHeight, 32);
  EXPECT_EQ(row.m_bScale, 0);
  ASSERT_EQ(row.m_vecFrame.size(), 1u);
  EXPECT_EQ(row.m_vecFrame[0].m_nCell, 0);
  EXPECT_EQ(row.m_vecFrame[0].m_nTime, 1);
}

TEST_F(DbEffectTest, ReadsFieldsAndFramesAndWritesThemBack) {
  Bytes b;
  // Extra, width, height and scale, then two strings.
  b.U32(4).I32(9).I32(48).I32(64).I32(1).U32(2).Str("boom").Str("bmp\\effect\\boom.bmp");
  // A frame count of 2, then each frame: a count word 2, cell, time and a trailing zero word.
  b.U32(2).U32(2).I32(0).I32(1).U32(0).U32(2).I32(5).I32(3).U32(0);
  cEdEffect row;
  ASSERT_TRUE(ReadBody(row, DATA_VERSION, b));
  EXPECT_EQ(row.m_nExtra, 9);
  EXPECT_EQ(row.m_nWidth, 48);
  EXPECT_EQ(row.m_nHeight, 64);
  EXPECT_EQ(row.m_bScale, 1);
  ASSERT_EQ(row.m_vecFrame.size(), 2u);
  EXPECT_EQ(row.m_vecFrame[1].m_nCell, 5);
  EXPECT_EQ(row.m_vecFrame[1].m_nTime, 3);
  EXPECT_EQ(WriteBody(row), b.v);

  Bytes old;
  // The version-150 body has no extra number, so width is the first field. Its trailing 0 leaves
  // the frame list empty instead of the default single frame.
  old.U32(3).I32(48).I32(64).I32(0).U32(2).Str("boom").Str("f").U32(0);
  cEdEffect r150;
  ASSERT_TRUE(ReadBody(r150, 150, old));
  EXPECT_EQ(r150.m_nWidth, 48);
  EXPECT_TRUE(r150.m_vecFrame.empty());
}
