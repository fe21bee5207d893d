/*
 * Runs the options scene in three states: FadeIn, Menu and FadeOut. Menu switches on m_nSubState
 * between a list of the enabled items and the editing of one numeric value. Edits go straight into
 * g_OptionData through the pointer from OptionField, and ApplyEdit puts palette and volume changes
 * into effect at once. After each change the option layer (element 0 of g_vecMenuSD) is drawn
 * again, and DrawScreen shows it. FadeOut applies the music switch, saves the options and switches
 * to the next scene.
 */
#include "frontend/option_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/dialog_request.h"
#include "base/globals.h"
#include "base/guarded.h"
#include "base/number_text.h"
#include "base/scene.h"
#include "base/util.h"
#include "data/option_data.h"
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
#include "platform/sound/bgm.h"
#include "platform/sound/se_request.h"
#include "platform/sound/sound_effect.h"
#include "platform/sound/sound_table.h"
#include "stage/palette_anim.h"

namespace {

constexpr int OPTION_BGM = 3;
constexpr int TITLE_MODE_OPTIONS = 5;  // the title's mode text heads the screen
constexpr int WINDOW_SD = 45;          // bmp\Window.bmp
constexpr DWORD HANDOVER_COLOUR = 16;
constexpr WORD DIR_UP = 4;
constexpr WORD DIR_DOWN = 8;
constexpr WORD BTN_CONFIRM = 1;
constexpr WORD BTN_CANCEL = 2;
constexpr int LIST_X = 48;
constexpr int LIST_Y = 96;
constexpr int ROW_H = 16;
constexpr int VALUE_X = 208;
constexpr int ITEM_NAME = 4;
constexpr int ITEM_BACK = 5;
// Indexed by item number; each value runs from 0 to its entry and wraps. For example, volume 10
// stepped up becomes 0.
constexpr int ITEM_MAX[4] = {23, 1, 10, 3};  // palette, music, volume, ranking mode

// Every item above 2 maps to the ranking mode, so callers pass only 0 to 3; ListItems edits only
// items below ITEM_NAME.
int32_t* OptionField(int nItem) {
  cOptionData& opt = g_OptionData;
  switch (nItem) {
    case 0:
      return &opt.m_nPalette;
    case 1:
      return &opt.m_bMusic;
    case 2:
      return &opt.m_nSeVolume;
    default:
      return &opt.m_nRankMode;
  }
}

// The volume of every copy of every loaded sound; a stored value outside 0..10 counts as the
// nearest end of the table.
void SetSoundVolume(int nVolume) {
  const int nLevel = SeVolumeOf(nVolume);
  for (SOUNDDATA& sd : g_SoundData)
    for (size_t c = 0; c < sd.vecBuffer.size(); ++c) DS_SetVolume(&sd, static_cast<int>(c), nLevel, 0);
}

std::string ValueText(int nItem) {
  const cOptionData& opt = g_OptionData;
  std::string str;
  switch (nItem) {
    case 0:
      IntToStr(str, opt.m_nPalette, 0, 0, 0);
      break;
    case 1:
      str = opt.m_bMusic == 1 ? "ON" : "OFF";
      break;
    case 2:
      IntToStr(str, opt.m_nSeVolume, 0, 0, 0);
      break;
    case 3:
      str = VecAt(g_SystemData.m_vecRankModeName, opt.m_nRankMode);
      break;
    case ITEM_NAME:
      str = opt.m_strName;
      break;
    default:
      break;
  }
  return str;
}

void DrawCursor(int x, int y, int nSrcX) {
  DDBlt(&g_BackBuffer, x, y, 16, 16, &g_SystemSD[SD_ACCESSORY], nSrcX, 0, 1);
}

}  // namespace

cOptionScene::cOptionScene() : cMenuScene(SCENE_OPTION, 3, OPTION_BGM, 1) {
  SetStates<cOptionScene>({&cOptionScene::FadeIn, &cOptionScene::Menu, &cOptionScene::FadeOut});
}

cOptionScene::~cOptionScene() {
  ReleaseMenuPictures({SD_ACCESSORY, WINDOW_SD});
  ReleaseMenuLayers();
}

