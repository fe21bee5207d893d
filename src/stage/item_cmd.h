// The item commands run on the hero when an item takes effect, and the flow change that a
// command of the hero's own update defers.
#pragma once
#include <array>

#include "data/item_cmd_kinds.h"

class cEdCmd;
class cPlayer;

using ITEMCMDFN = int (*)(cPlayer&, cEdCmd&);

// Indexed by the item-command kind: 0 go on, else the result that ends the item's command list
// (1 for a stage clear).
extern const std::array<ITEMCMDFN, ITEM_CMD_KINDS> g_apfnItemCmd;

// One item command on the hero; a kind outside the table does nothing and gives 0.
int RunItemCmd(cPlayer& hero, cEdCmd& cmd);

// Adds (mode 0), replaces (1) or deletes (2) flows of the hero by flow ID. While the hero's own
// update runs (bRunNow 0) the command is kept and carried out at the end of that update. Delete
// gives what the deletion gives; another mode gives mode - 2; the others 0.
int ExecFlowChange(cPlayer& hero, cEdCmd& cmd, int bRunNow);
