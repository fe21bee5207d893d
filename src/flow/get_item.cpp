// "アイテムの取得": an item's commands run on the hero as if it had been picked up.
#include <vector>

#include "base/guarded.h"
#include "base/report_log.h"
#include "data/cmd.h"
#include "data/item_def.h"
#include "data/palette_ref.h"
#include "flow/cmd_state.h"
#include "flow/expand_loops.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

// How many runs of item commands this command has started and not yet finished. An item that
// gets itself, directly or through others, would otherwise recurse until the stack ran out.
int& GetItemDepth() {
  static int s_nDepth = 0;
  return s_nDepth;
}

class cDepthGuard {
 public:
  cDepthGuard() { ++GetItemDepth(); }
  ~cDepthGuard() { --GetItemDepth(); }
  cDepthGuard(const cDepthGuard&) = delete;
  cDepthGuard& operator=(const cDepthGuard&) = delete;
};

}  // namespace

int ExecGetItem(cChara&, cEdCmd& cmd) {
  const int nPalette = cmd.Param(0);
  if (nPalette != 0 && nPalette != 1) return 0;
  if (!g_lpStageScene || g_vPlayer.empty()) return 0;
  std::vector<cEdItem>* pList = PaletteLists(nPalette == 0 ? PALKIND_COMMON : PALKIND_STAGE).pItem;
  if (!pList || pList->empty()) return 0;
  const cEdItem& item = VecAt(*pList, cmd.Param(1));
  if (GetItemDepth() >= GET_ITEM_DEPTH_MAX) {
    ReportPrintf("err GetItem : nested deeper than %d", GET_ITEM_DEPTH_MAX);
    return 0;
  }
  cDepthGuard guard;
  // The commands run as a taken item's do: on a copy of the palette's, with its loops unrolled.
  std::vector<cEdCmd> vecCmd = item.m_vecCmd;
  ExpandLoops(vecCmd);
  g_lpStageScene->m_nStageEnd = g_vPlayer.front().RunItemCmds(vecCmd);
  return 0;
}
