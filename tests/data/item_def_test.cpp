/*
 * Tests item records through WriteBody and ReadBody: the byte layout and round trip, the repairs
 * Validate makes, inheritance resolved while reading, and a cell shift for old files. The ItemDef
 * fixture installs a common palette of three items as the current scope. Reading uses that scope
 * to find the entry an item inherits from.
 */
#include "data/item_def.h"

#include <gtest/gtest.h>

#include "data/palette_ref.h"
#include "def_fixture.h"

using namespace qmtest;

namespace {

struct ItemDef : ::testing::Test {
  TempDir dir;
  std::vector<cEdItem> vecCommon = std::vector<cEdItem>(3);
  // Only the item list is set, so item inheritance can name vecCommon entries by index.
  PALETTELISTS common{nullptr, nullptr, &vecCommon};
  // The scope is given the common lists and no stage lists, so every test resolves references
  // against vecCommon.
  cPaletteScope scope{&common, nullptr};
};

TEST_F(ItemDef, BodyLayoutAndRoundTrip) {
  cEdItem it;
  it.m_bShowTaken = 0;
  it.m_nTakeMode = 2;
  it.m_nOptionA = 11;
  it.m_vecCmd.resize(1);
  it.m_vecCmd[0].m_nFamily = 1;
  auto bytes = WriteBody(it);
  // The body starts with a 4-byte word of 17, so field offsets below are counted from byte 4.
  EXPECT_EQ(bytes[0], 17);
  // The show-taken switch precedes the take mode: bytes 19 and 20 of the fields.
  EXPECT_EQ(bytes[4 + 19], 0);
  EXPECT_EQ(bytes[4 + 20], 2);
  cEdItem r;
  ASSERT_TRUE(ReadBody(r, bytes));
  EXPECT_EQ(r.m_nTakeMode, 2);
  EXPECT_EQ(r.m_bShowTaken, 0);
  EXPECT_EQ(r.m_nOptionA, 11);
  // m_nZ was never set, yet it reads back as 6.
  EXPECT_EQ(r.m_nZ, 6);
  ASSERT_EQ(r.m_vecCmd.size(), 1u);
  EXPECT_EQ(WriteBody(r), bytes);
}

TEST_F(ItemDef, ValidationRepairsSizeSoundAndInheritance) {
  DatabaseRows rows(4);
  // A sound below 0 is a system sound and stays.
  for (auto [nSound, nWant] : {std::pair{3, 3}, {4, 0}, {-1, -1}, {-16, -16}}) {
    cEdItem it;
    it.m_nScale = 0;
    it.m_nSound = static_cast<int16_t>(nSound);
    it.m_nInheritKind = 1;
    // Inheritance kind 1 with index -2 names no entry, so Validate clears the kind to 0.
    it.m_nInheritIndex = -2;
    it.Validate();
    EXPECT_EQ(it.m_nScale, 1);
    EXPECT_EQ(it.m_nSound, nWant);
    EXPECT_EQ(it.m_nInheritKind, 0);
  }
}

TEST_F(ItemDef, InheritsItsGroupsAndCommands) {
  cEdItem& base = vecCommon[2];
  base.m_nSound = 2;
  base.m_nOptionB = 9;
  base.m_vecCmd.resize(2);
  base.m_vecCmd[1].m_nFamily = 1;
  base.m_vecCmd[1].m_nKind = 1;
  cEdItem it;
  it.m_nInheritKind = 1;
  it.m_nInheritIndex = 2;
  // Flags 3, 11 and 12 pick the groups to inherit. The base's option B, sound and commands arrive
  // through these flags.
  it.m_vecInheritFlag[3] = 1;
  it.m_vecInheritFlag[11] = 1;
  it.m_vecInheritFlag[12] = 1;
  // resize pads the flag vector to 20 with 1s, and reading keeps that length.
  it.m_vecInheritFlag.resize(20, 1);
  cEdItem r;
  ASSERT_TRUE(ReadBody(r, WriteBody(it)));
  EXPECT_EQ(r.m_nOptionB, 9);
  EXPECT_EQ(r.m_nSound, 2);
  ASSERT_EQ(r.m_vecCmd.size(), 2u);
  EXPECT_EQ(r.m_vecCmd[1].m_nKind, 1);
  EXPECT_EQ(r.m_vecInheritFlag.size(), 20u);
  // Index 0 never inherits.
  it.m_nInheritIndex = 0;
  cEdItem r0;
  ASSERT_TRUE(ReadBody(r0, WriteBody(it)));
  EXPECT_EQ(r0.m_nOptionB, 0);
}

TEST_F(ItemDef, ShotSheetCellsOfOldFilesMoveUp) {
  // A cell of 0 in a version-218 shot sheet reads as 1, while 119 is unchanged.
  for (auto [nCell, nWant] : {std::pair{0, 1}, {119, 119}}) {
    cEdItem it;
    it.m_nSheetKind = 3;
    it.m_nCell = static_cast<int16_t>(nCell);
    cEdItem r;
    // The body is written and read as version 218, so the old-file rule applies on reading.
    ASSERT_TRUE(ReadBody(r, WriteBody(it, 218), 218));
    EXPECT_EQ(r.m_nCell, nWant);
  }
}

}  // namespace
