// The title scene on the scene harness: the mode menu, the load list and the menu layer.
#include "frontend/title_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/save_data.h"
#include "data/save_slots.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "host/dialog/dlg_input.h"
#include "host/fs/files.h"
#include "host/input/vk_codes.h"
#include "host/pixel_rules.h"
#include "host/text/cp932.h"
#include "platform/graphics/dd_types.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surface_lock.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"
#include "platform/input/menu_cursor.h"
#include "program/scene_manager.h"
#include "stage/harness/scene_harness.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;

namespace {

constexpr int SE_DECIDE = 1, SE_CANCEL = 2, SE_BUZZER = 3;
constexpr int KEEP = -99;  // the case does not look at this value

// Only the listed modes of the title list are enabled.
void EnableModes(std::initializer_list<int> modes) {
  std::vector<cCmd>& list = g_SystemData.m_vecTitleCmd;
  for (cCmd& c : list) c.m_bEnable = 0;
  for (int m : modes) list[static_cast<size_t>(m)].m_bEnable = 1;
}

void EnableAll() { EnableModes({0, 1, 2, 3, 4, 5, 6}); }

// Distinct ranking switches per play category, so the category a choice takes shows.
void SetRankings() {
  for (int c = 0; c < 4; ++c) g_SystemData.m_vecRankSetting[static_cast<size_t>(c)].m_bRanking = c % 2 == 0 ? 1 : 0;
}

uint32_t RawAt(DDSURFACEDATA* lpSD, int x, int y) {
  cSDLock lock;
  if (!lock.Lock(lpSD)) return 0xDEADBEEF;
  return pix::Load(lock.PixelAt(x, y), lock.m_nBytesPerPixel);
}

uint32_t PaletteColour(int n) {
  const PALETTEENTRY& e = g_Palette[n];
  return (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
}

cTitleScene& Title() { return *SceneHarness::Title(); }

// Writes story slot nSlot with a name the test can find again.
void WriteSlot(int nSlot, const char* szName) {
  std::filesystem::create_directories("user_data/story");
  cSaveData save;
  save.SetDefault();
  save.m_strName = szName;
  save.m_nGameScore = 4321;
  ASSERT_EQ(save.SaveToSlot(nSlot), 1);
}

}  // namespace

TEST(TitleScene, ModeMenuChoices) {
  struct Case {
    const char* name;
    std::vector<int> vecModes;
    int nPlayMode;
    const char* szKeys;  // after the fade-in
    int nRows, nRow;     // the menu on entry
    std::vector<int> vecSounds;
    int nState, nNext, nSaveKind, bRanking, nCloses;
    int nMode;  // the mode chosen, KEEP when none
  } cases[] = {
      {"only the end", {6}, 0, "1 Z, 2", 1, 0, {SE_DECIDE}, cTitleScene::STATE_MODE, KEEP, KEEP, KEEP, 1, TITLE_END},
      {"none enabled: mode 0", {}, 0, "1 Z, 1", 1, 0, {SE_DECIDE}, cTitleScene::STATE_FADEOUT, SCENE_WORLDMAP, 0, 1, 0,
       TITLE_NEW},
      {"back from the options", {0, 1, 2, 3, 4, 5, 6}, 5, "2", 7, 5, {}, cTitleScene::STATE_MODE, KEEP, KEEP, KEEP, 0,
       KEEP},
      {"after a new story", {0, 1, 2, 3, 4, 5, 6}, 0, "2", 7, 0, {}, cTitleScene::STATE_MODE, KEEP, KEEP, KEEP, 0, KEEP},
      // The mode chosen last is hidden now: the row number stands and wraps onto the menu.
      {"the last mode hidden now", {3, 6}, 5, "2", 2, 0, {}, cTitleScene::STATE_MODE, KEEP, KEEP, KEEP, 0, KEEP},
      {"free play cancelled", {0, 3, 6}, 3, "1 Z, 2", 3, 1, {SE_DECIDE}, cTitleScene::STATE_MODE, KEEP, 2, 1, 0,
       TITLE_FREE},
      {"replay cancelled", {4, 6}, 4, "1 Z, 2", 2, 0, {SE_DECIDE}, cTitleScene::STATE_MODE, KEEP, 3, 0, 0, TITLE_REPLAY},
      {"challenge", {2}, 2, "1 Z, 1", 1, 0, {SE_DECIDE}, cTitleScene::STATE_FADEOUT, SCENE_STAGESELECT, 1, 0, 0,
       TITLE_CHALLENGE},
      {"options", {5, 6}, 0, "1 Z, 1", 2, 0, {SE_DECIDE}, cTitleScene::STATE_FADEOUT, SCENE_OPTION, KEEP, KEEP, 0,
       TITLE_OPTION},
      {"continue", {1}, 1, "1 Z, 1", 1, 0, {SE_DECIDE}, cTitleScene::STATE_LOAD, KEEP, 0, 1, 0, TITLE_CONTINUE},
      {"down wraps to the top", {0, 1, 6}, 6, "1 D, 1, 1 Z, 1", 3, 2, {SE_DECIDE}, cTitleScene::STATE_FADEOUT,
       SCENE_WORLDMAP, 0, 1, 0, TITLE_NEW},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SceneHarness h;
    SetRankings();
    g_SystemData.m_bModePicture = 0;
    EnableModes({});
    for (int m : k.vecModes) g_SystemData.m_vecTitleCmd[static_cast<size_t>(m)].m_bEnable = 1;
    h.StartTitle(k.nPlayMode);
    h.Run("11");
    ASSERT_EQ(SceneHarness::State(), cTitleScene::STATE_MODE);
    EXPECT_EQ(Title().m_nModeCount, k.nRows);
    EXPECT_EQ(g_MenuCursor.m_pCur->nRow, k.nRow);
    const size_t nFrom = h.Trace().size();
    h.Run(k.szKeys);
    EXPECT_EQ(h.Sounds(nFrom), k.vecSounds);
    EXPECT_EQ(SceneHarness::State(), k.nState);
    EXPECT_EQ(h.Closes(), k.nCloses);
    if (k.nNext != KEEP) EXPECT_EQ(g_SceneManager.m_nNextScene, k.nNext);
    if (k.nSaveKind != KEEP) EXPECT_EQ(g_SceneManager.m_nSaveKind, k.nSaveKind);
    if (k.bRanking != KEEP) EXPECT_EQ(g_SceneManager.m_bRanking, k.bRanking);
    EXPECT_EQ(g_SceneManager.m_nPlayMode, k.nMode == KEEP ? k.nPlayMode : k.nMode);
  }
}

// Only the first seven entries of a longer list are modes.
TEST(TitleScene, EntriesPastTheSeventhAreNoModes) {
  SceneHarness h;
  g_SystemData.m_bModePicture = 0;
  g_SystemData.m_vecTitleCmd.resize(12);
  EnableModes({6, 7, 8, 9, 10, 11});
  g_SystemData.m_vecTitleCmd[11].m_strText = "a longer text than any mode";
  h.StartTitle();
  h.Run("11, 1 U, 1");
  EXPECT_EQ(Title().m_nModeCount, 1);
  EXPECT_EQ(Title().m_anMode[0], TITLE_END);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 0);
  EXPECT_EQ(g_vecMenuSD[0].nWidth, 6 * 32 + 34);  // "しゅうりょう" alone
}

