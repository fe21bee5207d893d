// The common palette every stage shares, kept in its own file.
#pragma once
#include "data/palette.h"

extern cEdPalette g_CommonPalette;

// Start-up's load of the common palette file; 0 when it cannot be read.
int LoadCommonPalette(const char* szPath);
