/*
 * Builds the CP932 name lists and value tables used by conditions and the status commands. Status
 * leaves nPercentOf at -1 unless it is given. FlagStatus sets the first value to the minimum, so a
 * value's name sits at value minus minimum. Each table is indexed by its code, and each name list
 * ends with an empty string.
 */
#include "data/cond_vocab.h"

#include "host/text/cp932.h"

namespace {

STATUSDESC Status(const char* szName, int32_t nMin, int32_t nMax, int32_t nPercentOf = -1) {
  return {Utf8ToCp932(szName), nMin, nMax, nPercentOf};
}

FLAGSTATUSDESC FlagStatus(const char* szName, int32_t nMin, int32_t nMax, std::initializer_list<const char*> values) {
  // nBase equals nMin. For example, for "巨大化" with range 1 to 10, astrValue[0] names value 1 and
  // astrValue[9] names value 10.
  return {Utf8ToCp932(szName), nMin, nMax, nMin, MakeStrList(values)};
}

}  // namespace

// Index 0 is empty for COND_NONE, so the names line up with condition kinds 0 to 7.
const STRLIST g_astrCondKind = MakeStrList(
    {"", "コモン変数条件", "ステージ変数条件", "キャラ変数条件", "ステータス条件", "ステータス条件2",
     "ステータス条件3", "距離条件"});
const STRLIST g_astrCondMode = MakeStrList({"全ての条件が真なら成立", "1つ以上の条件が真なら成立"});
const STRLIST g_astrDistShape = MakeStrList({"横", "前", "後", "縦", "前Y", "後Y", "円"});
const STRLIST g_astrDistOp = MakeStrList({"以内", "外"});
const STRLIST g_astrCompare = MakeStrList(
    {"である", "でない", "以上", "以下", "より上", "より下", "の倍数である", "の倍数でない"});
const STRLIST g_astrCalcOp = MakeStrList({"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％"});

const std::vector<STATUSDESC> g_aCharaStatus = {
    Status("キャラ変数", -999999, 999999),
    Status("HP", 0, 999999, 3),
    Status("SP", 0, 999999, 4),
    Status("最大HP", 0, 999999),
    Status("最大SP", 0, 999999),
    Status("キャラID", 0, 99),
    Status("Z座標", 0, 8),
    Status("マーク番号", 0, 119),
    Status("視界範囲(hbl)", 0, 40),
    Status("体当たりの威力", -999999, 999999),
    Status("体当たりの衝撃", -20, 20),
    Status("防御力", 0, 999999),
    Status("衝撃耐性", 0, 20),
    Status("止まりやすさ", 0, 200),
    Status("倒したら獲得するスコア", -999999, 999999),
};

const std::vector<STATUSDESC> g_aSysStatus = {
    Status("時間", 0, 999),
    Status("横スクロール速度", -480, 480),
    Status("縦スクロール速度", -480, 480),
    Status("スコア", 0, 999999),
    Status("残り人数", 0, 99),
};

const std::vector<FLAGSTATUSDESC> g_aFlagStatus = {
    FlagStatus("消滅", 0, 0, {}),
    FlagStatus("透明", 0, 1, {"OFF", "ON"}),
    FlagStatus("向き固定", 0, 1, {"OFF", "ON"}),
    FlagStatus("飛行", 0, 3, {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)"}),
    FlagStatus("無敵", 0, 2, {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)"}),
    FlagStatus("巨大化", 1, 10, {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100"}),
    FlagStatus("オートスクロールとシンクロ", 0, 1, {"OFF", "ON"}),
};

// Both entries are value-initialised: empty names, a range and base of 0, and a name list with no
// entries, not even the closing empty string.
const std::vector<FLAGSTATUSDESC> g_aSysFlagStatus(2);
