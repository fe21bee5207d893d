#include "flow/cmd_exec.h"

#include "data/cmd.h"
#include "flow/cmd_action.h"
#include "flow/cmd_effect.h"
#include "flow/cmd_move.h"
#include "flow/cmd_shot.h"
#include "flow/cmd_state.h"
#include "flow/cmd_wait.h"
#include "flow/flow_run.h"
#include "flow/status_op.h"
#include "stage/chara.h"

int CmdNone(cChara&, cFlowRunCmd&) { return 0; }
int CmdWait(cChara&, cFlowRunCmd&) { return 0; }

// Kinds 2 to 10 move the character; kinds 11 to 38 act on shots, flows, the stage, statuses and
// pictures. "ループ" (39) does nothing when it runs: its block was unrolled when the flows were built.
std::array<CMDEXECFN, CHARA_CMD_KINDS> g_apfnCmdExec = {
    CmdNone,  // 0
    CmdWait,  // 1 "ウエイト"
    CmdLinearMove,          // 2 "直線移動"
    CmdGroundTurnMove,      // 3 "地上折り返し移動"
    CmdCircleMove,          // 4 "円移動"
    CmdChargeMove,          // 5 "突撃移動"
    CmdHomingMove,          // 6 "誘導移動"
    CmdOffscreenAvoidMove,  // 7 "画面外回避移動"
    CmdDisableMove,         // 8 "移動の無効化"
    CmdChangeDirection,     // 9 "向き変更"
    CmdJump,                // 10 "ジャンプ"
    CmdShot,  // 11 "ショット"
    CmdSword,  // 12 "ソード"
    CmdSummonBlock,  // 13 "ブロック召喚"
    CmdSummonChara,  // 14 "キャラ召喚"
    CmdSummonItem,  // 15 "アイテム召喚"
    CmdFlowOperation,       // 16 "フローの操作"
    CmdStageClear,          // 17 "ステージクリア"
    CmdGameWait,  // 18 "ゲームウエイト"
    CmdMessage,   // 19 "メッセージ"
    CmdWarp,                // 20 "ワープ"
    CmdSetTarget,           // 21 "ターゲットの設定"
    CmdStatusOperation,  // 22 "ステータスの操作"
    CmdStatusOperation2,  // 23 "ステータスの操作2"
    CmdVanish,  // 24 "消滅"
    CmdGetItem,  // 25 "アイテムの取得"
    CmdChangeGraphic,  // 26 "グラフィックの変更"
    CmdChangeBaseAnimeSet,  // 27 "基本アニメセットの変更"
    CmdRunAnime,  // 28 "アニメの実行"
    CmdRunEffect,  // 29 "エフェクトの実行"
    CmdRunCharaEffect,  // 30 "キャラエフェクトの実行"
    CmdRunScrEffect,  // 31 "画面エフェクトの実行"
    CmdShowPicture,  // 32 "ピクチャーの表示"
    CmdChangeScreenColor,  // 33 "画面の色を変更"
    CmdChangeBackground,  // 34 "背景の変更"
    CmdPlaySound,  // 35 "効果音の再生"
    CmdPlayBgm,  // 36 "BGMの再生"
    CmdRunCode,  // 37 "コードの実行"
    CmdArrange,  // 38 "アレンジ"
    CmdNone,  // 39 "ループ"
};

// Movement timing (2, 3, 5, 7), circle (4), homing (6) and jump (10).
std::array<CMDSETUPFN, CHARA_CMD_KINDS> g_apfnCmdSetup = [] {
  std::array<CMDSETUPFN, CHARA_CMD_KINDS> a{};
  for (int k : {2, 3, 5, 7}) a[static_cast<size_t>(k)] = SetupMoveTiming;
  a[4] = SetupCircleMove;
  a[6] = SetupHomingMove;
  a[10] = SetupJump;
  return a;
}();

namespace {

// The table index of a command's kind, or -1 when it has nothing to run: a kind outside the table
// (a file may keep one), or a movement (kinds 2 to 7) whose file gave it no movement record.
int KindIndex(const cFlowRunCmd& run) {
  if (run.m_pCmd == nullptr) return -1;
  const int k = run.m_pCmd->m_nKind;
  if (k < 0 || k >= CHARA_CMD_KINDS) return -1;
  if (k >= CMD_MOVE_STRAIGHT && k <= CMD_MOVE_OFFSCREEN && !run.m_pCmd->m_holdMove) return -1;
  return k;
}

}  // namespace

void DispatchFlowCmd(cChara* pChara, cFlowRunCmd* pRun) {
  if (pChara == nullptr || pRun == nullptr) return;
  const int k = KindIndex(*pRun);
  if (k < 0) return;
  if (CMDEXECFN fn = g_apfnCmdExec[static_cast<size_t>(k)]) fn(*pChara, *pRun);
}

void SetupFlowCmd(cChara& chara, cFlowRunCmd& run) {
  const int k = KindIndex(run);
  if (k < 0) return;
  PrepareMoveFields(chara, run);
  if (CMDSETUPFN fn = g_apfnCmdSetup[static_cast<size_t>(k)]) fn(chara, run);
}