// The challenge plays on with its file, or starts from a fresh save with a record per stage.
TEST(TitleScene, ChallengeWithAndWithoutItsFile) {
  for (bool bFile : {false, true}) {
    SCOPED_TRACE(bFile);
    SceneHarness h;
    EnableModes({2});
    g_SystemData.m_nStageCount = 4;
    if (bFile) {
      std::filesystem::create_directories("user_data/challenge");
      cSaveData save;
      save.SetDefault();
      save.m_nStageOpen = 3;
      save.m_vecStageClear.resize(2);
      ASSERT_EQ(save.SaveChallenge(), 1);
    }
    g_SaveData.m_nStageOpen = 9;
    h.StartTitle(2);
    h.Run("10, 1 Z, 12");
    EXPECT_EQ(g_SceneManager.m_nScene, SCENE_STAGESELECT);
    EXPECT_EQ(g_SceneManager.m_nPrevScene, SCENE_TITLE);
    EXPECT_EQ(g_SaveData.m_nStageOpen, bFile ? 3 : 1);
    EXPECT_EQ(g_SaveData.m_vecStageClear.size(), 4u);
  }
}

TEST(TitleScene, LoadListPagesRefusesEmptySlotsAndCancelsBack) {
  SceneHarness h;
  EnableAll();
  h.StartTitle(1);
  h.Run("10, 1 Z, 2");
  ASSERT_EQ(SceneHarness::State(), cTitleScene::STATE_LOAD);
  EXPECT_EQ(g_SaveSlots.size(), 99u);
  EXPECT_EQ(Title().m_nLoadRows, 10);
  EXPECT_EQ(g_MenuCursor.m_vecStack.size(), 2u);
  const TITLELAYOUT& layout = TitleLayout();
  // A page forward moves nine rows; the cursor keeps its place on the screen.
  h.Run("1 R, 1");
  EXPECT_EQ(Title().m_nLoadTop, 9);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 9);
  EXPECT_EQ(g_MenuCursor.m_pCur->x, layout.nLoadX);
  EXPECT_EQ(g_MenuCursor.m_pCur->y, layout.nLoadY);
  size_t nFrom = h.Trace().size();
  h.Run("1 Z, 1");
  EXPECT_EQ(h.Sounds(nFrom), std::vector<int>{SE_BUZZER});
  EXPECT_EQ(SceneHarness::State(), cTitleScene::STATE_LOAD);
  // Cancel: back to the mode menu with its cursor where it was.
  nFrom = h.Trace().size();
  h.Run("1 X, 1");
  EXPECT_EQ(h.Sounds(nFrom), std::vector<int>{SE_CANCEL});
  EXPECT_EQ(SceneHarness::State(), cTitleScene::STATE_MODE);
  EXPECT_EQ(g_MenuCursor.m_vecStack.size(), 1u);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 1);
  // Opened again, the list starts at its top.
  h.Run("1 Z, 2");
  EXPECT_EQ(Title().m_nLoadTop, 0);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 0);
}

