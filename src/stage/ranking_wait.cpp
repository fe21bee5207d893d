// The ranking display after a clear, on the ranking thread while the game thread waits: the table
// of the chosen genre with the new entry marked, until the confirm button.
#include "base/globals.h"
#include "base/guarded.h"
#include "base/scene.h"
#include "data/ranking.h"
#include "data/save_data.h"
#include "data/system_data.h"
#include "host/msg/clock.h"
#include "host/msg/messages.h"
#include "platform/graphics/device.h"
#include "platform/graphics/frame_steps.h"
#include "platform/input/input.h"
#include "platform/sound/se_request.h"
#include "stage/modal_wait.h"
#include "stage/ranking_draw.h"
#include "stage/stage_scene.h"

namespace {

constexpr WORD BUTTON_CONFIRM = 1;
constexpr WORD BUTTON_GENRE = 8;  // the fourth button, as on the world map and the stage select
constexpr int SE_CONFIRM = 1;
constexpr int SE_GENRE = 6;
constexpr int RANKING_POINT = 2;

}  // namespace

int RankingThreadProc(cStageScene* pScene) {
  cStageScene& scene = *pScene;
  cSaveData& save = g_SaveData;
  const int nCategory = g_SceneManager.m_nSaveKind;
  save.NextRankGenre(nCategory, 0);
  for (;;) {
    MSG msg;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return 1;
      continue;
    }
    if (!g_bAppActive) {
      Sleep(1);
      continue;
    }
    WaitFrameTimer(g_SceneManager.m_nFps);
    if (!RestoreSurfaces()) PostMessage(g_hWnd, WM_CLOSE, 0, 0);
    UpdateInput(g_Input);
    cInput& in = VecAt(g_Input, 0);
    in.TriggerButtons(0);
    in.RepeatDir();
    if (in.m_wButton & BUTTON_CONFIRM) {
      RequestSE(SE_CONFIRM);
      return 1;
    }
    if ((in.m_wButton & BUTTON_GENRE) && g_SystemData.GetRankGenreCount(nCategory) >= 2) {
      RequestSE(SE_GENRE);
      save.NextRankGenre(nCategory, 1);
    }
    scene.DrawHeld(0, 1, 0, 1);
    const STAGEPOINT& pt = g_StageLayout[RANKING_POINT];
    const int nGenre = save.m_nRankGenre;
    const bool bHasRow = nGenre >= 0 && static_cast<size_t>(nGenre) < scene.m_vecRank.size();
    const int nCursor = bHasRow ? scene.m_vecRank[static_cast<size_t>(nGenre)] : -1;
    DrawRanking(g_Ranking, &g_BackBuffer, pt.x, pt.y, nGenre, nCursor);
    PresentFrame(g_SceneManager.m_nFps, TRUE);
  }
}
