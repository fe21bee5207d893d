/*
 * Runs the world map. SetStates binds states 0 to 3 to FadeIn, MapControl, StageEntry and FadeOut,
 * and the scene moves between them by setting m_nState. MapControl moves the cursor tile by tile
 * through MoveMapCursor, which finds the event under it and that event's first valid entry with
 * FindStageEntry. Confirming that entry, or stepping onto a forced one, pushes a cursor level and
 * switches to StageEntry's yes/no choice. The map is drawn once into work surface 66 and drawn
 * again only when the camera moves or the surface is lost; each frame copies it to the back buffer
 * and adds the character, lives, entry info and ranking layer, while g_SaveData carries the map
 * position and facing across scenes.
 */
#include "frontend/world_map_scene.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/globals.h"
#include "base/guarded.h"
#include "base/number_text.h"
#include "base/scene.h"
#include "base/util.h"
#include "data/ranking.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/stage_file.h"
#include "data/system_data.h"
#include "data/world_map.h"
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
#include "platform/sound/se_request.h"
#include "platform/sound/sound_effect.h"
#include "stage/menu_draw.h"
#include "stage/ranking_draw.h"

namespace {

// Indices into g_SystemSD and g_SystemSDInfo for the pictures this scene loads and releases as one
// set.
constexpr int WINDOW_SD = 45;     // bmp\Window.bmp
constexpr int CHIP_SD = 52;       // bmp\WorldMapChip.bmp
constexpr int EVENT_SD = 53;      // bmp\WorldEvent.bmp
constexpr int BACK_SD = 54;       // bmp\WorldBack.bmp, named by the map
constexpr int MAP_WORK_SD = 66;   // the drawn map
constexpr int WORLD_BGM = 1;
// The character is always drawn at this pixel, so the camera is kept 9 columns left of and 7 rows
// above the cursor tile.
constexpr int CURSOR_X = 288, CURSOR_Y = 224;  // tile (9, 7) of the view
constexpr int VIEW_COLS = 20, VIEW_ROWS = 15;
constexpr int CHOICE_TEXT = 10;   // system texts 10, 11: enter the stage, or not
constexpr int CHOICE_Y = 260;
constexpr int SCORE_TEXT = 2;
constexpr int RANK_X = 367, RANK_Y = 64;
constexpr int RANK_W = 272, RANK_H = 352;
constexpr int UNLIMITED_LIVES = 999999;
// Bit masks of cInput's m_wDir and m_wButton as this scene tests them; an entry of kind
// ENTRY_STAGE can be played, and one of kind ENTRY_WALL blocks movement.
constexpr WORD DIR_LEFT = 1, DIR_RIGHT = 2, DIR_UP = 4, DIR_DOWN = 8;
constexpr WORD BTN_CONFIRM = 1, BTN_CANCEL = 2, BTN_RANKING = 4, BTN_GENRE = 8;
constexpr int ENTRY_STAGE = 0, ENTRY_WALL = 2;

// Every call of the map character's drawing counts; two pictures of 40 calls each.
int s_nWalkerCount = 0;

// Called by LoadEntryStage when a stage file can't be loaded; shows an error box with the file's
// name.
void LoadFailed(const std::string& strFile) {
  ErrorBoxf(SJC("ステージファイル %s が読み込めません！"), strFile.c_str());
}

// Tests an entry's common-variable condition: codes 0 to 5 are ==, !=, >=, <=, >, <, code 6 is
// "divisible by nRight" and code 7 is "not divisible"; any other code fails. With nRight 0, code 6
// passes and code 7 fails, so no division by zero happens; e.g. nLeft 12 and nRight 5 make code 6
// false and code 7 true.
bool Compare(int nLeft, int nRight, int nCode) {
  switch (nCode) {
    case 0:
      return nLeft == nRight;
    case 1:
      return nLeft != nRight;
    case 2:
      return nLeft >= nRight;
    case 3:
      return nLeft <= nRight;
    case 4:
      return nLeft > nRight;
    case 5:
      return nLeft < nRight;
    case 6:
      // Widened to 64 bits so that INT_MIN % -1 cannot overflow.
      return nRight == 0 || static_cast<int64_t>(nLeft) % nRight == 0;
    case 7:
      return nRight != 0 && static_cast<int64_t>(nLeft) % nRight != 0;
    default:
      return false;
  }
}

}  // namespace

