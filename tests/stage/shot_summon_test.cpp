/*
 * Tests the summoning of characters, items and blocks from a shot definition through SummonChara,
 * SummonItem and SummonBlock, each called with the shooter of a fresh SummonStage. The stage fills
 * both palettes first. Each summoned character is checked for its faction, facing, score, relay,
 * parent and lifetime. Rows outside their lists must place nothing, and blocks must land where the
 * definition's direction puts them.
 */
#include <gtest/gtest.h>

#include "data/common_palette.h"
#include "shot_stage.h"

namespace {

using qmtest::ShotDef;
using qmtest::ShotStage;

// A shot stage whose stage palette holds a computer character of faction 3 and an item, and
// whose common palette holds the empty block and a brick; both palettes come back afterwards.
class SummonStage : public ShotStage {
 public:
  // Hit level 2 gives two sub-steps per frame, which the lifetime check relies on. The saved copy
  // is taken in the initializer, before the body replaces the common blocks.
  SummonStage() : ShotStage(2), m_vecSavedBlocks(g_CommonPalette.m_vecPalBlock) {
    g_EdStage.m_nCharaBodyW = g_EdStage.m_nCharaBodyH = 24;
    g_EdStage.m_nItemHitW = g_EdStage.m_nItemHitH = 16;
    cEdChara bat;
    bat.m_nControl = 1;
    bat.m_nPassGroup = 3;
    bat.m_nGraphicNo = 1;
    bat.m_nScore = 50;
    // Row 0 is computer controlled. Row 1, the copy with control 0, exists so that a row inside
    // the list can still be refused.
    g_EdStage.m_vecPalChara.assign(1, bat);
    cEdChara hero = bat;
    hero.m_nControl = 0;
    g_EdStage.m_vecPalChara.push_back(hero);
    g_EdStage.m_vecPalItem.assign(1, cEdItem());
    cEdBlock empty, brick;
    empty.m_nCell = 0;
    empty.m_nHitType = 0;
    brick.m_nCell = 5;
    brick.m_nHitType = 1;
    g_CommonPalette.m_vecPalBlock = {empty, brick};
  }
  ~SummonStage() { g_CommonPalette.m_vecPalBlock = m_vecSavedBlocks; }

 private:
  std::vector<cEdBlock> m_vecSavedBlocks;
};

// In these tests palette 0 picks from the common blocks and palette 1 from the stage palette.
cEdShot SummonDef(int nPalette, int nRow) {
  cEdShot d = ShotDef(0, 1, 0);
  d.m_nSummonPal = static_cast<int8_t>(nPalette);
  d.m_nSummonIndex = static_cast<int16_t>(nRow);
  return d;
}

TEST(Summon, CharactersTakeTheFactionRuleFacingScoreRelayAndLifetime) {
  struct CASE {
    int nRule, bReverse, bNoScore, bRelay;
    int nFaction, nDir, nScore;
  };
  // The summoner is of faction 1, faces left; the definition's faction is 3, the number's 5.
  const CASE aCase[] = {
      {0, 0, 0, 0, 3, 0, 50},
      {1, 1, 0, 1, 1, 1, 50},
      {2, 0, 1, 0, 5, 0, 0},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.nRule);
    SummonStage st;
    cEdShot def = SummonDef(1, 0);
    def.m_nShotOpt9 = static_cast<int8_t>(c.nRule);
    def.m_nFaction = 5;
    def.m_nShotOpt13 = static_cast<int8_t>(c.bReverse);
    def.m_nShotOpt12 = static_cast<int8_t>(c.bNoScore);
    def.m_bAttack = static_cast<int8_t>(c.bRelay);
    def.m_nAttack = 4;
    def.m_bLimitRange = 1;
    def.m_nRange = 5;
    SummonChara(st.Shooter(), def);
    // The shooter is already the first entry of the list, so one summon makes two.
    ASSERT_EQ(g_lstNpc.size(), 2u);
    const cNpc& bat = g_lstNpc.back();
    EXPECT_EQ(bat.m_nFaction, c.nFaction);
    EXPECT_EQ(bat.m_nDir, c.nDir);
    EXPECT_EQ(bat.m_Def.m_nScore, c.nScore);
    EXPECT_EQ(bat.m_bRelayToParent, c.bRelay);
    EXPECT_EQ(bat.m_pParent, &st.Shooter());
    // Range 5 with the range limit on gives 5 × 6 × 2 = 60 frames at two sub-steps.
    EXPECT_EQ(bat.m_nLife, 5 * 6 * 2);
  }
}

TEST(Summon, RowsOutsideTheirListOrNotComputerControlledPlaceNothing) {
  SummonStage st;
  // Rows -1 and 2 lie outside the two-row list, and row 1 is not computer controlled.
  for (int nRow : {-1, 2, 1}) SummonChara(st.Shooter(), SummonDef(1, nRow));
  EXPECT_EQ(g_lstNpc.size(), 1u);
  SummonItem(st.Shooter(), SummonDef(1, 3));
  SummonBlock(st.Shooter(), SummonDef(0, 9));
  EXPECT_TRUE(g_lstItem.empty());
  SummonItem(st.Shooter(), SummonDef(1, 0));
  EXPECT_EQ(g_lstItem.size(), 1u);
}

TEST(Summon, BlocksAreSummonedWhereTheFormationPutsThem) {
  SummonStage st;
  cEdShot def = SummonDef(0, 1);
  def.m_nDir = 6;  // above the summoner: a cell from (600, 568), whose centre lies in column 19, row 18
  SummonBlock(st.Shooter(), def);
  EXPECT_EQ(st.Cell(19, 18).m_nCell, 5);
  def.m_nBlockMode = 1;
  SummonBlock(st.Shooter(), def);
  EXPECT_EQ(st.Cell(19, 18).m_nCell, 0);
}

}  // namespace
