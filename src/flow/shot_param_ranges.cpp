#include "flow/shot_param_ranges.h"

namespace {

constexpr PARAMRANGE NONE{};
constexpr PARAMRANGE HBL{0, 40};
constexpr PARAMRANGE FACTION{0, 7};
constexpr PARAMRANGE HOMING_END{0, 999};

// "直進A", "直進B", "拡散", "落雷", "爆発", "包囲".
constexpr PARAMRANGE s_aFormation[SHOT_FORMATION_KINDS][3] = {
    {HBL, NONE, NONE}, {HBL, NONE, NONE}, {{0, 180}, NONE, NONE},
    {HBL, {1, 50}, HBL}, {NONE, NONE, NONE}, {HBL, NONE, NONE},
};

// "直進", aiming at the hero, the nearest character or the target, homing on the hero, the nearest
// character (two kinds) or the target, "ウェーブ", "落下".
constexpr PARAMRANGE s_aMove[SHOT_MOVE_KINDS][3] = {
    {NONE, NONE, NONE},
    {HBL, NONE, NONE},
    {HBL, FACTION, NONE},
    {HBL, NONE, NONE},
    {HBL, HOMING_END, NONE},
    {HBL, HOMING_END, FACTION},
    {HBL, HOMING_END, NONE},
    {HBL, HOMING_END, FACTION},
    {{0, 100}, {0, 100}, {0, 359}},
    {HBL, NONE, NONE},
};

template <int N>
bool Lookup(const PARAMRANGE (&aTable)[N][3], int nKind, int i, PARAMRANGE& range) {
  if (nKind < 0 || nKind >= N || i < 0 || i >= 3) return false;
  range = aTable[nKind][i];
  return true;
}

}  // namespace

bool ShotFormationParamRange(int nFormation, int i, PARAMRANGE& range) {
  return Lookup(s_aFormation, nFormation, i, range);
}
bool ShotMoveParamRange(int nMove, int i, PARAMRANGE& range) { return Lookup(s_aMove, nMove, i, range); }
