// The two values of the start dialog's record (the drawing mode, 1 Direct3D or 0 DirectDraw, and
// the do-not-ask switch) and writing them to user_data\Boot.dat. The record itself belongs to the
// start-up's boot data; this is all the dialog needs of it.
#pragma once
#include <cstdint>

#include "host/wintypes.h"

struct BOOTCHOICE {
  int32_t* pDrawMode;
  int32_t* pNoAsk;
};

BOOTCHOICE BootChoice();
// Writes the record whole; the start dialog does not look at the result.
BOOL SaveBootChoice();
