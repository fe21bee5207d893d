// Numbers as texts for menus, rankings and file names.
#pragma once
#include <string>

#include "host/wintypes.h"

// Decimal text of nValue with at least nWidth digits (at most 10 are counted); leading places are
// '0' with bZero, blanks without. A negative value gets "-" in front, and with bSign a value of
// 0 or more gets "+".
void IntToStr(std::string& strOut, int nValue, int nWidth, BOOL bZero, BOOL bSign);