// Restarts the character's two-picture walk on its first picture.
void ResetWalkerTurn() { s_nWalkerCount = 0; }

// The order of this list gives the m_nState values used below: 1 is free walking, 2 the
// stage-entry choice, 3 the fade-out that LeaveFor sets.
cWorldMapScene::cWorldMapScene() : cMenuScene(SCENE_WORLDMAP, 15, WORLD_BGM, 1) {
  SetStates<cWorldMapScene>({&cWorldMapScene::FadeIn, &cWorldMapScene::MapControl, &cWorldMapScene::StageEntry,
                             &cWorldMapScene::FadeOut});
}

cWorldMapScene::~cWorldMapScene() {
  // Releases the same pictures Enter loads, plus the ranking layer that BuildRankingLayer built.
  ReleaseMenuPictures({BACK_SD, CHIP_SD, EVENT_SD, SD_ACCESSORY, WINDOW_SD, MAP_WORK_SD});
  ReleaseMenuLayers();
}

// Entries are tried in list order: a flag of 0 or less skips the flag test, a variable of 0 skips
// the compare, and m_nTotal is a minimum total score. An entry needing a total of 500 is skipped
// while the total is 499; a null event or no passing entry gives null.
cWorldEventStage* cWorldMapScene::FindStageEntry(cWorldEvent* pEvent) {
  if (!pEvent) return nullptr;
  const cSaveData& save = g_SaveData;
  for (cWorldEventStage& e : pEvent->m_vecStage) {
    if (e.m_nFlag > 0 && !VecAt(save.m_vecWorldFlag, e.m_nFlag)) continue;
    if (e.m_nVar != 0 && !Compare(VecAt(save.m_vecCommonVar, e.m_nVar), e.m_nValue, e.m_nCompare)) continue;
    if (save.m_nTotalScore < e.m_nTotal) continue;
    return &e;
  }
  return nullptr;
}

// An entry is cleared when the world flag indexed by its stage number is nonzero; a null entry is
// never cleared.
bool cWorldMapScene::IsCleared(const cWorldEventStage* pEntry) const {
  return pEntry && VecAt(g_SaveData.m_vecWorldFlag, pEntry->m_nStageNo) != 0;
}

// An entry with m_bAsk off is entered without a confirm press, but only until its stage is
// cleared.
bool cWorldMapScene::IsForced(const cWorldEventStage* pEntry) const {
  return pEntry && !pEntry->m_bAsk && !IsCleared(pEntry);
}

// Ranking is shown only when the first rank setting exists and has ranking on; with no settings it
// is off.
bool cWorldMapScene::CategoryRanks() const {
  return !g_SystemData.m_vecRankSetting.empty() && g_SystemData.m_vecRankSetting[0].m_bRanking;
}

void cWorldMapScene::LookUnderCursor() {
  const CURSORSTATE& cur = *g_MenuCursor.m_pCur;
  m_pEvent = g_WorldMapData.GetEvent(cur.nCol, cur.nRow);
  m_pEntry = FindStageEntry(m_pEvent);
}

