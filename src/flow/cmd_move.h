// The movement commands of flows (command kinds 2 to 10): their executors, the set-up each kind
// runs when a character's flows are built, and the helpers they share. An executor runs once per
// sub-step while its command lasts, before the command's rest is counted down; it keeps its
// working state in the running command.
#pragma once
#include <cstdint>

class cChara;
class cEdMove;
class cFlowRunCmd;

// ---- Executors (the flow runner's executor table holds them under their kinds)
int CmdLinearMove(cChara& chara, cFlowRunCmd& run);          // 2 直線移動
int CmdGroundTurnMove(cChara& chara, cFlowRunCmd& run);      // 3 地上折り返し移動
int CmdCircleMove(cChara& chara, cFlowRunCmd& run);          // 4 円移動
int CmdChargeMove(cChara& chara, cFlowRunCmd& run);          // 5 突撃移動
int CmdHomingMove(cChara& chara, cFlowRunCmd& run);          // 6 誘導移動
int CmdOffscreenAvoidMove(cChara& chara, cFlowRunCmd& run);  // 7 画面外回避移動
int CmdDisableMove(cChara& chara, cFlowRunCmd& run);         // 8 移動の無効化
int CmdChangeDirection(cChara& chara, cFlowRunCmd& run);     // 9 向き変更
int CmdJump(cChara& chara, cFlowRunCmd& run);                // 10 ジャンプ

// ---- Build time
// Fills speed, speed limit and direction code of a command that has a movement record, then runs
// its kind's set-up. A kind outside the command table, or a movement kind without its record,
// gets no set-up (its time still runs).
void PrepareFlowCmd(cChara& chara, cFlowRunCmd& run);
// Speed, speed limit and direction code of a command from its movement record (none: unchanged).
void PrepareMoveFields(const cChara& chara, cFlowRunCmd& run);
void SetupMoveTiming(cChara& chara, cFlowRunCmd& run);  // kinds 2, 3, 5, 7
void SetupCircleMove(cChara& chara, cFlowRunCmd& run);  // kind 4
void SetupHomingMove(cChara& chara, cFlowRunCmd& run);  // kind 6
void SetupJump(cChara& chara, cFlowRunCmd& run);        // kind 10
// Completes the speed (timing 1) or the time (timing 2) of a movement from its distance. A time of
// 0 counts as one step, a speed of 0 gives time 0, and a time beyond the int range saturates.
void CalcMoveTiming(cFlowRunCmd& run, int16_t nClone);

// ---- Helpers
// The movement record of a running command, or null when the command has none.
cEdMove* MoveOf(const cFlowRunCmd& run);
// Direction number 0..9 held on the input as a command direction code; bSwitch set: 0 gives the
// facing and 9 gives 0 (no movement); clear: 0 and 9 give the facing. A replay keeps the rule of
// the version that recorded it.
int GetInputMoveDir(int nNumber, int bSwitch, int bFacingRight);
// A direction code 0..12 resolved against the character's facing and the input: 2 left, 3 right,
// 6 up, 7 down, 8..11 the diagonals. bUseInputNow reads player 1's input, else nFlowInputDir
// (the input captured when the flow started) is used.
int ResolveMoveDir(const cChara& chara, int nCode, int bUseInputNow, int nFlowInputDir);
void CalcMoveAngle(const cChara& chara, cFlowRunCmd& run);
void CalcMoveOffset(const cChara& chara, cFlowRunCmd& run);
// Velocity of a resolved direction code into the running command's velocity and facing asked.
void DirToVelocity(const cChara& chara, cFlowRunCmd& run, double dSpeed, int nCode);
void DirToAngle(const cChara& chara, cFlowRunCmd& run, double dSpeed, int nCode, int nAngle);
// Velocity toward the movement's target coordinates; with time by distance the rest of the
// command becomes the steps the way takes.
void CalcMoveToCoord(const cChara& chara, cFlowRunCmd& run, double dSpeed);
// Adds the movement's velocity to the character (or accelerates its momentum) and turns it.
void ApplyMoveVelocity(cChara& chara, const cFlowRunCmd& run, double dVx, double dVy, int nFace, int bForce);
// The target's centre plus the movement's offset, on the axes the movement uses.
void GetMoveGoal(const cChara& target, const cFlowRunCmd& run, double& dGx, double& dGy);
// One step toward a goal in screen coordinates on the unlocked axes, stopping on it when asked.
void MoveTowardGoal(cChara& chara, cFlowRunCmd& run, const cChara* pTarget, double dGx, double dGy);
// The same on the axes asked.
void MoveTowardAxes(cChara& chara, cFlowRunCmd& run, const cChara* pTarget, double dGx, double dGy, bool bX, bool bY);
// The input direction the running flow captured when it started (0 while no flow runs).
int CurFlowInputDir();

// Degrees and radians.
inline constexpr double DEG_TO_RAD = 0.017453292519943295;
inline constexpr double RAD_TO_DEG = 57.29577951308232;
