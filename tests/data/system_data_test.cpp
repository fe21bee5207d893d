/*
 * Tests the system data record: its defaults, copying, a round trip at version 807, Validate's
 * clamping, and how reads of older versions fill or convert what those files lack. SystemBytes
 * rebuilds a body as a given version laid it out: it writes the record's field list and then each
 * list in file order, leaving out lists that version did not store. ReadAs reads bytes as a stated
 * version, and CompatSwitches gathers the behaviour switches so a test can check them together.
 */
#include "data/system_data.h"

#include <gtest/gtest.h>

#include "data/record_fixture.h"
#include "host/text/cp932.h"

namespace {

class SystemData : public ::testing::Test {
 protected:
  void SetUp() override { SetSystemVersions(); }
};

// Each string is a length word counting its NUL, followed by its bytes only when it is nonempty:
// {"ab", ""} writes 2, then 3 and a b NUL, then 1 with nothing after it. The reader must treat a
// length of 1 with no bytes as empty.
void WriteTexts(cRecFile& fp, const std::vector<std::string>& v) {
  fp.WriteU32(static_cast<uint32_t>(v.size()));
  for (const auto& s : v) {
    fp.WriteU32(static_cast<uint32_t>(s.size() + 1));
    if (!s.empty()) fp.WriteBytes(s.c_str(), s.size() + 1);
  }
}

// A System data file body as the kit writes it for version v: the parts that version has.
std::vector<uint8_t> SystemBytes(cSystemData& sd, uint32_t v) {
  return BytesOfVersion(v, [&](cRecFile& fp) {
    // The qualified call writes only the base record's field list; the lists follow in the order
    // the reader expects, since one out of place shifts everything after it.
    sd.cRecord::Write(fp);
    WriteValueVector(fp, sd.m_vecCarryOn);
    // Later lists are gated by version: lose-on-miss from 501, unlimited lives from 191, rank
    // settings from 186, music loop switches from 202 and rank-mode texts from 674.
    if (v >= 501) WriteValueVector(fp, sd.m_vecCarryLoseOnMiss);
    WriteVector(fp, sd.m_vecStatusRow);
    WriteValueVector(fp, sd.m_vecStartLives);
    if (v >= 191) WriteValueVector(fp, sd.m_vecUnlimitedLives);
    if (v >= 186) WriteVector(fp, sd.m_vecRankSetting);
    WriteTexts(fp, sd.m_vecText);
    WriteTexts(fp, sd.m_vecSysSound);
    WriteValueVector(fp, sd.m_vecSysBgm);
    if (v >= 202) WriteValueVector(fp, sd.m_vecSysBgmLoop);
    WriteVector(fp, sd.m_vecTitleMenu);
    WriteVector(fp, sd.m_vecMapMenu);
    WriteVector(fp, sd.m_vecOptionMenu);
    if (v >= 674) WriteTexts(fp, sd.m_vecRankModeText);
    WriteVector(fp, sd.m_vecIniKey);
  });
}

// The behaviour switches, by the version in their name.
std::vector<std::pair<int, int32_t*>> CompatSwitches(cSystemData& sd) {
  // Two switches share version 763; every pointer aims into sd, so the result must not outlive it.
  return {{214, &sd.m_bCompat214}, {261, &sd.m_bCompat261}, {525, &sd.m_bCompat525}, {555, &sd.m_bCompat555},
          {617, &sd.m_bCompat617}, {669, &sd.m_bCompat669}, {677, &sd.m_bCompat677}, {695, &sd.m_bCompat695},
          {696, &sd.m_bCompat696}, {697, &sd.m_bCompat697}, {721, &sd.m_bCompat721}, {728, &sd.m_bCompat728},
          {733, &sd.m_bCompat733}, {744, &sd.m_bCompat744}, {749, &sd.m_bCompat749}, {752, &sd.m_bCompat752},
          {763, &sd.m_bCompat763a}, {763, &sd.m_bCompat763b}, {768, &sd.m_bCompat768}, {773, &sd.m_bCompat773},
          {781, &sd.m_bCompat781}, {782, &sd.m_bCompat782}, {783, &sd.m_bCompat783}, {793, &sd.m_bCompat793},
          {805, &sd.m_bCompat805}};
}

}  // namespace

