// The states of the stage scene around the play frame: fade-in, banners, pause menu, clear result,
// continue prompt, game over and fade-out.
#include <algorithm>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/guarded.h"
#include "base/scene.h"
#include "base/user_messages.h"
#include "base/util.h"
#include "data/option_data.h"
#include "data/play_start.h"
#include "data/ranking.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "host/input/key_state.h"
#include "host/input/vk_codes.h"
#include "host/msg/messages.h"
#include "platform/graphics/compound.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/font.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_table.h"
#include "platform/input/input.h"
#include "platform/input/menu_cursor.h"
#include "platform/sound/sound_effect.h"
#include "stage/menu_draw.h"
#include "stage/player.h"
#include "stage/ranking_draw.h"
#include "stage/replay_keys.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

namespace {

constexpr int WORD_SD = 51;       // bmp\Word.bmp
constexpr int ACCESSORY_SD = 49;  // bmp\Accessory.bmp
constexpr int BANNER_FRAMES = 80;  // a banner shows while its counter stays below this
// Counter value from which the clear result can be left and its scores drawn.
constexpr int RESULT_READY = 200;
constexpr int PAUSE_COMMANDS = 4;
constexpr int RANK_HINT_TEXT = 28;  // "press F3 to enter the ranking"
constexpr int PAUSE_TEXT = 19;     // System texts 19..22: the pause commands
constexpr int CONTINUE_TEXT = 23;  // System texts 23, 24: the continue prompt's rows
// Button bits tested against m_wButton: bit 1 confirms and bit 2 cancels.
constexpr WORD BUTTON_CONFIRM = 1;
constexpr WORD BUTTON_CANCEL = 2;
// Height of a menu row in pixels, also the size of the cursor sprite.
constexpr int MENU_ROW = 16;

// Indices of the pause commands, in the same order as system texts 19 to 22.
enum { CMD_TITLE = 0, CMD_RESUME = 1, CMD_RETRY = 2, CMD_MAP = 3 };

cInput& Player1() { return VecAt(g_Input, 0); }

bool EditorTestPlay() { return g_bFromEditor && g_bTestPlay; }

// An index outside the system text list gives an empty string.
std::string SysText(int n) {
  const std::vector<std::string>& v = g_SystemData.m_vecText;
  return n >= 0 && static_cast<size_t>(n) < v.size() ? v[static_cast<size_t>(n)] : std::string();
}

// The fade advances 90 divided by the fade time each frame; a fade time of 30 gives 3.0. A time of
// 0 or below uses 90.
double FadeStep() {
  int n = g_SceneManager.m_nFadeTime;
  return n > 0 ? 90.0 / n : 90.0;
}

void DrawWord(int x, int y, int sx, int sy, int w, int h) {
  DDBlt(&g_BackBuffer, x, y, w, h, &g_SystemSD[WORD_SD], sx, sy, 1);
}

}  // namespace

void cStageScene::FadeIn() {
  Draw(0, 1, 0, 1);
  // Draws the frame each call; when DDFadeIn reports the fade done, the state becomes the one
  // StateAfterSetup picks.
  if (DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, FadeStep(), g_Palette, 0)) m_nState = StateAfterSetup();
}

// Each banner shows while its counter, incremented first, stays below 80, which is 79 frames.
// Replay shows only its own banner; other modes show the part banner, then the start banner.
// Editor test play skips them all.
void cStageScene::Intro() {
  Draw(0, 1, 0, 1);
  if (!EditorTestPlay()) {
    if (g_SceneManager.m_nPlayMode == 4) {
      if (++m_nCounter < BANNER_FRAMES) {
        DrawWord(256, 224, 0, 32, 128, 32);
        return;
      }
    } else {
      if (g_EdStage.m_bIntroStage && ++m_nCounter < BANNER_FRAMES) {
        DrawWord(256, 224, 0, 0, 128, 32);
        DDDrawNumber(&g_BackBuffer, 384, 224, 32, 32, &g_SystemSD[WORD_SD], 0, 128, 1, g_SaveData.m_nPart, 1, 0);
        return;
      }
      // The start banner has its own counter, so it starts only after the part banner's counter
      // has run out.
      if (g_EdStage.m_bIntroStart && ++m_nCounter2 < BANNER_FRAMES) {
        DrawWord(280, 224, 160, 0, 80, 32);
        return;
      }
    }
  }
  if (cChara* pHero = FirstPlayer()) pHero->m_Anime.SetPattern(pHero->m_nDir == 1 ? 2 : 0, 1);
  // Only m_nCounter is reset here; m_nCounter2 waits for the next SetStage to zero it.
  m_nCounter = 0;
  m_nState = STATE_PLAY;
}

