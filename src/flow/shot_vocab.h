// The names and parameter rows of the shot settings: the six formations and ten movement kinds
// with their three parameters each, and the option lists of the summon and target choices.
#pragma once
#include "data/cmd_vocab.h"
#include "data/effect_param_spec.h"

constexpr int SHOT_FORMATION_KINDS = 6;
constexpr int SHOT_MOVE_TYPES = 10;
constexpr int SHOT_KIND_PARAMS = 3;

extern const STRLIST g_aShotFormationName;
extern const PARAMSPEC g_aShotFormationParamSpec[SHOT_FORMATION_KINDS][SHOT_KIND_PARAMS];
extern const STRLIST g_aShotMoveName;
extern const PARAMSPEC g_aShotMoveParamSpec[SHOT_MOVE_TYPES][SHOT_KIND_PARAMS];
extern const STRLIST g_aShotTargetName;
extern const STRLIST g_aBlockSummonModeName;
extern const STRLIST g_aSummonFactionName;
// The palette choices of the summons: both palettes, or the common one alone.
extern const STRLIST& g_aPaletteName;
extern const STRLIST& g_aCommonPaletteOnlyName;