TEST_F(SystemData, Defaults) {
  cSystemData sd;
  int nCarry = 0;
  // Nine of the 25 carry switches start on, 21 among them but not 22.
  for (uint8_t b : sd.m_vecCarryOn) nCarry += b;
  EXPECT_EQ(sd.m_vecCarryOn.size(), 25u);
  EXPECT_EQ(nCarry, 9);
  EXPECT_EQ(sd.m_vecCarryOn[21], 1);
  EXPECT_EQ(sd.m_vecCarryOn[22], 0);
  for (int k = 0; k < 25; ++k) EXPECT_EQ(sd.m_vecCarryLoseOnMiss[static_cast<size_t>(k)], (k == 11 || k == 12) ? 1 : 0);
  ASSERT_EQ(sd.m_vecTitleMenu.size(), 7u);
  ASSERT_EQ(sd.m_vecMapMenu.size(), 4u);
  ASSERT_EQ(sd.m_vecOptionMenu.size(), 6u);
  EXPECT_EQ(cCmd::GetEnableCount(sd.m_vecTitleMenu), 7);
  EXPECT_EQ(cCmd::GetEnableCount(sd.m_vecOptionMenu), 6);
  EXPECT_EQ(sd.m_vecOptionMenu[5].m_strText, "");
  EXPECT_EQ(sd.m_vecTitleMenu[6].m_strText, SJ("しゅうりょう"));
  for (size_t i = 0; i < sd.m_vecIniKey.size(); ++i) EXPECT_EQ(sd.m_vecIniKey[i].m_nKind, i == 8 ? 1 : 0) << i;
  EXPECT_EQ(sd.m_vecIniKey[8].m_strKey, "FreeStage");
  EXPECT_EQ(sd.m_vecIniKey[8].m_strDefault, "");
  EXPECT_EQ(sd.m_vecIniKey[0].m_nDefault, 2);
  EXPECT_EQ(sd.m_vecStatusRow[4].m_strLabel, SJ("人"));
  EXPECT_EQ(sd.m_vecStatusRow[4].m_nWidth, 2);
  EXPECT_EQ(sd.m_vecStatusRow[2].m_nWidth, 0);
  ASSERT_EQ(sd.m_vecText.size(), 29u);
  EXPECT_EQ(sd.m_vecText[16], SJ("保存先が不明です！一度は「セーブ」して下さい！"));
  EXPECT_EQ(sd.m_vecText[28], SJ("F3キーでランキングへ登録"));
  EXPECT_EQ(sd.m_vecStartLives, (std::vector<int32_t>{5, 5, 5, 99}));
  EXPECT_EQ(sd.m_nFontFace, 60);
  EXPECT_EQ(sd.m_nDDDepth, 2);
  EXPECT_EQ(sd.m_nStageCount, 40);
  // Every behaviour switch starts off in a new record; it is reading an older file that turns them
  // on.
  for (auto [v, p] : CompatSwitches(sd)) EXPECT_EQ(*p, 0) << v;
  // The scenes' names reach the same members.
  EXPECT_EQ(&sd.m_vecTitleCmd, &sd.m_vecTitleMenu);
  EXPECT_EQ(&sd.m_vecStartLife, &sd.m_vecStartLives);
  EXPECT_EQ(sd.m_bReplay, 1);
  EXPECT_EQ(sd.m_nExtraLifeStep, 100);
  EXPECT_EQ(sd.m_vecStatusRow[2].m_nWarnLine, sd.m_vecStatusRow[2].m_nWarn);
}

TEST_F(SystemData, CopyKeepsItsOwnLists) {
  cSystemData a;
  a.m_strTitle = "A";
  cSystemData b(a);
  a.m_vecTitleMenu.clear();
  EXPECT_EQ(b.m_vecTitleCmd.size(), 7u);
  // b's alias has to name b's own list, not a's: clearing a's menu leaves it seven entries, and
  // its address is that of b's menu.
  EXPECT_EQ(&b.m_vecTitleCmd, &b.m_vecTitleMenu);
  auto bytes = BytesOf([&](cRecFile& fp) { b.Write(fp); });
  cSystemData c;
  ASSERT_TRUE(ReadAs(c, bytes, 807));
  EXPECT_EQ(c.m_strTitle, "A");
}

