/*
 * Builds the CP932 option lists that name the values of commands, flows and movements. MakeStrList
 * converts each UTF-8 literal and appends the closing empty string. LetterList builds a first
 * entry, 26 single letters and the same closing string. Every list is a namespace-scope constant
 * filled during dynamic initialisation, so it holds its entries only once that has run. Index k of
 * a list names the stored value k.
 */
#include "data/cmd_vocab.h"

#include "host/text/cp932.h"

STRLIST MakeStrList(std::initializer_list<const char*> names) {
  STRLIST v;
  // The extra slot is for the closing empty string, so the vector allocates once. For example,
  // MakeStrList({"ON"}) gives two entries: the converted "ON" and "".
  v.reserve(names.size() + 1);
  for (const char* s : names) v.push_back(Utf8ToCp932(s));
  v.emplace_back();
  return v;
}

namespace {

// A first entry, then the letters from cFirst to cFirst + 25.
STRLIST LetterList(const char* szFirst, char cFirst) {
  // Only the first entry needs conversion. The letters are ASCII bytes, which read the same in
  // CP932. For example, LetterList("-", 'A') gives "-", "A" to "Z" and "", 28 entries in all.
  STRLIST v{Utf8ToCp932(szFirst)};
  // This builds a string of length 1 holding the character cFirst + i.
  for (int i = 0; i < 26; ++i) v.emplace_back(1, static_cast<char>(cFirst + i));
  v.emplace_back();
  return v;
}

}  // namespace

// The four target names go into a braced list wherever this macro appears, so they take the next
// four indexes. In g_astrWhoSelf, 0 is self and 1 to 4 are the target slots, matching m_nWhose of
// cEdCond.
#define TARGETS "ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4"

// Index 0 is the "-" or "全て" entry, so flow letter k is shown at index k + 1. For example, "C" is
// at index 3.
const STRLIST g_astrFlowId = LetterList("-", 'A');
const STRLIST g_astrFlowIdSel = LetterList("全て", 'A');
const STRLIST g_astrFlowGroup = LetterList("-", 'a');
// The list holds 23 triggers plus the closing empty string. The trigger run through the flow
// operation command is the last one, at index 22.
const STRLIST g_astrTrigger = MakeStrList({
    "常時", "ダメージを受けた時", "衝撃を受けた時", "死亡した時", "キャラに当たった時",
    "ブロックキャラに当たった時", "ブロックキャラに乗っている時", "ショットに当たった時",
    "アイテムに当たった時", "ブロックに当たった時", "自分の左右にブロックが当たった時",
    "自分の左にブロックが当たった時", "自分の右にブロックが当たった時",
    "自分の上下にブロックが当たった時", "自分の上にブロックが当たった時",
    "自分の下にブロックが当たった時", "主人公に乗られている時", "キャラに乗られている時",
    "アタックでダメージを与えた時", "アタックで衝撃を与えた時", "アタックを当てた時", "ステージ開始前",
    "なし（フローの操作コマンドで実行）"});
const STRLIST g_astrWhoSelf = MakeStrList({"自分", TARGETS});
const STRLIST g_astrFlowOp = MakeStrList({"開始", "終了", "一時停止", "再開", "削除", "永久停止"});
const STRLIST g_astrFlowOpWhich = MakeStrList({"このフロー", "このフロー以外全て", "指定IDのフロー"});
const STRLIST g_astrWhoSelf2 = MakeStrList({"自分", TARGETS});
// "システム" falls at index 5, after self and the four targets. The upgrade of files below 767 moves
// an old owner of 2, the system, to 2 + 3 = 5, which is this entry.
const STRLIST g_astrWhoSelfSys = MakeStrList({"自分", TARGETS, "システム"});
const STRLIST g_astrWhoHero = MakeStrList({"主人公", TARGETS});
// Like g_astrWhoSelfSys, but index 0 names the hero instead of self.
const STRLIST g_astrWhoHeroSys = MakeStrList({"主人公", TARGETS, "システム"});
const STRLIST g_astrSubject = MakeStrList({"ステータス", "変数"});
const STRLIST g_astrValueSrc = MakeStrList({"定数", "乱数", "ステータス", "変数"});
const STRLIST g_astrVarScope = MakeStrList({"コモン変数", "ステージ変数"});
const STRLIST g_astrCalcMode = MakeStrList({"通常の計算", "最大値に対する％で指定", "現在値に対する％で指定"});
// A single option with its closing empty string, so the list holds two entries.
const STRLIST g_astrOn = MakeStrList({"ON"});
const STRLIST g_astrState = MakeStrList({"左向き", "右向き", "ブロックに乗っている(ブロックキャラも含む)",
                                         "画面内にいる", "存在している"});
const STRLIST g_astrKeyMatch =
    MakeStrList({"全てのキーが真なら成立", "1つ以上のキーが真なら成立", "1つだけキーが真なら成立"});
