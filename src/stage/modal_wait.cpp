// The modal wait: the game thread stands inside its frame while the pause thread reads its own
// copy of the input, draws the held frame and presents it, until the wait's frames have run out,
// the confirm button is pressed anew, or the program closes.
#include "stage/modal_wait.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <vector>

#include "base/globals.h"
#include "base/report_log.h"
#include "base/scene.h"
#include "base/thread.h"
#include "host/msg/clock.h"
#include "host/msg/messages.h"
#include "platform/graphics/frame_steps.h"
#include "platform/input/input.h"
#include "platform/sound/se_request.h"
#include "stage/replay_keys.h"
#include "stage/stage_scene.h"

namespace {

constexpr WORD BUTTON_CONFIRM = 1;
constexpr UINT WM_WAIT_START = 0x8000;  // posted once to a message's wait as it starts
constexpr uint64_t QUIT_GRACE_MS = 2000;
constexpr int SE_MESSAGE_END = 12;
constexpr int SE_WAIT_END = 1;

// Whether the pause thread's loop has ended, for the game thread that waits for it.
class cWaitDone {
 public:
  void Set() {
    std::lock_guard lock(m_mtx);
    m_bDone = true;
    m_cv.notify_all();
  }
  // Until the loop has ended. The thread that owns the main window (the tests' single thread)
  // goes on serving the sends of the pause thread meanwhile; elsewhere there are none to serve.
  void WaitServingSends() {
    std::unique_lock lock(m_mtx);
    while (!m_bDone) {
      lock.unlock();
      HostServeSends();
      lock.lock();
      m_cv.wait_for(lock, std::chrono::milliseconds(1), [this] { return m_bDone; });
    }
  }

 private:
  std::mutex m_mtx;
  std::condition_variable m_cv;
  bool m_bDone = false;
};

// Sets the flag however the loop ends.
struct DONEGUARD {
  cWaitDone& done;
  ~DONEGUARD() { done.Set(); }
};

// One frame of the held game: the stage drawn as paused, then presented.
void DrawHeldFrame(cStageScene& scene) {
  scene.DrawHeld(0, 1, 0, 1);
  PresentFrame(g_SceneManager.m_nFps, TRUE);
}

}  // namespace

int PauseThreadProc(cStageScene* pScene) {
  cStageScene& scene = *pScene;
  if (scene.m_bQuit) return 0;
  std::vector<cInput> vecInput = g_Input;
  cInput& in = vecInput.at(0);
  in.ClearHistory();
  in.ClearKeyLogs();
  in.ClearDir();
  in.ClearButtons();
  PAUSEWAIT& wait = scene.m_PauseWait;
  bool bQuitSeen = false;
  uint64_t nQuitSeenAt = 0;
  for (;;) {
    MSG msg;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      continue;
    }
    if (!g_bAppActive) {
      Sleep(1);
      continue;
    }
    if (scene.m_bQuit) {
      if (!bQuitSeen) {
        bQuitSeen = true;
        nQuitSeenAt = timeGetTime();
      } else if (timeGetTime() - nQuitSeenAt >= QUIT_GRACE_MS) {
        PostThreadMessage(GetCurrentThreadId(), WM_QUIT, 0, 0);
      }
      Sleep(1);
      continue;
    }
    WaitFrameTimer(g_SceneManager.m_nFps);
    if (!RestoreSurfaces()) PostMessage(g_hWnd, WM_CLOSE, 0, 0);
    UpdateInput(vecInput);
    in.RecordHistory();
    in.TriggerButtons(0);
    // F1/F2 save a replay from here too; the frame of a save draws nothing.
    if (CheckReplayKeys()) continue;
    if (wait.nDelay > 0) {
      --wait.nDelay;
    } else if (wait.bWaitButton) {
      if ((in.m_wButton & BUTTON_CONFIRM) && !(in.GetPastState(1, 1) & BUTTON_CONFIRM)) {
        RequestSE(wait.nKind == PAUSEWAIT::KIND_MESSAGE ? SE_MESSAGE_END : SE_WAIT_END);
        scene.m_bButtonLatch = 1;
        break;
      }
    } else if (--wait.nFrames < 0) {
      break;
    }
    DrawHeldFrame(scene);
  }
  return 1;
}

namespace {

// Starts the loop on the worker thread and holds the game thread until it has ended: 1 after it; 0
// when the thread could not be started (reported; the game goes on as after the loop).
int HoldOnWorker(cThread& th, int (*pfnLoop)(cStageScene*), cStageScene* pScene, int bPostStart, const char* szWhat) {
  cWaitDone done;
  const BOOL bStarted = th.Start(
      [&done, pfnLoop, pScene](void*) -> unsigned {
        DONEGUARD guard{done};
        return static_cast<unsigned>(pfnLoop(pScene));
      },
      nullptr);
  if (!bStarted) {
    ReportPrintf("%s: its thread could not be started", szWhat);
    return 0;
  }
  if (bPostStart) PostThreadMessage(th.m_dwThreadId, WM_WAIT_START, 0, 0);
  done.WaitServingSends();
  th.Wait();
  return 1;
}

}  // namespace

int cStageScene::RunModalWait(int bPostStart) {
  char szWhat[40];
  std::snprintf(szWhat, sizeof szWhat, "modal wait (kind %d)", m_PauseWait.nKind);
  return HoldOnWorker(thPause, PauseThreadProc, this, bPostStart, szWhat);
}

int cStageScene::RunRankingDisplay() { return HoldOnWorker(thRanking, RankingThreadProc, this, 1, "ranking display"); }
