// The arranges a flow queued for its next command.
#pragma once

class cChara;
class cEdCmd;
class cFlowRun;

// Applies every arrange queued on pRun to the command, oldest first; nothing without a flow run.
void ApplyFlowArranges(cEdCmd& cmd, cChara* pChara, cFlowRun* pRun);
