/*
 * Tests how commands are checked against the loaded data through the fixture's fake limits.
 * Validate replaces database references outside their rows and fits parameter lists to the kind.
 * It also recomputes a sword's time from the frames of its sword type, and reaches into nested
 * flows. ValidateRefs checks item, character and block palette references held either in the
 * getter's parameters or in the shot record. Reading and writing a command both run the checks.
 */
#include "cmd_body.h"
#include "data/cmd_kinds.h"
#include "data/item_cmd_kinds.h"

namespace {

class CmdValidateTest : public DataTest {};

// Builds a bare command of the given family and kind, with no sub-records.
cEdCmd Cmd(int nFamily, int nKind, std::vector<int32_t> vecParam) {
  cEdCmd c;
  c.m_nFamily = static_cast<int8_t>(nFamily);
  c.m_nKind = static_cast<int8_t>(nKind);
  c.m_vecParam = std::move(vecParam);
  return c;
}

TEST_F(CmdValidateTest, DatabaseReferencesOutsideTheirRowsAreReplaced) {
  struct CASE {
    int family, kind;
    DBLIST db;
    int rows, value, want;
  };
  // Columns are family, kind, database, row count, value and expected value. With 4 rows, a value
  // of 4 or -1 falls back to 1, while a value of 3 stays. Animation sets fall back to 0. When the
  // list has only 0 or 1 rows, row 1 does not exist either, so 0 is used.
  const CASE cases[] = {
      {0, 28, DB_ANIME, 4, 4, 1},       {0, 28, DB_ANIME, 4, 3, 3},     {1, 13, DB_ANIME, 4, 9, 1},
      {0, 27, DB_ANIMESET, 4, 4, 0},    {1, 12, DB_ANIMESET, 4, -1, 0}, {0, 29, DB_EFFECT, 4, -1, 1},
      {0, 30, DB_CHARAEFFECT, 2, 2, 1}, {0, 31, DB_SCREFFECT, 2, -5, 1}, {1, 17, DB_PICTURE, 3, 3, 1},
      {0, 35, DB_SOUND, 3, 100, 1},     {1, 21, DB_BGM, 3, 3, 1},
      // 1 is no row either: 0 stands in
      {0, 28, DB_ANIME, 1, 1, 0},       {0, 36, DB_BGM, 0, 5, 0},       {1, 20, DB_SOUND, 1, 1, 0},
      // a sound below 0 is a system sound and stays
      {0, 35, DB_SOUND, 3, -1, -1},     {1, 20, DB_SOUND, 1, -2, -2},   {0, 35, DB_SOUND, 0, -16, -16},
  };
  for (const CASE& k : cases) {
    // The local fake takes over from the fixture's, and its destructor puts back the answers it
    // replaced.
    cFakeLimits limits;
    limits.Rows(k.db, k.rows);
    cEdCmd c = Cmd(k.family, k.kind, {k.value});
    c.Validate();
    ASSERT_FALSE(c.m_vecParam.empty());
    EXPECT_EQ(c.m_vecParam[0], k.want) << k.family << "/" << k.kind << " " << k.value;
  }
}

TEST_F(CmdValidateTest, AnimationAndSoundOfTheCommand) {
  m_limits.Rows(DB_ANIME, 3);
  m_limits.Rows(DB_SOUND, 3);
  cEdCmd c = Cmd(0, CMD_WAIT, {});
  // With 3 rows, 3 and -1 both become 0 for the command's own animation and sound, and 2 stays.
  // Unlike a sound parameter, the command's own sound below 0 is not kept.
  for (int n : {3, -1, 2}) {
    c.m_nAnime = static_cast<int16_t>(n);
    c.m_nSound = static_cast<int16_t>(n);
    c.Validate();
    EXPECT_EQ(c.m_nAnime, n == 2 ? 2 : 0);
    EXPECT_EQ(c.m_nSound, n == 2 ? 2 : 0);
  }
}

TEST_F(CmdValidateTest, KindsOutsideTheTablesHaveNoParameters) {
  // Validate keeps each stray kind number but empties its parameters.
  for (auto [family, kind] : {std::pair{0, 40}, {0, -1}, {0, -128}, {1, 25}, {2, -3}, {0, 127}}) {
    cEdCmd c = Cmd(family, kind, {1, 2, 3});
    c.Validate();
    EXPECT_EQ(c.m_nKind, kind);
    EXPECT_TRUE(c.m_vecParam.empty());
  }
  EXPECT_EQ(CmdKindParamCount(0, 39), 2);
  EXPECT_EQ(CmdKindParamCount(5, 1), 2);
}

TEST_F(CmdValidateTest, SwordTimeIsTheSumOfItsFrames) {
  struct CASE {
    std::vector<int32_t> times;
    int want;
  };
  // The sum is capped at 9999 and floored at 0. For example, 5000 + 6000 gives 9999, -5 + 2 gives
  // 0, and no frames gives 0. Three times 2000000000 also gives 9999.
  const CASE cases[] = {
      {{3, 4}, 7},
      {{5000, 6000}, 9999},
      {{2000000000, 2000000000, 2000000000}, 9999},  // would wrap in 32 bits
      {{-5, 2}, 0},
      {{}, 0},
  };
  for (const CASE& k : cases) {
    m_limits.m_vecSwordTimes = k.times;
    cEdCmd c = Cmd(0, CMD_SWORD, {});
    c.m_nTime = 50;
    // Move type 1 picks sword type row 1, which exists because the fake starts every list at 10
    // rows.
    CreateEdShot(c.m_holdShot).m_nMoveType = 1;
    c.Validate();
    EXPECT_EQ(c.m_nTime, k.want);
  }
}

TEST_F(CmdValidateTest, SwordTypeOutsideTheDatabaseBecomesRowZero) {
  m_limits.Rows(DB_SWORDTYPE, 2);
  m_limits.m_vecSwordTimes = {6};
  // With 2 sword types, 2, -1 and 127 are all reset to row 0, and the time becomes that row's
  // single frame time of 6.
  for (int n : {2, -1, 127}) {
    cEdCmd c = Cmd(0, CMD_SWORD, {});
    CreateEdShot(c.m_holdShot).m_nMoveType = static_cast<int8_t>(n);
    c.Validate();
    EXPECT_EQ(c.m_holdShot->m_nMoveType, 0);
    EXPECT_EQ(c.m_nTime, 6);
  }
  // A sword without its shot record, or whose type has no frames known, keeps its time.
  cEdCmd bare = Cmd(0, CMD_SWORD, {});
  bare.m_nTime = 12;
  bare.Validate();
  EXPECT_EQ(bare.m_nTime, 12);
  // With no sword-type rows even row 0 has no frames, so the fake reports none and the time of 12
  // stays.
  m_limits.Rows(DB_SWORDTYPE, 0);
  CreateEdShot(bare.m_holdShot);
  bare.Validate();
  EXPECT_EQ(bare.m_nTime, 12);
}

TEST_F(CmdValidateTest, NestedFlowsAreValidatedToo) {
  m_limits.Rows(DB_ANIME, 2);
  cEdCmd c = Cmd(1, ITEMCMD_FLOW_CHANGE, {0, 1});
  c.m_vecFlow.resize(1);
  // Kind 28's parameters {5, 5} come back as {1}: 5 is past the 2 animation rows, and the list is
  // cut to the kind's count.
  c.m_vecFlow[0].m_vecCmd.push_back(Cmd(0, 28, {5, 5}));
  c.Validate();
  EXPECT_EQ(c.m_vecFlow[0].m_vecCmd[0].m_vecParam, std::vector<int32_t>{1});
}

TEST_F(CmdValidateTest, PaletteReferences) {
  // The fake stores counts at index palette * 3 + list, so palette 0 has 5 items and 4 blocks, and
  // palette 1 has 3 items and 1 character.
  m_limits.Palette(0, PAL_ITEM, 5);
  m_limits.Palette(1, PAL_ITEM, 3);
  m_limits.Palette(1, PAL_CHARA, 1);
  m_limits.Palette(0, PAL_BLOCK, 4);
  struct CASE {
    const char* what;
    int family, kind, pal, index, wantPal, wantIndex;
  };
  // Item getters and get-item keep the palette and index in their parameters. Shot and sword use
  // the shot's item fields, and summons use the shot's summon fields. An index at or past the
  // count, or a getter's negative index, becomes 1. Summons keep negative indexes, and getters and
  // summons leave palette 2 alone. A shot or sword item reference that fails becomes palette 0,
  // index 0.
  const CASE cases[] = {
      {"item getter, stage", 1, ITEMCMD_GET_ITEM, 1, 3, 1, 1},
      {"item getter, common ok", 1, ITEMCMD_GET_ITEM, 0, 4, 0, 4},
      {"get item negative", 0, CMD_GET_ITEM, 0, -1, 0, 1},
      {"get item, other palette", 0, CMD_GET_ITEM, 2, 99, 2, 99},
      {"summon chara, one entry", 0, CMD_SUMMON_CHARA, 1, 5, 1, 1},
      {"summon block", 0, CMD_SUMMON_BLOCK, 0, 4, 0, 1},
      {"summon block ok", 0, CMD_SUMMON_BLOCK, 0, 3, 0, 3},
      {"summon item negative is kept", 0, CMD_SUMMON_ITEM, 1, -4, 1, -4},
      {"summon chara negative is kept", 0, CMD_SUMMON_CHARA, 0, -1, 0, -1},
      {"summon block negative is kept", 0, CMD_SUMMON_BLOCK, 0, -1, 0, -1},
      {"summon item past the end", 0, CMD_SUMMON_ITEM, 1, 3, 1, 1},
      {"summon, other palette", 0, CMD_SUMMON_ITEM, 2, -4, 2, -4},
      {"shot hit item stage", 0, CMD_SHOT, 2, 3, 0, 0},
      {"sword hit item common", 0, CMD_SWORD, 1, -1, 0, 0},
      {"shot hit item ok", 0, CMD_SHOT, 1, 4, 1, 4},
  };
  for (const CASE& k : cases) {
    cEdCmd c = Cmd(k.family, k.kind, {});
    // Validate runs before the fields are set, so only ValidateRefs acts on the values under test.
    c.Validate();
    bool bParams = (k.kind == CMD_GET_ITEM && k.family == 0) || (k.kind == ITEMCMD_GET_ITEM && k.family == 1);
    cEdShot* pShot = bParams ? nullptr : &CreateEdShot(c.m_holdShot);
    if (bParams) {
      c.m_vecParam = {k.pal, k.index};
    } else if (k.kind == CMD_SHOT || k.kind == CMD_SWORD) {
      pShot->m_nItemPal = static_cast<int8_t>(k.pal);
      pShot->m_nItem = static_cast<int16_t>(k.index);
    } else {
      pShot->m_nSummonPal = static_cast<int8_t>(k.pal);
      pShot->m_nSummonIndex = static_cast<int16_t>(k.index);
    }
    c.ValidateRefs();
    if (bParams) {
      EXPECT_EQ(c.m_vecParam, (std::vector<int32_t>{k.wantPal, k.wantIndex})) << k.what;
    } else if (k.kind == CMD_SHOT || k.kind == CMD_SWORD) {
      EXPECT_EQ(pShot->m_nItemPal, k.wantPal) << k.what;
      EXPECT_EQ(pShot->m_nItem, k.wantIndex) << k.what;
    } else {
      EXPECT_EQ(pShot->m_nSummonPal, k.wantPal) << k.what;
      EXPECT_EQ(pShot->m_nSummonIndex, k.wantIndex) << k.what;
    }
  }
}

TEST_F(CmdValidateTest, PaletteChecksSkipMissingShotRecordsAndReachNestedFlows) {
  m_limits.Palette(1, PAL_ITEM, 2);
  // ValidateRefs on kinds that read the shot record does not create one when it is missing.
  for (int kind : {CMD_SHOT, CMD_SWORD, CMD_SUMMON_BLOCK, CMD_SUMMON_CHARA, CMD_SUMMON_ITEM}) {
    cEdCmd c = Cmd(0, kind, {});
    c.ValidateRefs();
    EXPECT_FALSE(c.m_holdShot);
  }
  cEdFlow f;
  // The nested getter's index 7 is past palette 1's two items, so it becomes 1.
  f.m_vecCmd.push_back(Cmd(1, ITEMCMD_GET_ITEM, {1, 7}));
  cEdCmd c = Cmd(1, ITEMCMD_FLOW_CHANGE, {0, 0});
  c.m_vecFlow.push_back(f);
  c.ValidateRefs();
  EXPECT_EQ(c.m_vecFlow[0].m_vecCmd[0].m_vecParam[1], 1);
}

TEST_F(CmdValidateTest, ReadingValidatesAgainstTheDatabases) {
  m_limits.Rows(DB_ANIME, 6);
  cEdCmd c;
  // With 6 animation rows, 6 is out of range and becomes 1 during the read itself.
  ASSERT_TRUE(ReadAs(c, CmdBody(807, {.nKind = 28, .vecParam = {6}}), 807));
  EXPECT_EQ(c.m_vecParam, std::vector<int32_t>{1});
  c.m_vecParam = {6, 6};
  // Writing validates the command in place too, cutting {6, 6} back to {1}.
  auto bytes = WriteOf(c);
  EXPECT_EQ(c.m_vecParam, std::vector<int32_t>{1});
}

}  // namespace
