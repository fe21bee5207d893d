#include "data/db_file_rows.h"

#include "db_fixture.h"

class DbFileRowTest : public DataVersionTest {};

TEST_F(DbFileRowTest, CharaBitmapFieldsFollowTheFileVersion) {
  // Version 160: the extra number is stored, the cell size fields are not (defaults stay).
  Bytes b160;
  b160.U32(1).I32(42).U32(2).Str("name").Str("bmp\\chara_sp\\a.bmp");
  cEdBmpCharaExc row;
  ASSERT_TRUE(ReadBody(row, 160, b160));
  EXPECT_EQ(row.m_nExtra, 42);
  EXPECT_EQ(row.m_strFile, "bmp\\chara_sp\\a.bmp");
  EXPECT_EQ(row.m_bOwnCellSize, 0);
  EXPECT_EQ(row.m_nCellSize, 2);

  // Version 152: the extra number of that time meant something else and is dropped.
  cEdBmpCharaExc old;
  ASSERT_TRUE(ReadBody(old, 152, b160));
  EXPECT_EQ(old.m_nExtra, 0);

  // Version 807 stores all three numbers.
  Bytes b807;
  b807.U32(3).I32(5).I32(1).I32(4).U32(2).Str("n").Str("f");
  cEdBmpCharaExc cur;
  ASSERT_TRUE(ReadBody(cur, DATA_VERSION, b807));
  EXPECT_EQ(cur.m_nExtra, 5);
  EXPECT_EQ(cur.m_bOwnCellSize, 1);
  EXPECT_EQ(cur.m_nCellSize, 4);
  EXPECT_EQ(WriteBody(cur), b807.v);
}

TEST_F(DbFileRowTest, PictureMusicAndSoundLayouts) {
  Bytes pic;
  pic.U32(1).I32(3).U32(2).Str("title").Str("bmp\\picture\\t.bmp");
  cEdPicture p;
  ASSERT_TRUE(ReadBody(p, DATA_VERSION, pic));
  EXPECT_EQ(p.m_strName, "title");
  EXPECT_EQ(p.m_nExtra, 3);
  EXPECT_EQ(WriteBody(p), pic.v);
  cEdBgm m;
  ASSERT_TRUE(ReadBody(m, 150, Bytes().U32(0).U32(2).Str("song").Str("bgm\\a.mid")));
  EXPECT_EQ(m.m_strFile, "bgm\\a.mid");

  // A sound row stores its file as the second string and its extra number as the only field.
  cEdSound s;
  s.m_strName = "hit";
  s.m_strFile = "wave\\hit.wav";
  s.m_nExtra = 8;
  Bytes expect;
  expect.U32(1).I32(8).U32(2).Str("hit").Str("wave\\hit.wav");
  EXPECT_EQ(WriteBody(s), expect.v);
  cEdSound old;
  ASSERT_TRUE(ReadBody(old, 152, expect));
  EXPECT_EQ(old.m_nExtra, 0);
  EXPECT_EQ(old.m_strFile, "wave\\hit.wav");
}

TEST_F(DbFileRowTest, StringsLoseTheirCarriageReturns) {
  cEdPicture p;
  ASSERT_TRUE(ReadBody(p, DATA_VERSION, Bytes().U32(1).I32(0).U32(2).Str("a\r\nb").Str("f")));
  EXPECT_EQ(p.m_strName, "a\nb");
}

TEST_F(DbFileRowTest, AnEmptyStringMayEndTheFile) {
  // The length 1 alone stands for an empty string; nothing follows it, not even at the end.
  cEdPicture p;
  p.m_strFile = "old";
  ASSERT_TRUE(ReadBody(p, DATA_VERSION, Bytes().U32(1).I32(0).U32(2).Str("n").Str("")));
  EXPECT_EQ(p.m_strFile, "");
}