// The default menu: "つづきから", a slot the test wrote, and the world map with that slot's data.
TEST(TitleScene, ContinueLoadsTheChosenSlotAndHandsOverToTheWorldMap) {
  SceneHarness h;
  EnableAll();
  WriteSlot(2, "bob");
  h.StartTitle();
  h.Run("10, 1 D, 1, 1 Z, 2, 1 D, 1, 1 D, 1");
  ASSERT_EQ(SceneHarness::State(), cTitleScene::STATE_LOAD);
  EXPECT_EQ(g_SceneManager.m_nPlayMode, TITLE_CONTINUE);
  EXPECT_EQ(g_MenuCursor.m_pCur->nRow, 2);
  const size_t nFrom = h.Trace().size();
  h.Run("1 Z, 12");
  EXPECT_EQ(h.Sounds(nFrom), std::vector<int>{SE_DECIDE});
  EXPECT_EQ(g_SceneManager.m_nScene, SCENE_WORLDMAP);
  EXPECT_EQ(g_SceneManager.m_nPrevScene, SCENE_TITLE);
  EXPECT_EQ(g_SceneManager.m_nSaveKind, 0);
  EXPECT_EQ(g_SaveData.m_strName, "bob");
  EXPECT_EQ(g_SaveData.m_nGameScore, 4321);
  EXPECT_EQ(g_MenuCursor.m_vecStack.size(), 1u);  // the hand-over resets the cursor
}

// A slot whose file is damaged after the list was read is refused, and the save data stays.
TEST(TitleScene, SlotDamagedAfterTheScanIsRefused) {
  SceneHarness h;
  EnableAll();
  WriteSlot(0, "old");
  h.StartTitle(1);
  h.Run("10, 1 Z, 2");
  ASSERT_EQ(SceneHarness::State(), cTitleScene::STATE_LOAD);
  ASSERT_EQ(g_SaveSlots[0].m_bExists, 1);
  std::string strPath;
  GetSlotPath(strPath, 0);
  qmtest::WriteAll(NativePath(strPath), "damaged");
  g_SaveData.m_strName = "current";
  const size_t nFrom = h.Trace().size();
  h.Run("1 Z, 2");
  EXPECT_EQ(h.Sounds(nFrom), std::vector<int>{SE_BUZZER});
  EXPECT_EQ(SceneHarness::State(), cTitleScene::STATE_LOAD);
  EXPECT_EQ(g_SaveData.m_strName, "current");
}

TEST(TitleScene, MenuLayerOfTexts) {
  SceneHarness h;
  h.SetPixels(true);
  g_SystemData.m_bModePicture = 0;
  EnableAll();
  h.StartTitle();
  h.Run("11");
  ASSERT_EQ(g_vecMenuSD.size(), 1u);
  EXPECT_EQ(g_vecMenuSD[0].nWidth, 226);  // six characters of 32 pixels, the cursor column and the frame
  EXPECT_EQ(g_vecMenuSD[0].nHeight, 226);
  EXPECT_EQ(TitleLayout().nMenuX, 192);
  EXPECT_EQ(TitleLayout().nMenuY, 240);
  const uint32_t frame = PaletteColour(240);
  EXPECT_EQ(h.Pixel(192, 300), frame);
  EXPECT_EQ(h.Pixel(192 + 225, 300), frame);
  EXPECT_EQ(h.Pixel(300, 240 + 225), frame);
  EXPECT_NE(h.Pixel(191, 300), frame);

  // A lost layer is drawn again before it is shown.
  DDSURFACEDATA& layer = g_vecMenuSD[0];
  layer.bLost = 1;
  h.Run("1");
  EXPECT_EQ(layer.bLost, 0);
  EXPECT_EQ(h.Pixel(192, 300), frame);
}

