/*
 * Builds the character command-kind table and looks kinds up by family and number. Each UTF-8
 * entry of the constant-initialised source table is converted to CP932 once, during static
 * initialisation, into g_aCharaCmdKind. FindCmdKind and CmdKindParamCount then read that table or
 * the item table with bounds checks.
 */
#include "data/cmd_kinds.h"

#include "data/item_cmd_kinds.h"
#include "host/text/cp932.h"

CMDKIND MakeCmdKind(const CMDKINDSRC& src) { return {Utf8ToCp932(src.szName), src.nCount}; }

constinit const CMDKINDSRC g_aCharaCmdKindSrc[CHARA_CMD_KINDS] = {
    {"", 0},
    {"ウエイト", 0},
    {"直線移動", 0},
    {"地上折り返し移動", 0},
    {"円移動", 0},
    {"突撃移動", 0},
    {"誘導移動", 0},
    {"画面外回避移動", 0},
    {"移動の無効化", 0},
    {"向き変更", 1},
    {"ジャンプ", 5},
    {"ショット", 0},
    {"ソード", 0},
    {"ブロック召喚", 0},
    {"キャラ召喚", 0},
    {"アイテム召喚", 0},
    {"フローの操作", 4},
    {"ステージクリア", 9},
    {"ゲームウエイト", 1},
    {"メッセージ", 18},
    {"ワープ", 0},
    {"ターゲットの設定", 16},
    {"ステータスの操作", 18},
    {"ステータスの操作2", 3},
    {"消滅", 3},
    {"アイテムの取得", 2},
    {"グラフィックの変更", 3},
    {"基本アニメセットの変更", 1},
    {"アニメの実行", 1},
    {"エフェクトの実行", 8},
    {"キャラエフェクトの実行", 3},
    {"画面エフェクトの実行", 3},
    {"ピクチャーの表示", 15},
    {"画面の色を変更", 8},
    {"背景の変更", 2},
    {"効果音の再生", 1},
    {"BGMの再生", 2},
    {"コードの実行", 0},
    {"アレンジ", 5},
    {"ループ", 2},
};

// This lambda runs during dynamic initialisation. It may read g_aCharaCmdKindSrc because a
// constinit array is already filled before any dynamic initialiser runs.
const std::array<CMDKIND, CHARA_CMD_KINDS> g_aCharaCmdKind = [] {
  std::array<CMDKIND, CHARA_CMD_KINDS> a;
  for (int k = 0; k < CHARA_CMD_KINDS; ++k) a[k] = MakeCmdKind(g_aCharaCmdKindSrc[k]);
  return a;
}();

const CMDKIND* FindCmdKind(int nFamily, int nKind) {
  // Family 0 is the character table, and every other family number, negatives included, goes to
  // the item table. For example, FindCmdKind(0, 40) returns null, since the character kinds run
  // from 0 to 39.
  if (nFamily == 0) return (nKind >= 0 && nKind < CHARA_CMD_KINDS) ? &g_aCharaCmdKind[nKind] : nullptr;
  return (nKind >= 0 && nKind < ITEM_CMD_KINDS) ? &g_aItemCmdKind[nKind] : nullptr;
}

int CmdKindParamCount(int nFamily, int nKind) {
  const CMDKIND* p = FindCmdKind(nFamily, nKind);
  // A kind outside its table counts as 0 parameters, so Validate, which resizes the parameters to
  // this count, empties them.
  return p ? p->nCount : 0;
}
