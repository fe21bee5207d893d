// Leaving a cleared stage (the next part of a series, the ranking entry, the scene that follows
// and the progress saved for it) and the stage's own picture sets.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/globals.h"
#include "base/thread.h"
#include "busy_thread.h"
#include "data/data_paths.h"
#include "data/database.h"
#include "data/option_data.h"
#include "data/ranking.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "data/world_map.h"
#include "host/fs/files.h"
#include "platform/graphics/surface_lists.h"
#include "platform/input/menu_cursor.h"
#include "program/main_wnd.h"
#include "program/scene_manager.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/replay.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

// Valid only while a RUNNING harness keeps a started stage; it dereferences the scene pointer
// without a check.
cStageScene& Scene() { return *g_lpStageScene; }

// A running stage of the given play mode whose scene exists.
struct RUNNING {
  // Builds a 20 x 15 stage with a floor on row 13 and the hero at (2, 12), starts it and runs
  // three frames so that g_lpStageScene exists, then makes the user_data challenge and story
  // folders.
  explicit RUNNING(eSTART mode = eSTART::STORY) {
    h.SetFadeTime(1);
    StageBuilder b(20, 15);
    b.Row(13, std::string(20, '#')).Hero(2, 12);
    b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
    stage = b.Build();
    h.Load(stage);
    h.Start(mode, 3);
    h.Run("3");
    std::filesystem::create_directories(NativePath("user_data\\challenge"));
    std::filesystem::create_directories(NativePath("user_data\\story"));
  }
  // Stores the stage as a stored version of a file of the stage folder.
  void SaveAs(const std::string& strName) {
    // Saves through a copy, so whatever Save does to its object leaves the built stage as it is.
    cEdStage copy = stage;
    copy.Save(strName.c_str());
  }
  StageHarness h;
  cEdStage stage;
};

