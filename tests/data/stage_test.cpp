/*
 * Checks the stage record: its byte layout, defaults, the values SetHitLevel derives, repairs made
 * by Normalize, palette inheritance, upgrades of older versions, replay writing, hero lookup and
 * refused reads. Most tests build a cEdStage, turn it into bytes with WriteBody (optionally at an
 * older version) and read them back with ReadBody, then compare fields or bytes. A cPaletteScope
 * around a write supplies the lists that placed objects refer to, and a cReadCancelScope ties
 * reads to a shared flag.
 */
#include "data/stage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

#include "def_fixture.h"

using namespace qmtest;

namespace {

struct Stage : ::testing::Test {
  TempDir dir;
};

// Reads four bytes at nOff in host byte order; memcpy avoids an unaligned load from the buffer.
// Nothing checks that nOff + 4 stays within b.
uint32_t U32At(const std::vector<uint8_t>& b, size_t nOff) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + nOff, 4);
  return v;
}

TEST_F(Stage, Version807Layout) {
  cEdStage s;
  s.m_strName = "ab";
  s.m_bStatusPanel = 0;
  s.m_bClearAutoExit = 1;
  s.m_nExtentY = 7;
  auto body = WriteBody(s);
  // Offsets below count from the start of the file, whose version word the body follows.
  EXPECT_EQ(U32At(body, 0), 98u);
  EXPECT_EQ(U32At(body, 128 - 4), 0u);  // status panel
  EXPECT_EQ(U32At(body, 132 - 4), 1u);  // clear switch
  EXPECT_EQ(U32At(body, 352 - 4), 7u);  // vertical extent
  EXPECT_EQ(U32At(body, 424 - 4), 1u);  // string count
  EXPECT_EQ(U32At(body, 428 - 4), 3u);  // "ab" and its NUL
  EXPECT_EQ(U32At(body, body.size() - 4), cEdStage::TRAILER);
  cEdStage r;
  ASSERT_TRUE(ReadBody(r, body));
  EXPECT_EQ(r.m_strName, "ab");
  EXPECT_EQ(r.m_bClearAutoExit, 1);
  // Rewriting what was read must reproduce every byte, so a field read into the wrong member shows
  // up even where no check names it.
  EXPECT_EQ(WriteBody(r), body);
}

TEST_F(Stage, NewStageDefaults) {
  cEdStage s;
  EXPECT_EQ(s.m_vecPalBlock.size(), 1u);
  ASSERT_EQ(s.m_vecBackground.size(), 1u);
  EXPECT_EQ(s.m_vecBackground[0].m_bFill, 1);
  EXPECT_EQ(s.m_vecBackground[0].m_bShow, 0);
  EXPECT_EQ(s.m_vecBackground[0].m_nFillColor, 0);
  EXPECT_EQ(s.m_vecTallyOn, std::vector<int32_t>(5, 1));
  EXPECT_EQ(s.m_aEraseArea[3].m_bBottom, 1);
  EXPECT_EQ(s.m_aEraseArea[4].m_nTop, 10);
  EXPECT_EQ(s.m_aEraseArea[0].m_bLeft, 0);
  EXPECT_EQ(s.m_nHitAreaOption, 1);
  EXPECT_EQ(s.m_nCharaShotHitW, 30);
  EXPECT_EQ(s.m_nRehitPlayer, 30);
}

TEST_F(Stage, HitLevelFactors) {
  struct Case {
    int nLevel, nFactor;
    double dLimit, dLimitStep;
  } cases[] = {
      {15, 5, 60, 12}, {10, 10, 60, 6}, {20, 20, 120, 6}, {1, 1, 6, 6}, {11, 1, 60, 60},
      {0, 1, 6, 6},     // a stored level of 0 or less derives as level 1
      {-7, 1, 6, 6},
      {2000000000, 100, 600, 6},  // no level asks for more sub-steps than that
  };
  // The derived values keep fixed relations: the speed-limit step is the limit over the factor
  // (level 15: 60 / 5 = 12), the step counts are 8 and 6 times the factor, and the gravity step is
  // gravity over the factor squared (0.8 / 25).
  for (const Case& k : cases) {
    cEdStage s;
    s.m_dGravity = 0.8;
    s.SetHitLevel(k.nLevel);
    // The level is stored as given, even 0 and -7; only the derived values clamp, to level 1 below
    // and factor 100 above.
    EXPECT_EQ(s.m_nHitLevel, k.nLevel);
    EXPECT_EQ(s.m_nHitFactor, k.nFactor) << k.nLevel;
    EXPECT_EQ(s.m_nHitStep8, 8 * k.nFactor);
    EXPECT_EQ(s.m_nHitStep6, 6 * k.nFactor);
    EXPECT_EQ(s.m_dSpeedLimit, k.dLimit) << k.nLevel;
    EXPECT_EQ(s.m_dSpeedLimitStep, k.dLimitStep) << k.nLevel;
    EXPECT_EQ(s.m_dGravityStep, 0.8 / (k.nFactor * k.nFactor));
  }
}

