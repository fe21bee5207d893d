// The frame step and the parts of it that the stage's modal loops also run for frames of their
// own: the frame wait, the surface recovery and the present.
#include <cstring>
#include <exception>
#include <string>

#include "base/failure_close.h"
#include "base/globals.h"
#include "base/guarded.h"
#include "base/report_log.h"
#include "base/sys_ini.h"
#include "base/user_messages.h"
#include "host/msg/clock.h"
#include "host/msg/messages.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/font.h"
#include "platform/graphics/surfaces.h"
#include "platform/input/input.h"
#include "program/frame_timer.h"
#include "program/main_wnd.h"
#include "program/scene_manager.h"
#include "program/surface_lists.h"
#include "stage/stage_scene.h"

int g_nFrameCount = 0;
int g_nFps = 0;
DWORD g_dwFrameTime = 0;
FRAMETIMERING g_FrameTimeRing;

namespace {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
constexpr int NORMAL_FPS = 60;

BOOL HasD3DContext() { return g_lpDTCon != nullptr; }
void DrawSheetText(DDSURFACEDATA* lpSheet, int x, int y, const char* szText) {
  DDSheetText(&g_BackBuffer, x, y, 8, 16, lpSheet, szText);
}

// A set-up that cannot go on throws its reason; the game is closed in order.
void CloseOnFailure(const char* szWhat) { ECLogFatal(g_hWnd, "%s", szWhat); }

template <class FN>
void RunGuarded(FN fn) {
  try {
    fn();
  } catch (const char* sz) {
    CloseOnFailure(sz ? sz : "");
  } catch (const std::string& str) {
    CloseOnFailure(str.c_str());
  } catch (const std::exception& e) {
    CloseOnFailure(e.what());
  }
}

bool HasLostSurface(const DDSURFACEDATA& sd) {
  return sd.lpDDraw && sd.lpDDraw->lpDDS && sd.lpDDraw->lpDDS->IsLost() == DDERR_SURFACELOST;
}

// One record: a lost surface is restored; one in video memory is marked lost for its owner and its
// picture read again. A surface without a picture file (a drawn work surface) has nothing to read:
// its owner draws it again.
bool RestoreSurface(DDSURFACEDATA& sd) {
  if (!HasLostSurface(sd)) return true;
  sd.lpDDraw->lpDDS->Restore();
  if (sd.nDDMemType != 0) return true;
  sd.bLost = 1;
  if (sd.szFileName[0] == '\0' || std::strcmp(sd.szFileName, "E") == 0) return true;
  return DDReloadSurface(&sd, g_nBpp);
}

bool RestoreSurface(std::vector<DDSURFACEDATA>& vecSD) {
  for (int i = 0; static_cast<size_t>(i) < vecSD.size(); ++i)
    if (!RestoreSurface(VecAt(vecSD, i))) return false;
  return true;
}

bool RestoreSurface(std::list<DDSURFACEDATA>& lstSD) {
  for (int i = 0; static_cast<size_t>(i) < lstSD.size(); ++i)
    if (!RestoreSurface(ListAt(lstSD, i))) return false;
  return true;
}

bool StageRunsFast() { return GetScene(SCENE_STAGE) && g_SceneManager.m_nFps > NORMAL_FPS; }

void ShowFrameRate() {
  int nShow = g_SysIni.m_nShowFps;
  if (nShow == 0) return;
  FRAMETIMERING& r = g_FrameTimeRing;
  r.adwTime[r.nPos] = g_dwFrameTime;
  if (++r.nPos >= 16) {
    r.nPos = 0;
    DWORD dwSum = 0;
    for (DWORD dw : r.adwTime) dwSum += dw;
    r.dwMean = dwSum >> 4;
  }
  int nMean = static_cast<int>(r.dwMean);
  if (nShow == 2) Font::Printf(&Font10, &g_BackBuffer, 549, 469, "FPS%2d(%2d)", g_nFps, nMean);
  else Font::PrintfWindow(&Font16, &g_BackBuffer, 495, 463, 0, 0, "FPS%2d(%2d)", g_nFps, nMean);
}

}  // namespace