void cWorldMapScene::MoveMapCursor(const WORD* pwDir) {
  CURSORSTATE& cur = *g_MenuCursor.m_pCur;
  const cWorldMapData& map = g_WorldMapData;
  const WORD w = *pwDir;
  // The previous map position and the tile before the move are stored only on a frame with a
  // direction, so a blocked step can be undone and FadeIn's return from a stage can put the cursor
  // back there.
  if (w & (DIR_LEFT | DIR_RIGHT | DIR_UP | DIR_DOWN)) {
    g_SaveData.m_nPrevMapX = cur.nCol;
    g_SaveData.m_nPrevMapY = cur.nRow;
    m_CursorBeforeMove = cur;
  }
  // Only one axis moves per call, tested left, right, up, down; at a map edge the facing still
  // changes but the tile doesn't.
  if (w & DIR_LEFT) {
    m_nFacing = 2;
    if (cur.nCol > 0) --cur.nCol;
  } else if (w & DIR_RIGHT) {
    m_nFacing = 3;
    if (cur.nCol < map.m_nWidth - 1) ++cur.nCol;
  } else if (w & DIR_UP) {
    m_nFacing = 1;
    if (cur.nRow > 0) --cur.nRow;
  } else if (w & DIR_DOWN) {
    m_nFacing = 0;
    if (cur.nRow < map.m_nHeight - 1) ++cur.nRow;
  }
  LookUnderCursor();
  const int nChip = map.GetCell(cur.nCol, cur.nRow);
  // A chip index outside the chip list counts as not blocked.
  const bool bBlockedChip = nChip >= 0 && static_cast<size_t>(nChip) < map.m_vecChip.size() &&
                            map.m_vecChip[static_cast<size_t>(nChip)].m_bBlocked;
  // A wall entry always blocks, but a blocked chip blocks only where no valid entry stands, so a
  // stage entry opens a blocked tile. A blocked move keeps the new m_nFacing but doesn't store it
  // in the save data.
  if ((m_pEntry && m_pEntry->m_nKind == ENTRY_WALL) || (!m_pEntry && bBlockedChip)) {
    cur = m_CursorBeforeMove;
    LookUnderCursor();
  } else {
    // For example, tile (3, 2) gives camera (-6, -5), and DrawMapLayer skips the cells off the
    // map. The work surface is drawn again only when the camera changed, so a step pressed against
    // the map edge costs no redraw.
    m_nCameraX = cur.nCol - 9;
    m_nCameraY = cur.nRow - 7;
    g_SaveData.m_nMapDir = m_nFacing;
    if (m_nCameraX != m_nDrawnCameraX || m_nCameraY != m_nDrawnCameraY) DrawMapAgain();
  }
  // The pixel place is set again on every call, since the character stays still on screen and the
  // map scrolls under it.
  cur.x = CURSOR_X;
  cur.y = CURSOR_Y;
}

// Records the camera the work surface was drawn for; MoveMapCursor compares against it.
void cWorldMapScene::DrawMapAgain() {
  DrawMapLayer(&g_SystemSD[MAP_WORK_SD]);
  m_nDrawnCameraX = m_nCameraX;
  m_nDrawnCameraY = m_nCameraY;
}

// Makes the entry under the cursor the current stage and reads its best score for DrawWorldMap.
// When ranking is on, it also loads that stage's ranking and redraws the layer, which is why
// MapControl calls it only when the cursor reaches a new tile.
void cWorldMapScene::SelectEntry() {
  cSaveData& save = g_SaveData;
  const cWorldEventStage& e = *m_pEntry;
  save.SetCurrentStage(e.m_strStage.c_str(), e.m_bNumbered, e.m_nNumber1, e.m_nNumber2);
  m_nBestScore = save.GetStageScore(save.m_strStageKey);
  if (g_SceneManager.m_bRanking) {
    LoadRanking(&g_Ranking, g_SceneManager.m_nSaveKind, save.m_strStagePath.c_str(), save.m_bNumbered, save.m_nNumber1,
                save.m_nNumber2);
    save.NextRankGenre(g_SceneManager.m_nSaveKind, 0);
    if (!g_vecMenuSD.empty()) DrawRankingLayer(&g_vecMenuSD[0]);
  }
}

// Sets up the save data for playing the entry. The stage path comes from g_EdStage, so a load must
// have succeeded first. Play starts at part 1; with m_bKeepLives the lives carry over as m_nLife +
// 1, or 999999 when infinite lives are set, and otherwise they restart from the first start-life
// value.
void cWorldMapScene::PrepareEntryPlay() {
  cSaveData& save = g_SaveData;
  const cSystemData& sys = g_SystemData;
  cWorldEventStage& e = *m_pEntry;
  save.SetMapEntry(&e);
  save.SetCurrentStage(g_EdStage.m_strPath.c_str(), e.m_bNumbered, e.m_nNumber1, e.m_nNumber2);
  save.m_nStage = e.m_nStageNo;
  save.m_nPart = 1;
  if (sys.m_bKeepLives)
    save.m_nLifeStart = VecAt(sys.m_vecInfiniteLife, 0) ? UNLIMITED_LIVES : save.m_nLife + 1;
  else
    save.m_nLifeStart = VecAt(sys.m_vecStartLife, 0);
}

