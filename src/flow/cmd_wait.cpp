/*
 * Shows message windows and holds the game, through the stage scene's window list and its
 * pause-wait record. Both paths arm the pause wait, run the scene's modal wait while the window is
 * alive, then remove that window. A message first looks for a window by id, to erase it, refill it
 * in place or replace it at its list position. The Cmd entry points unwrap the flow run's command
 * and supply the continue flag.
 */
#include "flow/cmd_wait.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

#include "base/guarded.h"
#include "data/cmd.h"
#include "flow/flow_run.h"
#include "flow/msg_window.h"
#include "platform/sound/se_request.h"
#include "stage/chara.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

constexpr int FRAMES_PER_TENTH = 6;
constexpr int SE_MESSAGE_OPEN = 11;

int TenthsToFrames(int nTenths) {
  // Frames are computed from tenths in 64 bits and clamped to int: 15 tenths give 90 frames, and
  // 400000000 tenths clamp to INT_MAX.
  return static_cast<int>(std::clamp<int64_t>(int64_t{nTenths} * FRAMES_PER_TENTH, INT_MIN, INT_MAX));
}

// The object id a window at position mode nPos follows: 1..3 the character, 4..6 the hero.
int FollowedId(const cChara& chara, int nPos) {
  // A result of 0 follows nothing. Positions outside 1 to 6, and positions 4 to 6 with no players,
  // give 0.
  if (nPos >= 1 && nPos <= 3) return chara.m_nId;
  if (nPos >= 4 && nPos <= 6) return g_vPlayer.empty() ? 0 : g_vPlayer.front().m_nId;
  return 0;
}

}  // namespace

int ExecGameWait(cChara&, cEdCmd& cmd) {
  cStageScene* pScene = g_lpStageScene;
  if (!pScene) return 0;
  const int nFrames = TenthsToFrames(cmd.Param(0));
  // A list node keeps its address while other windows are added or removed, so this window can be
  // removed by pointer after the wait.
  cMsgWindow& window = pScene->m_lstMsgWindow.emplace_back();
  window.Init(cMsgWindow::KIND_TIMER, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, cMsgWindow::DURATION_TIMED, nFrames, 1,
              0, 0, 0, 0, 0, 0, 0, 0, 0);
  pScene->m_PauseWait = PAUSEWAIT{PAUSEWAIT::KIND_GAME_WAIT, 0, 0, nFrames, 0};
  pScene->RunModalWait(0);
  pScene->RemoveMsgWindow(&window);
  return 0;
}

int ExecMessage(cChara& chara, cEdCmd& cmd, int bContinue) {
  cStageScene* pScene = g_lpStageScene;
  if (!pScene || pScene->m_bQuit) return 0;
  std::list<cMsgWindow>& lst = pScene->m_lstMsgWindow;
  const int bUseId = cmd.Param(12), nId = cmd.Param(13), bErase = cmd.Param(15);
  auto itFound = lst.end();
  if (bUseId)
    itFound = std::find_if(lst.begin(), lst.end(), [nId](const cMsgWindow& w) { return w.m_bHasId && w.m_nMsgId == nId; });
  if (itFound == lst.end() && bErase) return 0;
  bool bRefill = false;
  auto itPlace = lst.end();
  if (itFound != lst.end()) {
    if (bErase) {
      pScene->RemoveMsgWindow(&*itFound);
      return 0;
    }
    std::string strNew = cmd.m_strText;
    if (cmd.Param(9)) ExpandMsgVars(strNew);
    int w = 0, h = 0;
    GetMsgTextSize(strNew, w, h);
    // When the size matches, the old window is initialised again in place with the refill flag.
    // Otherwise its surface is released and a new window is built where it stood, so the list
    // order holds.
    if (w == itFound->m_nWidth && h == itFound->m_nHeight) {
      bRefill = true;
    } else {
      itFound->ReleaseSurface();
      itPlace = lst.erase(itFound);
    }
  }
  // Parameter 17 shows the window for a single frame instead of the parameter 7 time.
  const int nFrames = cmd.Param(17) ? 1 : TenthsToFrames(cmd.Param(7));
  const int nPos = cmd.Param(0);
  cMsgWindow& window = bRefill ? *itFound : *lst.emplace(itPlace);
  window.Init(cMsgWindow::KIND_TEXT, cmd.m_strText.c_str(), 0, 0, 0, nPos, cmd.Param(1), cmd.Param(2), cmd.Param(3),
              cmd.Param(4), cmd.Param(5), cmd.Param(10), cmd.Param(6), nFrames, cmd.Param(8),
              FollowedId(chara, nPos), bContinue, cmd.Param(9), cmd.Param(11), cmd.Param(16), cmd.Param(14),
              bUseId, nId, bRefill ? 1 : 0);
  // Without parameter 8 the window stays in the list and the flow goes on at once.
  if (!cmd.Param(8)) return 0;
  const int nMode = cmd.Param(6);
  // Mode 0 arms the wait with 1 and mode 2 with 0. A mode 0 window plays its opening sound only
  // when it does not continue an earlier message. Other modes arm nothing but still run the modal
  // wait.
  if (nMode == 0) {
    pScene->m_PauseWait.Set(PAUSEWAIT::KIND_MESSAGE, 1, nFrames, bContinue);
    if (!bContinue) RequestSE(SE_MESSAGE_OPEN);
  } else if (nMode == 2) {
    pScene->m_PauseWait.Set(PAUSEWAIT::KIND_MESSAGE, 0, nFrames, bContinue);
  }
  // The window goes after the wait by identity: the wait's own drawing may have removed others.
  pScene->RunModalWait(1);
  pScene->RemoveMsgWindow(&window);
  return 0;
}

int CmdGameWait(cChara& chara, cFlowRunCmd& run) { return run.m_pCmd ? ExecGameWait(chara, *run.m_pCmd) : 0; }

int CmdMessage(cChara& chara, cFlowRunCmd& run) {
  if (!run.m_pCmd) return 0;
  const cStageScene* pScene = g_lpStageScene;
  const int bContinue = pScene && pScene->m_pCurFlowRun ? pScene->m_pCurFlowRun->m_bMsgContinue : 0;
  return ExecMessage(chara, *run.m_pCmd, bContinue);
}
