/*
 * Tests for cSaveData, the play's save record: its new-game defaults, writing and reading across
 * file versions, the padding and upgrade values that old saves get, Validate's clamping, stage
 * keys and scores, the retry snapshot, carrying a hero between stages, rank genre cycling, rounds
 * and the map entry. Byte bodies come from the fixture helpers, which switch g_nDataVersion for
 * writing and g_nReadVersion for reading, so a test can produce and read an older layout. SetUp
 * clears the global system data, world map, test-play flag and scene save kind before each test,
 * and TearDown puts the system data back.
 */
#include "data/save_data.h"

#include <gtest/gtest.h>

#include "base/globals.h"
#include "data/play_link.h"
#include "data/record_fixture.h"
#include "data/system_data.h"
#include "data/world_map.h"
#include "program/main_wnd.h"
#include "program/scene_manager.h"

namespace {

class SaveData : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSystemVersions();
    // The system data is saved before it is cleared, because several tests change its stage count,
    // carry-on list or rank genres, and TearDown must restore it for the tests that follow.
    m_sysSaved = g_SystemData;
    g_SystemData = cSystemData();
    g_WorldMapData = cWorldMapData();
    g_bTestPlay = 0;
    g_SceneManager.m_nSaveKind = 0;
  }
  void TearDown() override { g_SystemData = m_sysSaved; }
  cSystemData m_sysSaved;
};

// A save file body as written for version v.
std::vector<uint8_t> SaveBytes(cSaveData& sd, uint32_t v) {
  // The body is written field by field rather than through cSaveData::Write, so that the carry
  // switch list can be left out for versions below 501. The cRecord part takes the field list of
  // version v from the switched g_nDataVersion.
  return BytesOfVersion(v, [&](cRecFile& fp) {
    sd.cRecord::Write(fp);
    // The save time is written as 16 raw bytes, which is the size of a SYSTEMTIME made of eight
    // 16-bit words.
    fp.WriteBytes(&sd.m_stSaveTime, 16);
    if (v >= 501) WriteValueVector(fp, sd.m_vecCarrySwitch);
    WriteVector(fp, sd.m_vecCarryStatus);
    WriteVector(fp, sd.m_vecStageScore);
    WriteVector(fp, sd.m_vecStageClear);
    WriteValueVector(fp, sd.m_vecWorldFlag);
    WriteValueVector(fp, sd.m_vecCommonVar);
  });
}

}  // namespace

TEST_F(SaveData, NewGameState) {
  cSaveData sd;
  // A new game has 25 carry switches that are all off, one carry status, 1000 world flags with
  // flag 0 set, and common variables 0 to 1000, which is 1001 entries.
  EXPECT_EQ(sd.m_vecCarrySwitch, std::vector<int32_t>(25, 0));
  EXPECT_EQ(sd.m_vecCarryStatus.size(), 1u);
  ASSERT_EQ(sd.m_vecWorldFlag.size(), 1000u);
  EXPECT_EQ(sd.m_vecWorldFlag[0], 1);
  EXPECT_EQ(sd.m_vecCommonVar.size(), 1001u);
  EXPECT_EQ(sd.m_nStageOpen, 1);
  EXPECT_EQ(sd.m_nSlot, -1);
  EXPECT_EQ(sd.m_strName, "aaa");
}

