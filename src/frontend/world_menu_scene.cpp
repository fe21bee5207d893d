/*
 * Runs the menu opened from the world map: a list of enabled commands that leads to a save slot
 * list, an auto-save switch, a return to the map and a quit to the title. SetStates binds the ST_
 * values in order to the state methods. ItemMenu turns the chosen command's list index into a
 * state and pushes a cursor level, which BackToItems pops, so the item cursor survives underneath.
 * Each sub-screen keeps its step in m_nSubState, which starts at 0, and its choices read and
 * change g_SaveData and g_SaveSlots.
 */
#include "frontend/world_menu_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/guarded.h"
#include "base/number_text.h"
#include "base/scene.h"
#include "base/util.h"
#include "data/save_data.h"
#include "data/save_slots.h"
#include "data/system_data.h"
#include "frontend/menu_layer.h"
#include "host/msg/messages.h"
#include "platform/graphics/compound.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/font.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"
#include "platform/input/input.h"
#include "platform/input/menu_cursor.h"
#include "platform/sound/se_request.h"
#include "platform/sound/sound_effect.h"
#include "stage/menu_draw.h"
#include "stage/palette_anim.h"

namespace {

constexpr int WINDOW_SD = 45;  // bmp\Window.bmp
constexpr int SYMBOL_SD = 50;  // bmp\Symbol.bmp
constexpr int WORLD_BGM = 1;   // the map's music goes on
constexpr DWORD BACK_COLOUR = 16;
constexpr DWORD FRAME_COLOUR = 240;
constexpr int ITEM_X = 264, ITEM_Y = 192;
constexpr int TOTAL_Y = 260;
constexpr int SAVE_X = 152, SAVE_Y = 160;
constexpr int SAVE_CHOICE_Y = 400, AUTO_CHOICE_Y = 224, NO_SLOT_Y = 232, QUIT_CHOICE_Y = 224;
constexpr int TOTAL_TEXT = 4;
constexpr int SAVE_TEXT = 12, AUTO_TEXT = 14, NO_SLOT_TEXT = 16, QUIT_TEXT = 17;
constexpr int MAX_SAVE_ROWS = 10;
constexpr WORD BTN_CONFIRM = 1, BTN_CANCEL = 2;

// ItemMenu adds a command's list index to ST_SAVE, so commands 0 to 3 open save, auto-save, back
// to map and quit; e.g. index 1 gives ST_AUTOSAVE, state 3.
enum : int { ST_FADEIN, ST_ITEMS, ST_SAVE, ST_AUTOSAVE, ST_BACK, ST_QUIT, ST_FADEOUT };

void Background() { DDFillRect(&g_BackBuffer, 0, 0, g_BackBuffer.nWidth, g_BackBuffer.nHeight, BACK_COLOUR); }

// A fresh state for a sub-screen's cursor, on row nRow.
void StartCursor(int nRow) {
  *g_MenuCursor.m_pCur = CURSORSTATE();
  // The whole level is reset, not only the row, so no position from an earlier sub-screen remains.
  g_MenuCursor.m_pCur->nRow = nRow;
}

// A two-row choice of system texts nText, nText + 1 at y; its box's x.
int MoveChoice(cInput& in, int nText, int y) {
  // One column of two 16-pixel rows: row 0 is the first text and row 1 the second.
  const int x = GetSysTextBoxX(320, nText, 2, 1);
  g_MenuCursor.MoveGrid(&in.m_wDir, x, y, 0, 16, 1, 2);
  DS_PlayCursorSE(&in.m_wDir, 2, 0);
  return x;
}

}  // namespace

cWorldMenuScene::cWorldMenuScene() : cMenuScene(SCENE_WORLDMENU, 3, WORLD_BGM, 0) {
  SetStates<cWorldMenuScene>({&cWorldMenuScene::FadeIn, &cWorldMenuScene::ItemMenu, &cWorldMenuScene::SaveMenu,
                              &cWorldMenuScene::AutoSaveMenu, &cWorldMenuScene::BackToMap,
                              &cWorldMenuScene::QuitToTitle, &cWorldMenuScene::FadeOut});
}

cWorldMenuScene::~cWorldMenuScene() {
  ReleaseMenuPictures({WINDOW_SD, SYMBOL_SD, SD_ACCESSORY});
}

void cWorldMenuScene::Enter() {
  PlaySceneBgm();
  LoadMenuPictures({WINDOW_SD, SYMBOL_SD, SD_ACCESSORY});
  // m_anItem gets the list indices of the enabled world-menu commands, and m_nItemCount their
  // number.
  m_nItemCount = cCmd::CollectEnabled(g_SystemData.m_vecWorldMenuCmd, WORLD_MENU_ITEMS, m_anItem);
  g_MenuCursor.Reset();
}

void cWorldMenuScene::DrawCursor(int x, int y, int nSrcX) {
  DDBlt(&g_BackBuffer, x, y, 16, 16, &g_SystemSD[SD_ACCESSORY], nSrcX, 0, 1);
}

