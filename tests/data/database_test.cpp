/*
 * Tests loading the ten database files into g_Database and preparing data from them. Files are
 * read in the fixed order of s_aszFile, from disk or from an opener, each with a version word, a
 * row count and that many row bodies. A missing, damaged or newer file stops the load with one
 * message naming it and leaves that list and the later ones at their defaults. After loading,
 * start-up builds animation and effect step patterns and reversed copies of the effect rows. Empty
 * lists still end up with a row 0.
 */
#include "data/database.h"

#include "db_fixture.h"
#include "flow/chara_effect_inst.h"
#include "flow/scr_effect_inst.h"
#include "host/text/cp932.h"

namespace {

// The effect states start-up prepares from the rows it has read.
void PrepareEffectStates() {
  // Both calls take the forward and reverse work vectors. The reverse ones point into the Rev
  // copies of the database rows.
  InitCharaEffectWork(g_vecCharaEffectFwd, g_vecCharaEffectRev);
  InitScrEffectWork(g_vecScrEffectFwd, g_vecScrEffectRev);
}

// The names are in DBLIST order, which is the order the loader asks for them and the order in
// which a failure cuts the load short.
const char* const s_aszFile[DB_LIST_COUNT] = {"AnimeSet.dat",    "Anime.dat",     "Bmp_CharaExc.dat", "SwordType.dat",
                                              "Effect.dat",      "CharaEffect.dat", "ScrEffect.dat",  "Picture.dat",
                                              "Sound.dat",       "Bgm.dat"};

// Concatenates the bodies of the given rows, which is the part of a database file after its
// version and count words.
template <class T>
Bytes Rows(std::vector<T> v) {
  Bytes b;
  for (auto& row : v) {
    std::vector<uint8_t> w = WriteBody(row);
    b.Raw(w.data(), w.size());
  }
  return b;
}

template <class T>
Bytes DefaultRows(size_t n) {
  return Rows(std::vector<T>(n));
}

// Any index past DB_SOUND, not only DB_BGM, builds BGM rows.
Bytes DefaultRowsOf(int nList, size_t n) {
  switch (nList) {
    case DB_ANIMESET: return DefaultRows<cEdAnimeSet>(n);
    case DB_ANIME: return DefaultRows<cEdAnime>(n);
    case DB_BMPCHARAEXC: return DefaultRows<cEdBmpCharaExc>(n);
    case DB_SWORDTYPE: return DefaultRows<cEdSwordType>(n);
    case DB_EFFECT: return DefaultRows<cEdEffect>(n);
    case DB_CHARAEFFECT: return DefaultRows<cEdCharaEffect>(n);
    case DB_SCREFFECT: return DefaultRows<cEdScrEffect>(n);
    case DB_PICTURE: return DefaultRows<cEdPicture>(n);
    case DB_SOUND: return DefaultRows<cEdSound>(n);
    default: return DefaultRows<cEdBgm>(n);
  }
}

std::string FailText(const char* szFile) {
  // This is the message a failed file produces, with its relative path in front.
  return std::string("data\\database\\") + szFile + SJ(" の読み込みに失敗しました！");
}

}  // namespace

class DatabaseTest : public ProjectFolderTest {
 protected:
  void SetUp() override {
    ProjectFolderTest::SetUp();
    g_Database.SetDefault();
    // The reversed copies are emptied so that each test sees only what its own start-up step
    // makes.
    g_Database.m_vecCharaEffectRev.clear();
    g_Database.m_vecScrEffectRev.clear();
  }
  void TearDown() override {
    g_Database.SetDefault();
    ProjectFolderTest::TearDown();
  }
  void WriteAll(size_t nRows) {
    // Every file is written at the current version with nRows default rows.
    for (int i = 0; i < DB_LIST_COUNT; ++i) WriteDb(s_aszFile[i], DATA_VERSION, static_cast<uint32_t>(nRows), DefaultRowsOf(i, nRows));
  }
};

