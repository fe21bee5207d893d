// The display lines of the report log and the device facts they read.
#pragma once
#include "host/wintypes.h"

int ReportDisplayInfo(BOOL bDetail);
void GetVRAMInfo(int* pTotalMB, int* pFreeMB);
int GetDDIVersion();
