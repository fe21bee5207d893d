// The commands that hold the game or show a message window: "ゲームウエイト" (18) and "メッセージ" (19).
#pragma once

class cChara;
class cEdCmd;
class cFlowRunCmd;

// Holds the whole game for parameter 0 tenths of a second behind an invisible timer window.
int ExecGameWait(cChara& chara, cEdCmd& cmd);
// Shows, refills or erases a message window; with "game waits" holds the game until the advance
// key or the window's time. bContinue: the message continues a previous key-wait message.
int ExecMessage(cChara& chara, cEdCmd& cmd, int bContinue);

int CmdGameWait(cChara& chara, cFlowRunCmd& run);
int CmdMessage(cChara& chara, cFlowRunCmd& run);
