/*
 * Tests how play starts. StartFreePlay is run with a stage loader set through SetStageFileLoader,
 * then the save state each kind of start leaves is checked, and finally a path too long to name a
 * file. The fixture swaps in fresh system data and installs FakeLoader, and it clears test play
 * and the save kind. TearDown removes the loader, restores the system data and resets the save
 * data, so later tests see clean globals.
 */
#include "data/play_start.h"

#include <gtest/gtest.h>

#include "base/globals.h"
#include "data/play_link.h"
#include "data/playable_stage.h"
#include "data/record_fixture.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/stage_file.h"
#include "data/system_data.h"
#include "data/world_map.h"
#include "host/dialog/message_box.h"
#include "host/msg/messages.h"
#include "host/text/cp932.h"
#include "program/main_wnd.h"
#include "program/scene_manager.h"
#include "test_support.h"

namespace {

// The path last handed to FakeLoader.
std::string g_strLoaded;

// Fails for any path containing "missing". A numbered load appends "_807" to the path, which is
// passed by reference.
BOOL FakeLoader(std::string& strPath, BOOL bNumbered) {
  g_strLoaded = strPath;
  if (strPath.find("missing") != std::string::npos) return 0;
  // g_strLoaded is taken before this append, so it shows the path as passed in.
  if (bNumbered) strPath += "_807";
  return 1;
}

class PlayStart : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSystemVersions();
    m_sysSaved = g_SystemData;
    g_SystemData = cSystemData();
    g_bTestPlay = 0;
    g_SceneManager.m_nSaveKind = 0;
    SetStageFileLoader(FakeLoader);
  }
  void TearDown() override {
    SetStageFileLoader(nullptr);
    g_SystemData = m_sysSaved;
    g_SaveData = cSaveData();
    g_bTestPlay = 0;
    g_SceneManager.m_nSaveKind = 0;
  }
  cSystemData m_sysSaved;
};

}  // namespace

TEST_F(PlayStart, LivesAndCurrentStage) {
  // Free play takes its lives from index 2 of the system data.
  g_SystemData.m_vecUnlimitedLives[2] = 0;
  g_SystemData.m_vecStartLives[2] = 3;
  g_SaveData.m_nGameScore = 99;
  g_SaveData.m_vecCommonVar[3] = 8;
  ASSERT_EQ(StartFreePlay("data\\stg4\\c02-1.stg4", 1), 1);
  EXPECT_EQ(g_strLoaded, "data\\stg4\\c02-1.stg4");
  EXPECT_EQ(g_SaveData.m_nLifeStart, 3);
  // Lives start at 3, and the current count is one less.
  EXPECT_EQ(g_SaveData.m_nLife, 2);
  EXPECT_EQ(g_SaveData.m_nStage, 1);
  EXPECT_EQ(g_SaveData.m_nPart, 1);
  // A start clears the score and the common variables.
  EXPECT_EQ(g_SaveData.m_nGameScore, 0);
  EXPECT_EQ(g_SaveData.m_vecCommonVar[3], 0);
  // From "c02-1.stg4" the start keeps the path up to "c02.", with stage 1 and part 1.
  EXPECT_EQ(g_SaveData.m_strStagePath, "data\\stg4\\c02.");
  EXPECT_EQ(g_SaveData.m_bNumberedFile, 1);
  EXPECT_EQ(g_SaveData.m_bNumbered, 0);

  // Test play forces unlimited lives even though index 2 has them off.
  g_bTestPlay = 1;
  ASSERT_EQ(StartFreePlay("boss.stg4", 0), 1);
  EXPECT_EQ(g_SaveData.m_nLifeStart, LIFE_UNLIMITED);
  EXPECT_EQ(g_SaveData.m_nLife, LIFE_UNLIMITED);
  // The key is the file name without its extension: "boss.".
  EXPECT_EQ(g_SaveData.m_strStageKey, "boss.");
}

