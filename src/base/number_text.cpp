/*
 * Formats integers as padded decimal text, and times in hundredths of a second as minutes, seconds
 * and hundredths built by IntToStr.
 */
#include "base/number_text.h"

#include <algorithm>
#include <cstdint>

void IntToStr(std::string& strOut, int nValue, int nWidth, BOOL bZero, BOOL bSign) {
  // Negating as 64 bits keeps INT_MIN from overflowing; its digits come out as 2147483648.
  int64_t nAbs = nValue < 0 ? -static_cast<int64_t>(nValue) : nValue;
  std::string strDigits = std::to_string(nAbs);
  size_t nWant = static_cast<size_t>(std::clamp(nWidth, 0, 10));
  // Padding goes in before the sign is added, so -5 at width 3 with bZero gives "-005".
  if (strDigits.size() < nWant) strDigits.insert(0, nWant - strDigits.size(), bZero ? '0' : ' ');
  strOut.clear();
  if (nValue < 0)
    strOut = "-";
  else if (bSign)
    strOut = "+";
  strOut += strDigits;
}

void TimeToStr(std::string& strOut, int nTime) {
  std::string strMin, strSec, strHund;
  IntToStr(strMin, nTime / 6000, 2, 1, 0);
  IntToStr(strSec, nTime / 100 % 60, 2, 1, 0);
  IntToStr(strHund, nTime % 100, 2, 1, 0);
  strOut = strMin + ":" + strSec + "." + strHund;
}

int GetDigitCount(int nValue) {
  int n = 1;
  while ((nValue /= 10) != 0 && n < 10) ++n;
  return n;
}
