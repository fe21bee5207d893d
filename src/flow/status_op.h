// The status operation ("ステータスの操作"): a variable, a system status or a character status
// changed by an operator with a value taken from a constant, a random number, a status or a variable.
#pragma once

class cChara;
class cEdCmd;
class cFlowRunCmd;

// Runs the command's operation for the acting character (also the hero, for an item command).
// Always 0.
int ExecStatusOperation(cChara& chara, cEdCmd& cmd);
// Executor of command kind 22: the operation on every step the command runs.
int CmdStatusOperation(cChara& chara, cFlowRunCmd& run);