void cWorldMapScene::Enter() {
  PlaySceneBgm();
  DDSURFACEINFO& back = g_SystemSDInfo[BACK_SD];
  const std::string& strBack = g_WorldMapData.m_strBackPicture;
  // The map's back picture name must be in the file name field before LoadMenuPictures loads it;
  // it is cut to the field's size less one, so the terminating zero always fits.
  const size_t n = std::min(strBack.size(), sizeof(back.szFileName) - 1);
  std::memcpy(back.szFileName, strBack.data(), n);
  back.szFileName[n] = '\0';
  LoadMenuPictures({BACK_SD, CHIP_SD, EVENT_SD, SD_ACCESSORY, WINDOW_SD, MAP_WORK_SD});
  g_MenuCursor.Reset();
  cSaveData& save = g_SaveData;
  save.CalcTotalScore();
  CURSORSTATE& cur = *g_MenuCursor.m_pCur;
  cur.nCol = save.m_nMapX;
  cur.nRow = save.m_nMapY;
  cur.x = CURSOR_X;
  cur.y = CURSOR_Y;
  m_nCameraX = cur.nCol - 9;
  m_nCameraY = cur.nRow - 7;
  m_nFacing = save.m_nMapDir;
  LookUnderCursor();
  // Gives a blocked first move, or a closed forced choice, a tile to return to.
  m_CursorBeforeMove = cur;
  // The ranking layer has to exist before SelectEntry, which draws into g_vecMenuSD[0].
  BuildRankingLayer();
  if (m_pEntry && m_pEntry->m_nKind == ENTRY_STAGE) SelectEntry();
  // Auto-save writes the slot only on a return from stage play.
  if (save.m_bAutoSave && g_SceneManager.m_nPrevScene == SCENE_STAGE) save.SaveToSlot(save.m_nSlot);
  DrawMapAgain();
  m_bEntryStarted = 0;
}

void cWorldMapScene::BuildRankingLayer() {
  BuildMenuLayer(RANK_W, RANK_H, [this](DDSURFACEDATA* p) { DrawRankingLayer(p); });
}

void cWorldMapScene::DrawRankingLayer(DDSURFACEDATA* lpDstSD) {
  DrawRanking(g_Ranking, lpDstSD, 0, 0, g_SaveData.m_nRankGenre, -1);
}

void cWorldMapScene::RedrawRankingLayer() {
  if (!g_vecMenuSD.empty()) DrawRankingLayer(&g_vecMenuSD[0]);
}

// Fills the surface with the map's back colour, then copies the back picture offset by the camera;
// a negative camera shifts the destination instead of the source. Then every view cell on the map
// is drawn, chips and event icons each in one sprite batch.
void cWorldMapScene::DrawMapLayer(DDSURFACEDATA* lpDstSD) {
  const cWorldMapData& map = g_WorldMapData;
  DDFillRect(lpDstSD, 0, 0, 640, 480, static_cast<DWORD>(map.m_nBackColor));
  if (map.m_bBackPicture)
    DDBlt(lpDstSD, std::max(-m_nCameraX, 0) * 32, std::max(-m_nCameraY, 0) * 32, 640, 480, &g_SystemSD[BACK_SD],
          std::max(m_nCameraX, 0) * 32, std::max(m_nCameraY, 0) * 32, 0);
  DDBeginSpriteBatch(0);
  for (int r = 0; r < VIEW_ROWS; ++r) {
    const int y = m_nCameraY + r;
    if (y < 0 || y >= map.m_nHeight) continue;
    for (int c = 0; c < VIEW_COLS; ++c) {
      const int x = m_nCameraX + c;
      if (x < 0 || x >= map.m_nWidth) continue;
      const int nChip = map.GetCell(x, y);
      if (nChip < 0 || static_cast<size_t>(nChip) >= map.m_vecChip.size()) continue;
      const int nPic = map.m_vecChip[static_cast<size_t>(nChip)].m_nPicture;
      // Chip pictures sit five to a row: picture 7 comes from column 7 % 5 = 2, row 7 / 5 = 1,
      // which is source (64, 32).
      DDBlt(lpDstSD, c * 32, r * 32, 32, 32, &g_SystemSD[CHIP_SD], (nPic % 5) * 32, (nPic / 5) * 32, 1);
    }
  }
  DDEndSpriteBatch();
  DDBeginSpriteBatch(0);
  // Only events with a valid entry show an icon; the icon number picks the row, and a cleared
  // entry uses the second column at x 32.
  for (cWorldEvent& ev : g_WorldMapData.m_vecEvent) {
    const cWorldEventStage* pEntry = FindStageEntry(&ev);
    if (!pEntry) continue;
    DDBlt(lpDstSD, (ev.m_nX - m_nCameraX) * 32, (ev.m_nY - m_nCameraY) * 32, 32, 32, &g_SystemSD[EVENT_SD],
          IsCleared(pEntry) ? 32 : 0, pEntry->m_nIcon * 32, 1);
  }
  DDEndSpriteBatch();
}

