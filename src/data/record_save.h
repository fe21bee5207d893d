// Saving a user record file: the whole file is written (temp file, then rename) or nothing
// changes, and a failure leaves a line saying why in the report log and on stderr, or with bBox
// in a box the player sees.
#pragma once
#include "base/record.h"
#include "host/wintypes.h"

BOOL SaveRecordReported(cRecord& record, const char* szPath, BOOL bBox = FALSE);
