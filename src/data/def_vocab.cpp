/*
 * Label lists for the editor's choice boxes; the position of each label is the stored value it
 * shows. Several settings have reduced variants that offer fewer choices. Those variants are
 * separate lists, so a label's index in a variant need not match its index in the full list:
 * "ステージパレット" is index 1 in g_astrInheritKindStage but index 2 in g_astrInheritKind.
 */
#include "data/def_vocab.h"

const STRLIST g_astrInheritKind = MakeStrList({"継承しない", "コモンパレット", "ステージパレット"});
const STRLIST g_astrInheritKindCommon = MakeStrList({"継承しない", "コモンパレット"});
const STRLIST g_astrInheritKindStage = MakeStrList({"継承しない", "ステージパレット"});
const STRLIST g_astrInheritKindNone = MakeStrList({"継承しない"});
// The palettes appear here in the reverse order of the inherit lists.
const STRLIST g_astrPaletteChoice = MakeStrList({"ステージパレット", "コモンパレット"});
const STRLIST g_astrSheetKind = MakeStrList({"ブロック", "キャラ", "アイテム", "ショット", "専用bmp"});
const STRLIST g_astrHitType = MakeStrList({"当たらない", "当たる", "主人公が当たると即死"});
const STRLIST g_astrPassGroup = MakeStrList({"なし", "0", "1", "2", "3", "4", "5", "6", "7"});
const STRLIST g_astrBlockAction = MakeStrList({"なし", "ジャンプ X=高さ(hbl)", "ジャンプ禁止", "移動速度変更 X=％",
                                               "左移動 X=移動速度", "右移動 X=移動速度"});
const STRLIST g_astrItemKind = MakeStrList({"なし", "コモンパレット", "ステージパレット"});
const STRLIST g_astrItemKindCommon = MakeStrList({"なし", "コモンパレット"});
const STRLIST g_astrSwitch = MakeStrList({"OFF", "ON"});
const STRLIST g_astrEditorShow = MakeStrList({"表示しない", "表示する", "エディターでのみ表示"});

const STRLIST g_astrControl = MakeStrList({"プレイヤー", "コンピューター"});
// A single entry, so only value 0 can be chosen.
const STRLIST g_astrPlayerNo = MakeStrList({"1"});
const STRLIST g_astrFlyMode =
    MakeStrList({"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)"});
const STRLIST g_astrInvincible = MakeStrList({"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)"});
// The macro keeps both scale lists identical in their scale labels and is undefined right after
// use. The first list's extra leading entry shifts its indexes by one against the second.
#define QM_SCALES "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100"
const STRLIST g_astrScale = MakeStrList({"しない", QM_SCALES});
const STRLIST g_astrScaleOnly = MakeStrList({QM_SCALES});
#undef QM_SCALES
const STRLIST g_astrSightShape = MakeStrList({"画面内全て", "キャラを中心とした円形", "キャラの前方に円形",
                                              "キャラを中心とした正方形", "キャラの前方に正方形"});
const STRLIST g_astrHitRange = MakeStrList({"キャラ対キャラの当たり判定範囲（推奨）", "キャラ対ショットの当たり判定範囲",
                                            "ショット対キャラの当たり判定範囲", "32×32"});
const STRLIST g_astrActArea = MakeStrList({"画面内", "X座標のみ画面内", "Y座標のみ画面内", "全範囲"});
const STRLIST g_astrActMode = MakeStrList({"範囲かグループが真なら成立", "一度範囲かグループが真になると、以後無条件で成立",
                                           "範囲とグループが偽なら成立"});

const STRLIST g_astrTakeMode = MakeStrList({"1回だけ取れる", "何回でも取れる", "取れない"});
