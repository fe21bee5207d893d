/*
 * Checks that character and screen effect rows start at kind 1, that rows read from older files
 * get some stored parameters replaced depending on version and kind, and that a current screen row
 * writes back exactly the bytes it was read from.
 */
#include "data/db_chara_scr_effect.h"

#include "db_fixture.h"

namespace {

// Builds a row body: a leading word 2, the kind, the five parameters, then a string count of 1 and
// the string "fx". RowRoundTrips shows that Read and Write agree on this layout.
Bytes EffectRow(int32_t nKind, std::array<int32_t, 5> p) {
  Bytes b;
  b.U32(2).I32(nKind);
  for (int32_t v : p) b.I32(v);
  b.U32(1).Str("fx");
  return b;
}

}  // namespace

class DbCharaScrEffectTest : public DataVersionTest {};

TEST_F(DbCharaScrEffectTest, DefaultRowIsKindOne) {
  cEdCharaEffect c;
  cEdScrEffect s;
  EXPECT_EQ(c.m_nKind, 1);
  EXPECT_EQ(s.m_nKind, 1);
  EXPECT_EQ(c.m_anParam[0], 0);
}

TEST_F(DbCharaScrEffectTest, OldFilesTakeTheTableCoarseness) {
  struct CASE {
    bool bScreen;
    unsigned nVersion;
    int32_t nKind;
    int nParam;
    int32_t nExpect;
  } aCase[] = {
      {false, 510, 4, 4, 2},  {false, 510, 5, 4, 2},  {false, 510, 10, 3, 2}, {false, 511, 4, 4, 99},
      {false, 300, 6, 4, 99}, {true, 300, 7, 4, 10},  {true, 510, 6, 4, 8},   {true, 510, 10, 3, 8},
      {true, 300, 8, 4, 99},  {true, 511, 7, 4, 99},
  };
  // Each case reads the stored parameters {10, 0, 32, 99, 99} and checks one index. For example, a
  // character row of version 510 with kind 4 reads parameter 4 as 2, version 511 keeps 99, and
  // parameter 2 (32) never changes.
  for (const CASE& c : aCase) {
    Bytes b = EffectRow(c.nKind, {10, 0, 32, 99, 99});
    cEdCharaEffect chara;
    cEdScrEffect screen;
    // The static_cast compiles only because the screen row derives from the character row. The
    // screen cases expect different values through the same reference, so Read has to act on the
    // real object.
    cEdCharaEffect& row = c.bScreen ? static_cast<cEdCharaEffect&>(screen) : chara;
    ASSERT_TRUE(ReadBody(row, c.nVersion, b));
    EXPECT_EQ(row.m_anParam[c.nParam], c.nExpect) << c.bScreen << " v" << c.nVersion << " kind " << c.nKind;
    EXPECT_EQ(row.m_anParam[2], 32);
  }
}

TEST_F(DbCharaScrEffectTest, RowRoundTrips) {
  Bytes b = EffectRow(12, {10, 100, 5, -3, 4});
  cEdScrEffect row;
  ASSERT_TRUE(ReadBody(row, DATA_VERSION, b));
  EXPECT_EQ(WriteBody(row), b.v);
}
