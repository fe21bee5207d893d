/*
 * Runs the challenge's stage select in three states: FadeIn, StageList and FadeOut. DrawListLayer
 * draws the list layer (element 0 of g_vecMenuSD): the heading, the total score, the world rows
 * from m_nTop with cleared marks and best scores, and the ranking when it is shown. Any direction
 * input makes the world under the cursor the current stage through PreviewStage, which also
 * reloads its ranking, and the layer is redrawn. Confirm loads the world's first stage file, sets
 * stage, part and lives in g_SaveData, and stores the cursor and top row in g_SceneManager. Enter
 * reads those values back on the next visit, so the list reopens where it was left.
 */
#include "frontend/stage_select_scene.h"

#include <algorithm>
#include <vector>

#include "base/globals.h"
#include "base/guarded.h"
#include "base/number_text.h"
#include "base/path_table.h"
#include "base/scene.h"
#include "base/util.h"
#include "data/ranking.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/stage_file.h"
#include "data/system_data.h"
#include "frontend/menu_layer.h"
#include "host/msg/messages.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/font.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"
#include "platform/input/input.h"
#include "platform/input/menu_cursor.h"
#include "platform/sound/se_request.h"
#include "platform/sound/sound_effect.h"
#include "stage/palette_anim.h"
#include "stage/ranking_draw.h"

namespace {

constexpr int WINDOW_SD = 45;  // bmp\Window.bmp
constexpr int SELECT_BGM = 2;
constexpr int CATEGORY = 1;       // the challenge
constexpr int TITLE_MODE = 2;     // the title's mode text heads the list
constexpr int PATH_STAGE_PREFIX = 37;
constexpr int EXT_STAGE = 1;
constexpr int WORLD_TEXT = 0, BEST_TEXT = 3, TOTAL_TEXT = 4;
constexpr int LIST_X = 32, LIST_Y = 160, ROW_H = 32;
constexpr int MAX_ROWS = 10;
constexpr int RANK_X = 292, RANK_Y = 108;
constexpr int UNLIMITED_LIVES = 999999;
constexpr WORD BTN_CONFIRM = 1, BTN_CANCEL = 2, BTN_RANKING = 4, BTN_GENRE = 8;
constexpr WORD DIR_ANY = 15;

}  // namespace

cStageSelectScene::cStageSelectScene() : cMenuScene(SCENE_STAGESELECT, 15, SELECT_BGM, 1) {
  SetStates<cStageSelectScene>(
      {&cStageSelectScene::FadeIn, &cStageSelectScene::StageList, &cStageSelectScene::FadeOut});
}

cStageSelectScene::~cStageSelectScene() {
  ReleaseMenuPictures({SD_ACCESSORY, WINDOW_SD});
  ReleaseMenuLayers();
}

std::string cStageSelectScene::WorldFileName(int n) {
  std::string str;
  // The world number is zero-padded to two digits; world 3 gives "03-1" and world 12 gives "12-1"
  // between the prefix path and the extension.
  StrFormat(str, "%s%02d-1.%s", g_astrPath[PATH_STAGE_PREFIX].c_str(), n, g_astrExt[EXT_STAGE].c_str());
  return str;
}

bool cStageSelectScene::CategoryRanks() const {
  // The size is checked before indexing, so a settings list without the challenge entry means no
  // ranking.
  return g_SystemData.m_vecRankSetting.size() > CATEGORY && g_SystemData.m_vecRankSetting[CATEGORY].m_bRanking;
}

void cStageSelectScene::CountRows() {
  // With m_bSelectAll every stage is listed, otherwise only the opened ones.
  m_nWorldCount = g_SystemData.m_bSelectAll ? g_SystemData.m_nStageCount : g_SaveData.m_nStageOpen;
  // At most 10 rows; for example, 14 worlds with the top at 10 give 4 rows. A top past the end
  // gives a negative count, and no rows are drawn.
  m_nVisibleRows = std::min(MAX_ROWS, m_nWorldCount - m_nTop);
}

