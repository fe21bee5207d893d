// The item commands: one handler per item-command kind, run on the hero when an item takes effect.
// Kinds 2..23 hand their work to the worker of the character command 15 kinds further on.
#include "stage/item_cmd.h"

#include "base/guarded.h"
#include "data/cmd.h"
#include "data/item_cmd_kinds.h"
#include "stage/item_cmd_workers.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

constexpr int KIND_STAGE_CLEAR = 2;
constexpr int KIND_MESSAGE = 4;
constexpr int KIND_LOOP = 24;

int ItemNone(cPlayer&, cEdCmd&) { return 0; }

int ItemFlowChange(cPlayer& hero, cEdCmd& cmd) {
  ExecFlowChange(hero, cmd, 0);
  return 0;
}

template <int KIND>
int ItemForward(cPlayer& hero, cEdCmd& cmd) {
  ItemCmdWorkers().apfnWorker[KIND](hero, cmd);
  return 0;
}

// The commands after a stage clear do not run.
int ItemStageClear(cPlayer& hero, cEdCmd& cmd) {
  ItemCmdWorkers().apfnWorker[KIND_STAGE_CLEAR](hero, cmd);
  return 1;
}

// The messages of one item follow on from each other.
int ItemMessage(cPlayer& hero, cEdCmd& cmd) {
  ItemCmdWorkers().pfnMessage(hero, cmd, g_lpStageScene->m_bItemMsgOpen);
  g_lpStageScene->m_bItemMsgOpen = 1;
  return 0;
}

template <size_t... K>
constexpr std::array<ITEMCMDFN, ITEM_CMD_KINDS> MakeTable(std::index_sequence<K...>) {
  std::array<ITEMCMDFN, ITEM_CMD_KINDS> a{ItemForward<static_cast<int>(K)>...};
  a[0] = ItemNone;
  a[1] = ItemFlowChange;
  a[KIND_STAGE_CLEAR] = ItemStageClear;
  a[KIND_MESSAGE] = ItemMessage;
  a[KIND_LOOP] = ItemNone;  // loops were unrolled when the item was built
  return a;
}

}  // namespace

const std::array<ITEMCMDFN, ITEM_CMD_KINDS> g_apfnItemCmd = MakeTable(std::make_index_sequence<ITEM_CMD_KINDS>{});

ITEMCMDWORKERS& ItemCmdWorkers() {
  static ITEMCMDWORKERS s_Workers{
      {nullptr, nullptr, ExecStageClear, ExecGameWait, nullptr, ExecWarp, ExecSetTarget, ExecStatusOperation,
       ExecStatusOperation2, ExecVanish, ExecGetItem, ExecChangeGraphic, ExecChangeBaseAnimeSet, ExecRunAnime,
       ExecRunEffect, ExecRunCharaEffect, ExecRunScrEffect, ExecShowPicture, ExecChangeScreenColor,
       ExecChangeBackground, ExecPlaySound, ExecPlayBgm, ExecRunCode, ExecArrange, nullptr},
      ExecMessage,
      ApplyItemArranges};
  return s_Workers;
}

int RunItemCmd(cPlayer& hero, cEdCmd& cmd) {
  if (cmd.m_nKind < 0 || cmd.m_nKind >= ITEM_CMD_KINDS) return 0;
  return g_apfnItemCmd[static_cast<size_t>(cmd.m_nKind)](hero, cmd);
}

int ExecFlowChange(cPlayer& hero, cEdCmd& cmd, int bRunNow) {
  if (!bRunNow && &VecAt(g_vPlayer, 0) == g_lpStageScene->m_pCurChara) {
    hero.m_vecPendingCmd.push_back(cmd);
    return 0;
  }
  const int nMode = VecAt(cmd.m_vecParam, 0);
  const int nId = VecAt(cmd.m_vecParam, 1) & 0xFF;
  switch (nMode) {
    case 0:
      hero.SetFlows(cmd.m_vecFlow, 1, -1);
      return 0;
    case 1:
      hero.SetFlows(cmd.m_vecFlow, 1, hero.DeleteFlowsById(nId));
      return 0;
    case 2:
      return hero.DeleteFlowsById(nId);
    default:
      return nMode - 2;
  }
}