TEST_F(SaveData, WriteReadRoundTrip) {
  cSaveData src;
  src.m_nMapX = 3;
  src.m_nMapY = 4;
  src.m_nLife = 7;
  src.m_strName = "bob";
  src.m_nNextStartDir = 2;
  src.m_stSaveTime.wYear = 2024;
  src.m_vecCommonVar[1000] = 9;
  src.m_vecCarryStatus[0].m_nHp = 12;
  src.m_vecCarryStatus[0].m_Chara.m_nMaxHp = 33;
  // With numbering on, the "-1.stg4_807" tail is cut from the path and "_c002_5" is added, giving
  // the key "data\\stg4\\c01_c002_5.", which the read is checked against.
  src.SetCurrentStage("data\\stg4\\c01-1.stg4_807", 1, 2, 5);
  src.SetStageScore(src.m_strStagePath, src.m_strStageKey, 1, 2, 5, 100);
  src.m_vecStageClear.resize(40);
  src.m_vecStageClear[3].m_bCleared = 1;
  // Only the map entry's position is written, so a null entry must come back null after the read.
  src.SetMapEntry(nullptr);
  auto bytes = BytesOf([&](cRecFile& fp) { src.Write(fp); });
  cSaveData sd;
  ASSERT_TRUE(ReadAs(sd, bytes, 807));
  EXPECT_EQ(sd.m_nMapX, 3);
  EXPECT_EQ(sd.m_nLife, 7);
  EXPECT_EQ(sd.m_strName, "bob");
  EXPECT_EQ(sd.m_nNextStartDir, 2);
  EXPECT_EQ(sd.m_stSaveTime.wYear, 2024);
  EXPECT_EQ(sd.m_vecCommonVar[1000], 9);
  EXPECT_EQ(sd.m_vecCarryStatus[0].m_nHp, 12);
  EXPECT_EQ(sd.m_vecCarryStatus[0].m_Chara.m_nMaxHp, 33);
  EXPECT_EQ(sd.m_strStageKey, "data\\stg4\\c01_c002_5.");
  ASSERT_EQ(sd.m_vecStageScore.size(), 1u);
  EXPECT_EQ(sd.m_vecStageScore[0].m_nNumber2, 5);
  EXPECT_EQ(sd.m_vecStageClear[3].m_bCleared, 1);
  EXPECT_EQ(sd.m_pWorldEntry, nullptr);
}

TEST_F(SaveData, CarrySwitchesOfVersions500And501) {
  cSaveData src;
  src.m_vecCarrySwitch.assign(25, 0);
  src.m_vecCarrySwitch[3] = 1;
  cSaveData a, b;
  // A version-500 body has no switch list, and the read turns on all 25 switches. The 501 body
  // keeps the written values, in which only switch 3 is on.
  ASSERT_TRUE(ReadAs(a, SaveBytes(src, 500), 500));
  ASSERT_TRUE(ReadAs(b, SaveBytes(src, 501), 501));
  EXPECT_EQ(a.m_vecCarrySwitch, std::vector<int32_t>(25, 1));
  EXPECT_EQ(b.m_vecCarrySwitch, src.m_vecCarrySwitch);
}

TEST_F(SaveData, CommonVariablesOfOldSaves) {
  cSaveData src;
  src.m_vecCommonVar.assign(900, 3);
  cSaveData sd;
  // The 900 variables of a version-753 save are padded to 1001, with the new ones at 0, and the
  // kept variables start as 1001 zeros.
  ASSERT_TRUE(ReadAs(sd, SaveBytes(src, 753), 753));
  // A new game has the variables 0 to 1000: an old save must reach variable 1000 too.
  ASSERT_EQ(sd.m_vecCommonVar.size(), 1001u);
  EXPECT_EQ(sd.m_vecCommonVar[899], 3);
  EXPECT_EQ(sd.m_vecCommonVar[1000], 0);
  EXPECT_EQ(sd.m_vecKeptVar, std::vector<int32_t>(1001, 0));

  src.m_vecCommonVar.assign(1200, 4);
  // From version 754 on, a list longer than 1001 keeps its length, while a shorter one is still
  // padded up to 1001.
  ASSERT_TRUE(ReadAs(sd, SaveBytes(src, 754), 754));
  EXPECT_EQ(sd.m_vecCommonVar.size(), 1200u);
  src.m_vecCommonVar.assign(10, 4);
  ASSERT_TRUE(ReadAs(sd, SaveBytes(src, 807), 807));
  EXPECT_EQ(sd.m_vecCommonVar.size(), 1001u);
}

TEST_F(SaveData, EmptyListsArePadded) {
  cSaveData src;
  src.m_vecWorldFlag.clear();
  src.m_vecCarrySwitch.clear();
  src.m_vecCarryStatus.clear();
  cSaveData sd;
  // When the lists are empty, the read rebuilds the new-game sizes: 1000 world flags with flag 0
  // set, 25 switches and one carry status.
  ASSERT_TRUE(ReadAs(sd, SaveBytes(src, 803), 803));
  ASSERT_EQ(sd.m_vecWorldFlag.size(), 1000u);
  EXPECT_EQ(sd.m_vecWorldFlag[0], 1);
  EXPECT_EQ(sd.m_vecCarrySwitch.size(), 25u);
  EXPECT_EQ(sd.m_vecCarryStatus.size(), 1u);

  src = cSaveData();
  src.m_vecWorldFlag[0] = 0;
  // A version-803 read sets world flag 0 again even when the save holds 0, but from 804 on the
  // stored 0 is kept.
  ASSERT_TRUE(ReadAs(sd, SaveBytes(src, 803), 803));
  EXPECT_EQ(sd.m_vecWorldFlag[0], 1);
  ASSERT_TRUE(ReadAs(sd, SaveBytes(src, 804), 804));
  EXPECT_EQ(sd.m_vecWorldFlag[0], 0);
}