// Reads player 1's triggered buttons and repeated direction, puts the layout point at column x,
// and moves the cursor over nRows rows of 16 pixels, with the cursor sound. Returns the button
// bits for the caller to test.
int cStageScene::MenuInput(int nPoint, int x, int nRows) {
  cInput& in = Player1();
  in.TriggerButtons(0);
  in.RepeatDir();
  STAGEPOINT& pt = g_StageLayout[nPoint];
  pt.x = x;
  g_MenuCursor.MoveGrid(&in.m_wDir, pt.x, pt.y, 0, MENU_ROW, 0, nRows);
  DS_PlayCursorSE(&in.m_wDir, 2, 0);
  return in.m_wButton;
}

void cStageScene::DrawMenuCursor() {
  const CURSORSTATE& cur = *g_MenuCursor.m_pCur;
  DDBlt(&g_BackBuffer, cur.x, cur.y, MENU_ROW, MENU_ROW, &g_SystemSD[ACCESSORY_SD], 64, 0, 1);
}

void cStageScene::PauseMenu() {
  if (CheckReplayKeys()) return;
  // The command list is rebuilt on every frame. Title and resume are always enabled, so cursor row
  // 1 is always resume.
  m_vecPauseCmd.assign(PAUSE_COMMANDS, cCmd());
  for (int i = 0; i < PAUSE_COMMANDS; ++i) {
    cCmd& cmd = m_vecPauseCmd[static_cast<size_t>(i)];
    cmd.m_bEnable = 1;
    cmd.m_strText = SysText(PAUSE_TEXT + i);
  }
  const cSystemData& sys = g_SystemData;
  cSaveData& save = g_SaveData;
  switch (g_SceneManager.m_nSaveKind) {
    // Story saves allow retry and map only when both the system option and the current stage's
    // world flag are set. A stage index outside the flag list counts as flag off.
    case 0: {
      const std::vector<int32_t>& flags = save.m_vecWorldFlag;
      int nStage = save.m_nStage;
      bool bFlag = nStage >= 0 && static_cast<size_t>(nStage) < flags.size() && flags[static_cast<size_t>(nStage)];
      if (!(sys.m_bStoryRetry && bFlag)) m_vecPauseCmd[CMD_RETRY].m_bEnable = 0;
      if (!(sys.m_bStoryPauseToMap && bFlag)) m_vecPauseCmd[CMD_MAP].m_bEnable = 0;
      break;
    }
    case 1: {
      // Challenge saves look at the clear record of the previous entry, index m_nStage - 1. Map is
      // always off here and in the other save kinds.
      int n = save.m_nStage - 1;
      bool bCleared = n >= 0 && static_cast<size_t>(n) < save.m_vecStageClear.size() &&
                      save.m_vecStageClear[static_cast<size_t>(n)].m_bCleared;
      if (!(sys.m_bChallengeRetry && bCleared)) m_vecPauseCmd[CMD_RETRY].m_bEnable = 0;
      m_vecPauseCmd[CMD_MAP].m_bEnable = 0;
      break;
    }
    default: m_vecPauseCmd[CMD_MAP].m_bEnable = 0; break;
  }
  const int nRows = cCmd::GetEnableCount(m_vecPauseCmd);
  if (m_nStep == 0) {
    g_MenuCursor.m_pCur->nRow = 1;
    m_nStep = 1;
  }
  WORD wButton = static_cast<WORD>(MenuInput(0, GetCmdWindowX(320, m_vecPauseCmd), nRows));
  if (wButton & BUTTON_CONFIRM) {
    // The cursor row counts enabled commands only; GetCmdNum turns it back into a command index.
    int nCmd = cCmd::GetCmdNum(g_MenuCursor.m_pCur->nRow, m_vecPauseCmd);
    StageSE(SE_DECIDE);
    switch (nCmd) {
      case CMD_TITLE:
        m_nState = STATE_FADEOUT;
        if (g_bTestPlay) {
          PostMessage(g_hWnd, WM_CLOSE, CLOSE_ASKED, 0);
        } else {
          g_SceneManager.m_nNextScene = SCENE_TITLE;
          // Outside test play, the title scene's cursor starts on the row equal to the play mode.
          g_MenuCursor.m_pCur->nRow = g_SceneManager.m_nPlayMode;
          m_nStep = 0;
        }
        return;
      case CMD_RESUME:
        m_bButtonLatch = 1;
        m_nState = m_nSavedState;
        m_nStep = m_nSavedStep;
        return;
      case CMD_RETRY:
        m_bButtonLatch = 1;
        // Restores the start state that SetStage kept, then rebuilds the stage from the snapshot
        // without forcing the music to restart.
        save.RestoreStartState(1);
        SetStage(1, 0);
        m_nState = StateAfterSetup();
        m_nStep = 0;
        return;
      default:
        m_bButtonLatch = 1;
        save.RestoreStartState(0);
        save.m_bBackToMap = 1;
        g_SceneManager.m_nNextScene = SCENE_WORLDMAP;
        m_nStep = 0;
        m_nState = STATE_FADEOUT;
        return;
    }
  }
  // Cancel does what resume does, with the cancel sound.
  if (wButton & BUTTON_CANCEL) {
    StageSE(SE_CANCEL);
    m_bButtonLatch = 1;
    m_nState = m_nSavedState;
    m_nStep = m_nSavedStep;
    return;
  }
  // Drawing happens only on frames where no button acted.
  Draw(0, 1, 0, 1);
  DrawCmdWindow(&g_BackBuffer, g_StageLayout[0].x, g_StageLayout[0].y, m_vecPauseCmd);
  DrawMenuCursor();
}