const STRLIST g_astrKeyState = MakeStrList({"--", "押", "離"});
const STRLIST g_astrClearMode = MakeStrList({"次のステージへ", "番号で指定", "パスで指定", "ワールドクリア"});
const STRLIST g_astrClearDir = MakeStrList({"左向き", "右向き", "ステージクリア時の向きと同じ"});
const STRLIST g_astrMsgPos = MakeStrList({"画面中央に表示", "自分の上に表示", "自分の下に表示", "自分の中心に表示",
                                          "主人公の上に表示", "主人公の下に表示", "主人公の中心に表示",
                                          "画面座標で指定", "ステージ座標で指定"});
const STRLIST g_astrMsgTime = MakeStrList({"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定"});
// Seven ways of picking a target come first, so the four target slots sit at indexes 7 to 10.
const STRLIST g_astrTargetPick = MakeStrList({"主人公", "自分", "最も近いキャラ", "キャラ（キャラIDで指定）",
                                              "親キャラ（自分を召喚したキャラ）", "子キャラ（最後に召喚したキャラ）",
                                              "子キャラ（条件付き。後で召喚したキャラ優先)", TARGETS});
const STRLIST g_astrTargetRange = MakeStrList({"全範囲（画面内のキャラ優先）", "全範囲", "画面内"});
const STRLIST g_astrTargetNone = MakeStrList({"ターゲット無し", "ターゲットを変更しない"});
const STRLIST g_astrVanishWhat =
    MakeStrList({"キャラ", "ショット", "子以下のキャラ", "子のショット", "子以下のキャラと子以下のショット",
                 "子以下のキャラと孫以下のショット"});
const STRLIST g_astrVanishRange = MakeStrList({"画面内", "全範囲"});
const STRLIST g_astrPalette = MakeStrList({"コモンパレット", "ステージパレット"});
const STRLIST g_astrPaletteCommon = MakeStrList({"コモンパレット"});
const STRLIST g_astrShowPos = MakeStrList(
    {"画面中央に表示", "キャラの中心に表示", "主人公の中心に表示", "画面座標で指定", "ステージ座標で指定"});
const STRLIST g_astrShowTime = MakeStrList({"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定"});
const STRLIST g_astrEffectMode = MakeStrList({"通常実行", "反転実行", "往復実行"});
const STRLIST g_astrShowHide = MakeStrList({"表示", "非表示", "反転(表示⇔非表示)"});
const STRLIST g_astrArrangeScope = MakeStrList({"コモン変数", "ステージ変数", "キャラ変数"});
const STRLIST g_astrMoveMode = MakeStrList({"方向で指定", "目標座標で指定"});
// Index 0 is direction and distance, indexes 1 to 4 measure from targets 1 to 4, and index 5 is a
// target coordinate. For warps below 767, RaiseMoveMode adds 3 to modes above 1, so an old mode 2
// becomes 5, this last entry.
const STRLIST g_astrWarpMode = MakeStrList(
    {"方向と距離で指定", "ターゲット1からの方向と距離で指定", "ターゲット2からの方向と距離で指定",
     "ターゲット3からの方向と距離で指定", "ターゲット4からの方向と距離で指定", "目標座標で指定"});
const STRLIST g_astrMoveDir = MakeStrList(
    {"前", "後", "左", "右", "前Y", "後Y", "上", "下", "左上", "左下", "右上", "右下", "入力方向"});
const STRLIST g_astrMoveCoord = MakeStrList({"配置位置からの相対座標", "相対座標", "絶対座標", "画面座標"});
const STRLIST g_astrWarpCoord = MakeStrList({"相対座標", "絶対座標", "画面座標"});
const STRLIST g_astrMoveTarget = MakeStrList({TARGETS});
const STRLIST g_astrRotation = MakeStrList(
    {"右回り", "左回り", "左向きなら右回り、右向きなら左回り", "左向きなら左回り、右向きなら右回り"});
// There are twelve entries: left, right, toward or away from each target in pairs, and then toward
// or away from the last block. For turns below 767, the upgrade adds 6 to parameter 0 when it is
// above 3, so an old 4 becomes 10, "最後にブロックが当たった方を向く".
const STRLIST g_astrTurn = MakeStrList(
    {"左を向く", "右を向く", "ターゲット1がいる方を向く", "ターゲット1がいる方の逆を向く",
     "ターゲット2がいる方を向く", "ターゲット2がいる方の逆を向く", "ターゲット3がいる方を向く",
     "ターゲット3がいる方の逆を向く", "ターゲット4がいる方を向く", "ターゲット4がいる方の逆を向く",
     "最後にブロックが当たった方を向く", "最後にブロックが当たった方の逆を向く"});
const STRLIST g_astrMoveTiming = MakeStrList({"時間と速度を指定", "時間と距離を指定", "速度と距離を指定"});
const STRLIST g_astrTimeOrSpeed = MakeStrList({"時間を指定", "速度を指定"});
const STRLIST g_astrJumpHeight =
    MakeStrList({"高さがキーで調節できない", "高さがキーで調節できる(主人公のみ有効)",
                 "慣性移動速度に応じて高さを決定(主人公のみ有効)"});
const STRLIST g_astrDistUnit = MakeStrList({"(hbl)で指定", "(dot)で指定"});