void cStageSelectScene::PreviewStage(int n) {
  cSaveData& save = g_SaveData;
  save.SetCurrentStage(WorldFileName(n).c_str(), 0, 0, 0);
  if (g_SceneManager.m_bRanking)
    LoadRanking(&g_Ranking, g_SceneManager.m_nSaveKind, save.m_strStagePath.c_str(), save.m_bNumbered,
                save.m_nNumber1, save.m_nNumber2);
}

void cStageSelectScene::Enter() {
  PlaySceneBgm();
  LoadMenuPictures({SD_ACCESSORY, WINDOW_SD});
  g_MenuCursor.Reset();
  g_MenuCursor.m_pCur->nRow = g_SceneManager.m_nSelectCursor;
  m_nTop = g_SceneManager.m_nSelectTop;
  // Rows count from 0 and worlds from 1, hence the + 1.
  PreviewStage(g_MenuCursor.m_pCur->nRow + 1);
  BuildListLayer();
}

void cStageSelectScene::BuildListLayer() {
  BuildMenuLayer(640, 480, [this](DDSURFACEDATA* p) { DrawListLayer(p); });
}

void cStageSelectScene::DrawListLayer(DDSURFACEDATA* lpDstSD) {
  const cSystemData& sys = g_SystemData;
  const cSaveData& save = g_SaveData;
  Font32.DrawWindow(lpDstSD, 1, 1, 638, 478);
  const std::string& strHead = VecAt(sys.m_vecTitleCmd, TITLE_MODE).m_strText;
  // The heading is centred on x 320 with 32-pixel characters.
  Font32.Draw(lpDstSD, 320 - CountChars(strHead.c_str()) * 32 / 2, 32, strHead.c_str(), 0);
  // The total appears only when it is positive and the system data asks for it.
  if (sys.m_bSelectTotal && save.m_nTotalScore > 0) {
    std::string str = VecAt(sys.m_vecText, TOTAL_TEXT);
    std::string strNumber;
    IntToStr(strNumber, save.m_nTotalScore, 0, 0, 0);
    str += strNumber;
    Font16.Draw(lpDstSD, 320 - CountChars(str.c_str()) * 16 / 2, 88, str.c_str(), 0);
  }
  if (!save.m_bShowRanking && sys.m_bSelectScore) {
    const std::string str = "         " + VecAt(sys.m_vecText, BEST_TEXT);
    Font32.Draw(lpDstSD, 32, 128, str.c_str(), 0);
  }
  CountRows();
  const std::string& strWorld = VecAt(sys.m_vecText, WORLD_TEXT);
  const int w = CountChars(strWorld.c_str());
  for (int i = 0; i < m_nVisibleRows; ++i) {
    const int k = m_nTop + i;
    const int y = LIST_Y + ROW_H * i;
    std::string strNumber;
    IntToStr(strNumber, k + 1, 0, 0, 0);
    Font32.Draw(lpDstSD, 64, y, (strWorld + strNumber).c_str(), 0);
    // Worlds past the stage-clear list count as not cleared, with best score 0.
    const bool bKnown = k >= 0 && static_cast<size_t>(k) < save.m_vecStageClear.size();
    if (bKnown && save.m_vecStageClear[static_cast<size_t>(k)].m_bCleared)
      DDBlt(lpDstSD, (w + 4) * 32, y, 32, 32, &g_SystemSD[SD_ACCESSORY], 96, 0, 1);
    if (sys.m_bSelectScore) {
      std::string strScore;
      IntToStr(strScore, bKnown ? save.m_vecStageClear[static_cast<size_t>(k)].m_nBestScore : 0, 0, 0, 0);
      Font32.Draw(lpDstSD, (w + 4) * 32 + 64, y, strScore.c_str(), 0);
    }
  }
  if (CategoryRanks() && save.m_bShowRanking) DrawRanking(g_Ranking, lpDstSD, RANK_X, RANK_Y, save.m_nRankGenre, -1);
}

void cStageSelectScene::RedrawLayer() {
  if (!g_vecMenuSD.empty()) DrawListLayer(&g_vecMenuSD[0]);
}