void cStageScene::ClearResult() {
  // An automatic exit skips the pause and replay keys and confirmation, and leaves as soon as the
  // counter reaches 200.
  const bool bAuto = g_EdStage.m_bClearAutoExit != 0;
  if (!bAuto && CheckPauseKey()) {
    m_nStep = 0;
    m_nState = STATE_PAUSE;
    return;
  }
  if (!bAuto && CheckReplayKeys()) return;  // an automatic result takes no keys
  if (m_nStep == 0) {
    m_nCounter = 0;
    m_nStep = 1;
  }
  cInput& in = Player1();
  in.TriggerButtons(0);
  in.RepeatDir();
  // Registration by hand (settings 0, 1) on F3; automatic registration (2, 3) when leaving.
  const bool bByHand = g_OptionData.m_nRankMode == 0 || g_OptionData.m_nRankMode == 1;
  if (!bAuto && bByHand && (GetAsyncKeyState(VK_F3) & 0x8000)) EnterRanking();
  bool bLeave = m_nCounter >= RESULT_READY && (bAuto || (in.m_wButton & BUTTON_CONFIRM));
  if (bLeave) {
    if (!bAuto) {
      // In ranking modes 2 and 3, a new record is registered on leaving, and that path plays no
      // decide sound.
      if (m_bNewRecord && (g_OptionData.m_nRankMode == 2 || g_OptionData.m_nRankMode == 3))
        EnterRanking();
      else
        StageSE(SE_DECIDE);
    }
    g_SceneManager.m_nNextScene = DecideNextScene();
    m_nCounter = 0;
    m_nStep = 0;
    m_nState = STATE_FADEOUT;
    return;
  }
  // A new place in a ranking that the player enters by hand: the hint to press F3, over the frame.
  const bool bRanked = std::any_of(m_vecRank.begin(), m_vecRank.end(), [](int n) { return n != -1; });
  const bool bHint = !bAuto && !m_bRankEntered && bRanked && bByHand;
  Draw(0, 1, 0, bHint ? 0 : 1);
  if (bHint) {
    const std::string strHint = SysText(RANK_HINT_TEXT);
    // Centred on x 320 at 8 pixels per character: a 20-character hint starts at x 160.
    Font16.Draw(&g_BackBuffer, 320 - CountChars(strHint.c_str()) * 16 / 2, 456, strHint.c_str(), 0);
  }
  if (g_EdStage.m_bClearBanner) {
    // The banner's counter gains 4 per frame. It is drawn in pieces until 100, whole after that,
    // and the result becomes leavable 50 frames from the start.
    m_nCounter += 4;
    if (m_nCounter < 100)
      DDSplitBlt(&g_BackBuffer, 256, 192, 128, 32, 4, 100 - m_nCounter, &g_SystemSD[WORD_SD], 0, 64, 1, 0);
    else
      DrawWord(256, 192, 0, 64, 128, 32);
  } else {
    // Without the banner the result is leavable at once.
    m_nCounter = RESULT_READY;
  }
  if (m_nCounter >= RESULT_READY && g_SceneManager.m_bRanking && !bAuto)
    DrawResultScore(&g_BackBuffer, 336, 224, &m_vecRank);
}

