// The display lines of the report log and the device facts they read.
#pragma once
#include "host/wintypes.h"

int ReportDisplayInfo(BOOL bDetail);
void GetVRAMInfo(int* pTotalMB, int* pFreeMB);
// Less than a fifth of the DirectDraw video memory is free: new surfaces then go to system memory.
// Never with Direct3D, which has no video-memory figures.
bool IsVideoMemoryLow();
int GetDDIVersion();