void cWorldMenuScene::DrawMenu() {
  Background();
  const std::vector<cCmd>& list = g_SystemData.m_vecWorldMenuCmd;
  auto text = [&](int i) -> const std::string& { return VecAt(list, m_anItem[i]).m_strText; };
  int w = 0;
  // The box is as wide as the longest item plus one 16-pixel cell for the cursor; a longest item
  // of 4 characters gives 80 pixels.
  for (int i = 0; i < m_nItemCount; ++i) w = std::max(w, CountChars(text(i).c_str()));
  DDDrawFramedBox(&g_BackBuffer, ITEM_X, ITEM_Y, (w + 1) * 16, m_nItemCount * 16, &g_SystemSD[WINDOW_SD], 1,
                  FRAME_COLOUR);
  for (int i = 0; i < m_nItemCount; ++i) Font16.Draw(&g_BackBuffer, ITEM_X + 16, ITEM_Y + 16 * i, text(i).c_str(), 0);
  const cSaveData& save = g_SaveData;
  // The total score line shows only when it is enabled and above 0, centred at x 320: 10
  // characters give width 160 and x 240.
  if (g_SystemData.m_bMenuTotal && save.m_nTotalScore > 0) {
    std::string str = VecAt(g_SystemData.m_vecText, TOTAL_TEXT);
    std::string strNumber;
    IntToStr(strNumber, save.m_nTotalScore, 0, 0, 0);
    str += strNumber;
    const int nWidth = CountChars(str.c_str()) * 16;
    const int x = 320 - nWidth / 2;
    Font16.DrawWindow(&g_BackBuffer, x, TOTAL_Y, nWidth, 16);
    Font16.Draw(&g_BackBuffer, x, TOTAL_Y, str.c_str(), 0);
  }
  AnimatePalette();
}

void cWorldMenuScene::FadeIn() {
  DrawMenu();
  DrawCursor(ITEM_X, ITEM_Y, 64);
  // The menu stays drawn through the fade, and the item list starts once DDFadeIn reports the fade
  // done.
  if (DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, g_SceneManager.m_nFadeTime, g_Palette, 0)) m_nState = ST_ITEMS;
}

void cWorldMenuScene::ItemMenu() {
  cInput& in = g_Input[0];
  g_MenuCursor.MoveGrid(&in.m_wDir, ITEM_X, ITEM_Y, 0, 16, 1, m_nItemCount);
  DS_PlayCursorSE(&in.m_wDir, 2, 0);
  const CURSORSTATE& cur = *g_MenuCursor.m_pCur;
  if (in.m_wButton & BTN_CONFIRM) {
    RequestSE(1);
    // The row is clamped to the item count before indexing, and the pushed level keeps this row
    // for BackToItems.
    m_nState = m_anItem[std::clamp(cur.nRow, 0, m_nItemCount - 1)] + ST_SAVE;
    g_MenuCursor.Push(0);
    m_nSubState = 0;
    return;
  }
  // Cancel leaves for the map without pushing a level.
  if (in.m_wButton & BTN_CANCEL) {
    RequestSE(2);
    m_nState = ST_BACK;
    return;
  }
  DrawMenu();
  DrawCursor(cur.x, cur.y, 64);
}

// While no button is pressed, this draws the box and returns CHOICE_OPEN; confirm gives the row's
// choice, and cancel gives CHOICE_CANCELLED.
int cWorldMenuScene::RunChoice(cInput& in, int nText, int y) {
  const int x = MoveChoice(in, nText, y);
  if (in.m_wButton & BTN_CONFIRM) {
    RequestSE(1);
    return g_MenuCursor.m_pCur->nRow == 0 ? CHOICE_FIRST : CHOICE_SECOND;
  }
  if (in.m_wButton & BTN_CANCEL) {
    RequestSE(2);
    return CHOICE_CANCELLED;
  }
  Background();
  DrawSysTextBox(x, y, nText, 2, 1);
  const CURSORSTATE& cur = *g_MenuCursor.m_pCur;
  DrawCursor(cur.x, cur.y, 64);
  return CHOICE_OPEN;
}

void cWorldMenuScene::BackToItems() {
  g_MenuCursor.Pop(1);
  m_nSubState = 0;
  m_nState = ST_ITEMS;
}

void cWorldMenuScene::DrawSaveList() {
  Background();
  DrawSaveSlots(&g_BackBuffer, SAVE_X, SAVE_Y, g_SaveSlots, m_nSaveTop, m_nSaveRows);
}