void cOptionScene::Enter() {
  PlaySceneBgm();
  LoadMenuPictures({SD_ACCESSORY, WINDOW_SD});
  g_MenuCursor.Reset();
  // Only the first six entries are items.
  m_nItemCount = cCmd::CollectEnabled(g_SystemData.m_vecOptionCmd, OPTION_ITEMS, m_anItem);
  BuildLayer();
  m_nSubState = 0;
}

void cOptionScene::BuildLayer() {
  BuildMenuLayer(640, 480, [this](DDSURFACEDATA* p) { DrawLayer(p); });
}

void cOptionScene::DrawLayer(DDSURFACEDATA* lpDstSD) {
  Font32.DrawWindow(lpDstSD, 1, 1, 638, 478);
  const std::string& strHead = VecAt(g_SystemData.m_vecTitleCmd, TITLE_MODE_OPTIONS).m_strText;
  // Centres the heading at x 320 with 32-pixel characters, so each character moves it 16 pixels
  // left. For example, 4 characters start at x 256.
  Font32.Draw(lpDstSD, 320 - CountChars(strHead.c_str()) * 16, 32, strHead.c_str(), 0);
  const std::vector<cCmd>& list = g_SystemData.m_vecOptionCmd;
  for (int i = 0; i < m_nItemCount; ++i) {
    const int nItem = m_anItem[i];
    const int y = LIST_Y + ROW_H * i;
    // An item number past the command list draws no label, but its value is still drawn.
    if (static_cast<size_t>(nItem) < list.size())
      Font16.Draw(lpDstSD, 64, y, list[static_cast<size_t>(nItem)].m_strText.c_str(), 0);
    Font16.Draw(lpDstSD, VALUE_X, y, ValueText(nItem).c_str(), 0);
  }
}

void cOptionScene::DrawScreen() {
  ShowMenuLayer([this](DDSURFACEDATA* p) { DrawLayer(p); });
}

void cOptionScene::FadeIn() {
  if (g_nBpp == 8 && !g_vecMenuSD.empty()) DrawLayer(&g_vecMenuSD[0]);
  DrawScreen();
  // DDFadeIn returns nonzero once the fade has finished; only then does the Menu state start.
  if (DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, g_SceneManager.m_nFadeTime, g_Palette, 0)) m_nState = 1;
}

void cOptionScene::Menu() {
  if (m_nSubState == 0) {
    *g_MenuCursor.m_pCur = CURSORSTATE();
    m_nSubState = 1;
  }
  if (m_nSubState == 1)
    ListItems();
  else
    EditValue();
}

void cOptionScene::ListItems() {
  cInput& in = g_Input[0];
  g_MenuCursor.MoveGrid(&in.m_wDir, LIST_X, LIST_Y, 0, ROW_H, 1, m_nItemCount);
  DS_PlayCursorSE(&in.m_wDir, 2, 0);
  const CURSORSTATE& cur = *g_MenuCursor.m_pCur;
  if (in.m_wButton & BTN_CONFIRM) {
    RequestSE(1);
    // The row is clamped into the item rows before it indexes m_anItem.
    const int nItem = m_anItem[std::clamp(cur.nRow, 0, m_nItemCount - 1)];
    if (nItem < ITEM_NAME) {
      m_nEditItem = nItem;
      m_pEditValue = OptionField(nItem);
      m_nEditMax = ITEM_MAX[nItem];
      // The value before editing is kept so that cancel can restore it.
      m_nEditBefore = *m_pEditValue;
      // Push keeps the list cursor; EditValue reads it through m_pBelow, and Pop returns to it.
      g_MenuCursor.Push(0);
      m_nSubState = 2;
    } else if (nItem == ITEM_NAME) {
      RequestNameInput();
      // The name may have changed in the dialog, so the layer is drawn again before the screen is
      // shown.
      if (!g_vecMenuSD.empty()) DrawLayer(&g_vecMenuSD[0]);
      DrawScreen();
      DrawCursor(cur.x, cur.y, 64);
    } else {
      // The back item leaves the same way as cancel, through FadeOut to the title.
      g_SceneManager.m_nNextScene = SCENE_TITLE;
      m_nSubState = 0;
      m_nState = 2;
    }
    return;
  }
  if (in.m_wButton & BTN_CANCEL) {
    RequestSE(2);
    g_SceneManager.m_nNextScene = SCENE_TITLE;
    m_nSubState = 0;
    m_nState = 2;
    return;
  }
  DrawScreen();
  DrawCursor(LIST_X, LIST_Y + ROW_H * cur.nRow, 64);
}

