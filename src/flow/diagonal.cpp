#include "flow/diagonal.h"

#include <cmath>

const double g_dSqrt2 = std::sqrt(2.0);
const double g_dRcpSqrt2 = 1.0 / std::sqrt(2.0);
