// Text helpers of the command texts: cutting at an embedded NUL and a forgiving substring.
#pragma once
#include <string>

// Cuts the text at its first NUL byte; returns the length left.
int StrTruncateAtNul(std::string& str);
// nCount bytes of strText from nStart. A negative start shortens the count by as much and starts
// at 0; a start beyond the end, a count of 0 or a count that becomes 0 or less gives "";
// a count of -1, or one that reaches past the end, takes the rest.
std::string SafeSubstr(const std::string& strText, int nStart, int nCount);
