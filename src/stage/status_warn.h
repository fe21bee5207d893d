// The warning line of the status panel's gauges.
#pragma once

// 1 when the gauge of status row nRow (2 HP, 3 SP) shows its warning colour at this value.
int IsStatusInWarn(int nRow, int nValue, int nMax);