void cStageScene::ContinuePrompt() {
  if (CheckReplayKeys()) return;
  if (m_nStep == 0) {
    g_MenuCursor.m_pCur->nRow = 0;
    m_nStep = 1;
  }
  // Row 0 retries the stage; row 1 goes back to the world map. Cancel does nothing in this prompt.
  WORD wButton = static_cast<WORD>(MenuInput(1, GetSysTextBoxX(320, CONTINUE_TEXT, 2, 1), 2));
  if (wButton & BUTTON_CONFIRM) {
    StageSE(SE_DECIDE);
    if (g_MenuCursor.m_pCur->nRow == 0) {
      SetStage(1, 0);
      m_nState = StateAfterSetup();
    } else {
      g_SaveData.m_bBackToMap = 1;
      g_SceneManager.m_nNextScene = SCENE_WORLDMAP;
      m_nStep = 0;
      m_nState = STATE_FADEOUT;
    }
    return;
  }
  Draw(0, 1, 0, 1);
  DrawSysTextBox(g_StageLayout[1].x, g_StageLayout[1].y, CONTINUE_TEXT, 2, 1);
  DrawMenuCursor();
}

void cStageScene::GameOver() {
  if (CheckPauseKey()) {
    m_nStep = 0;
    m_nState = STATE_PAUSE;
    return;
  }
  if (CheckReplayKeys()) return;
  // Confirm always leaves for the title through the fade-out.
  if (Player1().m_wButton & BUTTON_CONFIRM) {
    StageSE(SE_DECIDE);
    m_nState = STATE_FADEOUT;
    g_SceneManager.m_nNextScene = SCENE_TITLE;
    return;
  }
  Draw(0, 1, 0, 1);
  if (g_EdStage.m_bGameOverBanner) DrawWord(248, 224, 0, 96, 144, 32);
}

void cStageScene::FadeOut() {
  // Returns on each frame until the fade-out reports done; the rest runs once.
  if (!DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, FadeStep(), g_Palette, 0)) return;
  DDClear(&g_BackBuffer, 16);
  // Free play not entered from stage select, and editor test play, start the same stage file again
  // instead of following the next scene.
  if ((g_SceneManager.m_nPlayMode == 3 && !g_SaveData.m_bFromStageSelect) || g_bTestPlay) {
    g_SaveData.m_bFromStageSelect = 0;
    std::string strPath = g_EdStage.m_strPath;
    // A stage file that can no longer be read has been shown in the loader's box: free play goes
    // back to the title; the editor's test play has nothing else to play and closes.
    if (!StartFreePlay(strPath.c_str(), 0)) {
      if (g_bTestPlay)
        PostMessage(g_hWnd, WM_CLOSE, 0, 0);
      else
        g_SceneManager.m_nNextScene = SCENE_TITLE;
    }
  }
  HandOver();
}

// Restores the default 60 frames per second, switches to the next scene, records the stage as the
// previous scene and marks this scene's state as -1.
void cStageScene::HandOver() {
  g_SceneManager.m_nFps = 60;
  g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
  g_SceneManager.m_nPrevScene = SCENE_STAGE;
  m_nState = -1;
}
