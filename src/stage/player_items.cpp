// The hero's items: the list of repeatable items it touches, and the commands of an item it
// takes.
#include <algorithm>

#include "data/cmd.h"
#include "stage/item_cmd.h"
#include "stage/item_cmd_workers.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {
constexpr int KIND_ARRANGE = 23;
}  // namespace

bool cPlayer::IsNewItem(int nId) const {
  return std::find(m_lstTouchedItem.begin(), m_lstTouchedItem.end(), nId) == m_lstTouchedItem.end();
}

void cPlayer::ForgetItem(int nId) { m_lstTouchedItem.remove(nId); }

int cPlayer::RunItemCmds(std::vector<cEdCmd>& vecCmd) {
  g_lpStageScene->m_bItemMsgOpen = 0;
  for (cEdCmd& cmd : vecCmd) {
    if (cmd.m_nKind != KIND_ARRANGE) {
      ItemCmdWorkers().pfnApplyArranges(cmd, *this);
      m_lstArrange.clear();
    }
    const int r = RunItemCmd(*this, cmd);
    if (m_nHp <= 0) return 2;
    if (r != 0) return r;
  }
  return m_nHp <= 0 ? 2 : 0;
}