// With bInfo 0 only the map, the character and the lives are drawn; the entry's name, score and
// ranking stay hidden.
void cWorldMapScene::DrawWorldMap(int bInfo) {
  DDSURFACEDATA& work = g_SystemSD[MAP_WORK_SD];
  // A lost work surface is drawn again before use; otherwise the map isn't drawn again per frame.
  if (work.bLost) {
    work.bLost = 0;
    DrawMapLayer(&work);
  }
  DDBlt(&g_BackBuffer, 0, 0, 640, 480, &work, 0, 0, 0);
  // Source corners of the character's first picture for facings 0 down, 1 up, 2 left and 3 right;
  // the second picture lies 32 pixels to the right.
  static constexpr int WALKER_SRC[4][2] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};
  const int nFace = std::clamp(m_nFacing, 0, 3);
  // Calls 1 to 40 show the first picture and calls 41 to 80 the second; at 80 the count goes back
  // to 0.
  ++s_nWalkerCount;
  const int nStep = s_nWalkerCount > 40 ? 32 : 0;
  if (s_nWalkerCount >= 80) s_nWalkerCount = 0;
  DDBlt(&g_BackBuffer, CURSOR_X, CURSOR_Y, 32, 32, &g_SystemSD[SD_ACCESSORY], WALKER_SRC[nFace][0] + nStep,
        WALKER_SRC[nFace][1], 1);
  const cSystemData& sys = g_SystemData;
  const cSaveData& save = g_SaveData;
  if (sys.m_bMapLives) {
    // The lives box holds a 16-pixel icon cell plus one cell per digit, right-aligned at 621. For
    // example, 12 lives give 2 digits, width 48 and x 573; unlimited lives take one cell for the
    // sign.
    const bool bUnlimited = save.m_nLife == UNLIMITED_LIVES;
    const int d = bUnlimited ? 1 : GetDigitCount(save.m_nLife);
    const int w = (d + 1) * 16;
    const int x = 621 - w;
    Font16.DrawWindow(&g_BackBuffer, x, 17, w, 20);
    DDBlt(&g_BackBuffer, x, 19, 16, 16, &g_SystemSD[SD_ACCESSORY], 0, 48, 1);
    if (bUnlimited)
      Font16.Draw(&g_BackBuffer, x + 16, 19, SJC("∞"), 0);
    else
      Font::Printf(&Font16, &g_BackBuffer, x + 16, 19, "%d", save.m_nLife);
  }
  if (!bInfo || !m_pEntry || m_pEntry->m_nKind != ENTRY_STAGE) return;
  // The ranking layer shows only when rankings are on and the player hasn't hidden them with
  // button 4.
  if (CategoryRanks() && save.m_bShowRanking && !g_vecMenuSD.empty()) {
    DDSURFACEDATA& layer = g_vecMenuSD[0];
    if (layer.bLost) {
      layer.bLost = 0;
      DrawRankingLayer(&layer);
    }
    DDBlt(&g_BackBuffer, RANK_X, RANK_Y, RANK_W, RANK_H, &layer, 0, 0, 0);
  }
  // With a best score there are two lines, and they start 20 pixels higher. Each line is centred
  // on x 304 from its character count: a 5-character name gets x 264 and width 80.
  const bool bScore = sys.m_bMapScore && m_nBestScore > 0;
  const int y = bScore ? 184 : 204;
  const std::string& strName = m_pEntry->m_strName;
  if (const int n = CountChars(strName.c_str()); n > 0)
    Font16.DrawWindowText(&g_BackBuffer, 304 - n * 8, y, n * 16, 16, strName.c_str(), 0);
  if (bScore) {
    std::string strScore = VecAt(sys.m_vecText, SCORE_TEXT);
    std::string strNumber;
    IntToStr(strNumber, m_nBestScore, 0, 0, 0);
    strScore += strNumber;
    const int n = CountChars(strScore.c_str());
    Font16.DrawWindowText(&g_BackBuffer, 304 - n * 8, y + 20, n * 16, 16, strScore.c_str(), 0);
  }
}

