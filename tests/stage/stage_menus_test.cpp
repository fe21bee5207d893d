// The pause menu and the continue prompt of stage play: the shared cursor, window and box helpers.
#include <gtest/gtest.h>

#include "data/save_data.h"
#include "data/system_data.h"
#include "platform/graphics/palette.h"
#include "platform/input/menu_cursor.h"
#include "program/sound_sink.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/menu_draw.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

using namespace qmstage;

namespace {

constexpr int MENU_Y = 272;  // the y of both menu points

StageBuilder FlatStage() {
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

uint32_t FrameColour() {
  const PALETTEENTRY& e = g_Palette[240];
  return (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
}

}  // namespace

TEST(StageMenus, PauseMenuIsACommandWindowWithTheSharedCursor) {
  StageHarness h;
  h.SetFadeTime(1);
  h.SetPixels(true);
  h.Load(FlatStage().Build());
  h.Start(eSTART::FREE);
  h.Run("5, 1 Space, 2");
  cStageScene& scene = *g_lpStageScene;
  ASSERT_EQ(scene.m_nState, cStageScene::STATE_PAUSE);
  const int x = GetCmdWindowX(320, scene.m_vecPauseCmd);
  EXPECT_EQ(g_StageLayout[0].x, x);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 1);
  EXPECT_EQ(g_MenuCursor.m_pCur->x, x);
  EXPECT_EQ(g_MenuCursor.m_pCur->y, MENU_Y + 16);
  // Three commands in free play (no way back to the map): the window's frame lies around them.
  EXPECT_EQ(h.Pixel(x + 20, MENU_Y - 1), FrameColour());
  EXPECT_EQ(h.Pixel(x + 20, MENU_Y + 3 * 16), FrameColour());
  // Down twice wraps to the top; the cursor sound does not go through the main window.
  h.Run("1 D, 1, 1 D, 1");
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 0);
  EXPECT_EQ(g_MenuCursor.m_pCur->y, MENU_Y);
  for (size_t i = 7; i < h.Trace().size(); ++i) EXPECT_TRUE(h.Trace()[i].vecSound.empty()) << i;
}

TEST(StageMenus, ContinuePromptIsABoxOfTheTwoSystemTexts) {
  StageHarness h;
  h.SetFadeTime(1);
  h.SetPixels(true);
  h.Load(FlatStage().TimeLimit(1).Build());
  g_SystemData.m_bStoryMissPrompt = 1;
  h.Start(eSTART::STORY, 2);
  h.Run("132");
  ASSERT_EQ(g_lpStageScene->m_nState, cStageScene::STATE_CONTINUE);
  const int x = GetSysTextBoxX(320, 23, 2, 1);
  EXPECT_EQ(g_StageLayout[1].x, x);
  EXPECT_EQ(g_MenuCursor.m_pCur->x, x);
  EXPECT_EQ(g_MenuCursor.m_pCur->y, MENU_Y);
  EXPECT_EQ(h.Pixel(x + 20, MENU_Y - 1), FrameColour());
  EXPECT_EQ(h.Pixel(x + 20, MENU_Y + 2 * 16), FrameColour());
  h.Run("1 D, 1");
  EXPECT_EQ(g_MenuCursor.m_pCur->y, MENU_Y + 16);
}

// Database sound 0 plays nothing; a negative number reaches the system sounds (or, below them,
// the main window's report).
TEST(StageMenus, DatabaseSoundsOfStagePlaySkipOnlyNumberZero) {
  cSoundSink sink;
  for (int n : {0, -1, -17}) StageDbSE(n);
  StageDbSE(3);
  StageSE(SE_DECIDE);
  EXPECT_EQ(sink.Sounds(), (std::vector<int>{15, -1, 19, SE_DECIDE}));
}