bool cOptionScene::ApplyEdit() const {
  // Only the palette can fail; the volume applies to every sound, while music and ranking mode
  // take no effect here (music changes at FadeOut).
  if (m_nEditItem == 0) return LoadHbtPalette(*m_pEditValue) != 0;
  if (m_nEditItem == 2) SetSoundVolume(*m_pEditValue);
  return true;
}

void cOptionScene::EditValue() {
  cInput& in = g_Input[0];
  int32_t& v = *m_pEditValue;
  // A value stored outside the item's range steps from where it is and wraps like any other:
  // anything above the maximum becomes 0, anything below 0 the maximum.
  for (WORD w : {DIR_UP, DIR_DOWN}) {
    if (!(in.m_wDir & w)) continue;
    const int32_t nShown = v;
    // Computed in 64 bits so a stored INT32_MAX cannot overflow. For example, with maximum 3: 3 up
    // gives 4, which becomes 0; 0 down gives -1, which becomes 3.
    const int64_t nNext = int64_t{v} + (w == DIR_UP ? 1 : -1);
    v = nNext > m_nEditMax ? 0 : nNext < 0 ? m_nEditMax : static_cast<int32_t>(nNext);
    // A palette that cannot be loaded (its box names the file) leaves the one shown, and with it
    // its number: the options never keep a palette that the next start could not load.
    if (!ApplyEdit()) v = nShown;
    if (!g_vecMenuSD.empty()) DrawLayer(&g_vecMenuSD[0]);
  }
  DS_PlayCursorSE(&in.m_wDir, 2, 0);
  if (in.m_wButton & BTN_CONFIRM) {
    RequestSE(1);
    g_MenuCursor.Pop(1);
    m_nSubState = 1;
    return;
  }
  if (in.m_wButton & BTN_CANCEL) {
    RequestSE(2);
    // Cancel writes back the value from before editing and applies it again, so the palette or
    // volume reverts as well.
    v = m_nEditBefore;
    ApplyEdit();
    g_MenuCursor.Pop(1);
    m_nSubState = 1;
    if (!g_vecMenuSD.empty()) DrawLayer(&g_vecMenuSD[0]);
    return;
  }
  DrawScreen();
  // The list cursor saved by Push gives the edited row; the two arrows use source x 80 beside the
  // item and 64 before the value.
  const CURSORSTATE& below = *g_MenuCursor.m_pBelow;
  DrawCursor(LIST_X, below.y, 80);
  DrawCursor(VALUE_X - 16, below.y, 64);
}

void cOptionScene::FadeOut() {
  // Until the fade ends, each frame returns here, so the clearing, saving and scene change happen
  // once, on the last fade frame.
  if (!DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, g_SceneManager.m_nFadeTime, g_Palette, 0)) return;
  DDClear(&g_BackBuffer, HANDOVER_COLOUR);
  ApplyBgmSwitch();
  SaveOptionData(g_OptionData);  // a failure is reported by the writer; the options stay for the run
  g_MenuCursor.Reset();
  g_SceneManager.m_nPrevScene = SCENE_OPTION;
  g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
}

void cOptionScene::ApplyBgmSwitch() {
  const bool bOn = g_OptionData.m_bMusic != 0;
  // Only a change between the option and the player's state touches the player; when they already
  // match, the function returns before resetting m_nSceneBgm.
  if (g_Bgm.IsInit() && !bOn) {
    g_Bgm.Release();
  } else if (!g_Bgm.IsInit() && bOn) {
    g_Bgm.Release();
    g_Bgm.Init(1, g_aszOggFile, g_aszMidFile, 5);
  } else {
    return;
  }
  g_SceneManager.m_nSceneBgm = 0;
}