TEST_F(Stage, NormalizeBoundsLimitsFromAboveAndRepairsReferences) {
  DatabaseRows rows(3);
  cEdStage s;
  s.m_nWidth = 30;
  s.m_nHeight = 20;
  s.m_nLimitLeft = 25;
  s.m_nLimitRight = -4;
  s.m_nLimitTop = 9;
  s.m_nLimitBottom = 40;
  s.m_nBgm = -1;
  s.Normalize();
  // On a 30 x 20 stage the left limit 25 drops to 10, the top 9 to 5 and the bottom 40 to 19,
  // while the right limit -4 stays since only caps apply.
  EXPECT_EQ(s.m_nLimitLeft, 10);
  EXPECT_EQ(s.m_nLimitRight, -4);
  EXPECT_EQ(s.m_nLimitTop, 5);
  EXPECT_EQ(s.m_nLimitBottom, 19);
  EXPECT_EQ(s.m_nBgm, 0);
  // Normalize also grows the item palette to two entries.
  EXPECT_EQ(s.m_vecPalItem.size(), 2u);
  s.m_nBgm = 2;
  s.Normalize();
  EXPECT_EQ(s.m_nBgm, 2);
  s.m_nBgm = 3;
  s.Normalize();
  EXPECT_EQ(s.m_nBgm, 0);

  // A damaged size near the bottom of the range cannot make the bound wrap.
  s.m_nWidth = INT32_MIN + 3;
  s.m_nHeight = INT32_MIN;
  s.m_nLimitLeft = 0;
  s.m_nLimitBottom = 7;
  s.Normalize();
  // Both end at INT32_MIN; a cap that wrapped would be large and positive and leave 0 and 7 as
  // they were.
  EXPECT_EQ(s.m_nLimitLeft, INT32_MIN);
  EXPECT_EQ(s.m_nLimitBottom, INT32_MIN);
}

TEST_F(Stage, PaletteEntryZeroResetsAndPlacedObjectsReferToTheStagePalette) {
  cEdStage s;
  s.m_vecPalBlock.resize(3);
  s.m_vecPalBlock[0].m_strName = "not default";
  s.m_vecPalBlock[2].m_strName = "brick";
  s.m_vecPalBlock[2].m_nCell = 5;
  // The placed block points at palette entry 2 with inherit flags 0 and 2 set; after reading, it
  // shows that entry's name and cell while keeping its own X of 4.
  cEdBlock placed;
  placed.m_nInheritKind = 2;
  placed.m_nInheritIndex = 2;
  placed.m_vecInheritFlag[0] = 1;
  placed.m_vecInheritFlag[2] = 1;
  placed.m_nX = 4;
  s.m_vecPlacedBlock = {placed};
  std::vector<uint8_t> body;
  {
    // Written as the stage being played, so its references stand.
    PALETTELISTS self = s.Lists();
    cPaletteScope scope(nullptr, &self);
    body = WriteBody(s);
  }
  cEdStage r;
  ASSERT_TRUE(ReadBody(r, body));
  // Entry 0 comes back without its name whatever was stored.
  EXPECT_EQ(r.m_vecPalBlock[0].m_strName, "");
  ASSERT_EQ(r.m_vecPlacedBlock.size(), 1u);
  EXPECT_EQ(r.m_vecPlacedBlock[0].m_strName, "brick");
  EXPECT_EQ(r.m_vecPlacedBlock[0].m_nCell, 5);
  EXPECT_EQ(r.m_vecPlacedBlock[0].m_nX, 4);
  EXPECT_EQ(r.m_vecPlacedBlock[0].m_nInheritKind, 2);
}

