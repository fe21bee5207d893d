#include "stage/stage_scene.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "base/globals.h"
#include "base/guarded.h"
#include "base/report_log.h"
#include "base/scene.h"
#include "base/util.h"
#include "data/block_def.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "host/msg/messages.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"
#include "platform/input/menu_cursor.h"
#include "stage/graphic.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/shot.h"

cStageScene* g_lpStageScene = nullptr;
STAGEPOINT g_StageLayout[3] = {{320, 272}, {320, 272}, {184, 64}};

namespace {

constexpr int BACK_SLOT = 55;
constexpr int BACK_SLOTS = 8;
constexpr int CLEAR_COLOUR = 16;

// The system surfaces a stage uses: block, character, shot and item sheets, the marks, the
// windows, the pictures of words and symbols, the background slots and the work surfaces.
std::vector<int> StageSurfaceList() {
  std::vector<int> v;
  for (int i = 2; i <= 47; ++i) v.push_back(i);
  for (int i = 49; i <= 51; ++i) v.push_back(i);
  for (int i = 55; i <= 70; ++i) v.push_back(i);
  return v;
}

std::vector<int> BackgroundSurfaceList() {
  std::vector<int> v;
  for (int i = 0; i < BACK_SLOTS; ++i) v.push_back(BACK_SLOT + i);
  return v;
}

void SetSlotFile(DDSURFACEINFO& info, const std::string& strFile) {
  size_t n = std::min(strFile.size(), sizeof(info.szFileName) - 1);
  std::memcpy(info.szFileName, strFile.data(), n);
  info.szFileName[n] = '\0';
}

// Loads the listed system surfaces one by one. A thread told to quit stops between two of them, so
// that a close during the load finds the game thread ended instead of still loading. False when a
// surface failed (the load has reported it) or the thread is to quit.
bool LoadSurfaces(const std::vector<int>& vecIndex) {
  for (int i : vecIndex) {
    if (HostQuitRequested()) return false;
    if (!DDLoadSurfaceTable(g_SystemSD, &i, 1)) {
      PostMessage(g_hWnd, WM_CLOSE, 0, 0);
      return false;
    }
  }
  return true;
}

template <class FN>
void CatchThrownText(FN fn) {
  try {
    fn();
  } catch (const char* sz) {
    ECLogFatal(g_hWnd, "%s", sz ? sz : "");
  } catch (const std::string& str) {
    ECLogFatal(g_hWnd, "%s", str.c_str());
  } catch (const std::bad_alloc&) {
    OutOfMemory();
    PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  } catch (const std::exception& e) {
    ECLogFatal(g_hWnd, "%s", e.what());
  }
}

}  // namespace

cStageScene::cStageScene()
    : m_apfnState{&cStageScene::FadeIn,      &cStageScene::Intro,          &cStageScene::Play,
                  &cStageScene::PauseMenu,   &cStageScene::ClearResult,    &cStageScene::ContinuePrompt,
                  &cStageScene::GameOver,    &cStageScene::FadeOut} {
  m_vecCharaByFaction.resize(FACTIONS);
  m_vecShotByFaction.resize(FACTIONS);
  // Blocks with appearance conditions ask the stage scene of the moment.
  SetBlockCondTest([](cEdBlock& block) -> BOOL { return g_lpStageScene ? g_lpStageScene->CheckBlockCond(block) : 1; });
  // The first set-up always starts the stage music.
  g_SaveData.m_nStageBgm = 0;
}

cStageScene::~cStageScene() {
  if (g_lpDTCon || g_lpDDrawCon) {
    std::vector<int> v = StageSurfaceList();
    for (int i : v) DDReleaseSurface(&g_SystemSD[i]);
  }
  ReleaseStagePictures();
  ReleasePictures();
  ReleaseMenuLayers();
  ClearMsgWindows();
}

cChara* cStageScene::FirstPlayer() { return g_vPlayer.empty() ? nullptr : &g_vPlayer.front(); }

void cStageScene::Update() {
  if (m_nState == -1) {
    m_bStageReady = false;
    CatchThrownText([this] { Init(); });
    m_nState = STATE_FADEIN;
  }
  // Without a whole stage nothing can be drawn or played: the frame stays clear until the close
  // the failure asked for takes effect.
  if (!m_bStageReady) {
    DDClear(&g_BackBuffer, CLEAR_COLOUR);
    return;
  }
  if (m_nState < 0 || m_nState >= STATE_COUNT) return;
  // A close asked while a held wait ran is carried out by the next frame, whatever state the
  // frame of the wait left the scene in (a wait in a goal's flow ends in the clear result).
  if (m_bQuit) {
    PostMessage(g_hWnd, WM_CLOSE, 0, 0);
    return;
  }
  (this->*m_apfnState[m_nState])();
}

void cStageScene::Init() {
  m_vecRank.resize(SAVE_RANK_GENRES);
  m_vecResult.resize(SAVE_RANK_GENRES);
  SelectCharaSurfaces();
  for (int i = 0; i < BACK_SLOTS; ++i) {
    DDSURFACEINFO& info = g_SystemSDInfo[BACK_SLOT + i];
    const std::vector<cEdBackground>& vecBack = g_EdStage.m_vecBackground;
    if (static_cast<size_t>(i) < vecBack.size() && !vecBack[static_cast<size_t>(i)].m_bFill) {
      SetSlotFile(info, vecBack[static_cast<size_t>(i)].m_strPicture);
      int bOver = 0;
      DDCheckBitmapSize(&bOver, info.szFileName, 640, 480);
    } else {
      SetSlotFile(info, "");
    }
  }
  if (g_SceneManager.m_nPrevScene != SCENE_STAGE) {
    if (!LoadSurfaces(StageSurfaceList())) return;
    BuildShotCellSheets();
    LoadCharaSpBitmaps();
    LoadSwordImages();
    LoadEffectImages();
    ResetPlay();
    UseLife(g_SaveData);
    SetStage(0, 1);
  } else {
    if (!LoadSurfaces(BackgroundSurfaceList())) return;
    SetStage(1, 1);
  }
  g_MenuCursor.Reset();
  m_nStep = 0;
}

int cStageScene::UseLife(cSaveData& save) {
  if (g_bTestPlay) return 1;
  if (save.m_nLife == LIFE_UNLIMITED) return 1;
  if (save.m_nLife >= 1) {
    --save.m_nLife;
    return 1;
  }
  return 0;
}

// Auto-scroll of one axis again from the stage's switch and speed, as a changed scroll position
// leaves it.
void cStageScene::RearmAutoScroll(int nAxis) {
  if (nAxis == 0)
    m_ScrollX.SetAutoScroll(g_EdStage.m_nScrollKindX != 0, g_EdStage.m_nScrollX);
  else
    m_ScrollY.SetAutoScroll(g_EdStage.m_nScrollKindY != 0, g_EdStage.m_nScrollY);
}
