// Inputs that clear the demo's stages, from their first play frame: the whole-game script and the
// golden replays play them.
#pragma once

namespace qmstage {

// Stage 1: over the gap, the summoner, the brick wall and the gate, shooting the hunter beyond it,
// to the goal.
constexpr const char* STAGE1_RUN =
    "154 R, 12 R Z, 66 R, 12 R Z, 30 R, 20 R Z, 28 R, 20 R Z, 2 R X, 6 R, 2 R X, 6 R, 2 R X, 6 R, 2 R X, 40 R";

// Stage 3: right at the boss, firing every eight frames, until the ending's message waits; Z closes
// it.
constexpr const char* STAGE3_RUN =
    "4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, "
    "4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, "
    "4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, "
    "60, 1 Z, 60";

}  // namespace qmstage
