#include "flow/flow_arrange.h"

// No command queues arranges yet, so there is nothing to apply.
void ApplyFlowArranges(cEdCmd&, cChara*, cFlowRun*) {}
