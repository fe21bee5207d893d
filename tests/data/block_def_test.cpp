/*
 * Round-trips block definitions through WriteBody and ReadBody against a palette scope. The scope
 * makes kind-1 inheritance and item references resolve to a three-entry block list and a two-entry
 * item list. It covers the byte layout and the shot-sheet cell shift for files before 219. It also
 * covers inheritance of flagged groups and the validation that drops bad references. It ends with
 * how GetHitType combines the pass group, the cell and an installable condition test.
 */
#include "data/block_def.h"

#include <gtest/gtest.h>

#include "data/common_palette.h"
#include "data/palette_ref.h"
#include "def_fixture.h"

using namespace qmtest;

namespace {

// Each test gets a temporary folder and fresh lists, so entries a test edits never leak into the
// next test.
struct BlockDef : ::testing::Test {
  TempDir dir;
  // Kind-1 references name this palette list for the test.
  std::vector<cEdBlock> vecCommon = std::vector<cEdBlock>(3);
  std::vector<cEdItem> vecItems = std::vector<cEdItem>(2);
  // The middle slot, for characters, is empty here, while blocks and items are given.
  PALETTELISTS common{&vecCommon, nullptr, &vecItems};
  cPaletteScope scope{&common, nullptr};
};

TEST_F(BlockDef, BodyLayoutAndRoundTrip) {
  cEdBlock b;
  b.m_strName = "wall";
  b.m_nCell = 7;
  b.m_nX = 3;
  b.m_nY = -2;
  b.m_nActionValue = 0x01020304;
  b.m_vecCond.resize(1);
  auto bytes = WriteBody(b);
  // u32 18, 26 bytes of fields, u32 1, "wall", x, y, 11 flags, one condition.
  ASSERT_GE(bytes.size(), 4u + 26 + 4 + 9 + 4 + 4 + 11 + 4);
  EXPECT_EQ(bytes[0], 18);
  EXPECT_EQ(bytes[4 + 18], 4);  // m_nActionValue follows 18 bytes of fields
  cEdBlock c;
  ASSERT_TRUE(ReadBody(c, bytes));
  EXPECT_EQ(c.m_strName, "wall");
  EXPECT_EQ(c.m_nCell, 7);
  EXPECT_EQ(c.m_nX, 3);
  EXPECT_EQ(c.m_nY, -2);
  EXPECT_EQ(c.m_nActionValue, 0x01020304);
  // The pass group was never set, yet it reads back as -1, which is its default.
  EXPECT_EQ(c.m_nPassGroup, -1);
  EXPECT_EQ(c.m_vecCond.size(), 1u);
  // Rewriting what was read must give the same bytes, so no field is lost or reordered.
  EXPECT_EQ(WriteBody(c), bytes);
}

TEST_F(BlockDef, ShotSheetCellsOfOldFilesMoveUpByOne) {
  // For sheet kind 3, a 218 file moves the cell up by one and stops at 119: 5 becomes 6, 118
  // becomes 119, and 119 stays. A 219 file keeps the cell as stored.
  for (auto [nCell, nWant] : {std::pair{5, 6}, {119, 119}, {118, 119}}) {
    cEdBlock b;
    b.m_nSheetKind = 3;
    b.m_nCell = static_cast<int16_t>(nCell);
    cEdBlock c;
    ASSERT_TRUE(ReadBody(c, WriteBody(b, 218), 218));
    EXPECT_EQ(c.m_nCell, nWant);
    cEdBlock d;
    ASSERT_TRUE(ReadBody(d, WriteBody(b, 219), 219));
    EXPECT_EQ(d.m_nCell, nCell);
  }
}

TEST_F(BlockDef, InheritsFlaggedGroupsOnlyFromAnEntryThatExists) {
  vecCommon[2].m_strName = "base";
  vecCommon[2].m_nHitType = 2;
  vecCommon[2].m_nCell = 9;
  struct Case {
    int nKind, nIndex;
    bool bInherits;
    int nKindAfter;
  } cases[] = {
      {1, 2, true, 1},    // a common entry
      {1, 0, false, 1},   // index 0 never inherits
      {1, 3, false, 0},   // past the end: inheritance off
      {1, -1, false, 0},  // a negative index is outside as well
  };
  for (const Case& k : cases) {
    cEdBlock b;
    b.m_nInheritKind = static_cast<int8_t>(k.nKind);
    b.m_nInheritIndex = static_cast<int16_t>(k.nIndex);
    // Flags 0, 2 and 6 mark groups to copy. Entry 2 supplies the name "base" and hit type 2.
    b.m_vecInheritFlag[0] = 1;
    b.m_vecInheritFlag[6] = 1;
    b.m_vecInheritFlag[2] = 1;
    cEdBlock c;
    ASSERT_TRUE(ReadBody(c, WriteBody(b)));
    // Only index 2 copies. Index 0 leaves the kind at 1 but copies nothing, while 3 and -1 fall
    // outside the three entries and reset the kind to 0.
    EXPECT_EQ(c.m_strName, k.bInherits ? "base" : "") << k.nIndex;
    EXPECT_EQ(c.m_nHitType, k.bInherits ? 2 : 0) << k.nIndex;  // no cell: no hit
    EXPECT_EQ(c.m_nInheritKind, k.nKindAfter) << k.nIndex;
  }
}

TEST_F(BlockDef, FlagsBeyondTheGroupsAreIgnoredAndKept) {
  vecCommon[1].m_bProtected = 1;
  vecCommon[1].m_nCell = 4;
  cEdBlock b;
  b.m_nCell = 4;
  b.m_nInheritKind = 1;
  b.m_nInheritIndex = 1;
  // Forty flags, more than there are groups, each set to 1.
  b.m_vecInheritFlag.assign(40, 1);
  cEdBlock c;
  ASSERT_TRUE(ReadBody(c, WriteBody(b)));
  // Protection comes from common entry 1, since every group flag is on.
  EXPECT_EQ(c.m_bProtected, 1);
  EXPECT_EQ(c.m_vecInheritFlag.size(), 40u);
  cEdBlock d;
  ASSERT_TRUE(ReadBody(d, WriteBody(c)));
  // A second round trip still carries all 40 flags, so the extra ones are written back as read.
  EXPECT_EQ(d.m_vecInheritFlag, std::vector<uint8_t>(40, 1));
}

TEST_F(BlockDef, ValidationDropsBadReferencesAndEmptyCellsNeverHit) {
  cEdBlock b;
  b.m_nCell = 0;
  b.m_nHitType = 1;
  b.m_bProtected = 1;
  b.m_nInheritKind = 1;
  // The cell is 0 and the inherit index is negative, so both the hit flags and the reference are
  // reset.
  b.m_nInheritIndex = -4;
  b.Validate();
  EXPECT_EQ(b.m_nHitType, 0);
  EXPECT_EQ(b.m_bProtected, 0);
  EXPECT_EQ(b.m_nInheritKind, 0);
  EXPECT_EQ(b.m_nInheritIndex, 0);
  // Item kind 1 is checked against the two-entry item list: index 1 is kept, while 2 and -1 are
  // outside and reset to 0. Kind 3 with index 9 is left alone.
  for (auto [nKind, nIndex, bKept] : {std::tuple{1, 1, true}, {1, 2, false}, {1, -1, false}, {3, 9, true}}) {
    b.m_nItemKind = static_cast<int8_t>(nKind);
    b.m_nItemIndex = static_cast<int16_t>(nIndex);
    b.ValidateItemRef();
    EXPECT_EQ(b.m_nItemKind, bKept ? nKind : 0) << nIndex;
    EXPECT_EQ(b.m_nItemIndex, bKept ? nIndex : 0) << nIndex;
  }
}

TEST_F(BlockDef, DamagedBodiesFail) {
  cEdBlock b;
  b.m_vecCond.resize(2);
  auto bytes = WriteBody(b);
  // The body is cut at 3 bytes, at 40 bytes, and one byte short of the end.
  for (size_t nCut : {size_t{3}, size_t{40}, bytes.size() - 1}) {
    cEdBlock c;
    EXPECT_FALSE(ReadBody(c, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(nCut)))) << nCut;
  }
  // A flag count far beyond the bytes left.
  Bytes huge;
  // Zero fields, an empty name part, x and y, then a flag count of 0x7FFFFFFF with nothing after
  // it.
  huge.U32(0).U32(0).U16(0).U16(0).U32(0x7FFFFFFF);
  cEdBlock c;
  EXPECT_FALSE(ReadBody(c, huge.vec()));
}