// With no mode enabled, mode 0 is shown alone in a box sized for its text.
TEST(TitleScene, MenuLayerWithNoModeEnabledShowsModeZero) {
  SceneHarness h;
  h.SetPixels(true);
  g_SystemData.m_bModePicture = 0;
  EnableModes({});
  h.StartTitle();
  h.Run("11");
  ASSERT_EQ(g_vecMenuSD.size(), 1u);
  EXPECT_EQ(g_vecMenuSD[0].nWidth, 5 * 32 + 34);  // "はじめから"
  EXPECT_EQ(g_vecMenuSD[0].nHeight, 34);
  // The cursor column holds only the window picture; the text's columns show something else.
  std::set<uint32_t> setBox;
  for (int y = 241; y < 273; ++y)
    for (int x = 193; x < 192 + 32; ++x) setBox.insert(h.Pixel(x, y));
  int nText = 0;
  for (int y = 241; y < 273; ++y)
    for (int x = 192 + 32; x < 192 + 192; ++x) nText += setBox.count(h.Pixel(x, y)) == 0;
  EXPECT_GT(nText, 100);
}

// With the mode picture, the layer holds the picture's rows of the enabled modes only, centred on 288.
TEST(TitleScene, MenuLayerOfPictureRows) {
  SceneHarness h;
  ASSERT_EQ(g_SystemData.m_bModePicture, 1);
  EnableModes({3, 6});
  h.StartTitle();
  h.Run("11");
  const int w = g_SystemSD[48].nWidth;
  ASSERT_GT(w, 0);
  EXPECT_EQ(TitleLayout().nMenuX, 288 - w / 2);
  ASSERT_EQ(g_vecMenuSD.size(), 1u);
  DDSURFACEDATA* pLayer = &g_vecMenuSD[0];
  DDSURFACEDATA* pPicture = &g_SystemSD[48];
  EXPECT_EQ(pLayer->nWidth, w + 32);
  EXPECT_EQ(pLayer->nHeight, 2 * 32 + 2);
  const int anMode[] = {3, 6};
  for (int i = 0; i < 2; ++i) {
    int nSame = 0, nProbes = 0;
    for (int y = 0; y < 32; y += 3)
      for (int x = 0; x < w; x += 5) {
        ++nProbes;
        nSame += RawAt(pLayer, 32 + x, 32 * i + y) == RawAt(pPicture, x, 32 * anMode[i] + y);
      }
    EXPECT_EQ(nSame, nProbes) << "row " << i;
  }
  // The rows differ from each other, so the probe tells them apart.
  int nDiffer = 0;
  for (int x = 0; x < w; ++x) nDiffer += RawAt(pPicture, x, 32 * 3 + 16) != RawAt(pPicture, x, 32 * 6 + 16);
  EXPECT_GT(nDiffer, 0);
}

