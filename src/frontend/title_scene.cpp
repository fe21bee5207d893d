/*
 * Runs the title scene in four states: FadeIn, ModeMenu, LoadMenu and FadeOut. Enter loads the
 * title pictures, collects the enabled modes into m_anMode, puts the cursor on the last play mode,
 * then sizes and draws the mode layer. ModeMenu draws a frame only when MenuFrameNow differs from
 * the last frame drawn. On confirm, ChooseMode sets the play mode, save kind and ranking flag,
 * then picks the next scene or enters LoadMenu. LoadMenu scans the save slots once per visit and
 * loads the chosen one. The menu position is shared through the static returned by TitleLayout.
 */
#include "frontend/title_scene.h"

#include <algorithm>

#include "base/dialog_request.h"
#include "base/globals.h"
#include "base/guarded.h"
#include "base/scene.h"
#include "base/user_messages.h"
#include "base/util.h"
#include "data/play_start.h"
#include "data/save_data.h"
#include "data/save_slots.h"
#include "data/stage_clear.h"
#include "data/system_data.h"
#include "frontend/menu_layer.h"
#include "host/msg/messages.h"
#include "platform/graphics/compound.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/font.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"
#include "platform/input/input.h"
#include "platform/input/menu_cursor.h"
#include "platform/sound/se_request.h"
#include "platform/sound/sound_effect.h"
#include "stage/menu_draw.h"
#include "stage/palette_anim.h"
#include "stage/replay_keys.h"

namespace {

constexpr int WINDOW_SD = 45;     // bmp\Window.bmp
constexpr int TITLE_SD = 47;      // bmp\Title.bmp
constexpr int GAMEMODE_SD = 48;   // bmp\GameMode.bmp: one 32-pixel row per mode
constexpr int ACCESSORY_SD = 49;  // bmp\Accessory.bmp: the cursors
constexpr int TITLE_PICTURES[] = {TITLE_SD, GAMEMODE_SD, ACCESSORY_SD, WINDOW_SD};
constexpr int ROW = 32;
constexpr int LOAD_ROW = 16;
constexpr int LOAD_ROWS_MAX = 10;
constexpr int MODE_PICTURE_CENTRE = 288;
constexpr DWORD FRAME_COLOUR = 240;
constexpr WORD BUTTON_CONFIRM = 1;
constexpr WORD BUTTON_CANCEL = 2;
constexpr int SE_DECIDE = 1, SE_CANCEL = 2, SE_BUZZER = 3;

enum { CATEGORY_STORY = 0, CATEGORY_CHALLENGE = 1, CATEGORY_FREE = 2, CATEGORY_REPLAY = 3 };

cInput& Player1() { return VecAt(g_Input, 0); }

int RankingUsed(int nCategory) { return VecAt(g_SystemData.m_vecRankSetting, nCategory).m_bRanking; }

const std::vector<cCmd>& TitleCmds() { return g_SystemData.m_vecTitleCmd; }

}  // namespace

TITLELAYOUT& TitleLayout() {
  static TITLELAYOUT s_layout;
  return s_layout;
}

cTitleScene::cTitleScene() : cMenuScene(SCENE_TITLE, 3, 0, 1) {
  SetStates<cTitleScene>({&cTitleScene::FadeIn, &cTitleScene::ModeMenu, &cTitleScene::LoadMenu,
                          &cTitleScene::FadeOut});
}

cTitleScene::~cTitleScene() {
  // The pictures are released only while a drawing device exists.
  if (g_lpDTCon || g_lpDDrawCon)
    for (int i : TITLE_PICTURES) DDReleaseSurface(&g_SystemSD[i]);
  ReleaseMenuLayers();
}

void cTitleScene::Enter() {
  PlaySceneBgm();
  for (int i : TITLE_PICTURES) {
    // The first picture that fails to load posts a close, and the rest are skipped.
    if (!DDLoadSurfaceTable(g_SystemSD, &i, 1)) {
      PostMessage(g_hWnd, WM_CLOSE, 0, 0);
      break;
    }
  }
  g_MenuCursor.Reset();
  m_menuFrame = TITLEMENUFRAME{};
  m_nMenuFramesDrawn = 0;

  // Only the first seven entries of the list are modes.
  const std::vector<cCmd>& list = TitleCmds();
  m_nModeCount = cCmd::CollectEnabled(list, TITLE_MODES, m_anMode.data());  // none enabled: TITLE_NEW alone
  CURSORSTATE& cur = *g_MenuCursor.m_pCur;
  // When the last play mode is among the enabled modes, the loop moves the cursor to its index.
  // For example, with modes {0, 2, 5} enabled, mode 5 gives row 2; otherwise the row stays at the
  // mode number itself.
  cur.nRow = g_SceneManager.m_nPlayMode;
  for (int i = 0; i < m_nModeCount; ++i)
    if (m_anMode[static_cast<size_t>(i)] == g_SceneManager.m_nPlayMode) cur.nRow = i;

  const int nPictureW = g_SystemSD[GAMEMODE_SD].nWidth;
  TITLELAYOUT& layout = TitleLayout();
  // The mode picture is centred on x 288; a 200-pixel picture gives nMenuX 188.
  if (g_SystemData.m_bModePicture) layout.nMenuX = MODE_PICTURE_CENTRE - nPictureW / 2;

  // The layer's size follows what it shows: the enabled modes.
  ReleaseMenuLayers();
  // The extra 32 pixels leave a column for the cursor left of the rows.
  int w = nPictureW + ROW;
  if (!g_SystemData.m_bModePicture) {
    int nChars = 0;
    for (int i = 0; i < m_nModeCount; ++i)
      nChars = std::max(nChars, CountChars(VecAt(list, m_anMode[static_cast<size_t>(i)]).m_strText.c_str()));
    // In text mode the width follows the widest label: 6 characters give 6 * 32 + 34 = 226. With 4
    // modes the height is 130.
    w = nChars * ROW + 34;
  }
  const int h = m_nModeCount * ROW + 2;
  // If the layer cannot be made, the window is asked to close instead of drawing it.
  if (!DDAppendSurfaceVec(g_vecMenuSD, g_vecMenuSDInfo, w, h, 1, 0, 0, 0)) PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  else DrawMenuLayer();
  m_bLoadStarted = 0;
}

