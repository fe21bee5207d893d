// The frame step: one frame of the current scene between the frame wait and the present.
#include <exception>
#include <string>

#include "base/globals.h"
#include "base/report_log.h"
#include "base/sys_ini.h"
#include "host/msg/clock.h"
#include "host/msg/messages.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/font.h"
#include "platform/graphics/frame_steps.h"
#include "platform/graphics/frame_timer.h"
#include "platform/input/input.h"
#include "program/main_wnd.h"
#include "program/scene_manager.h"
#include "stage/stage_scene.h"

int g_nFrameCount = 0;
int g_nFps = 0;
DWORD g_dwFrameTime = 0;
// Holds the last 16 frame times; nPos is the next slot to fill, and dwMean is refreshed once per
// full turn of the ring.
FRAMETIMERING g_FrameTimeRing;

namespace {

BOOL HasD3DContext() { return g_lpDTCon != nullptr; }
void DrawSheetText(DDSURFACEDATA* lpSheet, int x, int y, const char* szText) {
  DDSheetText(&g_BackBuffer, x, y, 8, 16, lpSheet, szText);
}

// A set-up that cannot go on throws its reason; the game is closed in order.
void CloseOnFailure(const char* szWhat) { ECLogFatal(g_hWnd, "%s", szWhat); }

template <class FN>
void RunGuarded(FN fn) {
  // A thrown C string, std::string or std::exception becomes the fatal report, with a null C
  // string reported as empty text; any other thrown type is not caught here.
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

void ShowFrameRate() {
  int nShow = g_SysIni.m_nShowFps;
  if (nShow == 0) return;
  FRAMETIMERING& r = g_FrameTimeRing;
  r.adwTime[r.nPos] = g_dwFrameTime;
  // The mean is taken only when the ring fills, every 16 frames, and the shift divides by 16:
  // times summing to 272 give a mean of 17.
  if (++r.nPos >= 16) {
    r.nPos = 0;
    DWORD dwSum = 0;
    for (DWORD dw : r.adwTime) dwSum += dw;
    r.dwMean = dwSum >> 4;
  }
  int nMean = static_cast<int>(r.dwMean);
  // Setting 2 prints at the bottom-right corner in the small font; any other nonzero setting uses
  // the 16-point font.
  if (nShow == 2) Font::Printf(&Font10, &g_BackBuffer, 549, 469, "FPS%2d(%2d)", g_nFps, nMean);
  else Font::PrintfWindow(&Font16, &g_BackBuffer, 495, 463, 0, 0, "FPS%2d(%2d)", g_nFps, nMean);
}

}  // namespace

void InstallFrameHooks() {
  DDSetFramePacer(IsFrameTimeD3D);
  DDSetSleep(Sleep);
  SetFrameTimerD3DHooks(HasD3DContext, DrawSheetText);
}

void Present() { PresentFrame(g_SceneManager.m_nFps, GetScene(SCENE_STAGE) != nullptr); }

// Returns 0 only when lost surfaces cannot be restored, which ends the game loop; otherwise 1 once
// the frame is presented.
int FrameStep() {
  HostSafePoint();
  InstallFrameHooks();
  WaitFrameTimer(g_SceneManager.m_nFps);
  // The count wraps after about a year of play, as a 32-bit counter does, without overflowing.
  g_nFrameCount = static_cast<int>(static_cast<unsigned>(g_nFrameCount) + 1u);
  StopwatchStart();
  if (g_lpDDrawCon && !RestoreSurfaces()) return 0;
  UpdateInput(g_Input);
  // The change runs before the update, so a scene it creates is updated in this same frame.
  RunGuarded([] { ChangeScene(g_SceneManager.m_nScene); });
  if (cScene* pScene = GetScene(g_SceneManager.m_nScene)) RunGuarded([pScene] { pScene->Update(); });
  g_nFps = FpsCount(1);
  // The time is read before the rate is drawn and the frame presented, so it covers only input,
  // the scene change and the update.
  g_dwFrameTime = StopwatchElapsed(1);
  if (cStageScene* pStage = GetStageScene()) pStage->m_nMeasuredFps = g_nFps;
  ShowFrameRate();
  Present();
  return 1;
}
