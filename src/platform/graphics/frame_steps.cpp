/*
 * Runs the three per-frame steps on either back end. With a Direct3D context (g_lpDTCon) the wait
 * returns at once, the present goes through DDPresent and surface recovery is skipped. Otherwise
 * the frame timer paces the frame and the back buffer reaches the primary by a blit, a copy or a
 * flip. Recovery starts only when the primary itself reports lost: DDRestore brings back the
 * device first, then each surface list is restored in turn, the lists stopping at the first
 * failure, and the number surfaces are redrawn from their fonts.
 */
#include "platform/graphics/frame_steps.h"

#include <cstring>
#include <list>
#include <vector>

#include "base/failure_close.h"
#include "base/globals.h"
#include "base/guarded.h"
#include "base/report_log.h"
#include "base/user_messages.h"
#include "host/msg/clock.h"
#include "host/msg/messages.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/font.h"
#include "platform/graphics/frame_timer.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surfaces.h"

// Nonzero makes full-screen PresentFrame copy the whole 640 x 480 back buffer onto the primary
// instead of flipping.
int32_t g_bDDBltPresent = 0;

namespace {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
constexpr int NORMAL_FPS = 60;

// True only when the record has a DirectDraw surface and that surface reports DDERR_SURFACELOST; a
// record without a surface counts as not lost.
bool HasLostSurface(const DDSURFACEDATA& sd) {
  return sd.lpDDraw && sd.lpDDraw->lpDDS && sd.lpDDraw->lpDDS->IsLost() == DDERR_SURFACELOST;
}

// One record: a lost surface is restored; one in video memory is marked lost for its owner and its
// picture read again. A surface without a picture file (a drawn work surface) has nothing to read:
// its owner draws it again.
bool RestoreSurface(DDSURFACEDATA& sd) {
  if (!HasLostSurface(sd)) return true;
  sd.lpDDraw->lpDDS->Restore();
  // Only records with memory type 0 go on to be marked lost and read again; any other type is done
  // once Restore has run.
  if (sd.nDDMemType != 0) return true;
  sd.bLost = 1;
  // An empty file name or the name "E" leaves nothing to read, so the record just stays marked
  // lost for its owner to redraw.
  if (sd.szFileName[0] == '\0' || std::strcmp(sd.szFileName, "E") == 0) return true;
  return DDReloadSurface(&sd, g_nBpp);
}

// Stops at the first record that fails to reload and leaves the later records as they are.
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

}  // namespace

void WaitFrameTimer(int nFps) {
  if (g_lpDTCon) return;
  while (!IsFrameTime(static_cast<UINT>(nFps))) Sleep(1);
}

void PresentFrame(int nFps, BOOL bStage) {
  if (g_lpDTCon) {
    // A failed present in window mode sends WM_GAME_RESTORE to the game window; in full screen
    // nothing more is done this frame.
    if (!DDPresent(nFps, 0, 0) && g_bWindowMode) SendMessage(g_hWnd, WM_GAME_RESTORE, 0, 0);
    return;
  }
  // Without the device, the primary or the back buffer there is nothing to show, and the frame is
  // dropped without a report.
  if (!g_lpDDrawCon || !g_lpDD || !g_PrimarySD.lpDDraw || !g_PrimarySD.lpDDraw->lpDDS || !g_BackBuffer.lpDDraw ||
      !g_BackBuffer.lpDDraw->lpDDS)
    return;
  // Example: a stage at 120 fps is fast; the same rate outside a stage, or a stage at 60, is not.
  const bool bFast = bStage && nFps > NORMAL_FPS;
  SoftDDSurface7& primary = *g_PrimarySD.lpDDraw->lpDDS;
  if (g_bWindowMode) {
    // Window mode copies the back buffer into the window's rectangle on the primary, and waits for
    // the vertical blank first unless the frame is fast.
    if (!bFast) g_lpDD->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
    primary.Blt(&g_rcWindow, g_BackBuffer.lpDDraw->lpDDS.get(), nullptr, DDBLT_WAIT, nullptr);
  } else if (g_bDDBltPresent || bFast) {
    DDBlt(&g_PrimarySD, 0, 0, SCREEN_W, SCREEN_H, &g_BackBuffer, 0, 0, 0);
  } else {
    // The default full-screen path swaps front and back buffers and waits until the flip can be
    // queued.
    primary.Flip(nullptr, DDFLIP_WAIT);
  }
}

int RestoreSurfaces() {
  // Lost list surfaces are only looked at once the primary is lost; Direct3D mode never needs this
  // work.
  if (g_lpDTCon || !HasLostSurface(g_PrimarySD)) return 1;
  bool bOk = DDRestore();
  // The && chain skips every later list once one fails, while the number surfaces below are still
  // handled.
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
    // Fonts and number surfaces share index i; only a number surface of memory type 0 has its
    // digits drawn again.
    if (sd.nDDMemType == 0) DrawNumberFont(&sd, &g_Font[i]);
  }
  if (!bOk) {
    // The frame step and the held waits close the game on it; it is said once.
    if (!FailureReported()) ReportFailure("the pictures lost by the display could not be restored");
    return 0;
  }
  // After a successful recovery the first message surface's lost flag is logged, so the log shows
  // whether its owner still has to redraw it.
  if (!Off_Msg.empty())
    ECLogPrintf("if ( !RestoreSurface(Off_Msg) ) Off_Msg[0].bLost = %d", ListAt(Off_Msg, 0).bLost);
  return 1;
}