// Loads the entry's stage file into g_EdStageStart; on failure it shows the error box and returns
// false.
bool cWorldMapScene::LoadEntryStage() {
  if (LoadStageFile(m_pEntry->m_strStage.c_str(), 1, &g_EdStageStart)) return true;
  LoadFailed(m_pEntry->m_strStage);
  return false;
}

// The map is drawn on each fade frame, with the entry info hidden while returning from a stage;
// the entry under the cursor is handled only once DDFadeIn reports the fade done.
void cWorldMapScene::FadeIn() {
  cSaveData& save = g_SaveData;
  if (g_nBpp == 8) RedrawRankingLayer();
  DrawWorldMap(save.m_bBackToMap ? 0 : 1);
  if (!DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, g_SceneManager.m_nFadeTime, g_Palette, 0)) return;
  if (m_pEntry && m_pEntry->m_nKind == ENTRY_STAGE) {
    // Back from a stage, an uncleared entry puts the cursor on the tile before it, so a forced
    // entry doesn't start again at once.
    if (save.m_bBackToMap) {
      save.m_bBackToMap = 0;
      if (!IsCleared(m_pEntry)) {
        CURSORSTATE& cur = *g_MenuCursor.m_pCur;
        cur.nCol = save.m_nPrevMapX;
        cur.nRow = save.m_nPrevMapY;
        m_nCameraX = cur.nCol - 9;
        m_nCameraY = cur.nRow - 7;
        LookUnderCursor();
        DrawMapAgain();
      }
    } else if (g_SceneManager.m_nPrevScene == SCENE_WORLDMENU) {
      // back from the menu: a forced entry waits until the player steps onto it again
    } else if (IsForced(m_pEntry)) {
      // A forced entry goes straight to play after the fade-in, skipping the choice, and its tile
      // is kept as the previous position for the return. If its stage can't be loaded, the main
      // window is sent WM_CLOSE after the error box.
      if (LoadEntryStage()) {
        PrepareEntryPlay();
        const CURSORSTATE& cur = *g_MenuCursor.m_pCur;
        save.m_nPrevMapX = cur.nCol;
        save.m_nPrevMapY = cur.nRow;
        LeaveFor(SCENE_STAGE);
        return;
      }
      PostMessage(g_hWnd, WM_CLOSE, 0, 0);
    }
  }
  m_nState = 1;
}

// Without category ranking, button 4 can only hide the ranking. Button 8 moves to the next genre
// only when at least two exist, but the layer is redrawn either way.
void cWorldMapScene::RankingButtons(WORD wButton) {
  cSaveData& save = g_SaveData;
  if (wButton & BTN_RANKING) {
    if (CategoryRanks()) {
      RequestSE(6);
      save.m_bShowRanking = !save.m_bShowRanking;
      RedrawRankingLayer();
    } else if (save.m_bShowRanking) {
      save.m_bShowRanking = 0;
      RedrawRankingLayer();
    }
  } else if ((wButton & BTN_GENRE) && CategoryRanks()) {
    if (g_SystemData.GetRankGenreCount(g_SceneManager.m_nSaveKind) >= 2) {
      RequestSE(6);
      save.NextRankGenre(g_SceneManager.m_nSaveKind, 1);
    }
    RedrawRankingLayer();
  }
}