void cTitleScene::DrawMenuLayer() {
  if (g_vecMenuSD.empty()) return;
  // The draw count is part of MenuFrameNow, so each redraw of the layer forces the next menu frame
  // to be drawn.
  ++m_nLayerDraws;
  DDSURFACEDATA& layer = g_vecMenuSD[0];
  const std::vector<cCmd>& list = TitleCmds();
  DDClear(&layer, 0);
  if (g_SystemData.m_bModePicture) {
    for (int i = 0; i < m_nModeCount; ++i)
      DDBlt(&layer, ROW, ROW * i, g_SystemSD[GAMEMODE_SD].nWidth, ROW, &g_SystemSD[GAMEMODE_SD], 0,
            ROW * m_anMode[static_cast<size_t>(i)], 0);
    return;
  }
  DDDrawFramedBox(&layer, 1, 1, layer.nWidth - 2, layer.nHeight - 2, &g_SystemSD[WINDOW_SD], 1, FRAME_COLOUR);
  for (int i = 0; i < m_nModeCount; ++i)
    Font32.Draw(&layer, ROW, ROW * i, VecAt(list, m_anMode[static_cast<size_t>(i)]).m_strText.c_str(), 0);
}

void cTitleScene::DrawScene() {
  DDBlt(&g_BackBuffer, 0, 0, 640, 480, &g_SystemSD[TITLE_SD], 0, 0, 0);
  if (!g_vecMenuSD.empty()) {
    DDSURFACEDATA& layer = g_vecMenuSD[0];
    // A lost layer is drawn again before it is copied and marked as restored.
    if (layer.bLost) {
      DrawMenuLayer();
      layer.bLost = 0;
    }
    const TITLELAYOUT& layout = TitleLayout();
    DDBlt(&g_BackBuffer, layout.nMenuX, layout.nMenuY, layer.nWidth, layer.nHeight, &layer, 0, 0, 1);
  }
  AnimatePalette();
}

void cTitleScene::FadeIn() {
  if (g_nBpp == 8) DrawMenuLayer();
  cMenuScene::FadeIn();
}

void cTitleScene::ModeMenu() {
  cInput& in = Player1();
  const TITLELAYOUT& layout = TitleLayout();
  g_MenuCursor.MoveGrid(&in.m_wDir, layout.nMenuX, layout.nMenuY, 0, ROW, 1, m_nModeCount);
  DS_PlayCursorSE(&in.m_wDir, 2, 0);
  if (!(in.m_wButton & BUTTON_CONFIRM)) {
    const bool bLayerLost = !g_vecMenuSD.empty() && g_vecMenuSD[0].bLost;
    // A frame is skipped only when one has been drawn before and the back buffer stamp, layer draw
    // count, layout and cursor all match it; a lost layer always forces drawing.
    if (!bLayerLost && m_menuFrame.nBackStamp != 0 && MenuFrameNow() == m_menuFrame) {
      AnimatePalette();  // what the drawing would have done besides drawing
      return;
    }
    DrawScene();
    const CURSORSTATE& cur = *g_MenuCursor.m_pCur;
    DDBlt(&g_BackBuffer, cur.x, cur.y, ROW, ROW, &g_SystemSD[ACCESSORY_SD], 0, 0, 1);
    // Recorded after the cursor is drawn, so next frame's comparison matches the finished frame.
    m_menuFrame = MenuFrameNow();
    ++m_nMenuFramesDrawn;
    return;
  }
  RequestSE(SE_DECIDE);
  // The row is clamped into the enabled modes before it indexes m_anMode.
  const int nRow = std::clamp(g_MenuCursor.m_pCur->nRow, 0, m_nModeCount - 1);
  ChooseMode(m_anMode[static_cast<size_t>(nRow)]);
}