TEST_F(SaveData, OldFieldsGetTheirUpgradeValues) {
  cSaveData src;
  src.m_strStagePath = "data\\stg4\\a.";
  cSaveData sd;
  sd.m_bStageBgmLoop = 0;
  sd.m_nMapPrevX = 5;
  // A version-165 body predates these fields, so the read sets the upgrade values of 1 and 0 over
  // whatever the object held, and the stage path is still read.
  ASSERT_TRUE(ReadAs(sd, SaveBytes(src, 165), 165));
  EXPECT_EQ(sd.m_bStageBgmLoop, 1);
  EXPECT_EQ(sd.m_nMapPrevX, 0);
  EXPECT_EQ(sd.m_strStagePath, "data\\stg4\\a.");

  cStageScore score;
  score.m_strStage = "data\\stg4\\b.";
  score.m_nScore = 50;
  cStageScore r;
  // A score record read as version 758 takes its key from its stage path, because a body of that
  // version carries no key of its own.
  ASSERT_TRUE(ReadAs(r, BytesOfVersion(758, [&](cRecFile& fp) { score.Write(fp); }), 758));
  EXPECT_EQ(r.m_strKey, "data\\stg4\\b.");
  EXPECT_EQ(r.m_nScore, 50);
}

TEST_F(SaveData, ValidateKeepsNumbersInRange) {
  // Setting the stage count to 40 sets the upper bound for m_nStageOpen and the size of
  // m_vecStageClear.
  g_SystemData.m_nStageCount = 40;
  cSaveData sd;
  sd.m_nMapX = 20;  // the default map is 20 x 15
  sd.m_nMapY = -2;
  sd.m_nStageOpen = 50;
  sd.m_nRankGenre = 9;
  sd.m_nSlot = 120;
  // In this first pass, the map X of 20 and map Y of -2 are reset to 9 and 7, and the stage opened
  // is capped at 40. The clear list grows to 40 entries, rank genre 9 is clamped to 4, and slot
  // 120 becomes -1.
  sd.Validate();
  EXPECT_EQ(sd.m_nMapX, 9);
  EXPECT_EQ(sd.m_nMapY, 7);
  EXPECT_EQ(sd.m_nStageOpen, 40);
  EXPECT_EQ(sd.m_vecStageClear.size(), 40u);
  EXPECT_EQ(sd.m_nRankGenre, 4);
  EXPECT_EQ(sd.m_nSlot, -1);
  sd.m_nRankGenre = -3;
  sd.m_nMapX = 19;
  // A rank genre of -3 clamps up to 0, and a map X of 19 is in range, so it is kept.
  sd.Validate();
  EXPECT_EQ(sd.m_nRankGenre, 0);
  EXPECT_EQ(sd.m_nMapX, 19);
}

TEST_F(SaveData, CurrentStageAndKey) {
  struct Case {
    const char* path;
    int numbered, n1, n2;
    const char* stage;
    const char* key;
    int numberedFile;
  };
  // The "-n" tail before the extension marks a numbered file, as in "x-10.stg4". A name without
  // it, such as "boss.stg4_807", still gets the "_c1234_-1" suffix when numbering is on. A name
  // with no extension gives an empty path and key.
  for (Case c : {Case{"data\\stg4\\c01-1.stg4_807", 1, 2, 5, "data\\stg4\\c01.", "data\\stg4\\c01_c002_5.", 1},
                 Case{"data\\stg4\\c01-1.stg4_807", 0, 2, 5, "data\\stg4\\c01.", "data\\stg4\\c01.", 1},
                 Case{"x-10.stg4", 0, 0, 0, "x.", "x.", 1},
                 Case{"data\\stg4\\boss.stg4_807", 1, 1234, -1, "data\\stg4\\boss.",
                      "data\\stg4\\boss_c1234_-1.", 0},
                 Case{"noext", 0, 0, 0, "", "", 0}}) {
    cSaveData sd;
    sd.SetCurrentStage(c.path, c.numbered, c.n1, c.n2);
    EXPECT_EQ(sd.m_strStagePath, c.stage) << c.path;
    EXPECT_EQ(sd.m_strStageKey, c.key) << c.path;
    EXPECT_EQ(sd.m_bNumberedFile, c.numberedFile) << c.path;
    EXPECT_EQ(sd.m_bFromStageSelect, c.numberedFile);
  }
  std::string s = "a";
  // The first number is padded to three digits after its sign, so -7 becomes "-007". A call with
  // numbering off leaves the string as it was.
  AddStageSuffix(&s, 1, -7, 3);
  EXPECT_EQ(s, "a_c-007_3");
  AddStageSuffix(&s, 0, 1, 1);
  EXPECT_EQ(s, "a_c-007_3");
}