TEST_F(SystemData, WriteReadRoundTrip) {
  cSystemData src;
  src.m_strTitle = SJ("ゲーム");
  src.m_bCompat763b = 1;
  src.m_byTransG = 177;
  src.m_nDDDepth = 1;
  src.m_vecText[3] = "x";
  src.m_vecSysSound[16] = "wave\\a.wav";
  src.m_vecSysBgm = {1, 2, 3, 4};
  src.m_vecRankSetting[2].m_vecGenre = {1, 0, 1, 0, 1};
  src.m_vecIniKey[8].m_strDefault = "data\\stg4\\a.stg4";
  src.m_vecOptionMenu[1].m_bEnable = 0;
  auto bytes = BytesOf([&](cRecFile& fp) { src.Write(fp); });
  cSystemData sd;
  ASSERT_TRUE(ReadAs(sd, bytes, 807));
  EXPECT_EQ(sd.m_strTitle, src.m_strTitle);
  EXPECT_EQ(sd.m_bCompat763b, 1);
  EXPECT_EQ(sd.m_byTransG, 177);
  EXPECT_EQ(sd.m_nDDDepth, 1);
  EXPECT_EQ(sd.m_vecText, src.m_vecText);
  EXPECT_EQ(sd.m_vecSysSound, src.m_vecSysSound);
  EXPECT_EQ(sd.m_vecSysBgm, src.m_vecSysBgm);
  EXPECT_EQ(sd.m_vecRankSetting[2].m_vecGenre, src.m_vecRankSetting[2].m_vecGenre);
  EXPECT_EQ(sd.m_vecIniKey[8].m_strDefault, src.m_vecIniKey[8].m_strDefault);
  EXPECT_EQ(sd.m_vecOptionMenu[1].m_bEnable, 0);
  // Writing the record that was read must reproduce the bytes, so any field written but not read
  // shows up here.
  EXPECT_EQ(bytes, BytesOf([&](cRecFile& fp) { sd.Write(fp); }));
}

TEST_F(SystemData, MusicNumbersAndFontFace) {
  cSystemData sd;
  sd.m_vecSysBgm = {4, 5, -1, 0};
  sd.m_nFontFace = 500;
  // With 5 music entries only numbers 0 to 4 stand, so 5 and -1 become 0; face 500 is out of range
  // and returns to 60.
  sd.Validate(5);
  EXPECT_EQ(sd.m_vecSysBgm, (std::vector<int32_t>{4, 0, 0, 0}));
  EXPECT_EQ(sd.m_nFontFace, 60);
  sd.m_nFontFace = 122;
  sd.m_nStageCount = 2000000000;
  // Face 122 is the table's last index and is kept, though its name is empty; stage counts clamp
  // into 0 to MAX_STAGE_COUNT.
  sd.Validate(5);
  EXPECT_EQ(sd.m_nFontFace, 122);
  EXPECT_EQ(sd.m_nStageCount, MAX_STAGE_COUNT);
  sd.m_nStageCount = -4;
  sd.Validate(5);
  EXPECT_EQ(sd.m_nStageCount, 0);
  ASSERT_EQ(g_astrFontFace.size(), 123u);
  EXPECT_EQ(GetFontFaceName(60), SJ("ＭＳ Ｐゴシック"));
  EXPECT_EQ(GetFontFaceName(500), GetFontFaceName(60));
  // Any index outside the table gives face 60's name.
  EXPECT_EQ(GetFontFaceName(-1), GetFontFaceName(60));
  EXPECT_EQ(GetFontFaceName(122), "");
  EXPECT_EQ(GetFontFaceName(121), "Sydnie");
  EXPECT_EQ(GetFontFaceName(89), SJ("HG丸ｺﾞｼｯｸM-PRO"));
}

TEST_F(SystemData, RankGenreCount) {
  cSystemData sd;
  sd.m_vecRankSetting[1].m_bRanking = 0;
  EXPECT_EQ(sd.GetRankGenreCount(1), 0);
  sd.m_vecRankSetting[2].m_vecGenre = {1, 0, 1, 0, 2};
  // Nonzero genre switches are counted, so 1, 1 and 2 make 3; with ranking off the count is 0.
  EXPECT_EQ(sd.GetRankGenreCount(2), 3);
}