TITLEMENUFRAME cTitleScene::MenuFrameNow() const {
  const CURSORSTATE& cur = *g_MenuCursor.m_pCur;
  const TITLELAYOUT& layout = TitleLayout();
  return TITLEMENUFRAME{DDSurfaceStamp(&g_BackBuffer), m_nLayerDraws, layout.nMenuX, layout.nMenuY, cur.x, cur.y};
}

void cTitleScene::ChooseMode(int nMode) {
  cSceneManager& mgr = g_SceneManager;
  mgr.m_nPlayMode = nMode;
  auto leave = [&](int nNext) {
    mgr.m_nNextScene = nNext;
    m_nState = STATE_FADEOUT;
  };
  auto category = [&](int nCategory) {
    // The category sets the save kind and whether its results are ranked.
    mgr.m_nSaveKind = nCategory;
    mgr.m_bRanking = RankingUsed(nCategory);
  };
  switch (nMode) {
    case TITLE_NEW:
      category(CATEGORY_STORY);
      ResetNewStory();
      leave(SCENE_WORLDMAP);
      break;
    case TITLE_CONTINUE:
      category(CATEGORY_STORY);
      // Push keeps the mode cursor; cancel in LoadMenu pops back to it.
      g_MenuCursor.Push(0);
      m_nState = STATE_LOAD;
      m_bLoadStarted = 0;
      break;
    case TITLE_CHALLENGE:
      category(CATEGORY_CHALLENGE);
      // Without a challenge save, the defaults get one empty clear record per stage, with a
      // negative stage count treated as 0.
      if (!g_SaveData.LoadChallenge()) {
        g_SaveData.SetDefault();
        g_SaveData.m_vecStageClear.assign(static_cast<size_t>(std::max(g_SystemData.m_nStageCount, 0)),
                                          cStageClear());
      }
      leave(SCENE_STAGESELECT);
      break;
    case TITLE_FREE:
      category(CATEGORY_FREE);
      // Free play and replay leave only when the open request succeeds; otherwise the mode menu
      // stays.
      if (RequestStageOpen()) leave(SCENE_STAGE);
      break;
    case TITLE_REPLAY:
      category(CATEGORY_REPLAY);
      if (RequestReplayOpen()) leave(SCENE_STAGE);
      break;
    case TITLE_OPTION: leave(SCENE_OPTION); break;
    // Any other mode asks the window to close.
    default: PostMessage(g_hWnd, WM_CLOSE, CLOSE_ASKED, 0); break;
  }
}

void cTitleScene::LoadMenu() {
  CURSORSTATE& cur = *g_MenuCursor.m_pCur;
  // The first frame of each visit resets the cursor and top row and scans the slots.
  if (!m_bLoadStarted) {
    cur = CURSORSTATE{};
    m_nLoadTop = 0;
    m_bLoadStarted = 1;
    ScanSaveSlots(&g_SaveSlots);
  }
  cInput& in = Player1();
  const TITLELAYOUT& layout = TitleLayout();
  const int nCount = static_cast<int>(g_SaveSlots.size());
  // At most 10 slot rows are visible; MoveList scrolls m_nLoadTop through the rest.
  m_nLoadRows = std::min(nCount, LOAD_ROWS_MAX);
  g_MenuCursor.MoveList(&in.m_wDir, 1, &m_nLoadTop, layout.nLoadY, LOAD_ROW, layout.nLoadX, m_nLoadRows, nCount, 1);
  DS_PlayCursorSE(&in.m_wDir, 3, 0);
  CURSORSTATE& now = *g_MenuCursor.m_pCur;
  if (in.m_wButton & BUTTON_CONFIRM) {
    // A slot that cannot be read now (its file changed since the scan) is refused like an empty
    // one; the save data stays as it was.
    if (!VecAt(g_SaveSlots, now.nRow).m_bExists || !g_SaveData.LoadFromSlot(now.nRow)) {
      RequestSE(SE_BUZZER);
      return;
    }
    RequestSE(SE_DECIDE);
    g_SceneManager.m_nNextScene = SCENE_WORLDMAP;
    m_nState = STATE_FADEOUT;
    return;
  }
  if (in.m_wButton & BUTTON_CANCEL) {
    RequestSE(SE_CANCEL);
    g_MenuCursor.Pop(1);
    // Clearing m_bLoadStarted makes the next visit scan the slots again.
    m_nState = STATE_MODE;
    m_bLoadStarted = 0;
    return;
  }
  // Unlike the mode menu, the slot list is drawn on every frame.
  DDBlt(&g_BackBuffer, 0, 0, 640, 480, &g_SystemSD[TITLE_SD], 0, 0, 0);
  AnimatePalette();
  DrawSaveSlots(&g_BackBuffer, layout.nLoadX, layout.nLoadY, g_SaveSlots, m_nLoadTop, m_nLoadRows);
  DDBlt(&g_BackBuffer, now.x, now.y, LOAD_ROW, LOAD_ROW, &g_SystemSD[ACCESSORY_SD], 64, 0, 1);
}

BOOL cTitleScene::RequestStageOpen() { return RequestFileDialog(WM_GAME_OPENSTAGE) != 0 ? TRUE : FALSE; }