TEST_F(PlayStart, FailedLoad) {
  // FakeLoader refuses this path, and with no loader set at all the start fails too.
  EXPECT_EQ(StartFreePlay("missing.stg4", 0), 0);
  SetStageFileLoader(nullptr);
  EXPECT_EQ(StartFreePlay("x.stg4", 0), 0);
}

namespace {

enum class eStart { SetDefault, NewStory, FreePlay };

// Save data as a finished play leaves it.
void MakeUsed(cSaveData& save) {
  // MakeUsed puts non-default values everywhere, so each check below shows a start really reset
  // them.
  save.m_vecCarrySwitch.assign(3, 7);
  save.m_vecCarryStatus.resize(4);
  save.m_vecWorldFlag.assign(5, 2);
  save.m_vecCommonVar.assign(2000, 9);
  save.m_vecStageScore.resize(6);
  save.m_vecStageClear.resize(6);
  save.m_nStageOpen = 12;
  save.m_nSlot = 4;
  save.m_strName = "zed";
  save.m_nRound = 3;
  save.m_nMapX = save.m_nMapY = 77;
  save.m_nLifeStart = save.m_nLife = 1;
}

}  // namespace

TEST_F(PlayStart, NewGameStatesOfEveryStart) {
  g_WorldMapData.m_nStartX = 6;
  g_WorldMapData.m_nStartY = 11;
  // Fields marked KEEP are skipped by the expect lambda, since that start leaves them as MakeUsed
  // set them.
  constexpr int KEEP = -12345;  // this start leaves the value alone
  struct Case {
    const char* name;
    eStart start;
    // New story reads index 0 of the life settings, and free play reads index 2. For example, new
    // story with 5 lives and index 0 limited gives a start of 5 and lives of 4. It also puts the
    // map at the world map start (6, 11) with round 0.
    int nStartLives0, bInfinite0, nStartLives2, bInfinite2, bTestPlay;
    int nLifeStart, nLife, nMapX, nMapY, nRound;
  } cases[] = {
      {"new story", eStart::NewStory, 5, 0, 5, 1, 0, 5, 4, 6, 11, 0},
      {"new story, unlimited", eStart::NewStory, 5, 1, 5, 0, 0, LIFE_UNLIMITED, LIFE_UNLIMITED, 6, 11, 0},
      {"free play", eStart::FreePlay, 5, 1, 3, 0, 0, 3, 2, KEEP, KEEP, KEEP},
      {"free play, unlimited", eStart::FreePlay, 5, 0, 3, 1, 0, LIFE_UNLIMITED, LIFE_UNLIMITED, KEEP, KEEP, KEEP},
      {"free play, test play", eStart::FreePlay, 5, 0, 3, 0, 1, LIFE_UNLIMITED, LIFE_UNLIMITED, KEEP, KEEP, KEEP},
      {"default", eStart::SetDefault, 5, 0, 5, 0, 0, KEEP, KEEP, KEEP, KEEP, KEEP},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    g_SystemData.m_vecStartLife[0] = k.nStartLives0;
    g_SystemData.m_vecInfiniteLife[0] = k.bInfinite0;
    g_SystemData.m_vecStartLife[2] = k.nStartLives2;
    g_SystemData.m_vecInfiniteLife[2] = k.bInfinite2;
    g_bTestPlay = k.bTestPlay;
    cSaveData& save = g_SaveData;
    MakeUsed(save);
    switch (k.start) {
      // SetDefault resets only the shared state below; lives, map and round keep MakeUsed's
      // values.
      case eStart::SetDefault: save.SetDefault(); break;
      case eStart::NewStory: ResetNewStory(); break;
      case eStart::FreePlay: ASSERT_EQ(StartFreePlay("a.stg4", 0), 1); break;
    }
    // Every start gives 25 zeroed carry switches, one carry status, and 1000 world flags with only
    // flag 0 set. It also leaves 1001 zeroed common variables, no stage results, stage 1 open,
    // slot -1 and the name "aaa".
    EXPECT_EQ(save.m_vecCarrySwitch, std::vector<int32_t>(25, 0));
    EXPECT_EQ(save.m_vecCarryStatus.size(), 1u);
    ASSERT_EQ(save.m_vecWorldFlag.size(), 1000u);
    EXPECT_EQ(save.m_vecWorldFlag[0], 1);
    EXPECT_EQ(std::count(save.m_vecWorldFlag.begin(), save.m_vecWorldFlag.end(), 0), 999);
    EXPECT_EQ(save.m_vecCommonVar, std::vector<int32_t>(1001, 0));
    EXPECT_TRUE(save.m_vecStageScore.empty());
    EXPECT_TRUE(save.m_vecStageClear.empty());
    EXPECT_EQ(save.m_nStageOpen, 1);
    EXPECT_EQ(save.m_nSlot, -1);
    EXPECT_EQ(save.m_strName, "aaa");
    auto expect = [](int nActual, int nWanted, const char* szWhat) {
      if (nWanted != KEEP) EXPECT_EQ(nActual, nWanted) << szWhat;
    };
    expect(save.m_nLifeStart, k.nLifeStart, "start lives");
    expect(save.m_nLife, k.nLife, "lives");
    expect(save.m_nMapX, k.nMapX, "map x");
    expect(save.m_nMapY, k.nMapY, "map y");
    expect(save.m_nRound, k.nRound, "playthroughs");
  }
  // The start position was changed for this test, so the world map data is reset.
  g_WorldMapData = cWorldMapData();
}

