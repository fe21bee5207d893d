// Where a ball lens looks: the source offsets of a run of pixels inside the lens's circle.
#pragma once
#include <cstdint>

namespace fx {

// For pixels at offsets i = i0 .. i0 + n - 1 across and j down from the centre, each inside the
// circle (i^2 + j^2 <= S^2 holds with room), the offsets (poi[k], poj[k]) they read from the
// centre of the picture: (i, j) scaled by H / sqrt(S^2 - i^2 - j^2), rounded half up towards
// zero's side as a cast does, or (i, j) itself where the root is 0. Four pixels go at a time where
// the processor has 256-bit vectors, unless bBaseOnly keeps to one at a time.
void LensOffsets(int64_t j, int64_t i0, int n, int64_t S, int H, int64_t* poi, int64_t* poj, bool bBaseOnly = false);

}  // namespace fx
