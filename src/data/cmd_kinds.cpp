#include "data/cmd_kinds.h"

#include "host/text/cp932.h"

const CMDKIND g_aCharaCmdKind[CHARA_CMD_KINDS] = {
    {"", 0},
    {Utf8ToCp932("ウエイト"), 0},
    {Utf8ToCp932("直線移動"), 0},
    {Utf8ToCp932("地上折り返し移動"), 0},
    {Utf8ToCp932("円移動"), 0},
    {Utf8ToCp932("突撃移動"), 0},
    {Utf8ToCp932("誘導移動"), 0},
    {Utf8ToCp932("画面外回避移動"), 0},
    {Utf8ToCp932("移動の無効化"), 0},
    {Utf8ToCp932("向き変更"), 1},
    {Utf8ToCp932("ジャンプ"), 5},
    {Utf8ToCp932("ショット"), 0},
    {Utf8ToCp932("ソード"), 0},
    {Utf8ToCp932("ブロック召喚"), 0},
    {Utf8ToCp932("キャラ召喚"), 0},
    {Utf8ToCp932("アイテム召喚"), 0},
    {Utf8ToCp932("フローの操作"), 4},
    {Utf8ToCp932("ステージクリア"), 9},
    {Utf8ToCp932("ゲームウエイト"), 1},
    {Utf8ToCp932("メッセージ"), 18},
    {Utf8ToCp932("ワープ"), 0},
    {Utf8ToCp932("ターゲットの設定"), 16},
    {Utf8ToCp932("ステータスの操作"), 18},
    {Utf8ToCp932("ステータスの操作2"), 3},
    {Utf8ToCp932("消滅"), 3},
    {Utf8ToCp932("アイテムの取得"), 2},
    {Utf8ToCp932("グラフィックの変更"), 3},
    {Utf8ToCp932("基本アニメセットの変更"), 1},
    {Utf8ToCp932("アニメの実行"), 1},
    {Utf8ToCp932("エフェクトの実行"), 8},
    {Utf8ToCp932("キャラエフェクトの実行"), 3},
    {Utf8ToCp932("画面エフェクトの実行"), 3},
    {Utf8ToCp932("ピクチャーの表示"), 15},
    {Utf8ToCp932("画面の色を変更"), 8},
    {Utf8ToCp932("背景の変更"), 2},
    {Utf8ToCp932("効果音の再生"), 1},
    {Utf8ToCp932("BGMの再生"), 2},
    {Utf8ToCp932("コードの実行"), 0},
    {Utf8ToCp932("アレンジ"), 5},
    {Utf8ToCp932("ループ"), 2},
};

namespace {

// Item kinds 2..24 are the character kinds 17..39.
CMDKIND ItemKind(int k) {
  if (k == 0) return {"", 0};
  if (k == ITEMCMD_FLOW_CHANGE) return {Utf8ToCp932("フローの変更"), 2};
  return g_aCharaCmdKind[k + 15];
}

}  // namespace

const CMDKIND g_aItemCmdKind[ITEM_CMD_KINDS] = {
    ItemKind(0),  ItemKind(1),  ItemKind(2),  ItemKind(3),  ItemKind(4),
    ItemKind(5),  ItemKind(6),  ItemKind(7),  ItemKind(8),  ItemKind(9),
    ItemKind(10), ItemKind(11), ItemKind(12), ItemKind(13), ItemKind(14),
    ItemKind(15), ItemKind(16), ItemKind(17), ItemKind(18), ItemKind(19),
    ItemKind(20), ItemKind(21), ItemKind(22), ItemKind(23), ItemKind(24),
};

const CMDKIND* FindCmdKind(int nFamily, int nKind) {
  if (nFamily == 0) return (nKind >= 0 && nKind < CHARA_CMD_KINDS) ? &g_aCharaCmdKind[nKind] : nullptr;
  return (nKind >= 0 && nKind < ITEM_CMD_KINDS) ? &g_aItemCmdKind[nKind] : nullptr;
}

int CmdKindParamCount(int nFamily, int nKind) {
  const CMDKIND* p = FindCmdKind(nFamily, nKind);
  return p ? p->nCount : 0;
}