// Reads the whole log file as bytes; the test below looks in it for the line about a picture that
// failed to load.
std::string LogText() {
  std::ifstream in("EC_Game.txt", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(StageExit, PictureSetsKeepOneSlotPerRowEntry) {
  RUNNING run;
  // Entering the stage built the sets of the project's rows.
  EXPECT_EQ(g_vSwordSD.size(), 4 * g_Database.m_vecSwordType.size());
  EXPECT_EQ(g_vEffectSD.size(), 2 * (g_Database.m_vecEffect.size() - 1));
  // Row 0 makes no slots: row 1 (Shot.bmp, own cell size 2) takes slots 0 to 3 and row 2 (a
  // missing file) takes slots 4 to 7, so there are eight in all.
  g_Database.m_vecBmpCharaExc.assign(3, cEdBmpCharaExc());
  g_Database.m_vecBmpCharaExc[1].m_strFile = "bmp\\Shot.bmp";
  g_Database.m_vecBmpCharaExc[1].m_bOwnCellSize = 1;
  g_Database.m_vecBmpCharaExc[1].m_nCellSize = 2;
  g_Database.m_vecBmpCharaExc[2].m_strFile = "bmp\\Missing.bmp";
  g_Database.m_vecBmpCharaExc[2].m_nCellSize = 1000;  // a damaged row: the switch is off anyway
  g_Database.m_vecSwordType.assign(2, cEdSwordType());
  for (cEdSwordType& row : g_Database.m_vecSwordType) {
    row.m_strFile1 = "bmp\\Shot.bmp";
    row.m_strFile2 = "bmp\\Block.bmp";
  }
  // A single effect row gives 2 * (1 - 1) = 0 slots.
  g_Database.m_vecEffect.assign(1, cEdEffect());
  Scene().LoadCharaSpBitmaps();
  Scene().LoadSwordImages();
  Scene().LoadEffectImages();
  ASSERT_EQ(g_vCharaSpSD.size(), 8u);
  ASSERT_EQ(g_vCharaSpSDInfo.size(), 8u);
  EXPECT_EQ(g_vSwordSD.size(), 8u);
  EXPECT_TRUE(g_vEffectSD.empty());
  struct CASE {
    size_t k;
    int nMirrorW, nDDMemType, nLinkTo;
    bool bPicture;
  };
  // In each row, slot 0 holds the picture, slot 1 its mirror, and slots 2 and 3 copies of memory
  // type 1 linked to slot 0, with slot 3 mirrored. The mirror width is 32 times the cell size only
  // when the row's own switch is on: 2 gives 64, while row 2's 1000 is ignored and gives 32.
  for (CASE c : {CASE{0, 0, 0, -1, true}, CASE{1, 64, 0, 0, true}, CASE{2, 0, 1, 0, true}, CASE{3, 64, 1, 0, true},
                 CASE{4, 0, 0, -1, false}, CASE{5, 32, 0, 4, false}, CASE{7, 32, 1, 4, false}}) {
    SCOPED_TRACE(c.k);
    const DDSURFACEINFO& info = g_vCharaSpSDInfo[c.k];
    EXPECT_EQ(info.nMirrorW, c.nMirrorW);
    EXPECT_EQ(info.nDDMemType, c.nDDMemType);
    EXPECT_EQ(info.bTransmit, 1);
    EXPECT_EQ(g_vCharaSpSD[c.k].lpLinkSD, c.nLinkTo < 0 ? nullptr : &g_vCharaSpSD[static_cast<size_t>(c.nLinkTo)]);
    EXPECT_EQ(g_vCharaSpSD[c.k].nWidth > 0, c.bPicture);
  }
  // Sword row 1: first image, second image, and their copies linked to them.
  EXPECT_STREQ(g_vSwordSDInfo[5].szFileName, "bmp\\Block.bmp");
  // Slots 6 and 7 of sword row 1 point back to its two images in slots 4 and 5.
  EXPECT_EQ(g_vSwordSD[6].lpLinkSD, &g_vSwordSD[4]);
  EXPECT_EQ(g_vSwordSD[7].lpLinkSD, &g_vSwordSD[5]);
  // The missing file of row 2 is reported in the log by its path.
  EXPECT_NE(LogText().find("専用bmp bmp\\Missing.bmp 読み込み失敗！"), std::string::npos);
  // Building again releases the old set first and starts over.
  g_Database.m_vecBmpCharaExc.resize(1);
  Scene().LoadCharaSpBitmaps();
  EXPECT_TRUE(g_vCharaSpSD.empty());
}

TEST(StageExit, NextStageNameOfASeriesOrANamedStage) {
  RUNNING run;
  // There are two stored versions of part 3 and one named stage; the series lookup is expected to
  // choose the _004 version.
  run.SaveAs("data\\stg4\\foo-3.stg4_001");
  run.SaveAs("data\\stg4\\foo-3.stg4_004");
  run.SaveAs("data\\stg4\\bar.stg4_000");
  struct CASE {
    const char* szPath;
    const char* szNext;
    int bSeries, nNextPart, nPart;
    BOOL bFound;
    const char* szResult;
  };
  const std::string strBase("data\\stg4\\foo.");
  // The name comes from the part argument, not m_nNextPart: part 4 finds no foo-4 even though
  // foo-3 is there. A named next stage wins over the series, while no series, a next part of 0, an
  // empty path, or a next name that is empty as a C string finds nothing. Every miss also empties
  // the output, which starts as "old".
  for (CASE c : {CASE{"data\\stg4\\foo.", "", 1, 3, 3, 1, "data\\stg4\\foo-3.stg4_004"},
                 CASE{"data\\stg4\\foo.", "", 1, 3, 4, 0, ""}, CASE{"data\\stg4\\foo.", "data\\stg4\\bar.", 1, 2, 2, 1,
                                                                     "data\\stg4\\bar.stg4_000"},
                 CASE{"data\\stg4\\foo.", "", 0, 3, 3, 0, ""}, CASE{"data\\stg4\\foo.", "", 1, 0, 3, 0, ""},
                 CASE{"", "", 1, 3, 3, 0, ""}, CASE{"", "\0x", 1, 3, 3, 0, ""}}) {
    SCOPED_TRACE(std::string(c.szPath) + " " + c.szNext + " " + std::to_string(c.nPart));
    g_SaveData.m_strStagePath = c.szPath;
    g_SaveData.m_bFromStageSelect = c.bSeries;
    Scene().m_strNextStage = c.szNext;
    Scene().m_nNextPart = c.nNextPart;
    std::string strName = "old";
    EXPECT_EQ(Scene().MakeNextStageName(strName, c.nPart), c.bFound);
    EXPECT_EQ(strName, c.szResult);
    // IsLastPart is expected to be the exact opposite of a found next stage.
    EXPECT_EQ(Scene().IsLastPart(c.nPart), !c.bFound);
  }
  // A base that begins with its end (as a damaged save can hold it) finds nothing either.
  Scene().m_strNextStage = std::string("\0bar.", 5);
  std::string strName;
  EXPECT_EQ(Scene().MakeNextStageName(strName, 2), 0);
  EXPECT_EQ(strName, "");
}

TEST(StageExit, StoryClearSetsTheWorldFlagAndGoesByTheEntrysAfterClearAction) {
  struct CASE {
    int nAfter, nScene, nRound;
  };
  RUNNING run;
  // After-clear 0 and 1 return to the map (1 also adds a round), and 2 goes to the title with the
  // menu cursor on row 1.
  for (CASE c : {CASE{0, SCENE_WORLDMAP, 0}, CASE{1, SCENE_WORLDMAP, 1}, CASE{2, SCENE_TITLE, 0}}) {
    SCOPED_TRACE(c.nAfter);
    cWorldEventStage entry;
    entry.m_nAfterClear = c.nAfter;
    cSaveData& save = g_SaveData;
    save.m_vecWorldFlag.assign(10, 0);
    save.m_nRound = 0;
    save.m_pWorldEntry = &entry;
    // Stage 5 sets world flag 5 alone; its neighbour, flag 4, must stay 0.
    save.m_nStage = 5;
    save.m_nPart = 7;
    save.m_nGameScore = 1234;
    save.m_bFromStageSelect = 0;
    g_SceneManager.m_nPlayMode = 1;
    EXPECT_EQ(Scene().DecideNextScene(), c.nScene);
    EXPECT_EQ(save.m_nRound, c.nRound);
    if (c.nAfter != 1) {
      EXPECT_EQ(save.m_vecWorldFlag[5], 1);
      EXPECT_EQ(save.m_vecWorldFlag[4], 0);
    }
    // The game score is recorded under the stage key in every case.
    EXPECT_EQ(save.GetStageScore(save.m_strStageKey), 1234);
    if (c.nAfter == 2) EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 1);
    else EXPECT_EQ(save.m_nPart, 7);
    // The entry is a local of this round, so the save must not keep its address.
    save.m_pWorldEntry = nullptr;
  }
}

TEST(StageExit, ChallengeClearOpensTheNextWorldAndKeepsTheBest) {
  struct CASE {
    int nCount, nStage, nOpen, nBest, nScore, nOpenAfter, nBestAfter, nTotalAfter;
  };
  RUNNING run;
  // Stage 3 of 8, open to 3, with 150 over a best of 100, opens stage 4 and raises the total by
  // the gain, 1000 + 50. A worse 50 keeps the best, the total and the already wider opening of 6.
  // The last of 5 stages opens nothing further but takes its first best, 1000 + 10.
  for (CASE c : {CASE{8, 3, 3, 100, 150, 4, 150, 1050}, CASE{8, 3, 6, 100, 50, 6, 100, 1000},
                 CASE{5, 5, 5, 0, 10, 5, 10, 1010}}) {
    SCOPED_TRACE(c.nStage * 10 + c.nOpen);
    cSaveData& save = g_SaveData;
    g_SystemData.m_nStageCount = c.nCount;
    save.m_vecStageClear.assign(static_cast<size_t>(c.nCount), cStageClear());
    save.m_vecStageClear[static_cast<size_t>(c.nStage - 1)].m_nBestScore = c.nBest;
    save.m_nStage = c.nStage;
    save.m_nStageOpen = c.nOpen;
    save.m_nGameScore = c.nScore;
    save.m_nTotalScore = 1000;
    save.m_bFromStageSelect = 0;
    g_SceneManager.m_nPlayMode = 2;
    // The challenge file is removed first, so finding it afterwards shows this call wrote it.
    std::filesystem::remove(NativePath(PathEntry(PATH_CHALLENGE)));
    EXPECT_EQ(Scene().DecideNextScene(), SCENE_STAGESELECT);
    const cStageClear& clear = save.m_vecStageClear[static_cast<size_t>(c.nStage - 1)];
    EXPECT_EQ(clear.m_bCleared, 1);
    EXPECT_EQ(clear.m_nBestScore, c.nBestAfter);
    EXPECT_EQ(save.m_nTotalScore, c.nTotalAfter);
    EXPECT_EQ(save.m_nStageOpen, c.nOpenAfter);
    EXPECT_TRUE(PathExists(PathEntry(PATH_CHALLENGE)));
  }
}

TEST(StageExit, NextPartOrEndByPlayMode) {
  struct CASE {
    const char* szWhat;
    int nMode, bSeries, bTestPlay;
    bool bNextThere;
    int nScene, nPart;
  };
  RUNNING run;
  for (CASE c : {CASE{"story next part", 0, 1, 0, true, SCENE_STAGE, 2},
                 CASE{"story last part", 0, 1, 0, false, SCENE_WORLDMAP, 1},
                 CASE{"challenge next part", 2, 1, 0, true, SCENE_STAGE, 2},
                 CASE{"free series", 3, 1, 0, true, SCENE_STAGE, 2},
                 CASE{"free series end", 3, 1, 0, false, SCENE_TITLE, 1},
                 CASE{"free single", 3, 0, 0, true, SCENE_STAGE, 1},
                 CASE{"test play", 3, 1, 1, true, SCENE_STAGE, 1}, CASE{"replay", 4, 1, 0, true, SCENE_STAGE, 1}}) {
    SCOPED_TRACE(c.szWhat);
    // The next part exists only in the cases marked for it, so each case starts from the folder it
    // needs.
    std::filesystem::remove(NativePath("data\\stg4\\foo-2.stg4_000"));
    if (c.bNextThere) run.SaveAs("data\\stg4\\foo-2.stg4_000");
    cSaveData& save = g_SaveData;
    save.m_vecWorldFlag.assign(10, 0);
    save.m_vecStageClear.assign(2, cStageClear());
    save.m_nStage = 1;
    save.m_nPart = 1;
    save.m_strStagePath = "data\\stg4\\foo.";
    save.m_bFromStageSelect = c.bSeries;
    save.m_bNextStart = 1;
    g_bTestPlay = c.bTestPlay;
    // The replay record holds three moves: an emptied record shows the next part was loaded, which
    // is also the only case where the part becomes 2.
    g_Replay.m_vecDir.assign(3, 0);
    Scene().m_nNextPart = 2;
    Scene().m_strNextStage.clear();
    g_SceneManager.m_nPlayMode = c.nMode;
    EXPECT_EQ(Scene().DecideNextScene(), c.nScene);
    EXPECT_EQ(save.m_nPart, c.nPart);
    const bool bLoaded = c.nPart == 2;
    EXPECT_EQ(g_Replay.m_vecDir.empty(), bLoaded);
    // In free play, a single stage or a test play clears the next-start flag.
    if (c.nMode == 3 && (!c.bSeries || c.bTestPlay)) EXPECT_EQ(save.m_bNextStart, 0);
    g_bTestPlay = 0;
  }
}

TEST(StageExit, RankingEntryAsksForTheNameOnlyInTheEnteredModes) {
  RUNNING run;
  // The display that follows each entry is left out here (its thread is kept busy, so the entry
  // goes on as after it); the play tests below close it with a key.
  BusyThread busy(thRanking);
  ASSERT_TRUE(busy.Started());
  for (int nMode : {0, 1, 2, 3, 7}) {
    SCOPED_TRACE(nMode);
    int nAsked = 0;
    // Stands in for the name dialog: it counts the requests and types a name as the user would.
    run.h.m_fnDialog = [&nAsked](UINT, WPARAM) {
      ++nAsked;
      g_lpStageScene->m_strRankName = "typed";
    };
    g_OptionData.m_nRankMode = nMode;
    g_OptionData.m_strName = "fixed";
    cSaveData& save = g_SaveData;
    save.m_strName = "player";
    save.m_strStagePath = "data\\stg4\\test.";
    g_SceneManager.m_bRanking = 1;
    g_SceneManager.m_nSaveKind = 0;
    cStageScene& s = Scene();
    s.m_bNewRecord = 1;
    s.m_bRankEntered = 0;
    s.m_vecRank = {0, -1, -1, -1, -1};
    s.m_vecResult = {500, 0, 0, 0, 0};
    std::string strPath;
    // The stage's ranking file is deleted first, so its existence afterwards shows the entry wrote
    // it.
    ASSERT_TRUE(GetRankingPath(strPath, 0, save.m_strStagePath.c_str(), 0, 0, 0));
    std::filesystem::remove(NativePath(strPath));
    s.LoadPlayRanking();  // the stage's ranking, as its entry loads it: no file yet
    s.EnterRanking();
    s.EnterRanking();  // a second request after the entry does nothing
    // Only settings 0 and 2 ask for a name; the others take the one from the options, and only an
    // asked name is copied into the save.
    const bool bAsks = nMode == 0 || nMode == 2;
    EXPECT_EQ(nAsked, bAsks ? 1 : 0);
    const std::string strName = bAsks ? "typed" : "fixed";
    EXPECT_EQ(g_Ranking.m_vecTable[0].m_vecEntry[0].m_strName, strName);
    EXPECT_EQ(g_Ranking.m_vecTable[0].m_vecEntry[0].m_nValue, 500);
    EXPECT_EQ(g_Ranking.m_vecTable[1].m_vecEntry[0].m_bUsed, 0);
    EXPECT_EQ(save.m_strName, bAsks ? "typed" : "player");
    EXPECT_TRUE(PathExists(strPath));
    g_OptionData.m_nRankMode = 0;
  }
}

TEST(StageExit, AConfirmedStoryClearEntersTheRankingAndFadesOutToTheMap) {
  RUNNING run;
  cSaveData& save = g_SaveData;
  save.m_vecWorldFlag.assign(10, 0);
  save.m_nStage = 2;
  save.m_bFromStageSelect = 0;
  save.m_pWorldEntry = nullptr;
  g_OptionData.m_nRankMode = 1;
  g_SceneManager.m_bRanking = 1;
  Scene().LoadPlayRanking();
  Scene().m_bNewRecord = 1;
  Scene().m_vecRank = {0, -1, -1, -1, -1};
  // The stage ends on frame 4; forty frames later the clear state is reached without any ranking
  // entry.
  run.h.Before(4, [] { g_lpStageScene->m_nStageEnd = 1; });
  run.h.Run("40");
  ASSERT_EQ(Scene().m_nState, cStageScene::STATE_CLEAR);
  EXPECT_EQ(Scene().m_bRankEntered, 0);
  run.h.Run("1 F3, 5, 1 Z, 1");  // F3 enters the ranking before leaving; Z closes its display
  EXPECT_EQ(Scene().m_bRankEntered, 1);
  EXPECT_EQ(g_Ranking.m_vecTable[0].m_vecEntry[0].m_bUsed, 1);
  run.h.Run("60, 1 Z, 1");  // the result banner has run its course
  EXPECT_EQ(Scene().m_nState, cStageScene::STATE_FADEOUT);
  EXPECT_EQ(g_SceneManager.m_nNextScene, SCENE_WORLDMAP);
  // Stage 2 of the save is cleared on the way out, so world flag 2 is set.
  EXPECT_EQ(save.m_vecWorldFlag[2], 1);
  g_SceneManager.m_bRanking = 0;
  g_OptionData.m_nRankMode = 0;
}

// The clear result: the F3 hint while a hand registration is open, the result box once the
// banner is over, and an automatic registration on leaving.
TEST(StageExit, ClearResultShowsTheHintAndTheBoxAndRegistersAutomaticallyOnLeaving) {
  RUNNING run;
  g_SaveData.m_vecWorldFlag.assign(10, 0);
  g_SaveData.m_nStage = 2;
  g_SaveData.m_pWorldEntry = nullptr;
  g_OptionData.m_nRankMode = 0;
  g_SceneManager.m_bRanking = 1;
  Scene().LoadPlayRanking();
  Scene().m_bNewRecord = 1;
  Scene().m_vecRank = {0, -1, -1, -1, -1};
  run.h.SetPixels(true);
  run.h.Before(4, [] { g_lpStageScene->m_nStageEnd = 1; });
  run.h.Run("100");
  ASSERT_EQ(Scene().m_nState, cStageScene::STATE_CLEAR);
  auto row = [&](int y, int x0, int n) {
    std::vector<uint32_t> v;
    for (int x = x0; x < x0 + n; ++x) v.push_back(run.h.Pixel(x, y));
    return v;
  };
  // Captures the pixels of the hint line and of the result box while the ranking is on and the
  // hero holds first place.
  const std::vector<uint32_t> hint = row(462, 200, 240), box = row(240, 340, 200);
  g_SceneManager.m_bRanking = 0;  // no ranking in this play: neither the box nor (with no place) the hint
  Scene().m_vecRank.assign(5, -1);
  // A single frame redraws the view, so a change in either row shows that the hint and the box
  // have gone.
  run.h.Run("1");
  EXPECT_NE(row(462, 200, 240), hint);
  EXPECT_NE(row(240, 340, 200), box);

  // Automatic registration (setting 2): leaving enters the ranking, without F3.
  g_SceneManager.m_bRanking = 1;
  Scene().m_vecRank = {0, -1, -1, -1, -1};
  g_OptionData.m_nRankMode = 2;
  run.h.Run("1 Z, 3, 1 Z, 1");  // leaving, then closing the ranking's display
  EXPECT_EQ(Scene().m_bRankEntered, 1);
  EXPECT_EQ(Scene().m_nState, cStageScene::STATE_FADEOUT);
  g_SceneManager.m_bRanking = 0;
  g_OptionData.m_nRankMode = 0;
}

}  // namespace