// The demo's title: the cursor on "フリー", confirm, the stage file chosen in the browser, and the
// stage plays.
TEST(TitleScene, FreePlayOfTheDemoStageThroughTheFileBrowser) {
  SceneHarness h;
  h.StartTitle(TITLE_FREE);  // the mode chosen last
  h.Run("11");
  ASSERT_EQ(SceneHarness::State(), cTitleScene::STATE_MODE);
  ASSERT_EQ(Title().m_nModeCount, 7);
  EXPECT_EQ(Title().m_anMode[static_cast<size_t>(g_MenuCursor.m_pCur->nRow)], TITLE_FREE);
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

// A broken stage file chosen in FREE PLAY: the box naming it, the same line in the report log, and
// the title's menu again, where the next choice plays.
TEST(TitleScene, FreePlayOfABrokenStageSaysSoAndTheTitleStays) {
  SceneHarness h;
  h.StartTitle(TITLE_FREE);
  h.Run("11");
  const std::string strWhole = qmtest::ReadAll("data/stg4/c01-1.stg4_807");
  qmtest::WriteAll("data/stg4/broken.stg4_807", strWhole.substr(0, strWhole.size() / 2));
  HostQueueText("broken.stg4_807");
  HostQueueKey(VK_RETURN);
  h.Run("1 Z, 12");
  const std::string strBox = "ステージファイル data\\stg4\\broken.stg4_807 が破損しています！";
  EXPECT_EQ(h.Boxes(), std::vector<std::string>{strBox});
  EXPECT_NE(qmtest::ReportText().find(Utf8ToCp932(strBox) + "\r\n"), std::string::npos);
  EXPECT_EQ(g_SceneManager.m_nScene, SCENE_TITLE);
  EXPECT_EQ(SceneHarness::State(), cTitleScene::STATE_MODE);
  HostQueueText("c01-1.stg4_807");
  HostQueueKey(VK_RETURN);
  h.Run("1 Z, 200");
  EXPECT_EQ(g_SceneManager.m_nScene, SCENE_STAGE);
  EXPECT_EQ(SceneHarness::State(), cStageScene::STATE_PLAY);
  EXPECT_EQ(h.Closes(), 0);
}

// The mode menu with nothing happening: its frame is drawn once and then left in the back buffer,
// and every frame shown is the one a full drawing gives. A cursor move, a lost layer or anything else
// drawn into the back buffer has the frame drawn again.
TEST(TitleScene, IdleModeMenuIsDrawnOnceAndShowsTheSameFrame) {
  SceneHarness h;
  h.SetPixels(true);
  EnableAll();
  h.StartTitle();
  h.Run("11");
  ASSERT_EQ(SceneHarness::State(), cTitleScene::STATE_MODE);
  auto crcs = [&](size_t nFrom) {
    std::set<uint32_t> set;
    for (size_t i = nFrom; i < h.Trace().size(); ++i) set.insert(h.Trace()[i].nCrc);
    return set;
  };
  int nDrawn = Title().m_nMenuFramesDrawn;
  size_t nFrom = h.Trace().size();
  h.Run("8");
  EXPECT_LE(Title().m_nMenuFramesDrawn, nDrawn + 1);
  const uint32_t nIdle = h.Trace().back().nCrc;
  EXPECT_EQ(crcs(nFrom), std::set<uint32_t>{nIdle});

  // A lost layer is drawn again, and so is the frame: the same picture.
  nDrawn = Title().m_nMenuFramesDrawn;
  g_vecMenuSD[0].bLost = 1;
  h.Run("1");
  EXPECT_EQ(Title().m_nMenuFramesDrawn, nDrawn + 1);
  EXPECT_EQ(h.Trace().back().nCrc, nIdle);

  // Something else drawn into the back buffer (as the frame-rate text is) is drawn over.
  nDrawn = Title().m_nMenuFramesDrawn;
  const uint64_t nStamp = DDSurfaceStamp(&g_BackBuffer);
  DDBlt(&g_BackBuffer, 0, 0, 32, 32, &g_SystemSD[49], 0, 0, 0);
  ASSERT_NE(DDSurfaceStamp(&g_BackBuffer), nStamp);
  h.Run("1");
  EXPECT_EQ(Title().m_nMenuFramesDrawn, nDrawn + 1);
  EXPECT_EQ(h.Trace().back().nCrc, nIdle);

  // The cursor moves: new frames while it does, then one frame again.
  nFrom = h.Trace().size();
  h.Run("1 D, 8");
  const uint32_t nMoved = h.Trace().back().nCrc;
  EXPECT_NE(nMoved, nIdle);
  nDrawn = Title().m_nMenuFramesDrawn;
  h.Run("8");
  EXPECT_EQ(Title().m_nMenuFramesDrawn, nDrawn);
  EXPECT_EQ(h.Trace().back().nCrc, nMoved);
  h.Run("1 U, 8");
  EXPECT_EQ(h.Trace().back().nCrc, nIdle);
}

// The title makes the window picture whichever menu it shows: the frames of its windows (the save
// list of Continue, the frame rate) are drawn on it, with the mode picture too.
TEST(TitleScene, WindowPictureIsMadeForTheTitlesWindows) {
  for (int bModePicture : {1, 0}) {
    SCOPED_TRACE(bModePicture);
    SceneHarness h;
    g_SystemData.m_bModePicture = bModePicture;
    EnableAll();
    h.StartTitle();
    h.Run("11");
    const DDSURFACEDATA& window = g_SystemSD[45];
    EXPECT_TRUE(window.lpDT && window.lpDT->lpTexture);
  }
}