TEST_F(BlockDef, IconSheetPosition) {
  // Icon 31 sits at (64, 32) on the sheet.
  EXPECT_EQ(IconSheetX(31), 64);
  EXPECT_EQ(IconSheetY(31), 32);
}

TEST_F(BlockDef, HitTypeFollowsPassGroupAndAppearance) {
  cEdBlock b;
  b.m_nCell = 1;
  b.m_nHitType = 1;
  EXPECT_EQ(b.GetHitType(0), 1);
  EXPECT_EQ(b.GetHitType(-1), 0);  // pass group -1 lets group -1 through
  b.m_nPassGroup = 3;
  EXPECT_EQ(b.GetHitType(3), 0);
  EXPECT_EQ(b.GetHitType(-1), 1);

  // Without an installed test every block shows; with one, only blocks with conditions ask it.
  BLOCKCONDTEST pfnOld = SetBlockCondTest(nullptr);
  b.m_vecCond.resize(1);
  EXPECT_EQ(b.GetHitType(0), 1);
  // The test function must be a captureless lambda to convert to BLOCKCONDTEST, so the counter is
  // static rather than captured.
  static int s_nAsked;
  s_nAsked = 0;
  SetBlockCondTest([](cEdBlock&) -> BOOL { return ++s_nAsked, 0; });
  EXPECT_EQ(b.GetHitType(0), 0);
  EXPECT_EQ(b.GetHitType(3), 0);
  // Both calls with a condition consulted the test, and the false answer made the block pass
  // through for pass group 3 as well as 0.
  EXPECT_EQ(s_nAsked, 2);
  b.m_vecCond.clear();
  EXPECT_EQ(b.GetHitType(0), 1);
  // With the conditions cleared, the test is not asked at all.
  EXPECT_EQ(s_nAsked, 2);
  // The previous test is put back so later tests see the original behaviour.
  SetBlockCondTest(pfnOld);
}

}  // namespace