TEST_F(SaveData, StageScores) {
  cSaveData sd;
  sd.SetStageScore("s.", "k.", 0, 0, 0, 100);
  // A lower score of 80 does not replace the best of 100, and the total follows the best score.
  sd.SetStageScore("s.", "k.", 0, 0, 0, 80);
  EXPECT_EQ(sd.GetStageScore("k."), 100);
  EXPECT_EQ(sd.m_nTotalScore, 100);
  sd.SetStageScore("s.", "k.", 0, 0, 0, 130);
  EXPECT_EQ(sd.GetStageScore("k."), 130);
  EXPECT_EQ(sd.m_nTotalScore, 130);
  EXPECT_EQ(sd.GetStageScore("other."), 0);

  // The total counts only stages still on the map.
  cWorldEvent e;
  e.m_vecStage[0].m_strStage = "data\\stg4\\on-1.stg4";
  g_WorldMapData.m_vecEvent = {e};
  // The single map event uses the stage file "on-1.stg4", whose stage path is "data\\stg4\\on.".
  // After the recalculation, only that stage's 40 counts, and the earlier 130 under "k." drops out
  // of the total.
  sd.SetStageScore("data\\stg4\\on.", "data\\stg4\\on.", 0, 0, 0, 40);
  sd.CalcTotalScore();
  EXPECT_EQ(sd.m_nTotalScore, 40);
}

TEST_F(SaveData, RetryState) {
  cSaveData sd;
  sd.m_vecCommonVar[5] = 1;
  sd.m_nLife = 3;
  sd.m_nGameScore = 70;
  sd.KeepStartState();
  sd.m_vecCommonVar[5] = 2;
  sd.m_nLife = 2;
  sd.m_nGameScore = 90;
  g_SystemData.m_bChallengeRestoreVars = 0;
  g_SceneManager.m_nSaveKind = 1;
  // With save kind 1 and variable restore off, the call returns the kept score of 70 and leaves
  // the variables and lives as they are now. With save kind 0, the variables are restored.
  EXPECT_EQ(sd.RestoreStartState(0), 70);
  EXPECT_EQ(sd.m_vecCommonVar[5], 2);
  EXPECT_EQ(sd.m_nLife, 2);
  g_SceneManager.m_nSaveKind = 0;
  EXPECT_EQ(sd.RestoreStartState(0), 70);
  EXPECT_EQ(sd.m_vecCommonVar[5], 1);
  sd.m_nGameScore = 5;
  // Each call returns the kept score of 70. With the argument 1, the kept lives count of 3 also
  // comes back.
  EXPECT_EQ(sd.RestoreStartState(1), 70);
  EXPECT_EQ(sd.m_nLife, 3);

  sd.m_nSumRestTime = sd.m_nSumRestSp = 4;
  sd.m_nTotalScore = 8;
  // ResetScore clears the game score and the rest sums but keeps the total score.
  sd.ResetScore();
  EXPECT_EQ(sd.m_nGameScore, 0);
  EXPECT_EQ(sd.m_nSumRestSp, 0);
  EXPECT_EQ(sd.m_nTotalScore, 8);
}