// A path too long to name a file is not found, even where its first 259 bytes name a stage file.
TEST_F(PlayStart, OverlongPathIsNotFound) {
  qmtest::TempDir dir;
  HostResetThreadQueue();
  std::vector<std::string> vecBox;
  // Box texts are kept in UTF-8 and answered with OK, so the test can count and read them.
  SetMessageBoxResponder([&](const std::string& strText, const std::string&, UINT) {
    vecBox.push_back(Cp932ToUtf8(strText));
    return IDOK;
  });
  // This loader reads the real file into g_EdStageStart instead of faking it.
  SetStageFileLoader([](std::string& strPath, BOOL bNumbered) -> BOOL {
    return LoadStageFile(strPath.c_str(), bNumbered, &g_EdStageStart) ? TRUE : FALSE;
  });
  std::string strFolder(200, 'd');
  std::string strCut = strFolder + "\\" + std::string(58, 's');
  // 200 folder bytes, one separator and 58 name bytes make 259.
  ASSERT_EQ(strCut.size(), 259u);
  std::filesystem::create_directory(strFolder);
  ASSERT_EQ(PlayableStage("cut").Save(strCut.c_str()), 1);
  ASSERT_EQ(StartFreePlay(strCut.c_str(), 0), 1);  // the file itself plays
  EXPECT_EQ(g_EdStage.m_strName, "cut");

  g_EdStage.m_strName = "previous";
  g_SaveData.m_strStagePath.clear();
  // One more byte makes 260. The load fails, the previous stage and the empty stage path stay, and
  // one box is shown.
  EXPECT_EQ(StartFreePlay((strCut + "x").c_str(), 0), 0);
  EXPECT_EQ(g_EdStage.m_strName, "previous");
  EXPECT_TRUE(g_SaveData.m_strStagePath.empty());
  ASSERT_EQ(vecBox.size(), 1u);
  // The single box carries the load-failure text.
  EXPECT_NE(vecBox[0].find("の読み込みに失敗しました！"), std::string::npos);
  // The responder, queue and both global stages are reset for later tests.
  SetMessageBoxResponder({});
  HostResetThreadQueue();
  g_EdStage = cEdStage();
  g_EdStageStart = cEdStage();
}
