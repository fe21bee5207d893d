// The workers the item commands hand their work to: the character commands' own workers, run with
// the hero as the character. The item command handlers reach them through ItemCmdWorkers(), whose
// entries start as these functions.
#pragma once

#include "flow/cmd_action.h"
#include "flow/cmd_effect.h"
#include "flow/cmd_state.h"
#include "flow/cmd_wait.h"
#include "flow/flow_arrange.h"
#include "flow/status_op.h"

class cChara;
class cEdCmd;
class cPlayer;

using ITEMWORKERFN = int (*)(cChara&, cEdCmd&);

// The workers of item kinds 2..23, indexed by item kind (entries 0, 1 and 24 unused), and the
// two of another form.
struct ITEMCMDWORKERS {
  ITEMWORKERFN apfnWorker[25];
  int (*pfnMessage)(cChara&, cEdCmd&, int);
  void (*pfnApplyArranges)(cEdCmd&, cPlayer&);
};
ITEMCMDWORKERS& ItemCmdWorkers();