void InstallFrameHooks() {
  DDSetFramePacer(IsFrameTimeD3D);
  DDSetSleep(Sleep);
  SetFrameTimerD3DHooks(HasD3DContext, DrawSheetText);
}

void WaitFrameTimer() {
  if (g_lpDTCon) return;
  while (!IsFrameTime(static_cast<UINT>(g_SceneManager.m_nFps))) Sleep(1);
}

int FrameStep() {
  HostSafePoint();
  InstallFrameHooks();
  WaitFrameTimer();
  // The count wraps after about a year of play, as a 32-bit counter does, without overflowing.
  g_nFrameCount = static_cast<int>(static_cast<unsigned>(g_nFrameCount) + 1u);
  StopwatchStart();
  if (g_lpDDrawCon && !RestoreSurfaces()) return 0;
  UpdateInput(g_Input);
  RunGuarded([] { ChangeScene(g_SceneManager.m_nScene); });
  if (cScene* pScene = GetScene(g_SceneManager.m_nScene)) RunGuarded([pScene] { pScene->Update(); });
  g_nFps = FpsCount(1);
  g_dwFrameTime = StopwatchElapsed(1);
  if (cStageScene* pStage = GetStageScene()) pStage->m_nMeasuredFps = g_nFps;
  ShowFrameRate();
  Present();
  return 1;
}

void Present() {
  if (g_lpDTCon) {
    if (!DDPresent(g_SceneManager.m_nFps, 0, 0) && g_bWindowMode) SendMessage(g_hWnd, WM_GAME_RESTORE, 0, 0);
    return;
  }
  if (!g_lpDDrawCon || !g_lpDD || !g_PrimarySD.lpDDraw || !g_PrimarySD.lpDDraw->lpDDS || !g_BackBuffer.lpDDraw ||
      !g_BackBuffer.lpDDraw->lpDDS)
    return;
  SoftDDSurface7& primary = *g_PrimarySD.lpDDraw->lpDDS;
  if (g_bWindowMode) {
    if (!StageRunsFast()) g_lpDD->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
    primary.Blt(&g_rcWindow, g_BackBuffer.lpDDraw->lpDDS.get(), nullptr, DDBLT_WAIT, nullptr);
  } else if (g_bDDBltPresent || StageRunsFast()) {
    DDBlt(&g_PrimarySD, 0, 0, SCREEN_W, SCREEN_H, &g_BackBuffer, 0, 0, 0);
  } else {
    primary.Flip(nullptr, DDFLIP_WAIT);
  }
}

int RestoreSurfaces() {
  if (g_lpDTCon || !HasLostSurface(g_PrimarySD)) return 1;
  bool bOk = DDRestore();
  bOk = bOk && RestoreSurface(g_vCharaSpSD);
  bOk = bOk && RestoreSurface(g_vEffectSD);
  bOk = bOk && RestoreSurface(g_vSwordSD);
  bOk = bOk && RestoreSurface(g_lstPictureSurface);
  bOk = bOk && RestoreSurface(g_vecMenuSD);
  bOk = bOk && RestoreSurface(Off_Msg);
  for (int i = 0; i < FONT_COUNT; ++i) {
    DDSURFACEDATA& sd = g_NumberSD[i];
    if (!HasLostSurface(sd)) continue;
    sd.lpDDraw->lpDDS->Restore();
    if (sd.nDDMemType == 0) DrawNumberFont(&sd, &g_Font[i]);
  }
  if (!bOk) {
    // The frame step and the held waits close the game on it; it is said once.
    if (!FailureReported()) ReportFailure("the pictures lost by the display could not be restored");
    return 0;
  }
  if (!Off_Msg.empty())
    ECLogPrintf("if ( !RestoreSurface(Off_Msg) ) Off_Msg[0].bLost = %d", ListAt(Off_Msg, 0).bLost);
  return 1;
}
