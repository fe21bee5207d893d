// The ranking of a played stage on the stage harness: what a clear enters into the stage's
// ranking file.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "base/globals.h"
#include "data/option_data.h"
#include "data/ranking.h"
#include "data/save_data.h"
#include "data/system_data.h"
#include "demo/records.h"
#include "host/fs/files.h"
#include "program/main_wnd.h"
#include "program/scene_manager.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

constexpr int FREE = 2;
constexpr int GENRE_SCORE = 0, GENRE_CLEAR_TIME = 2;

struct ROW {
  std::string strName;
  int nValue;
  bool operator==(const ROW&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const ROW& r) { return os << r.strName << " " << r.nValue; }
};

std::vector<ROW> Rows(const cRankingTable& t) {
  std::vector<ROW> v;
  for (const cRankingEntry& e : t.m_vecEntry)
    if (e.m_bUsed) v.push_back({e.m_strName, e.m_nValue});
  return v;
}

// A stage with the goal three steps right of the hero, started in free play with the given
// genres ranked; a clear is entered on leaving the result, under the option's name "NEW".
void StartRankedFreePlay(StageHarness& h, std::initializer_list<int> genres) {
  h.SetFadeTime(1);
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12).Item(demo::Goal(), 5, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  h.Load(b.Build());
  h.Start(eSTART::FREE);
  cSysFlagRow& row = g_SystemData.m_vecRankSetting[FREE];
  row.m_bRanking = 1;
  row.m_vecGenre.assign(row.m_vecGenre.size(), 0);
  for (int nGenre : genres) row.m_vecGenre[static_cast<size_t>(nGenre)] = 1;
  g_SceneManager.m_bRanking = 1;
  g_OptionData.m_nRankMode = 3;
  g_OptionData.m_strName = "NEW";
}

// A clear in free play of a stage whose ranking file already holds results: the clear is ranked
// against them and entered beside them, whether the stage came from the title's free play or
// from the command line (a test play). Before, the stage was ranked against an empty table and
// that table was saved over the file.
TEST(RankingPlay, AFreePlayClearIsEnteredBesideTheResultsTheFileHeld) {
  for (bool bCommandLine : {false, true}) {
    SCOPED_TRACE(bCommandLine ? "command line" : "free play");
    StageHarness h;
    // Free play ranks its score and clear time, as the title (or the command line) sets it up.
    StartRankedFreePlay(h, {GENRE_SCORE, GENRE_CLEAR_TIME});
    if (bCommandLine) g_bTestPlay = 1;

    const cSaveData& save = g_SaveData;
    std::filesystem::create_directories(NativePath("user_data\\free"));
    cRanking held;
    LoadRanking(&held, FREE, save.m_strStagePath.c_str(), 0, 0, 0);
    for (const ROW& r : {ROW{"AAA", 900}, ROW{"BBB", 800}, ROW{"CCC", 700}})
      held.m_vecTable[GENRE_SCORE].Insert(r.strName.c_str(), r.nValue);
    for (const ROW& r : {ROW{"AAA", 5}, ROW{"BBB", 10}})
      held.m_vecTable[GENRE_CLEAR_TIME].Insert(r.strName.c_str(), r.nValue);
    ASSERT_EQ(SaveRanking(&held, FREE, save.m_strStagePath.c_str(), 0, 0, 0), 1);

    h.Run("3, 60 R");
    ASSERT_EQ(g_lpStageScene->m_nState, cStageScene::STATE_CLEAR);
    const int nClearTime = save.m_nSumClearTime;
    // The result shows the places the clear takes among the held results.
    EXPECT_EQ(g_lpStageScene->m_vecRank, (std::vector<int>{3, -1, 2, -1, -1}));
    h.Run("60, 1 Z, 3, 1 Z, 10");  // leaving the result enters the clear; Z closes the table shown

    cRanking file;
    ASSERT_EQ(LoadRanking(&file, FREE, save.m_strStagePath.c_str(), 0, 0, 0), 1);
    EXPECT_EQ(Rows(file.m_vecTable[GENRE_SCORE]),
              (std::vector<ROW>{{"AAA", 900}, {"BBB", 800}, {"CCC", 700}, {"NEW", 0}}));
    EXPECT_EQ(Rows(file.m_vecTable[GENRE_CLEAR_TIME]),
              (std::vector<ROW>{{"AAA", 5}, {"BBB", 10}, {"NEW", nClearTime}}));
    g_OptionData.m_nRankMode = 0;
  }
}

// A clear of a stage whose ranking file was cut to half its length: the clear is ranked against
// empty tables and saved as a new file, and the damaged bytes stay in a file beside it. Before,
// every later result of the stage was refused.
TEST(RankingPlay, AClearIsSavedOverAFileCutShortWhoseBytesAreKeptBesideIt) {
  StageHarness h;
  StartRankedFreePlay(h, {GENRE_SCORE});

  const cSaveData& save = g_SaveData;
  std::filesystem::create_directories(NativePath("user_data\\free"));
  cRanking held;
  LoadRanking(&held, FREE, save.m_strStagePath.c_str(), 0, 0, 0);
  held.m_vecTable[GENRE_SCORE].Insert("AAA", 900);
  ASSERT_EQ(SaveRanking(&held, FREE, save.m_strStagePath.c_str(), 0, 0, 0), 1);
  std::string strFile;
  ASSERT_EQ(GetRankingPath(strFile, FREE, save.m_strStagePath.c_str(), 0, 0, 0), 1);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileWhole(NativePath(strFile), bytes));
  bytes.resize(bytes.size() / 2);
  ASSERT_TRUE(WriteFileWhole(NativePath(strFile), bytes));

  h.Run("3, 60 R");
  ASSERT_EQ(g_lpStageScene->m_nState, cStageScene::STATE_CLEAR);
  EXPECT_EQ(g_lpStageScene->m_vecRank[GENRE_SCORE], 0);  // first place of an empty table
  h.Run("60, 1 Z, 3, 1 Z, 10");

  cRanking file;
  ASSERT_EQ(LoadRanking(&file, FREE, save.m_strStagePath.c_str(), 0, 0, 0), 1);
  EXPECT_EQ(Rows(file.m_vecTable[GENRE_SCORE]), (std::vector<ROW>{{"NEW", 0}}));
  std::vector<uint8_t> kept;
  ASSERT_TRUE(ReadFileWhole(NativePath(strFile + ".damaged"), kept));
  EXPECT_EQ(kept, bytes);
  g_OptionData.m_nRankMode = 0;
}

}  // namespace