TEST_F(DatabaseTest, DefaultsBeforeLoading) {
  // These are the row counts before any load, in DBLIST order.
  int aExpect[DB_LIST_COUNT] = {1, 2, 2, 1, 2, 2, 2, 2, 2, 2};
  for (int i = 0; i < DB_LIST_COUNT; ++i) EXPECT_EQ(g_Database.RowCount(static_cast<DBLIST>(i)), aExpect[i]) << i;
  EXPECT_EQ(g_Database.m_vecAnime[0].m_strName, SJ("なし"));
  EXPECT_EQ(g_Database.m_vecAnime[1].m_strName, SJ("アクションA"));
  EXPECT_EQ(g_Database.m_vecAnimeSet[0].m_vecState.size(), 4u);
}

TEST_F(DatabaseTest, LoadsTenFilesOverTheDefaultRows) {
  WriteAll(3);
  // Five character effects over two default rows; row 0 stored with kind 5, row 1 too.
  cEdCharaEffect fx;
  fx.m_nKind = 5;
  WriteDb("CharaEffect.dat", DATA_VERSION, 5, Rows(std::vector<cEdCharaEffect>(5, fx)));
  // An old bitmap file: rows read over the default rows keep the cell size they had.
  Bytes bmp;
  // Each old bitmap row is one field, a 32-bit value of 1, and two strings. The loaded name is
  // "b", with the trailing CR gone.
  for (int i = 0; i < 4; ++i) bmp.U32(1).I32(1).U32(2).Str("b\r").Str("f");
  WriteDb("Bmp_CharaExc.dat", 160, 4, bmp);
  // Bytes after the last row are not read.
  Bytes pictures = DefaultRowsOf(DB_PICTURE, 3);
  // The count says 3, so the two extra words are never read.
  pictures.U32(0xDEADBEEF).U32(99);
  WriteDb("Picture.dat", DATA_VERSION, 3, pictures);

  // Row 1 keeps this 7 after loading because the version-160 body has no cell-size field. The
  // other rows show 2.
  g_Database.m_vecBmpCharaExc[1].m_nCellSize = 7;  // a value the old file does not store

  ASSERT_EQ(g_Database.Load(), 1);
  EXPECT_TRUE(m_vecBox.empty());
  EXPECT_EQ(g_Database.RowCount(DB_CHARAEFFECT), 5);
  // Rows from 1 carry the stored kind 5, but row 0 comes back as kind 0.
  EXPECT_EQ(g_Database.m_vecCharaEffect[0].m_nKind, 0);
  EXPECT_EQ(g_Database.m_vecCharaEffect[1].m_nKind, 5);
  EXPECT_EQ(g_Database.m_vecScrEffect[0].m_nKind, 0);
  EXPECT_EQ(g_Database.m_vecScrEffect[1].m_nKind, 1);
  ASSERT_EQ(g_Database.RowCount(DB_BMPCHARAEXC), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g_Database.m_vecBmpCharaExc[static_cast<size_t>(i)].m_nCellSize, i == 1 ? 7 : 2) << i;
    EXPECT_EQ(g_Database.m_vecBmpCharaExc[static_cast<size_t>(i)].m_strName, "b");
  }
  for (int i : {DB_ANIMESET, DB_ANIME, DB_SWORDTYPE, DB_EFFECT, DB_SCREFFECT, DB_PICTURE, DB_SOUND, DB_BGM})
    EXPECT_EQ(g_Database.RowCount(static_cast<DBLIST>(i)), 3) << i;
}

TEST_F(DatabaseTest, AMissingFileStopsTheLoadWithItsPath) {
  WriteAll(3);
  std::filesystem::remove(m_dir / "data" / "database" / "Picture.dat");
  EXPECT_EQ(g_Database.Load(), 0);
  ASSERT_EQ(m_vecBox.size(), 1u);
  EXPECT_EQ(m_vecBox[0], FailText("Picture.dat"));
  // Lists before Picture in the file order were loaded with 3 rows. Picture and every list after
  // it keep their 2 default rows.
  EXPECT_EQ(g_Database.RowCount(DB_SCREFFECT), 3);
  EXPECT_EQ(g_Database.RowCount(DB_PICTURE), 2);
  EXPECT_EQ(g_Database.RowCount(DB_SOUND), 2);
  EXPECT_EQ(g_Database.RowCount(DB_BGM), 2);
}

