// The hero's items: the list of repeatable items it touches, and the commands of an item it
// takes.
#include <algorithm>

#include "flow/flow_arrange.h"
#include "stage/item_apply.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

bool cPlayer::IsNewItem(int nId) const {
  return std::find(m_lstTouchedItem.begin(), m_lstTouchedItem.end(), nId) == m_lstTouchedItem.end();
}

void cPlayer::ForgetItem(int nId) { m_lstTouchedItem.remove(nId); }

namespace {
constexpr int ITEM_CMD_ARRANGE = 23;
}  // namespace

int cPlayer::RunItemCmds(std::vector<cEdCmd>& vecCmd) {
  g_lpStageScene->m_bItemMsgOpen = 0;
  for (cEdCmd& cmd : vecCmd) {
    if (cmd.m_nKind != ITEM_CMD_ARRANGE) {
      ApplyItemArranges(cmd, *this);
      m_lstArrange.clear();
    }
    const int r = RunItemCmd(*this, cmd);
    if (m_nHp <= 0) return 2;
    if (r != 0) return r;
  }
  return m_nHp <= 0 ? 2 : 0;
}
