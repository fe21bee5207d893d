// Action commands of flows that act on flows, the stage, the position and the targets:
// "フローの操作" (16), "ステージクリア" (17), "ワープ" (20) and "ターゲットの設定" (21). The workers
// (ExecXxx) take the command definition, so item commands can run them for the player too.
#pragma once
#include <cstddef>
#include <cstdint>

#include "data/cmd.h"

class cChara;
class cFlowRunCmd;

// ---- Executors (the flow runner's executor table holds them under their kinds)
int CmdFlowOperation(cChara& chara, cFlowRunCmd& run);  // 16 フローの操作
int CmdStageClear(cChara& chara, cFlowRunCmd& run);     // 17 ステージクリア
int CmdWarp(cChara& chara, cFlowRunCmd& run);           // 20 ワープ
int CmdSetTarget(cChara& chara, cFlowRunCmd& run);      // 21 ターゲットの設定

// ---- Workers
// Sets the stage's next part or stage file, the world-map position and the next stage's start
// from the command; always 1 (the stage is cleared).
int ExecStageClear(cChara& chara, cEdCmd& cmd);
// Moves the character at once by the command's movement record; a warp that would leave it
// outside the stage area or inside a block does nothing. Without the record: nothing. 1 when the
// character moved.
int ExecWarp(cChara& chara, cEdCmd& cmd);
// Points a target slot of the character at the character the command picks. 1 when the slot
// was set (or emptied).
int ExecSetTarget(cChara& chara, cEdCmd& cmd);