// The loader can read its files from memory (the fuzzer does): the opener is asked for each path
// in order, and a file it cannot give stops the load as a missing one does.
TEST_F(DatabaseTest, FilesCanComeFromMemory) {
  std::vector<std::string> vecAsked;
  auto open = [&](const char* szPath) -> RECFILE {
    vecAsked.push_back(szPath);
    for (int i = 0; i < DB_LIST_COUNT; ++i)
      if (std::string("data\\database\\") + s_aszFile[i] == szPath && i != DB_SOUND) {
        Bytes b;
        b.U32(DATA_VERSION).U32(4).Add(DefaultRowsOf(i, 4));
        return RecFileOpenReadBytes(b.v);
      }
    return nullptr;
  };
  EXPECT_EQ(InitDatabase(open), 0);
  // Sound is the ninth name, so nine requests show that BGM was never asked for.
  ASSERT_EQ(vecAsked.size(), 9u);
  EXPECT_EQ(vecAsked[0], "data\\database\\AnimeSet.dat");
  ASSERT_EQ(m_vecBox.size(), 1u);
  EXPECT_EQ(m_vecBox[0], FailText("Sound.dat"));
  EXPECT_EQ(g_Database.RowCount(DB_PICTURE), 4);
  EXPECT_EQ(g_Database.RowCount(DB_SOUND), 2);
  // The files came only from memory, and none was written to the project folder.
  EXPECT_FALSE(std::filesystem::exists(m_dir / "data" / "database" / "AnimeSet.dat"));
}

TEST_F(DatabaseTest, NewerVersionsAreRefusedWithTheirOwnMessage) {
  WriteAll(3);
  // 808 lies above DATA_VERSION, so the read is refused with the extra line about newer versions.
  WriteDb("Anime.dat", 808, 3, DefaultRowsOf(DB_ANIME, 3));
  EXPECT_EQ(g_Database.Load(), 0);
  ASSERT_EQ(m_vecBox.size(), 1u);
  EXPECT_EQ(m_vecBox[0], std::string("data\\database\\Anime.dat") +
                             SJ(" の読み込みに失敗しました！\nソフトより上位のバージョンのファイルは使用できません。"));
  EXPECT_EQ(g_Database.RowCount(DB_ANIMESET), 3);
  EXPECT_EQ(g_Database.RowCount(DB_ANIME), 2);
  // A file of exactly the current version is read.
  m_vecBox.clear();
  WriteDb("Anime.dat", DATA_VERSION, 3, DefaultRowsOf(DB_ANIME, 3));
  EXPECT_EQ(g_Database.Load(), 1);
  EXPECT_TRUE(m_vecBox.empty());
}

TEST_F(DatabaseTest, ADamagedFileIsAnUnreadableOneAndChangesNothing) {
  WriteAll(3);
  Bytes rows = DefaultRowsOf(DB_SWORDTYPE, 3);
  struct CASE {
    const char* szWhat;
    std::vector<uint8_t> bytes;
  } aCase[] = {
      {"cut in a row", Bytes().U32(DATA_VERSION).U32(3).Raw(rows.v.data(), rows.v.size() - 5).v},
      {"count beyond the bytes", Bytes().U32(DATA_VERSION).U32(0x7FFFFFFF).Add(rows).v},
      {"no count", Bytes().U32(DATA_VERSION).v},
      {"header cut", {0x27, 0x03}},
  };
  for (const CASE& c : aCase) {
    m_vecBox.clear();
    g_Database.SetDefault();
    WriteRaw("SwordType.dat", c.bytes);
    EXPECT_EQ(g_Database.Load(), 0) << c.szWhat;
    ASSERT_EQ(m_vecBox.size(), 1u) << c.szWhat;
    EXPECT_EQ(m_vecBox[0], FailText("SwordType.dat")) << c.szWhat;
    // After each failure the sword types are still the single default row with its one frame.
    EXPECT_EQ(g_Database.RowCount(DB_SWORDTYPE), 1) << c.szWhat;
    EXPECT_EQ(g_Database.m_vecSwordType[0].m_vecFrame.size(), 1u) << c.szWhat;
  }
}

