/*
 * Round-trips character definitions through WriteBody and ReadBody with a two-entry common
 * character list in scope. It checks the field count each file version registers and the inherit
 * flags old files gain. It also covers the hit-range shift below 206 and the repair of
 * out-of-range values on read. It ends with the filtering of empty and test-only flows,
 * inheritance of groups and flows from a base, clone offsets, and the shot-sheet graphic shift.
 */
#include "data/chara_def.h"

#include <gtest/gtest.h>

#include "data/palette_ref.h"
#include "def_fixture.h"

using namespace qmtest;

namespace {

struct CharaDef : ::testing::Test {
  TempDir dir;
  std::vector<cEdChara> vecCommon = std::vector<cEdChara>(2);
  PALETTELISTS common{nullptr, &vecCommon, nullptr};
  cPaletteScope scope{&common, nullptr};
};

// Builds a flow that differs from a default flow only in its trigger.
cEdFlow FlowWithTrigger(int nTrigger) {
  cEdFlow f;
  f.m_nTrigger = static_cast<int8_t>(nTrigger);
  return f;
}

TEST_F(CharaDef, FieldCountsPerVersion) {
  cEdChara c;
  // Counts step up at 168, 196 (by two), 201, 210 and 285, from 47 to 53 fields.
  for (auto [nVersion, nFields] : {std::pair{807u, 53u}, {285u, 53u}, {284u, 52u}, {210u, 52u}, {209u, 51u},
                                   {201u, 51u}, {200u, 50u}, {196u, 50u}, {195u, 48u}, {168u, 48u}, {167u, 47u}}) {
    c.RegisterFields(nVersion);
    EXPECT_EQ(c.Fields().size(), nFields) << nVersion;
  }
  auto bytes = WriteBody(c);
  EXPECT_EQ(bytes[0], 53);
  // 82 bytes of fields, then the name part (u32 1, u32 1 for an empty name).
  EXPECT_EQ(bytes[4 + 82], 1);
  EXPECT_EQ(bytes[4 + 82 + 4], 1);
}

TEST_F(CharaDef, OldFilesGainTheirNewGroups) {
  cEdChara c;
  c.m_nDefence = 55;
  c.m_vecInheritFlag.assign(34, 0);
  c.m_vecInheritFlag[27] = 0;
  cEdChara r;
  // Reading as 167 grows 34 flags to 37. Defence is not stored at that version, so it reads as 0.
  ASSERT_TRUE(ReadBody(r, WriteBody(c, 167), 167));
  EXPECT_EQ(r.m_nDefence, 0);
  ASSERT_EQ(r.m_vecInheritFlag.size(), 37u);
  // 168 inserted at 27, then 201 at 24 and 210 at 21 push it to 29.
  EXPECT_EQ(r.m_vecInheritFlag[29], 1);
  // The flag added at 201 went in at 24 and was pushed to 25 by the 210 insert at 21.
  EXPECT_EQ(r.m_vecInheritFlag[25], 1);
  EXPECT_EQ(r.m_vecInheritFlag[21], 1);
  EXPECT_EQ(std::count(r.m_vecInheritFlag.begin(), r.m_vecInheritFlag.end(), 1), 3);
  // The colour-change field is absent in a 167 file and reads as 1.
  EXPECT_EQ(r.m_nColourChange, 1);
}

TEST_F(CharaDef, HitRangeGainedAChoiceAt206) {
  // Read as 205, stored values of 2 and above move up by one: 2 becomes 3 and 3 becomes 4, while 1
  // stays.
  for (auto [nStored, nWant] : {std::pair{2, 3}, {1, 1}, {3, 4}}) {
    cEdChara c;
    c.m_nHitRange = static_cast<int8_t>(nStored);
    cEdChara r;
    ASSERT_TRUE(ReadBody(r, WriteBody(c, 205), 205));
    EXPECT_EQ(r.m_nHitRange, nWant);
  }
}

TEST_F(CharaDef, ValidationRepairsOutOfRangeValues) {
  DatabaseRows rows(5);
  cEdChara c;
  c.m_nControl = 0;
  c.m_nCloneCount = 3;
  c.m_bBlockChara = 1;
  c.m_nScale = 0;
  c.m_nGraphicKind = 4;
  c.m_nGraphicNo = 5;
  c.m_nAnimeSet = -1;
  c.m_nStartEffect = 5;
  c.m_nDeathEffect = 4;
  c.m_nEffect = -3;
  c.m_nInheritKind = 1;
  c.m_nInheritIndex = 2;
  cEdChara r;
  ASSERT_TRUE(ReadBody(r, WriteBody(c)));
  // The read repairs the values: clone count 3 becomes 0, scale 0 becomes 1, and graphic 5 becomes
  // 1. Anime set -1, start effect 5 and effect -3 become 0, while death effect 4 is kept. Inherit
  // index 2 lies past the two common entries, so the kind resets.
  EXPECT_EQ(r.m_nCloneCount, 0);
  EXPECT_EQ(r.m_bBlockChara, 0);
  EXPECT_EQ(r.m_nScale, 1);
  EXPECT_EQ(r.m_nGraphicNo, 1);  // a bitmap past the end becomes entry 1
  EXPECT_EQ(r.m_nAnimeSet, 0);
  EXPECT_EQ(r.m_nStartEffect, 0);
  EXPECT_EQ(r.m_nDeathEffect, 4);
  EXPECT_EQ(r.m_nEffect, 0);
  EXPECT_EQ(r.m_nInheritKind, 0);
  // Validate alone also turns a negative graphic number into 1.
  c.m_nGraphicNo = -2;
  c.Validate();
  EXPECT_EQ(c.m_nGraphicNo, 1);
}

TEST_F(CharaDef, EmptyFlowsGoAndTestFlowsGoUnlessKept) {
  cEdChara c;
  cEdFlow test = FlowWithTrigger(3);
  test.m_bTestOnly = 1;
  c.m_vecFlow = {FlowWithTrigger(0), FlowWithTrigger(1), test, FlowWithTrigger(0), FlowWithTrigger(22)};
  // A trigger-0 flow that has an id of 2 counts as non-empty and survives.
  c.m_vecFlow[3].m_nId = 2;
  auto bytes = WriteBody(c);  // writing validates: the empty first flow is gone
  {
    KeepTestFlows keep(false);
    cEdChara r;
    ASSERT_TRUE(ReadBody(r, bytes));
    ASSERT_EQ(r.m_vecFlow.size(), 3u);
    EXPECT_EQ(r.m_vecFlow[0].m_nTrigger, 1);
    EXPECT_EQ(r.m_vecFlow[1].m_nId, 2);
    EXPECT_EQ(r.m_vecFlow[2].m_nTrigger, 22);
  }
  // The test-only flow stays when keeping is asked for, or when reading for the editor.
  for (auto [bKeep, bFromEditor] : {std::pair{true, false}, {false, true}}) {
    KeepTestFlows keep(bKeep, bFromEditor);
    cEdChara r;
    ASSERT_TRUE(ReadBody(r, bytes));
    EXPECT_EQ(r.m_vecFlow.size(), 4u) << bFromEditor;
  }
}

TEST_F(CharaDef, InheritsGroupsAndFlowsFromTheBase) {
  cEdChara& base = vecCommon[1];
  base.m_nMaxHp = 77;
  base.m_strName = "base";
  base.m_vecFlow = {FlowWithTrigger(5)};
  cEdChara c;
  c.m_nInheritKind = 1;
  c.m_nInheritIndex = 1;
  // Groups 23 and 36 are flagged. The base supplies max HP 77 and its single flow, which replaces
  // both of the character's own flows.
  c.m_vecInheritFlag[23] = 1;
  c.m_vecInheritFlag[36] = 1;
  c.m_vecInheritFlag.resize(45, 1);  // flags past the last group: ignored, kept
  c.m_vecFlow = {FlowWithTrigger(1), FlowWithTrigger(2)};
  cEdChara r;
  ASSERT_TRUE(ReadBody(r, WriteBody(c)));
  EXPECT_EQ(r.m_nMaxHp, 77);
  // The name group is not flagged, and the character's own name is empty, so the base's "base"
  // does not appear.
  EXPECT_EQ(r.m_strName, "");
  ASSERT_EQ(r.m_vecFlow.size(), 1u);
  EXPECT_EQ(r.m_vecFlow[0].m_nTrigger, 5);
  EXPECT_EQ(r.m_vecInheritFlag.size(), 45u);
}

TEST_F(CharaDef, CloneOffsets) {
  cEdChara c;
  c.m_nCloneOffsetX = 8;
  c.m_nCloneStepX = 16;
  c.m_bCloneMirrorX = 1;
  // Offset 8 plus two steps of 16 gives 40, and the mirrored side gives -40.
  EXPECT_EQ(c.GetCloneOffsetX(2, 1), -40.0);
  EXPECT_EQ(c.GetCloneOffsetX(2, 0), 40.0);
  c.m_bCloneMirrorX = 0;
  EXPECT_EQ(c.GetCloneOffsetX(2, 1), 40.0);
  c.m_nCloneOffsetY = -3;
  c.m_nCloneStepY = 2;
  c.m_bCloneMirrorY = 1;
  // Offset -3 plus one step of 2 gives -1, which mirrors to 1.
  EXPECT_EQ(c.GetCloneOffsetY(1, 1), 1.0);
}

TEST_F(CharaDef, ShotSheetGraphicOfOldFilesMovesUp) {
  cEdChara c;
  // Graphic kind 3 is the shot sheet. At 218, 119 stays 119 and 0 moves up to 1.
  c.m_nGraphicKind = 3;
  c.m_nGraphicNo = 119;
  cEdChara r;
  ASSERT_TRUE(ReadBody(r, WriteBody(c, 218), 218));
  EXPECT_EQ(r.m_nGraphicNo, 119);
  c.m_nGraphicNo = 0;
  ASSERT_TRUE(ReadBody(r, WriteBody(c, 218), 218));
  EXPECT_EQ(r.m_nGraphicNo, 1);
}

}  // namespace
