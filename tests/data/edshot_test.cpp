/*
 * Checks shot records: the defaults, the written size, and the stored byte order. It also covers
 * the per-version upgrades, the repair of size and effect on read and write, launch offset
 * mirroring, and holder copies.
 */
#include "data/edshot.h"

#include <algorithm>

#include "data_fixture.h"

namespace {

class EdShotTest : public DataTest {};

TEST_F(EdShotTest, NewShotHasItsDefaultsAndA97ByteBody) {
  cEdHolder<cEdShot> hold;
  cEdShot& s = CreateEdShot(hold);
  EXPECT_EQ(s.m_bOwnerFaction, 1);
  EXPECT_EQ(s.m_bMirrorAngle, 1);
  EXPECT_EQ(s.m_nShotOpt2, 1);
  EXPECT_EQ(s.m_nSize, 1);
  auto bytes = WriteOf(s);
  EXPECT_EQ(s.Fields().size(), 64u);
  // 97 body bytes for 64 fields, with a four-byte word on each side.
  EXPECT_EQ(bytes.size(), 4u + 97u + 4u);
}

TEST_F(EdShotTest, FileOrderDiffersFromDeclarationWhereStored) {
  cEdShot s;
  s.m_nRange = 0x1234;
  s.m_bLimitRange = 0x55;
  s.m_nShotOpt10 = 0x66;
  s.m_nShotOpt11 = 0x77;
  s.m_nSummonPal = 0x11;
  s.m_nSummonIndex = 0x2233;
  s.m_nShotOpt9 = 0x44;
  s.m_bAttack = 0x0A;
  s.m_nAttack = 0x0B;
  // Distinct byte values make each field's position in the written bytes easy to identify.
  auto b = WriteOf(s);
  // ... m_nAccelStep | m_nRange (2) m_bLimitRange ...
  const uint8_t range[] = {0x34, 0x12, 0x55};
  // Range is two bytes stored low byte first (0x1234 as 34 12), with the limit switch directly
  // after it anywhere in the body.
  EXPECT_NE(std::search(b.begin(), b.end(), std::begin(range), std::end(range)), b.end());
  // m_nBlockMode, opt10, opt11, summon palette, summon index, opt9, opt12, opt13, attack
  const uint8_t tail[] = {0x00, 0x66, 0x77, 0x11, 0x33, 0x22, 0x44, 0x00, 0x00, 0x0A, 0x0B, 0, 0, 0, 0};
  ASSERT_GE(b.size(), sizeof(tail));
  EXPECT_TRUE(std::equal(std::begin(tail), std::end(tail), b.end() - sizeof(tail)));
}

TEST_F(EdShotTest, UpgradeStepsOfOlderShots) {
  struct CASE {
    unsigned v;
    int moveType, storedSync;
    int wantSync, wantMirror, wantOpt11, wantAlt, wantAccel;
  };
  // Below 212, scroll sync comes from the move type whatever is stored: 5 or 4 give 1, 3 and 0
  // give 0. From 212 the stored value is kept. Mirror angle reads 0 at 157. Opt11 takes opt10's 6
  // at 196 and below. Accel is read from 213. The alternate hit takes hit chara 9 until 636 reads
  // its own 2.
  const CASE cases[] = {
      {210, 5, 0, 1, 1, 7, 9, 0},
      {210, 3, 1, 0, 1, 7, 9, 0},
      {211, 5, 0, 1, 1, 7, 9, 0},  // the stored switch of a 211 file gives way to the rule
      {211, 3, 1, 0, 1, 7, 9, 0},
      {212, 3, 1, 1, 1, 7, 9, 0},
      {213, 3, 1, 1, 1, 7, 9, 4},
      {196, 4, 0, 1, 1, 6, 9, 0},
      {157, 0, 0, 0, 0, 6, 9, 0},
      {635, 0, 1, 1, 1, 7, 9, 4},
      {636, 0, 1, 1, 1, 7, 2, 4},
  };
  for (const CASE& k : cases) {
    cEdShot src;
    src.m_nMoveType = static_cast<int8_t>(k.moveType);
    src.m_bScrollSync = static_cast<int8_t>(k.storedSync);
    src.m_nShotOpt10 = 6;
    src.m_nShotOpt11 = 7;
    src.m_nHitChara = 9;
    src.m_nHitCharaAlt = 2;
    src.m_nAccel = 4;
    src.m_nFormationRef = 2;
    cEdShot s;
    size_t nLeft = 1;
    ASSERT_TRUE(ReadAs(s, BodyForVersion(src, k.v), k.v, &nLeft)) << k.v;
    EXPECT_EQ(nLeft, 0u);
    EXPECT_EQ(s.m_bScrollSync, k.wantSync) << k.v;
    EXPECT_EQ(s.m_bMirrorAngle, k.wantMirror) << k.v;
    EXPECT_EQ(s.m_nShotOpt11, k.wantOpt11) << k.v;
    EXPECT_EQ(s.m_nHitCharaAlt, k.wantAlt) << k.v;
    EXPECT_EQ(s.m_nAccel, k.wantAccel) << k.v;
    // The source stores formation ref 2, yet every version listed reads 0.
    EXPECT_EQ(s.m_nFormationRef, 0) << k.v;
  }
}

TEST_F(EdShotTest, SizeAndEffectAreRepairedOnReadAndWrite) {
  // With five effect rows, effect 4 is kept while 5 and -1 become 0. Sizes below 1 become 1.
  m_limits.Rows(DB_EFFECT, 5);
  struct CASE {
    int size, effect, wantSize, wantEffect;
  };
  for (CASE k : {CASE{0, 4, 1, 4}, CASE{-3, 5, 1, 0}, CASE{2, -1, 2, 0}, CASE{1, 0, 1, 0}}) {
    cEdShot s;
    s.m_nSize = static_cast<int8_t>(k.size);
    s.m_nEffect = static_cast<int16_t>(k.effect);
    auto bytes = BodyForVersion(s, 807);
    cEdShot r;
    ASSERT_TRUE(ReadAs(r, bytes, 807));
    EXPECT_EQ(r.m_nSize, k.wantSize);
    EXPECT_EQ(r.m_nEffect, k.wantEffect);
    // Writing repairs the source record itself, not only the bytes produced.
    WriteOf(s);
    EXPECT_EQ(s.m_nSize, k.wantSize);
    EXPECT_EQ(s.m_nEffect, k.wantEffect);
  }
}

TEST_F(EdShotTest, LaunchOffsetsMirrorForAShooterFacingRight) {
  cEdShot s;
  s.m_nOffsetX = 10;
  s.m_nOffsetXStep = 3;
  s.m_nOffsetY = -4;
  s.m_nOffsetYStep = 1;
  // The X offset is 10 + 3 × 2 = 16, negated to -16 when the second argument is 1. The Y offset is
  // -4 + 1 × 2 = -2, unchanged.
  EXPECT_EQ(s.GetOffsetX(2, 1), -16.0);
  EXPECT_EQ(s.GetOffsetX(2, 0), 16.0);
  EXPECT_EQ(s.GetOffsetY(2, 1), -2.0);  // the Y mirror is off by default
  // Clearing opt2 turns off the X mirror and setting opt3 turns on the Y mirror, so the results
  // become 16 and 2.
  s.m_nShotOpt2 = 0;
  s.m_nShotOpt3 = 1;
  EXPECT_EQ(s.GetOffsetX(2, 1), 16.0);
  EXPECT_EQ(s.GetOffsetY(2, 1), 2.0);
}

TEST_F(EdShotTest, HolderAssignmentCopiesTheRecord) {
  cEdHolder<cEdShot> a, b;
  CreateEdShot(a).m_nPower = 7;
  b = a;
  ASSERT_TRUE(b);
  // Assignment makes a separate record, so changing b's power leaves a's 7.
  EXPECT_NE(a.Get(), b.Get());
  b->m_nPower = 9;
  EXPECT_EQ(a->m_nPower, 7);
  // The copy's field list points into the copy.
  b->RegisterFields(807);
  for (const auto& f : b->Fields()) EXPECT_EQ(f.owner, b.Get());

  cEdHolder<cEdShot> empty;
  // Assigning an empty holder leaves b empty.
  b = empty;
  EXPECT_FALSE(b);
  cEdHolder<cEdShot> c(a);
  EXPECT_NE(c.Get(), a.Get());
  EXPECT_EQ(c->m_nPower, 7);
}

}  // namespace
