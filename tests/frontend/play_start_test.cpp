/*
 * Checks StartFreePlay against a fake stage loader. The tests cover the lives it sets, the reset
 * of score and common variables, how the stage path is split, and failure when the loader fails or
 * none is set. SetUp installs FakeLoader and TearDown removes it. TearDown also restores the
 * system and save data so later tests see their defaults.
 */
#include "frontend/play_start.h"

#include <gtest/gtest.h>

#include "core/main_wnd.h"
#include "core/scene_manager.h"
#include "data/play_link.h"
#include "data/record_fixture.h"
#include "data/save_data.h"
#include "data/system_data.h"

namespace {

std::string g_strLoaded;

// Records the path asked for and fails for any path containing "missing"; for a numbered load it
// appends _807 to the path.
BOOL FakeLoader(std::string& strPath, BOOL bNumbered) {
  g_strLoaded = strPath;
  if (strPath.find("missing") != std::string::npos) return 0;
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
  g_SystemData.m_vecUnlimitedLives[2] = 0;
  g_SystemData.m_vecStartLives[2] = 3;
  g_SaveData.m_nGameScore = 99;
  g_SaveData.m_vecCommonVar[3] = 8;
  ASSERT_EQ(StartFreePlay("data\\stg4\\c02-1.stg4", 1), 1);
  EXPECT_EQ(g_strLoaded, "data\\stg4\\c02-1.stg4");
  // With limited lives, 3 starting lives leave m_nLife at 2.
  EXPECT_EQ(g_SaveData.m_nLifeStart, 3);
  EXPECT_EQ(g_SaveData.m_nLife, 2);
  EXPECT_EQ(g_SaveData.m_nStage, 1);
  EXPECT_EQ(g_SaveData.m_nPart, 1);
  EXPECT_EQ(g_SaveData.m_nGameScore, 0);
  EXPECT_EQ(g_SaveData.m_vecCommonVar[3], 0);
  // The stored path keeps its folder but drops the -1 and the extension, ending in a dot.
  EXPECT_EQ(g_SaveData.m_strStagePath, "data\\stg4\\c02.");
  EXPECT_EQ(g_SaveData.m_bNumberedFile, 1);
  EXPECT_EQ(g_SaveData.m_bNumbered, 0);

  // In test play lives are unlimited whatever the system data says, and the key is the bare name
  // up to its dot.
  g_bTestPlay = 1;
  ASSERT_EQ(StartFreePlay("boss.stg4", 0), 1);
  EXPECT_EQ(g_SaveData.m_nLifeStart, LIFE_UNLIMITED);
  EXPECT_EQ(g_SaveData.m_nLife, LIFE_UNLIMITED);
  EXPECT_EQ(g_SaveData.m_strStageKey, "boss.");
}

TEST_F(PlayStart, FailedLoad) {
  EXPECT_EQ(StartFreePlay("missing.stg4", 0), 0);
  // With no loader set, StartFreePlay fails with 0.
  SetStageFileLoader(nullptr);
  EXPECT_EQ(StartFreePlay("x.stg4", 0), 0);
}
