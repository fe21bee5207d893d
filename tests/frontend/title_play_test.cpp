// The title on the scene harness, from the first frame of the game to the scene it hands over to.
#include <gtest/gtest.h>

#include "core/scene_manager.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "frontend/menu_cursor.h"
#include "frontend/title_scene.h"
#include "host/dialog/dlg_input.h"
#include "host/input/vk_codes.h"
#include "stage/harness/scene_harness.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

constexpr int SE_DECIDE = 1;

}  // namespace

// The demo's title: the cursor on "フリー", confirm, the stage file chosen in the browser, and the
// stage plays.
TEST(TitlePlay, FreePlayOfTheDemoStageThroughTheFileBrowser) {
  SceneHarness h;
  h.StartTitle();
  h.Run("12");
  ASSERT_NE(SceneHarness::Title(), nullptr);
  EXPECT_EQ(SceneHarness::State(), cTitleScene::STATE_MODE);
  const cTitleScene& title = *SceneHarness::Title();
  ASSERT_EQ(title.m_nModeCount, 3);
  EXPECT_EQ(title.m_anMode[static_cast<size_t>(g_MenuCursor.m_pCur->nRow)], TITLE_FREE);
  g_EdStage = cEdStage();
  HostQueueText("c01-1.stg4_807");
  HostQueueKey(VK_RETURN);
  h.Run("1 Z, 12");
  EXPECT_EQ(h.Sounds(), std::vector<int>{SE_DECIDE});
  EXPECT_EQ(g_SceneManager.m_nScene, SCENE_STAGE);
  EXPECT_EQ(g_SceneManager.m_nPlayMode, TITLE_FREE);
  EXPECT_EQ(g_SceneManager.m_nSaveKind, 2);
  EXPECT_EQ(g_SaveData.m_strStagePath, "data\\stg4\\c01.");
  EXPECT_EQ(g_EdStage.m_strName, "c01-1");
  h.Run("200");
  EXPECT_EQ(SceneHarness::State(), cStageScene::STATE_PLAY);
  EXPECT_EQ(h.Closes(), 0);
}