void cStageSelectScene::DrawScreen() {
  ShowMenuLayer([this](DDSURFACEDATA* p) { DrawListLayer(p); });
}

void cStageSelectScene::FadeIn() {
  // In 8-bit mode the layer is drawn again on each fade frame before it is shown.
  if (g_nBpp == 8) RedrawLayer();
  DrawScreen();
  if (DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, g_SceneManager.m_nFadeTime, g_Palette, 0)) m_nState = 1;
}

void cStageSelectScene::StageList() {
  cInput& in = g_Input[0];
  cSaveData& save = g_SaveData;
  CountRows();
  // MoveList moves the cursor and scrolls m_nTop within m_nWorldCount, with m_nVisibleRows rows on
  // screen.
  g_MenuCursor.MoveList(&in.m_wDir, 1, &m_nTop, LIST_Y, ROW_H, LIST_X, m_nVisibleRows, m_nWorldCount, 1);
  DS_PlayCursorSE(&in.m_wDir, 3, 0);
  CURSORSTATE& cur = *g_MenuCursor.m_pCur;
  if (in.m_wDir & DIR_ANY) {
    PreviewStage(cur.nRow + 1);
    RedrawLayer();
  }
  if (in.m_wButton & BTN_CONFIRM) {
    const std::string strName = WorldFileName(cur.nRow + 1);
    // A failed load plays the buzzer, shows an error box and leaves the scene on the list.
    if (LoadStageFile(strName.c_str(), 1, &g_EdStageStart)) {
      RequestSE(1);
      // The current stage is taken from the path of the loaded stage, not from the name built
      // above.
      save.SetCurrentStage(g_EdStage.m_strPath.c_str(), 0, 0, 0);
      save.m_nPart = 1;
      save.m_nStage = cur.nRow + 1;
      if (VecAt(g_SystemData.m_vecInfiniteLife, CATEGORY)) {
        save.m_nLifeStart = save.m_nLife = UNLIMITED_LIVES;
      } else {
        save.m_nLifeStart = VecAt(g_SystemData.m_vecStartLife, CATEGORY);
        // One life is in play, so the stock is the start minus one.
        save.m_nLife = save.m_nLifeStart - 1;
      }
      save.m_bFromStageSelect = 1;
      g_SceneManager.m_nSelectCursor = cur.nRow;
      g_SceneManager.m_nSelectTop = m_nTop;
      g_SceneManager.m_nNextScene = SCENE_STAGE;
      g_SceneManager.m_nPrevScene = SCENE_STAGESELECT;
      m_nState = 2;
      return;
    }
    RequestSE(3);
    ErrorBoxf(SJC("ステージファイル %s が読み込めません！"), strName.c_str());
  } else if (in.m_wButton & BTN_CANCEL) {
    RequestSE(2);
    g_SceneManager.m_nNextScene = SCENE_TITLE;
    g_SceneManager.m_nPrevScene = SCENE_STAGESELECT;
    m_nState = 2;
    return;
  }
  // The ranking toggles only where the category ranks; elsewhere the flag is forced off.
  if (in.m_wButton & BTN_RANKING) {
    if (CategoryRanks()) {
      RequestSE(6);
      save.m_bShowRanking = !save.m_bShowRanking;
      RedrawLayer();
    } else {
      save.m_bShowRanking = 0;
    }
  } else if ((in.m_wButton & BTN_GENRE) && CategoryRanks()) {
    // The genre advances only when there are at least two, but the layer is redrawn either way.
    if (g_SystemData.GetRankGenreCount(g_SceneManager.m_nSaveKind) >= 2) {
      RequestSE(6);
      save.NextRankGenre(g_SceneManager.m_nSaveKind, 1);
    }
    RedrawLayer();
  }
  DrawScreen();
  // The cursor row is drawn relative to the top row; for example, row 12 with top 5 gives y = 160
  // + 32 * 7 = 384.
  DDBlt(&g_BackBuffer, LIST_X, LIST_Y + ROW_H * (cur.nRow - m_nTop), 32, 32, &g_SystemSD[SD_ACCESSORY], 0, 0, 1);
}
