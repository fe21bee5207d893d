// The executors of the 40 character command kinds and their set-ups. An executor runs once per
// step while its command runs, for the character whose flow runs it; it ends its command early
// or stretches it only by writing the running command's m_nRest.
#pragma once
#include <array>

#include "data/cmd_kinds.h"

class cChara;
class cFlowRunCmd;

using CMDEXECFN = void (*)(cChara&, cFlowRunCmd&);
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

void CmdNone(cChara&, cFlowRunCmd&);
// The command only lets its time run.
void CmdWait(cChara&, cFlowRunCmd&);

// The movement executors (kinds 2 to 10).
void CmdLinearMove(cChara&, cFlowRunCmd&);
void CmdGroundTurnMove(cChara&, cFlowRunCmd&);
void CmdCircleMove(cChara&, cFlowRunCmd&);
void CmdChargeMove(cChara&, cFlowRunCmd&);
void CmdHomingMove(cChara&, cFlowRunCmd&);
void CmdOffscreenAvoidMove(cChara&, cFlowRunCmd&);
void CmdDisableMove(cChara&, cFlowRunCmd&);
void CmdChangeDirection(cChara&, cFlowRunCmd&);
void CmdJump(cChara&, cFlowRunCmd&);
