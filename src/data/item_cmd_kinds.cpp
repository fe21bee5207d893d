/*
 * Builds the item command kind table at static initialization; from entry 2 on, entry k copies
 * character kind k + 15.
 */
#include "data/item_cmd_kinds.h"

#include "host/text/cp932.h"

const std::array<CMDKIND, ITEM_CMD_KINDS> g_aItemCmdKind = [] {
  std::array<CMDKIND, ITEM_CMD_KINDS> a;
  a[0] = {"", 0};
  a[ITEMCMD_FLOW_CHANGE] = {Utf8ToCp932("フローの変更"), 2};
  for (int k = 2; k < ITEM_CMD_KINDS; ++k) a[k] = MakeCmdKind(g_aCharaCmdKindSrc[k + ITEMCMD_CHARA_OFFSET]);
  return a;
}();