TEST_F(DatabaseTest, EmptyListsGetARowZeroThatStandsForNone) {
  WriteAll(0);
  ASSERT_EQ(InitDatabase(), 1);
  PrepareEffectStates();
  // With zero rows in every file, each list still has a row 0, and the patterns and effect work
  // vectors built from them have one entry each.
  for (int i = 0; i < DB_LIST_COUNT; ++i) EXPECT_EQ(g_Database.RowCount(static_cast<DBLIST>(i)), 1) << i;
  EXPECT_EQ(g_Database.m_vecCharaEffect[0].m_nKind, 0);
  EXPECT_EQ(g_Database.m_vecScrEffect[0].m_nKind, 0);
  EXPECT_EQ(g_Database.m_vecPicture[0].m_strName, SJ("なし"));
  EXPECT_EQ(g_vAnimePattern.size(), 1u);
  EXPECT_EQ(g_vEffectPattern.size(), 1u);
  EXPECT_EQ(g_vecCharaEffectFwd.size(), 1u);
  EXPECT_EQ(g_vecScrEffectRev.size(), 1u);
  EXPECT_EQ(CountCloseMessages(), 0);
}

TEST_F(DatabaseTest, AnimationPatterns) {
  auto Frames = [](std::initializer_list<std::array<int32_t, 3>> list) {
    std::vector<cEdAnimeFrame> v;
    for (auto& f : list) {
      cEdAnimeFrame fr;
      fr.m_nCell = f[0];
      fr.m_nFrameTime = f[1];
      fr.m_bLock = f[2];
      v.push_back(fr);
    }
    return v;
  };
  g_Database.m_vecAnime.resize(5);
  g_Database.m_vecAnime[0].m_vecFrame = Frames({{1, 5, 0}, {2, 5, 0}, {3, 5, 0}});
  g_Database.m_vecAnime[1].m_vecFrame.clear();
  g_Database.m_vecAnime[2].m_vecFrame = Frames({{4, 5, 0}, {5, 1, 1}, {6, 2, 0}});
  g_Database.m_vecAnime[3].m_vecFrame = Frames({{-3, 1, 0}, {7, 0x7FFFFFFF, 0}});
  BuildAnimeSeq(g_vAnimePattern);
  ASSERT_EQ(g_vAnimePattern.size(), 5u);
  auto Steps = [](const ANIMPATTERN& p) {
    std::vector<std::array<int32_t, 3>> v;
    for (const ANIMSTEP& s : p) v.push_back({s.nFrame, s.nDuration, s.bLock});
    return v;
  };
  using V = std::vector<std::array<int32_t, 3>>;
  // Row 0 is treated differently: every step is locked with duration 0, and the pattern ends in
  // -2. The other rows end in -4.
  EXPECT_EQ(Steps(g_vAnimePattern[0]), (V{{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {-2, 0, 1}}));
  EXPECT_EQ(Steps(g_vAnimePattern[1]), (V{{-4, 0, 0}}));
  // Durations are six times the frame time: 5 gives 30, 1 gives 6 and 2 gives 12. The frame after
  // a locked one is locked as well.
  EXPECT_EQ(Steps(g_vAnimePattern[2]), (V{{4, 30, 0}, {5, 6, 1}, {6, 12, 1}, {-4, 0, 0}}));
  // A negative cell never becomes a control code; a huge time saturates.
  EXPECT_EQ(Steps(g_vAnimePattern[3]), (V{{0, 6, 0}, {7, 0x7FFFFFFF, 0}, {-4, 0, 0}}));
  // Row 4 was only added by resize, and its default frame gives cell 0 for 6 ticks.
  EXPECT_EQ(Steps(g_vAnimePattern[4]), (V{{0, 6, 0}, {-4, 0, 0}}));

  g_Database.m_vecEffect.resize(3);
  g_Database.m_vecEffect[1].m_vecFrame.resize(2);
  g_Database.m_vecEffect[1].m_vecFrame[1].m_nCell = 3;
  g_Database.m_vecEffect[1].m_vecFrame[1].m_nTime = 5;
  // An effect with no frames is just the end step.
  g_Database.m_vecEffect[2].m_vecFrame.clear();
  BuildEffectSeq(g_vEffectPattern);
  ASSERT_EQ(g_vEffectPattern.size(), 3u);
  EXPECT_EQ(Steps(g_vEffectPattern[0]), (V{{0, 0, 1}, {-2, 0, 1}}));
  EXPECT_EQ(Steps(g_vEffectPattern[1]), (V{{0, 6, 0}, {3, 30, 0}, {-4, 0, 0}}));
  EXPECT_EQ(Steps(g_vEffectPattern[2]), (V{{-4, 0, 0}}));
  // Both names refer to the same vector.
  EXPECT_EQ(&g_vecEffectSeq, &g_vEffectPattern);
}

TEST_F(DatabaseTest, StartUpStepCopiesEffectRowsAndPreparesBothDirections) {
  WriteAll(2);
  cEdCharaEffect burst;
  burst.m_nKind = 1;
  // Parameters 1 and 2 hold start and end, so this burst runs from 0 to 32 forward and from 32 to
  // 0 in the reversed copy.
  burst.m_anParam[0] = 5;
  burst.m_anParam[2] = 32;
  WriteDb("CharaEffect.dat", DATA_VERSION, 2, Rows(std::vector<cEdCharaEffect>{cEdCharaEffect(), burst}));
  ASSERT_EQ(InitDatabase(), 1);
  PrepareEffectStates();
  ASSERT_EQ(g_Database.m_vecCharaEffectRev.size(), 2u);
  ASSERT_EQ(g_Database.m_vecScrEffectRev.size(), 2u);
  // The loaded row stays as read; its copy has start and end swapped.
  EXPECT_EQ(g_Database.m_vecCharaEffect[1].m_anParam[1], 0);
  EXPECT_EQ(g_Database.m_vecCharaEffect[1].m_anParam[2], 32);
  EXPECT_EQ(g_Database.m_vecCharaEffectRev[1].m_anParam[1], 32);
  EXPECT_EQ(g_Database.m_vecCharaEffectRev[1].m_anParam[2], 0);
  EXPECT_EQ(g_vecCharaEffectFwd[1].m_nStart, 0);
  EXPECT_EQ(g_vecCharaEffectRev[1].m_nStart, 32);
  // The work states hold pointers into the database vectors, so those vectors must not be resized
  // after preparation.
  EXPECT_EQ(g_vecCharaEffectRev[1].m_pRow, &g_Database.m_vecCharaEffectRev[1]);
  EXPECT_EQ(g_vecCharaEffectFwd[1].m_pRow, &g_Database.m_vecCharaEffect[1]);
  EXPECT_EQ(g_vAnimePattern.size(), 2u);
  EXPECT_EQ(CountCloseMessages(), 0);
}

TEST_F(DatabaseTest, SwordFramesAndRowCountsForValidation) {
  g_Database.m_vecSwordType.resize(2);
  g_Database.m_vecSwordType[1].m_vecFrame.resize(3);
  // Row 0 of the default sword types has one frame, and rows outside the list give an empty frame
  // list.
  EXPECT_EQ(g_Database.SwordFrames(0).size(), 1u);
  EXPECT_EQ(g_Database.SwordFrames(1).size(), 3u);
  EXPECT_TRUE(g_Database.SwordFrames(2).empty());
  EXPECT_TRUE(g_Database.SwordFrames(-1).empty());
  EXPECT_EQ(g_Database.RowCount(DB_SWORDTYPE), 2);
  // A list number outside the range has a row count of 0.
  EXPECT_EQ(g_Database.RowCount(DB_LIST_COUNT), 0);
}