TEST_F(SaveData, CarryingBetweenStages) {
  g_SystemData.m_vecCarryOn.assign(25, 0);
  // Only switches 0, 11, 13 and 23 are marked to carry on, so a stored carry turns on switch 13
  // but not switch 16.
  for (int k : {0, 11, 13, 23}) g_SystemData.m_vecCarryOn[static_cast<size_t>(k)] = 1;
  cSaveData sd;
  cEdChara hero;
  hero.m_nGraphicNo = 0;
  hero.m_nGraphicKind = 4;
  hero.m_nMaxHp = 55;
  hero.m_nPower = 9;
  sd.StoreCarry(0, &hero, 21, 22, 1, 2, 3, 100, 6, 7);
  EXPECT_EQ(sd.m_bCarried, 1);
  EXPECT_EQ(sd.m_vecCarrySwitch[13], 1);
  EXPECT_EQ(sd.m_vecCarrySwitch[16], 0);

  cEdChara next;
  next.m_nGraphicNo = 8;
  sd.m_nLife = 1;
  // The restored hero gets the carried picture kind and maximum HP. Its power comes back as 0, and
  // the lives count is set to 6.
  sd.RestoreCarry(0, &next);
  EXPECT_EQ(next.m_nGraphicNo, 1);  // a carried picture number 0 comes back as 1
  EXPECT_EQ(next.m_nGraphicKind, 4);
  EXPECT_EQ(next.m_nMaxHp, 55);
  EXPECT_EQ(next.m_nPower, 0);
  EXPECT_EQ(sd.m_nLife, 6);
  int nHp = 0, nSp = 0;
  sd.RestoreCarryHpSp(0, &nHp, &nSp);
  EXPECT_EQ(nHp, 21);
  EXPECT_EQ(nSp, 0);

  // Switch 11 is on the loss list and is cleared, while switch 13 is not on it and stays on.
  sd.ClearCarryOnMiss();  // the default loss list: switches 11 and 12
  EXPECT_EQ(sd.m_vecCarrySwitch[11], 0);
  EXPECT_EQ(sd.m_vecCarrySwitch[13], 1);
}

TEST_F(SaveData, NextRankGenre) {
  // Only genres 0 and 2 of the five are enabled. The step counts moves among enabled genres and
  // wraps at both ends, so 2 plus 1 goes to 0 and 0 minus 1 goes to 2. Very large steps such as
  // 2000000001 only use their parity and do not overflow. A step of 0 from a disabled genre moves
  // on to the next enabled one.
  g_SystemData.m_vecRankSetting[0].m_vecGenre = {1, 0, 1, 0, 0};
  cSaveData sd;
  struct Case {
    int from, step, to;
  };
  for (Case c : {Case{2, 1, 0}, Case{0, -1, 2}, Case{0, 1, 2}, Case{1, 0, 2}, Case{3, 0, 0}, Case{0, 2, 0},
                 Case{1, 1, 2}, Case{1, 2, 0}, Case{0, 2000000001, 2}, Case{0, -2000000000, 0}}) {
    sd.m_nRankGenre = c.from;
    sd.NextRankGenre(0, c.step);
    EXPECT_EQ(sd.m_nRankGenre, c.to) << c.from << " " << c.step;
  }
  g_SystemData.m_vecRankSetting[0].m_vecGenre.assign(5, 0);
  sd.m_nRankGenre = 3;
  // When no genre is enabled, the current genre of 3 stays where it is.
  sd.NextRankGenre(0, 1);
  EXPECT_EQ(sd.m_nRankGenre, 3);
}

TEST_F(SaveData, NextRound) {
  cSaveData sd;
  sd.m_vecWorldFlag[7] = 1;
  sd.m_nMapX = 1;
  // The next round raises the round count, clears the world flags except flag 0, which is set
  // again, and puts map X back at 9.
  sd.StartNextRound();
  EXPECT_EQ(sd.m_nRound, 1);
  EXPECT_EQ(sd.m_vecWorldFlag[7], 0);
  EXPECT_EQ(sd.m_vecWorldFlag[0], 1);
  EXPECT_EQ(sd.m_nMapX, 9);
}

TEST_F(SaveData, MapEntryIsKeptAsAPosition) {
  cWorldEvent a, b;
  b.m_vecStage.resize(2);
  g_WorldMapData.m_vecEvent = {a, b};
  cSaveData sd;
  // The entry is kept as its running position over all events' stages, here 3, alongside a live
  // pointer. A copy shares that pointer.
  sd.SetMapEntry(&g_WorldMapData.m_vecEvent[1].m_vecStage[1]);
  EXPECT_EQ(sd.m_pMapEntry, 3u);
  EXPECT_EQ(sd.m_pWorldEntry, &g_WorldMapData.m_vecEvent[1].m_vecStage[1]);
  cSaveData copy = sd;
  EXPECT_EQ(copy.m_pWorldEntry, sd.m_pWorldEntry);
  cSaveData loaded;
  // Only the position is written, so a loaded save has position 3 and a null pointer until the
  // entry is looked up again.
  ASSERT_TRUE(ReadAs(loaded, BytesOf([&](cRecFile& fp) { sd.Write(fp); }), 807));
  EXPECT_EQ(loaded.m_pMapEntry, 3u);
  EXPECT_EQ(loaded.m_pWorldEntry, nullptr);
}
