// The square root of 2 and its reciprocal, computed once: diagonal moves and warps scale by the
// reciprocal, the rotation and lens effects by the root.
#pragma once

extern const double g_dSqrt2;
extern const double g_dRcpSqrt2;
