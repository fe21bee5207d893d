/*
 * Defines the label and clamp range of every arrangeable parameter for each command kind, and
 * copies them into g_vecCmdParamDesc at start-up. The rows are written as UTF-8 literals and
 * turned into CP932 strings when the table is built. A row's position in its list is the parameter
 * index that the accessor tables use, so reordering rows here changes which field an arrange
 * edits. Several kinds share one row list, as they share one accessor list.
 */
#include "flow/cmd_param_table.h"

#include <climits>
#include <span>

#include "host/text/cp932.h"

// Holds one inner list per command kind. After the build, kinds absent from s_aKindList have an
// empty list.
std::vector<std::vector<CMDPARAMDESC>> g_vecCmdParamDesc;

namespace {

struct PARAMROW {
  const char* szLabel;  // UTF-8 in the source
  int32_t nMin;
  int32_t nMax;
};

// Formation and movement rows take their range from the shot record when an arrange is applied.
constexpr int32_t OPEN = INT_MAX;

// Kinds 2 and 5 both use these rows, just as they share the linear-move field list.
const PARAMROW s_aLinearMove[] = {
    {"目標X(bl)", -640, 640}, {"目標X(dot)", -640, 640}, {"目標Y(bl)", -640, 640},
    {"目標Y(dot)", -640, 640}, {"角度", -7200, 7200},     {"分身値による増加角度", -7200, 7200},
};

// The two homing values are limited to 0 to 10; SetupHomingMove multiplies them by the hit factor
// to get the delay.
const PARAMROW s_aHomingMove[] = {
    {"誘導性能の悪さ", 0, 10},   {"分身値による増加誘導性能の悪さ", 0, 10},
    {"目標X(bl)", -640, 640},   {"目標X(dot)", -640, 640},
    {"目標Y(bl)", -640, 640},   {"目標Y(dot)", -640, 640},
};

// These rows match the shot field list one for one, so their order must stay the same.
const PARAMROW s_aShot[] = {
    {"グラフィック", 1, 120},
    {"Z座標", 0, 7},
    {"フォーメーション固有1", 0, OPEN},
    {"フォーメーション固有2", 0, OPEN},
    {"フォーメーション固有3", 0, OPEN},
    {"発射数", 1, 127},
    {"発射数に対する分身数", 0, 20},
    {"角度のズレ", -7200, 7200},
    {"分身値による角度のズレ", -7200, 7200},
    {"分散角度", 0, 180},
    {"発射位置のズレX(dot)", -640, 640},
    {"分身値による発射位置のズレX(dot)", -640, 640},
    {"発射位置のズレY(dot)", -640, 640},
    {"分身値による発射位置のズレY(dot)", -640, 640},
    {"勢力", 0, 7},
    {"移動タイプ固有1", 0, OPEN},
    {"移動タイプ固有2", 0, OPEN},
    {"移動タイプ固有3", 0, OPEN},
    {"速度", -200, 200},
    {"分身値による増加速度", -200, 200},
    {"加速度", -200, 200},
    {"分身値による増加加速度", -200, 200},
    {"飛距離(hbl)", 0, 64},
    {"分身値による増加飛距離", -40, 40},
    {"存在時間(1/10s)", 1, 999},
    {"分身値よる増加存在時間", -99, 99},
    {"消滅値", 1, 9},
    {"威力", -999999, 999999},
    {"衝撃", -20, 20},
};

const PARAMROW s_aSword[] = {
    {"勢力", 0, 7}, {"Z座標", 0, 7}, {"威力", -999999, 999999}, {"衝撃", -20, 20},
};

const PARAMROW s_aSummonBlock[] = {
    {"フォーメーション固有1", 0, OPEN}, {"フォーメーション固有2", 0, OPEN}, {"フォーメーション固有3", 0, OPEN},
    {"数", 1, 127},                      {"召喚位置のズレX(dot)", -640, 640}, {"召喚位置のズレY(dot)", -640, 640},
};

const PARAMROW s_aSummonChara[] = {
    {"存在時間(1/10s)", 1, 9999},        {"勢力", 0, 7},
    {"フォーメーション固有1", 0, OPEN}, {"フォーメーション固有2", 0, OPEN},
    {"フォーメーション固有3", 0, OPEN}, {"数", 1, 127},
    {"召喚位置のズレX(dot)", -640, 640}, {"召喚位置のズレY(dot)", -640, 640},
};

const PARAMROW s_aSummonItem[] = {
    {"存在時間(1/10s)", 1, 9999},        {"フォーメーション固有1", 0, OPEN},
    {"フォーメーション固有2", 0, OPEN}, {"フォーメーション固有3", 0, OPEN},
    {"数", 1, 127},                      {"召喚位置のズレX(dot)", -640, 640},
    {"召喚位置のズレY(dot)", -640, 640},
};

const PARAMROW s_aStageClear[] = {
    {"次のステージの番号", 1, 99},
    {"次のステージの初期位置X(bl)", 0, 999},
    {"次のステージの初期位置Y(bl)", 0, 999},
    {"クリア後のワールドマップの位置X", 0, 999},
    {"クリア後のワールドマップの位置Y", 0, 999},
};

const PARAMROW s_aMessage[] = {
    {"メッセージID", 0, 999},          {"座標X(bl)", 0, 20},          {"座標Y(bl)", 0, 15},
    {"表示位置のズレX(dot)", -999, 999}, {"表示位置のズレY(dot)", -999, 999},
};

const PARAMROW s_aWarp[] = {
    {"距離(hbl)", 0, 64},          {"分身値による増加距離(hbl)", -40, 40}, {"目標X(bl)", -640, 640},
    {"目標Y(bl)", -640, 640},      {"目標Xのズレ(dot)", -640, 640},       {"目標Yのズレ(dot)", -640, 640},
};

const PARAMROW s_aSetTarget[] = {
    {"対象勢力", 0, 7}, {"対象キャラID", 0, 99}, {"キャラ変数と比較する数値", -999999, 999999},
};

const PARAMROW s_aStatusOperation[] = {
    {"乱数の最小値", -999999, 999999}, {"乱数の最大値", -999999, 999999},
};

const PARAMROW s_aVanish[] = {{"対象勢力", 0, 7}};

const PARAMROW s_aChangeGraphic[] = {{"グラフィック", 1, 119}, {"ズレ", -999, 999}};

const PARAMROW s_aRunEffect[] = {
    {"座標X(bl)", 0, 511},           {"座標Y(bl)", 0, 511},           {"表示位置のズレX(dot)", -999, 999},
    {"表示位置のズレY(dot)", -999, 999}, {"表示倍率(%)", 1, 1000},
};

const PARAMROW s_aShowPicture[] = {
    {"ピクチャーID", 0, 999},          {"座標X(bl)", 0, 511},           {"座標Y(bl)", 0, 511},
    {"表示位置のズレX(dot)", -999, 999}, {"表示位置のズレY(dot)", -999, 999}, {"表示倍率(%)", 1, 1000},
};

const PARAMROW s_aChangeScreenColor[] = {{"R", 0, 255}, {"G", 0, 255}, {"B", 0, 255}, {"%", 0, 100}};

const PARAMROW s_aChangeBackground[] = {{"背景番号", 1, 8}};

struct KINDLIST {
  int nKind;
  std::span<const PARAMROW> rows;
};

// Kinds 3, 4 and 7 have do-nothing accessors but no rows here, so their parameter lists stay
// empty.
const KINDLIST s_aKindList[] = {
    {2, s_aLinearMove},         {5, s_aLinearMove},        {6, s_aHomingMove},
    {11, s_aShot},              {12, s_aSword},            {13, s_aSummonBlock},
    {14, s_aSummonChara},       {15, s_aSummonItem},       {17, s_aStageClear},
    {19, s_aMessage},           {20, s_aWarp},             {21, s_aSetTarget},
    {22, s_aStatusOperation},   {24, s_aVanish},           {26, s_aChangeGraphic},
    {29, s_aRunEffect},         {32, s_aShowPicture},      {33, s_aChangeScreenColor},
    {34, s_aChangeBackground},
};

}  // namespace

// assign first resets all 40 lists to empty, so a second call rebuilds the table rather than
// adding to it.
void BuildCmdParamTable() {
  g_vecCmdParamDesc.assign(CMD_KIND_COUNT, {});
  for (const KINDLIST& k : s_aKindList) {
    std::vector<CMDPARAMDESC>& list = g_vecCmdParamDesc[static_cast<size_t>(k.nKind)];
    // Each list is sized to its row count before filling, so kind 6 ends with exactly 6 entries.
    list.resize(k.rows.size());
    for (size_t i = 0; i < k.rows.size(); ++i) {
      list[i].m_strName = Utf8ToCp932(k.rows[i].szLabel);
      list[i].m_nMin = k.rows[i].nMin;
      list[i].m_nMax = k.rows[i].nMax;
    }
  }
}
