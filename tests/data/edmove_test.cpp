/*
 * Checks movement records: the defaults a new or reset movement gets, the size of its written
 * body, and which stored switches each older file version supplies.
 */
#include "data/edmove.h"

#include "data_fixture.h"

namespace {

class EdMoveTest : public DataTest {};

TEST_F(EdMoveTest, NewMovementHasItsDefaultsAndA53ByteBody) {
  cEdHolder<cEdMove> hold;
  cEdMove& m = CreateEdMove(hold);
  EXPECT_EQ(m.m_nSpeed, 10);
  EXPECT_EQ(m.m_dTurnFactor, 1.0);
  EXPECT_EQ(m.m_bUseX + m.m_bUseY + m.m_bTimeByMove + m.m_bMirrorAngle + m.m_bMirrorX + m.m_bTurnReverse, 6);
  EXPECT_EQ(m.m_bMirrorY, 0);
  auto bytes = WriteOf(m);
  EXPECT_EQ(m.Fields().size(), 33u);
  // 53 bytes of the 33 fields, with a four-byte word before and after them.
  EXPECT_EQ(bytes.size(), 4u + 53u + 4u);

  cEdMove n;
  n.m_nSpeed = 0;
  // SetDefault restores speed 10 over a changed value and leaves target slot 0.
  n.SetDefault();
  EXPECT_EQ(n.m_nSpeed, 10);
  EXPECT_EQ(n.m_nTargetSlot, 0);
}

TEST_F(EdMoveTest, OldMovementsLoseTheSwitchesTheirVersionLacked) {
  cEdMove src;
  src.m_bKeepFacing = 1;
  src.m_bCmdAnime = 1;
  src.m_nDistUnit = 1;
  src.m_nTargetSlot = 3;
  src.m_dTurnFactor = 2.5;
  struct CASE {
    unsigned v;
    int mirror, unit, keep, anime, slot;
  };
  // Each step adds fields. At 157 mirror angle reads 0 even though a new record holds 1, 158 reads
  // it, 161 adds the distance unit, 766 adds keep-facing and command animation, and 767 adds the
  // target slot. The turn factor is read at every version.
  for (CASE k : {CASE{157, 0, 0, 0, 0, 0}, CASE{158, 1, 0, 0, 0, 0}, CASE{161, 1, 1, 0, 0, 0},
                 CASE{766, 1, 1, 1, 1, 0}, CASE{767, 1, 1, 1, 1, 3}}) {
    cEdMove m;  // a new record has m_bMirrorAngle 1
    // nLeft starts at 1, so the later check for 0 shows ReadAs used up every byte.
    size_t nLeft = 1;
    ASSERT_TRUE(ReadAs(m, BodyForVersion(src, k.v), k.v, &nLeft)) << k.v;
    EXPECT_EQ(nLeft, 0u);
    EXPECT_EQ(m.m_bMirrorAngle, k.mirror) << k.v;
    EXPECT_EQ(m.m_nDistUnit, k.unit) << k.v;
    EXPECT_EQ(m.m_bKeepFacing, k.keep) << k.v;
    EXPECT_EQ(m.m_bCmdAnime, k.anime) << k.v;
    EXPECT_EQ(m.m_nTargetSlot, k.slot) << k.v;
    EXPECT_EQ(m.m_dTurnFactor, 2.5);
  }
}

}  // namespace
