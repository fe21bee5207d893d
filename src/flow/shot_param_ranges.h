// The ranges of a shot's three formation values and three movement values, by formation kind
// (0..5) and movement kind (0..9); a kind without such a value has the range 0..0.
#pragma once
#include <cstdint>

constexpr int SHOT_FORMATION_KINDS = 6;
constexpr int SHOT_MOVE_KINDS = 10;

struct PARAMRANGE {
  int16_t nMin = 0;
  int16_t nMax = 0;
};

// False for a kind outside its table or a value index outside 0..2.
bool ShotFormationParamRange(int nFormation, int i, PARAMRANGE& range);
bool ShotMoveParamRange(int nMove, int i, PARAMRANGE& range);
