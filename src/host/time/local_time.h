// The local date and time from the system clock.
#pragma once
#include "host/wintypes.h"

void GetLocalTime(SYSTEMTIME* pTime);
