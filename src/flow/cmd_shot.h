// The executors of the shot, sword and summon commands (kinds 11 to 15).
#pragma once

class cChara;
class cFlowRunCmd;

// Fire, or summon, on the first step and again every 6 frames while the command lasts.
int CmdShot(cChara& chara, cFlowRunCmd& run);
int CmdSummonBlock(cChara& chara, cFlowRunCmd& run);
int CmdSummonChara(cChara& chara, cFlowRunCmd& run);
int CmdSummonItem(cChara& chara, cFlowRunCmd& run);
// Builds the character's sword once per run of the command.
int CmdSword(cChara& chara, cFlowRunCmd& run);