// Old files: each is written by the system's writer as that version wrote it, then read.
TEST_F(Stage, OldVersionsAreBroughtUpToDate) {
  cEdStage s;
  s.m_vecVarName.resize(3);
  s.m_vecVarName[1].m_strName = "x";
  s.m_nPlayerAttackW = 20;
  s.m_nCharaAttackH = 21;
  s.m_vecTallyOn = {1, 1, 1, 1, 1};
  s.m_aEraseArea[0].Set(1, 2);
  s.m_nBgmLoop = 0;
  s.m_bIntroStart = 1;
  s.m_nPlayerBodyW = 3;

  cEdStage r;
  // At 754 the three variable names stay three; read as 753, the list is padded to 1000 with the
  // stored names in place.
  ASSERT_TRUE(ReadBody(r, WriteBody(s, 754), 754));
  EXPECT_EQ(r.m_vecVarName.size(), 3u);
  ASSERT_TRUE(ReadBody(r, WriteBody(s, 753), 753));
  EXPECT_EQ(r.m_vecVarName.size(), 1000u);
  EXPECT_EQ(r.m_vecVarName[1].m_strName, "x");

  cEdStage o;
  // Version 124 lacks many later fields: the second attack sizes copy the first ones, the music
  // loop reads 1 and the intro switch 0 whatever s held, the last two tally switches are off, and
  // body sizes and hit-box colour take fixed values, replacing s's body width of 3.
  ASSERT_TRUE(ReadBody(o, WriteBody(s, 124), 124));
  EXPECT_EQ(o.m_nPlayerAttack2W, 20);
  EXPECT_EQ(o.m_nCharaAttack2H, 21);
  EXPECT_EQ(o.m_bPlayerAttackBottom, 0);
  EXPECT_EQ(o.m_nBgmLoop, 1);
  EXPECT_EQ(o.m_vecTallyOn, (std::vector<int32_t>{1, 1, 1, 0, 0}));
  EXPECT_EQ(o.m_bIntroStart, 0);
  EXPECT_EQ(o.m_nPlayerBodyW, 16);
  EXPECT_EQ(o.m_nCharaBodyH, 30);
  EXPECT_EQ(o.m_bCharaFlyBodyBottom, 1);
  EXPECT_EQ(o.m_nHitBoxColor1, 5);
  // Five erase-area fields before 125: the left switch and the four distances.
  EXPECT_EQ(o.m_aEraseArea[0].m_bLeft, 1);
  EXPECT_EQ(o.m_aEraseArea[0].m_bRight, 0);
  EXPECT_EQ(o.m_aEraseArea[0].m_nBottom, 2);
}

TEST_F(Stage, TrailerIsReadFrom173AndAbsentBefore) {
  cEdStage s;
  for (uint32_t v : {173u, 172u}) {
    auto body = WriteBody(s, v);
    if (v < 173) body.resize(body.size() - 4);  // files of that age ended after the names
    cEdStage r;
    EXPECT_TRUE(ReadBody(r, body, v)) << v;
    // One byte less must then fail at both ages: at 173 this cuts the trailer, at 172 the last
    // name.
    body.pop_back();
    EXPECT_FALSE(ReadBody(r, body, v)) << v;
  }
}

TEST_F(Stage, BackgroundBodiesOfEachAge) {
  cEdBackground bg;
  bg.m_bShow = 0;
  bg.m_dScrollRateX = 0.5;
  bg.m_dAutoOffsetY = 3;
  bg.m_strPicture = "sky.bmp";
  auto body = WriteBody(bg);
  EXPECT_EQ(U32At(body, 0), 10u);
  // The current body is 76 bytes; the older ones below end in the same 16 bytes and are shorter
  // only in the fields before them.
  EXPECT_EQ(body.size(), 4u + 56 + 4 + 4 + 8);
  for (auto [v, nSize] : {std::pair{61u, 4u + 44 + 16}, {60u, 4u + 20 + 16}}) {
    auto old = WriteBody(bg, v);
    EXPECT_EQ(old.size(), nSize) << v;
    cEdBackground r;
    ASSERT_TRUE(ReadBody(r, old, v));
    EXPECT_EQ(r.m_strPicture, "sky.bmp");
    EXPECT_EQ(r.m_bShow, 1);  // not in those files: the layer's default
    // The scroll rate is stored from 61 on, so a version-60 read gets 0.1; the automatic Y offset
    // is in neither.
    EXPECT_EQ(r.m_dScrollRateX, v >= 61 ? 0.5 : 0.1);
    EXPECT_EQ(r.m_dAutoOffsetY, 0);
  }
}

