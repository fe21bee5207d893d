#include "flow/diagonal.h"

#include <cmath>

const double g_dSqrt2 = std::sqrt(2.0);
// The correctly rounded value; 1 / sqrt(2) would be one unit in the last place lower.
const double g_dRcpSqrt2 = std::sqrt(0.5);