// Sub-step 0 scans the slots and starts on the current slot at the top of a view of at most 10
// rows. Sub-step 1 moves in the list. Sub-step 2 is the yes/no confirm, which starts on row 1 so
// that a quick confirm writes nothing.
void cWorldMenuScene::SaveMenu() {
  cInput& in = g_Input[0];
  if (m_nSubState == 0) {
    StartCursor(g_SaveData.m_nSlot);
    m_nSubState = 1;
    ScanSaveSlots(&g_SaveSlots);
    m_nSaveRows = std::min(static_cast<int>(g_SaveSlots.size()), MAX_SAVE_ROWS);
    m_nSaveTop = g_MenuCursor.m_pCur->nRow;
  }
  if (m_nSubState == 1) {
    g_MenuCursor.MoveList(&in.m_wDir, 1, &m_nSaveTop, SAVE_Y, 16, SAVE_X, m_nSaveRows,
                          static_cast<int>(g_SaveSlots.size()), 1);
    DS_PlayCursorSE(&in.m_wDir, 3, 0);
    if (in.m_wButton & BTN_CONFIRM) {
      RequestSE(1);
      g_MenuCursor.Push(0);
      g_MenuCursor.m_pCur->nRow = 1;
      m_nSubState = 2;
      return;
    }
    if (in.m_wButton & BTN_CANCEL) {
      RequestSE(2);
      BackToItems();
      return;
    }
    DrawSaveList();
    const CURSORSTATE& cur = *g_MenuCursor.m_pCur;
    DrawCursor(cur.x, cur.y, 64);
    return;
  }
  const int x = MoveChoice(in, SAVE_TEXT, SAVE_CHOICE_Y);
  if (in.m_wButton & BTN_CONFIRM) {
    if (g_MenuCursor.m_pCur->nRow == 0) {
      RequestSE(5);
      // The slot is the list row held under the pushed choice level.
      g_SaveData.m_nSlot = g_MenuCursor.m_pBelow->nRow;
      g_SaveData.SaveToSlot(g_SaveData.m_nSlot);
      ScanSaveSlots(&g_SaveSlots);  // the list shows the new time stamp
    } else {
      RequestSE(1);
    }
    g_MenuCursor.Pop(1);
    m_nSubState = 1;
    return;
  }
  if (in.m_wButton & BTN_CANCEL) {
    RequestSE(2);
    g_MenuCursor.Pop(1);
    m_nSubState = 1;
    return;
  }
  DrawSaveList();
  DrawSysTextBox(x, SAVE_CHOICE_Y, SAVE_TEXT, 2, 1);
  const CURSORSTATE& below = *g_MenuCursor.m_pBelow;
  // The held list row keeps a different cursor picture, source x 80, under the choice's own
  // cursor.
  DrawCursor(below.x, below.y, 80);
  const CURSORSTATE& cur = *g_MenuCursor.m_pCur;
  DrawCursor(cur.x, cur.y, 64);
}

void cWorldMenuScene::AutoSaveMenu() {
  cInput& in = g_Input[0];
  cSaveData& save = g_SaveData;
  if (m_nSubState == 0) {
    // Row 0 means on and row 1 off. Without a slot (m_nSlot -1), only a notice is shown; this
    // set-up frame draws nothing.
    StartCursor(save.m_bAutoSave ? 0 : 1);
    m_nSubState = save.m_nSlot == -1 ? 2 : 1;
    return;
  }
  if (m_nSubState == 2) {
    const int x = GetSysTextBoxX(320, NO_SLOT_TEXT, 1, 0);
    // Either button closes the notice, each with its own sound.
    if (in.m_wButton & (BTN_CONFIRM | BTN_CANCEL)) {
      RequestSE((in.m_wButton & BTN_CONFIRM) ? 1 : 2);
      BackToItems();
      return;
    }
    Background();
    DrawSysTextBox(x, NO_SLOT_Y, NO_SLOT_TEXT, 1, 0);
    return;
  }
  switch (RunChoice(in, AUTO_TEXT, AUTO_CHOICE_Y)) {
    case CHOICE_FIRST:
      // The slot written now keeps the switch on, so a continue from it goes on saving.
      save.m_bAutoSave = 1;
      save.SaveToSlot(save.m_nSlot);
      BackToItems();
      break;
    case CHOICE_SECOND:
      // Turning the switch off changes only the save data in memory; no slot is written.
      save.m_bAutoSave = 0;
      BackToItems();
      break;
    case CHOICE_CANCELLED:
      BackToItems();
      break;
    default:
      break;
  }
}

// Nothing is shown here: chosen from the list or reached by cancel, it leaves for the world map at
// once.
void cWorldMenuScene::BackToMap() {
  m_nSubState = 0;
  g_SceneManager.m_nNextScene = SCENE_WORLDMAP;
  m_nState = ST_FADEOUT;
}

void cWorldMenuScene::QuitToTitle() {
  cInput& in = g_Input[0];
  if (m_nSubState == 0) {
    // The cursor starts on the second text, so a quick confirm doesn't quit.
    StartCursor(1);
    m_nSubState = 1;
  }
  switch (RunChoice(in, QUIT_TEXT, QUIT_CHOICE_Y)) {
    case CHOICE_FIRST:
      g_SceneManager.m_nNextScene = SCENE_TITLE;
      m_nState = ST_FADEOUT;
      break;
    case CHOICE_SECOND:
    case CHOICE_CANCELLED:
      BackToItems();
      break;
    default:
      break;
  }
}

void cWorldMenuScene::FadeOut() {
  cMenuScene::FadeOut();
  // Once the scene manager's current scene is the next scene, m_nState becomes -1, which matches
  // none of the bound states.
  if (g_SceneManager.m_nScene == g_SceneManager.m_nNextScene) m_nState = -1;
}