TEST_F(SystemData, ShortListsAreFilledWithDefaults) {
  cSystemData src;
  src.m_vecText = {"t0", "t1\r"};
  src.m_vecStatusRow.resize(1);
  src.m_vecTitleMenu.clear();
  src.m_vecIniKey.resize(3);
  src.m_vecRankSetting.resize(2);
  src.m_vecRankSetting[0].m_vecGenre = {1};
  src.m_vecSysBgm = {-4};
  src.m_vecStartLives.clear();
  src.m_vecSysSound.clear();
  src.m_vecCarryOn.resize(3);
  src.m_vecRankModeText.resize(1);
  auto bytes = SystemBytes(src, 807);
  cSystemData sd;
  // Short lists are extended to their default lengths and the stored entries are kept, the CR in
  // "t1\r" included. The one genre switch is padded with zeros to five, and the music list reads
  // as four zeros, the stored -4 among them.
  ASSERT_TRUE(ReadAs(sd, bytes, 807));
  const cSystemData def;
  ASSERT_EQ(sd.m_vecText.size(), 29u);
  EXPECT_EQ(sd.m_vecText[1], "t1\r");
  EXPECT_EQ(sd.m_vecText[2], def.m_vecText[2]);
  ASSERT_EQ(sd.m_vecStatusRow.size(), 5u);
  EXPECT_EQ(sd.m_vecStatusRow[4].m_strLabel, SJ("人"));
  ASSERT_EQ(sd.m_vecTitleMenu.size(), 7u);
  EXPECT_EQ(sd.m_vecTitleMenu[3].m_strText, SJ("フリー"));
  ASSERT_EQ(sd.m_vecIniKey.size(), 10u);
  EXPECT_EQ(sd.m_vecIniKey[9].m_strKey, "English");
  ASSERT_EQ(sd.m_vecRankSetting.size(), 4u);
  EXPECT_EQ(sd.m_vecRankSetting[0].m_vecGenre, (std::vector<uint8_t>{1, 0, 0, 0, 0}));
  EXPECT_EQ(sd.m_vecSysBgm, (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(sd.m_vecStartLives, def.m_vecStartLives);
  EXPECT_EQ(sd.m_vecSysSound.size(), 17u);
  EXPECT_EQ(sd.m_vecCarryOn.size(), 25u);
  EXPECT_EQ(sd.m_vecRankModeText.size(), 4u);
  EXPECT_EQ(sd.m_vecMapMenu.size(), 4u);

  // Longer lists are kept as they are.
  src = cSystemData();
  src.m_vecText.resize(40, "more");
  ASSERT_TRUE(ReadAs(sd, SystemBytes(src, 807), 807));
  EXPECT_EQ(sd.m_vecText.size(), 40u);
}

// The text lists are read by the record itself and keep every byte up to their NUL, CRs too; the
// strings of the record's field list (the title, a status row's label) lose their CRs as every
// record string does.
TEST_F(SystemData, TextListsKeepTheirCarriageReturns) {
  cSystemData src;
  src.m_strTitle = "Ti\r\ntle";
  src.m_vecStatusRow[0].m_strLabel = "H\rP";
  src.m_vecText[25] = "V\r\nkey\r";
  src.m_vecSysSound[3] = "wave\\a.wav\r";
  src.m_vecRankModeText[1] = "\rmode";
  cSystemData sd;
  ASSERT_TRUE(ReadAs(sd, SystemBytes(src, 807), 807));
  EXPECT_EQ(sd.m_vecText[25], "V\r\nkey\r");
  EXPECT_EQ(sd.m_vecSysSound[3], "wave\\a.wav\r");
  EXPECT_EQ(sd.m_vecRankModeText[1], "\rmode");
  // In the record's own strings CR LF becomes LF, and a lone CR is removed.
  EXPECT_EQ(sd.m_strTitle, "Ti\ntle");
  EXPECT_EQ(sd.m_vecStatusRow[0].m_strLabel, "HP");
}

TEST_F(SystemData, DiscardedValueOfVersions221To259) {
  cSystemData src;
  src.m_bCompat214 = 5;
  src.m_nDiscard221 = 12345;
  src.m_strTitle = "T";
  auto Body = [&](uint32_t v) { return BytesOfVersion(v, [&](cRecFile& fp) { src.cRecord::Write(fp); }); };
  // The body sizes at each edge show one extra 4-byte word in the field list from 221 through 259
  // only.
  EXPECT_EQ(Body(221).size(), Body(220).size() + 4);
  EXPECT_EQ(Body(259).size(), Body(260).size() + 4);
  for (uint32_t v : {220u, 221u, 259u, 260u}) {
    cSystemData sd;
    // Each read has to skip exactly that word, or later fields would come from the wrong offsets.
    ASSERT_TRUE(ReadAs(sd, SystemBytes(src, v), v)) << v;
    EXPECT_EQ(sd.m_bCompat214, 5) << v;
    EXPECT_EQ(sd.m_strTitle, "T") << v;
  }
}

TEST_F(SystemData, StatusRowShowNumber) {
  cSysStatusRow src;
  src.m_bShowNumber = 0;
  src.m_nWidth = 6;
  cSysStatusRow r203, r204;
  ASSERT_TRUE(ReadAs(r203, BytesOfVersion(203, [&](cRecFile& fp) { src.Write(fp); }), 203));
  ASSERT_TRUE(ReadAs(r204, BytesOfVersion(204, [&](cRecFile& fp) { src.Write(fp); }), 204));
  // The show-number switch is stored from 204; a 203 read sets it to 1 while still reading the
  // width.
  EXPECT_EQ(r203.m_bShowNumber, 1);
  EXPECT_EQ(r203.m_nWidth, 6);
  EXPECT_EQ(r204.m_bShowNumber, 0);
}

TEST_F(SystemData, LateVersionsRunOnlyTheirSteps) {
  for (uint32_t v : {806u, 805u, 804u}) {
    cSystemData src;
    cSystemData sd;
    ASSERT_TRUE(ReadAs(sd, SystemBytes(src, v), v));
    // In the cases checked, a switch named for version n is set only when the file is older than
    // n: at 804 just the 805 switch, at 805 and 806 none.
    for (auto [n, p] : CompatSwitches(sd)) EXPECT_EQ(*p, (v == 804 && n == 805) ? 1 : 0) << v << " " << n;
  }
}

TEST_F(SystemData, Compat617Threshold) {
  for (auto [v, expect] : {std::pair{616u, 1}, {617u, 0}, {636u, 0}, {637u, 0}}) {
    cSystemData src, sd;
    ASSERT_TRUE(ReadAs(sd, SystemBytes(src, v), v));
    // 617 is the first version that leaves its switch off, and all four versions are older than
    // 669, so that switch is on in each.
    EXPECT_EQ(sd.m_bCompat617, expect) << v;
    EXPECT_EQ(sd.m_bCompat669, 1) << v;
  }
}

TEST_F(SystemData, TextsAndMenuOfVersion168) {
  cSystemData src, sd;
  ASSERT_TRUE(ReadAs(sd, SystemBytes(src, 168), 168));
  // Texts this version lacks are filled at fixed indexes, with 22 and 24 given the same text.
  ASSERT_EQ(sd.m_vecText.size(), 29u);
  EXPECT_EQ(sd.m_vecText[8], SJ("残りHP"));
  EXPECT_EQ(sd.m_vecText[9], SJ("残りSP"));
  EXPECT_EQ(sd.m_vecText[14], SJ("オートセーブＯＮ"));
  EXPECT_EQ(sd.m_vecText[15], SJ("オートセーブＯＦＦ"));
  EXPECT_EQ(sd.m_vecText[16], SJ("保存先が不明です！一度は「セーブ」して下さい！"));
  EXPECT_EQ(sd.m_vecText[22], SJ("マップへ戻る"));
  EXPECT_EQ(sd.m_vecText[23], SJ("リトライ"));
  EXPECT_EQ(sd.m_vecText[24], SJ("マップへ戻る"));
  // Reading 168 puts an enabled entry at index 1, ahead of the stored ones.
  EXPECT_EQ(sd.m_vecMapMenu[1].m_strText, SJ("オートセーブ"));
  EXPECT_EQ(sd.m_vecMapMenu[1].m_bEnable, 1);
  EXPECT_EQ(sd.m_vecMapMenu[2].m_strText, SJ("オートセーブ"));  // the stored entry 1 moved up
  EXPECT_EQ(sd.m_bFontCentre, 0);
  EXPECT_EQ(sd.m_vecRankSetting[0].m_vecGenre[3], 0);
  EXPECT_EQ(sd.m_vecRankSetting[0].m_vecGenre[4], 0);
}

TEST_F(SystemData, CarrySwitchesOfVersion167) {
  cSystemData src, sd;
  src.m_vecCarryOn.assign(25, 7);
  ASSERT_TRUE(ReadAs(sd, SystemBytes(src, 167), 167));
  ASSERT_EQ(sd.m_vecCarryOn.size(), 25u);
  for (size_t k = 0; k < 25; ++k) {
    // Every stored 7 passes through except three entries the 167 step sets: 18 to 1, and 9 and 15
    // to 0. Lose-on-miss, stored only from 501, reads as zeros.
    uint8_t expect = k == 18 ? 1 : (k == 15 || k == 9) ? 0 : 7;
    EXPECT_EQ(sd.m_vecCarryOn[k], expect) << k;
  }
  EXPECT_EQ(sd.m_bMapShowScore, 1);
  EXPECT_EQ(sd.m_vecCarryLoseOnMiss, std::vector<uint8_t>(25, 0));
}

TEST_F(SystemData, IniKeysOfVersion285) {
  cSystemData src, sd;
  const char* aszKey[] = {"WindowMode", "Bpp", "VSync", "ShowFps", "FreeStage", "K5", "K6", "K7", "K8", "K9"};
  for (int i = 0; i < 10; ++i) src.m_vecIniKey[static_cast<size_t>(i)].Set(aszKey[i], i == 2 ? 5 : i);
  ASSERT_TRUE(ReadAs(sd, SystemBytes(src, 285), 285));
  std::vector<std::string> keys;
  for (auto& k : sd.m_vecIniKey) keys.push_back(k.m_strKey);
  // Only the first five stored keys survive, placed among inserted ones; K5 to K9 are dropped and
  // the list ends at ten with English. VSync's stored default of 5 becomes 2, while Bpp keeps its
  // 1.
  EXPECT_EQ(keys, (std::vector<std::string>{"Direct3D", "WindowMode", "Bpp", "VSync", "D3D_FontCache",
                                            "DD_FontCache", "DD_VideoStretch", "ShowFps", "FreeStage", "English"}));
  EXPECT_EQ(sd.m_vecIniKey[0].m_nDefault, 1);
  EXPECT_EQ(sd.m_vecIniKey[3].m_nDefault, 2);
  EXPECT_EQ(sd.m_vecIniKey[5].m_nDefault, 1);
  EXPECT_EQ(sd.m_vecIniKey[2].m_nDefault, 1);
}

TEST_F(SystemData, ColourAnimOfVersion188) {
  for (auto [bFull, expect] : {std::pair{1, 0}, {0, 1}}) {
    cSystemData src, sd;
    src.m_bFullColour = bFull;
    ASSERT_TRUE(ReadAs(sd, SystemBytes(src, 188), 188));
    // The 8-bit colour animation switch is the inverse of full colour: on only when full colour is
    // off.
    EXPECT_EQ(sd.m_bColourAnim8, expect);
    EXPECT_EQ(sd.m_nColourAnimStep, 16);
    EXPECT_EQ(sd.m_nDDDepth, 2);
  }
}

TEST_F(SystemData, Version185LacksLaterParts) {
  cSystemData src;
  src.m_vecRankModeText = {"a", "b", "c", "d"};
  cSystemData sd;
  sd.m_vecRankModeText = {"kept", "kept", "kept", "kept"};
  // A list the version lacks is left as sd held it, not reset, so the rank-mode texts stay "kept",
  // while values stored only later take fixed values.
  ASSERT_TRUE(ReadAs(sd, SystemBytes(src, 185), 185));
  EXPECT_EQ(sd.m_vecRankModeText[0], "kept");
  EXPECT_EQ(sd.m_vecUnlimitedLives, (std::vector<int32_t>{0, 0, 0, 1}));
  EXPECT_EQ(sd.m_vecSysBgmLoop, (std::vector<uint8_t>{1, 1, 1, 1}));
  EXPECT_EQ(sd.m_vecCarryLoseOnMiss, std::vector<uint8_t>(25, 0));
  EXPECT_EQ(sd.m_bExtraLife, 0);  // stored since 185
  EXPECT_EQ(sd.m_byTransG, 177);
  EXPECT_EQ(sd.m_nFontFace, 60);
  for (auto [v, p] : CompatSwitches(sd)) EXPECT_EQ(*p, 1) << v;
}

TEST_F(SystemData, DamagedFilesAreRefused) {
  cSystemData src;
  auto bytes = SystemBytes(src, 807);
  for (size_t nCut : {size_t{1}, size_t{5}, bytes.size() / 2}) {
    auto cut = bytes;
    cut.resize(bytes.size() - nCut);
    cSystemData sd;
    // Cutting 1, 5 or half the bytes from the end must make the read report failure.
    EXPECT_FALSE(ReadAs(sd, cut, 807)) << nCut;
  }
}

TEST_F(SystemData, ScalarStepsOfVersion112) {
  // Every value a version-112 file lacks starts at 9, so what is read back comes from the steps.
  cSystemData src, sd;
  // Names and pointers pair with anExpect by index, so both lists must keep the same order; the
  // size check catches only a missing entry.
  std::vector<std::pair<const char*, int32_t*>> aStep = {
      {"KeepFlaggedFlows", &sd.m_bKeepFlaggedFlows}, {"TitleModePicture", &sd.m_bTitleModePicture},
      {"MapShowScore", &sd.m_bMapShowScore},         {"MenuShowTotal", &sd.m_bMenuShowTotal},
      {"SelectShowBest", &sd.m_bSelectShowBest},     {"SelectShowTotal", &sd.m_bSelectShowTotal},
      {"FontCentre", &sd.m_bFontCentre},             {"RecordReplay", &sd.m_bRecordReplay},
      {"ExtraLife", &sd.m_bExtraLife},               {"FullColour", &sd.m_bFullColour},
      {"StoryRestoreVars", &sd.m_bStoryRestoreVars}, {"ChallengeRestoreVars", &sd.m_bChallengeRestoreVars},
      {"FreeRestoreVars", &sd.m_bFreeRestoreVars},   {"StoryMissPrompt", &sd.m_bStoryMissPrompt},
      {"MapShowLives", &sd.m_bMapShowLives},         {"TestRestoreVars", &sd.m_bTestRestoreVars},
      {"FontFace", &sd.m_nFontFace},                 {"StoryRetry", &sd.m_bStoryRetry},
      {"ChallengeRetry", &sd.m_bChallengeRetry},     {"DeathCheck", &sd.m_bDeathCheck},
      {"D3DColourSwap", &sd.m_bD3DColourSwap},       {"ColourAnim8", &sd.m_bColourAnim8},
      {"ColourAnimStep", &sd.m_nColourAnimStep},     {"D3DDepth", &sd.m_nD3DDepth},
      {"DDDepth", &sd.m_nDDDepth},                   {"StoryPauseToMap", &sd.m_bStoryPauseToMap}};
  const int32_t anExpect[] = {0, 0, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 1, 60, 0, 0, 0, 0, 1, 16, 0, 2, 0};
  ASSERT_EQ(aStep.size(), std::size(anExpect));
  for (auto& [name, p] : aStep) *p = 9;
  sd.m_byTransG = 9;
  for (auto& row : sd.m_vecStatusRow) row.m_nWarn = row.m_bWarnPercent = 9;
  ASSERT_TRUE(ReadAs(sd, SystemBytes(src, 112), 112));
  for (size_t i = 0; i < aStep.size(); ++i) EXPECT_EQ(*aStep[i].second, anExpect[i]) << aStep[i].first;
  EXPECT_EQ(sd.m_byTransG, 177);
  // The 112 step sets per-row warnings: 33 for row 2 and the percent switch for row 3.
  EXPECT_EQ(sd.m_vecStatusRow[2].m_nWarn, 33);
  EXPECT_EQ(sd.m_vecStatusRow[3].m_bWarnPercent, 1);
  EXPECT_EQ(sd.m_vecStatusRow[4].m_nWarn, 0);  // read from the file: a new row's 0
}