TEST_F(Stage, ReplayBodyTakesSettingsFromTheSnapshot) {
  cEdStage s, snap;
  s.m_nTimeLimit = 5;
  snap.m_nTimeLimit = 99;
  s.m_vecPlacedItem.resize(2);
  snap.m_vecBackground.resize(3);
  auto fp = cRecFile::Writer();
  // The settings, such as the time limit and the background list, come from snap, but the placed
  // objects come from s, so the read holds snap's 99 and three backgrounds beside s's two items.
  s.WriteReplay(*fp, snap);
  cEdStage r;
  ASSERT_TRUE(ReadBody(r, fp->Bytes()));
  EXPECT_EQ(r.m_nTimeLimit, 99);
  EXPECT_EQ(r.m_vecPlacedItem.size(), 2u);
  EXPECT_EQ(r.m_vecBackground.size(), 3u);
}

TEST_F(Stage, HeroIsTheFirstDrawnPlayerCharacter) {
  cEdStage s;
  EXPECT_EQ(s.GetHeroIndex(), -1);
  cEdChara npc, blind, hero;
  npc.m_nGraphicNo = 3;
  blind.m_nControl = 0;
  hero.m_nControl = 0;
  hero.m_nGraphicNo = 1;
  // npc and blind each have only one of the hero's two settings (control 0, graphic 1), so neither
  // counts and the lookup lands on index 2.
  s.m_vecPlacedChara = {npc, blind};
  EXPECT_FALSE(s.HasHero());
  s.m_vecPlacedChara.push_back(hero);
  EXPECT_EQ(s.GetHeroIndex(), 2);
}

TEST_F(Stage, CountsBeyondTheFileFail) {
  cEdStage s;
  auto body = WriteBody(s);
  // The tally count follows the name part.
  const size_t nTally = 424 - 4 + 4 + 4;
  std::vector<uint8_t> bad = body;
  // Setting the top byte of the little-endian count raises it by at least 0x40000000, far beyond
  // what the body holds.
  bad[nTally + 3] = 0x40;
  cEdStage r;
  EXPECT_FALSE(ReadBody(r, bad));
}

// A size that play could not make a block map for (negative, or more cells with the margins than
// any stage needs) marks the file as damaged; the largest size still reads.
TEST_F(Stage, SizesBeyondABlockMapFail) {
  struct CASE {
    int32_t nWidth, nHeight;
    bool bRead;
  } cases[] = {{20, 15, true},        {-1, 15, false},         {20, -1, false},      {0, 0, true},
               {8172, 1004, true},    {8172, 1005, false},     {0x7FFFFFFF, 15, false},
               {15, 0x41A3B2C1, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.nWidth) + " x " + std::to_string(c.nHeight));
    cEdStage s;
    s.m_nWidth = c.nWidth;
    s.m_nHeight = c.nHeight;
    auto body = WriteBody(s);
    cEdStage r;
    // The read result alone decides each case: 0 x 0 reads, 8172 x 1004 is the largest pair here
    // that does, and one more row fails.
    EXPECT_EQ(ReadBody(r, body), c.bRead);
  }
}

TEST_F(Stage, ACancelledReadStopsBetweenRecords) {
  cEdStage s;
  s.m_vecPlacedBlock.resize(3);
  auto body = WriteBody(s);
  std::atomic<bool> bCancel{false};
  // With the scope in place, reads see bCancel; the three placed blocks give the reader records to
  // stop between.
  cReadCancelScope cancel(&bCancel);
  cEdStage r;
  EXPECT_TRUE(ReadBody(r, body));
  bCancel = true;
  EXPECT_FALSE(ReadBody(r, body));
}

}  // namespace
