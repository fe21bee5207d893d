/*
 * Builds the display tables of the shot settings. The name lists are converted from UTF-8 to CP932
 * during static initialisation. The parameter rows give each value's label, bounds and default.
 * Rows are indexed by formation or movement kind and by parameter number, so their order must
 * match the name lists.
 */
#include "flow/shot_vocab.h"

#include "host/text/cp932.h"

namespace {

// Each list ends with an extra empty entry after the names.
STRLIST Names(std::initializer_list<const char*> names) {
  STRLIST v;
  for (const char* s : names) v.push_back(Utf8ToCp932(s));
  v.emplace_back();
  return v;
}

// The arguments are label, minimum, maximum and default. NONE is a default-constructed spec for a
// kind that lacks that parameter.
#define PS(label, lo, hi, def) PARAMSPEC(Utf8ToCp932(label), lo, hi, def)
#define NONE PARAMSPEC()
#define SPACING PS("間隔(hbl)", 0, 40, 0)
#define TURN PS("軌道変更(hbl)", 0, 40, 0)
#define HOME_FROM PS("誘導開始(hbl)", 0, 40, 0)
// The homing end defaults to its maximum of 999, while the other hbl values default to 0.
#define HOME_TO PS("誘導終了(hbl)", 0, 999, 999)
#define FACTION PS("対象勢力", 0, 7, 0)

}  // namespace

const STRLIST g_aShotFormationName = Names({"直進A", "直進B", "拡散", "落雷", "爆発", "包囲"});

const PARAMSPEC g_aShotFormationParamSpec[SHOT_FORMATION_KINDS][SHOT_KIND_PARAMS] = {
    {SPACING, NONE, NONE},
    {SPACING, NONE, NONE},
    {PS("角度", 0, 180, 30), NONE, NONE},
    {SPACING, PS("列の数", 1, 50, 1), PS("列の間隔(hbl)", 0, 40, 0)},
    {NONE, NONE, NONE},
    {PS("距離(hbl)", 0, 40, 6), NONE, NONE},
};

const STRLIST g_aShotMoveName = Names({"直進", "主人公を狙う", "近いキャラを狙う", "ターゲットを狙う", "主人公へ誘導",
                                       "近いキャラへ誘導（対象死亡時、誘導を無効化）", "ターゲットへ誘導",
                                       "近いキャラへ誘導（対象死亡時、対象を変更）", "ウェーブ", "落下"});

const PARAMSPEC g_aShotMoveParamSpec[SHOT_MOVE_TYPES][SHOT_KIND_PARAMS] = {
    {NONE, NONE, NONE},
    {TURN, NONE, NONE},
    {TURN, FACTION, NONE},
    {TURN, NONE, NONE},
    {HOME_FROM, HOME_TO, NONE},
    {HOME_FROM, HOME_TO, FACTION},
    {HOME_FROM, HOME_TO, NONE},
    {HOME_FROM, HOME_TO, FACTION},
    {PS("波の最大(hbl)", 0, 100, 4), PS("波の速度", 0, 100, 4), PS("開始角度", 0, 359, 0)},
    {TURN, NONE, NONE},
};

const STRLIST g_aShotTargetName = Names({"ターゲット", "主人公", "自分"});
const STRLIST g_aBlockSummonModeName =
    Names({"ブロックを召喚", "ブロックを消す", "ブロックがなければ召喚、ブロックがあれば消す"});
const STRLIST g_aSummonFactionName = Names({"パレットの設定に準ずる", "使用者と同じ", "番号で指定"});
// These are references, not copies, so they show the current contents of g_astrPalette and
// g_astrPaletteCommon.
const STRLIST& g_aPaletteName = g_astrPalette;
const STRLIST& g_aCommonPaletteOnlyName = g_astrPaletteCommon;