void cWorldMapScene::MapControl() {
  cInput& in = g_Input[0];
  MoveMapCursor(&in.m_wDir);
  DS_PlayCursorSE(&in.m_wDir, 3, 0);
  LookUnderCursor();
  CURSORSTATE& cur = *g_MenuCursor.m_pCur;
  if (m_pEntry && m_pEntry->m_nKind == ENTRY_STAGE) {
    // SelectEntry runs once per arrival on a tile, not on every frame, since it may load a
    // ranking.
    if (cur.nCol != m_CursorAtSelect.nCol || cur.nRow != m_CursorAtSelect.nRow) {
      SelectEntry();
      m_CursorAtSelect = cur;
    }
    // A forced entry is entered without input; a confirm press enters any other entry unless it is
    // cleared and m_bReplay is off.
    bool bEnter = IsForced(m_pEntry);
    if (!bEnter && (in.m_wButton & BTN_CONFIRM)) {
      if (IsCleared(m_pEntry) && !m_pEntry->m_bReplay) return;
      bEnter = true;
    }
    if (bEnter) {
      // The tile is saved, and a cursor level is pushed for the choice, which StageEntry pops
      // again.
      g_SaveData.m_nMapX = cur.nCol;
      g_SaveData.m_nMapY = cur.nRow;
      g_MenuCursor.Push(0);
      m_bEntryStarted = 0;
      m_nState = 2;
      return;
    }
    RankingButtons(in.m_wButton);
  }
  // Cancel works on any tile and saves the position before leaving for the world-map menu.
  if (in.m_wButton & BTN_CANCEL) {
    RequestSE(4);
    g_SaveData.m_nMapX = cur.nCol;
    g_SaveData.m_nMapY = cur.nRow;
    LeaveFor(SCENE_WORLDMENU);
    return;
  }
  DrawWorldMap(1);
}

// Its first frame loads the stage and puts the cursor on row 1, the second text, so an immediate
// confirm doesn't enter.
void cWorldMapScene::StageEntry() {
  cInput& in = g_Input[0];
  if (!m_bEntryStarted) {
    RequestSE(1);
    m_bStageLoaded = LoadEntryStage();
    g_MenuCursor.m_pCur->nRow = 1;
    m_bEntryStarted = 1;
  }
  m_nChoiceX = GetSysTextBoxX(304, CHOICE_TEXT, 2, 1);
  g_MenuCursor.MoveGrid(&in.m_wDir, m_nChoiceX, CHOICE_Y, 0, 16, 1, 2);
  DS_PlayCursorSE(&in.m_wDir, 2, 0);
  bool bClose = false;
  if (in.m_wButton & BTN_CONFIRM) {
    RequestSE(1);
    // Row 0 enters only if the stage loaded; otherwise confirm closes the choice just as row 1
    // does.
    if (g_MenuCursor.m_pCur->nRow == 0 && m_bStageLoaded) {
      g_SaveData.m_nMapDir = m_nFacing;
      PrepareEntryPlay();
      LeaveFor(SCENE_STAGE);
      return;
    }
    bClose = true;
  } else if (in.m_wButton & BTN_CANCEL) {
    RequestSE(2);
    bClose = true;
  }
  if (bClose) {
    g_MenuCursor.Pop(1);
    // A forced entry would be entered again on the next MapControl frame, so closing its choice
    // steps the cursor back to the tile before the move and redraws the map there.
    if (IsForced(m_pEntry)) {
      *g_MenuCursor.m_pCur = m_CursorBeforeMove;
      LookUnderCursor();
      m_nCameraX = m_CursorBeforeMove.nCol - 9;
      m_nCameraY = m_CursorBeforeMove.nRow - 7;
      DrawMapAgain();
    }
    m_bEntryStarted = 0;
    m_nState = 1;
    return;
  }
  RankingButtons(in.m_wButton);
  DrawWorldMap(1);
  DrawSysTextBox(m_nChoiceX, CHOICE_Y, CHOICE_TEXT, 2, 1);
  const CURSORSTATE& cur = *g_MenuCursor.m_pCur;
  DDBlt(&g_BackBuffer, cur.x, cur.y, 16, 16, &g_SystemSD[SD_ACCESSORY], 64, 0, 1);
}

// Every way out of the scene goes through state 3. Clearing m_bEntryStarted makes a later
// StageEntry set itself up afresh.
void cWorldMapScene::LeaveFor(int nScene) {
  m_bEntryStarted = 0;
  m_nState = 3;
  g_SceneManager.m_nNextScene = nScene;
}

void cWorldMapScene::FadeOut() {
  DrawWorldMap(1);
  cMenuScene::FadeOut();
}
