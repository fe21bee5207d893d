// A row of a turned quad at once: which pixels it covers and the texel each samples, exactly as
// ParallelogramTexel decides them pixel by pixel.
#pragma once
#include <cstdint>

#include "host/d3d9/quad_geometry.h"

// Pixels x0 .. x0 + n - 1 of row y: pIn[k] is 1 where pixel x0 + k lies inside, with its texel in
// pTx[k], pTy[k]. Four pixels go at a time where the processor has 256-bit vectors, unless
// bBaseOnly keeps to one at a time (so both can be checked on one machine).
void ParallelogramRow(const TLVERTEX* v, const PARALLELOGRAM& g, int y, int x0, int n, int TW, int TH, uint8_t* pIn,
                      int* pTx, int* pTy, bool bBaseOnly = false);
