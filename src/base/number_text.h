// Numbers as texts for menus, rankings and file names.
#pragma once
#include <string>

#include "host/wintypes.h"

// Decimal text of nValue with at least nWidth digits (at most 10 are counted); leading places are
// '0' with bZero, blanks without. A negative value gets "-" in front, and with bSign a value of
// 0 or more gets "+".
void IntToStr(std::string& strOut, int nValue, int nWidth, BOOL bZero, BOOL bSign);
// A time in 1/100 s as "minutes:seconds.hundredths"; minutes and seconds have at least two digits,
// hundredths two. Each negative part carries its own "-" (-123456 gives "-20:-34.-56").
void TimeToStr(std::string& strOut, int nTime);
// The number of decimal digits of nValue without its sign (0 has one), at most 10.
int GetDigitCount(int nValue);
