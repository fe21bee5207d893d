// The executors of the 40 character command kinds and their set-ups. An executor runs once per
// step while its command runs, for the character whose flow runs it; it ends its command early
// or stretches it only by writing the running command's m_nRest.
#pragma once
#include <array>

#include "data/cmd_kinds.h"

class cChara;
class cFlowRunCmd;

using CMDEXECFN = int (*)(cChara&, cFlowRunCmd&);
using CMDSETUPFN = void (*)(cChara&, cFlowRunCmd&);

// Indexed by the command kind.
extern std::array<CMDEXECFN, CHARA_CMD_KINDS> g_apfnCmdExec;
// Run once per command when a character's running flows are built; null: no set-up.
extern std::array<CMDSETUPFN, CHARA_CMD_KINDS> g_apfnCmdSetup;

// The executor of the command's kind. A kind outside the table has none: its command only lets
// its time run.
void DispatchFlowCmd(cChara* pChara, cFlowRunCmd* pRun);
// The set-up of the command's kind, if it has one.
void SetupFlowCmd(cChara& chara, cFlowRunCmd& run);

int CmdNone(cChara&, cFlowRunCmd&);
// The command only lets its time run.
int CmdWait(cChara&, cFlowRunCmd&);
