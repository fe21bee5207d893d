/*
 * Pads the magnitude to the width first and puts the sign in front afterward, so -5 at width 3
 * with zeros gives "-005".
 */
#include "core/number_text.h"

#include <algorithm>
#include <cstdint>

void IntToStr(std::string& strOut, int nValue, int nWidth, BOOL bZero, BOOL bSign) {
  // Negating in 64 bits keeps INT_MIN from overflowing.
  int64_t nAbs = nValue < 0 ? -static_cast<int64_t>(nValue) : nValue;
  std::string strDigits = std::to_string(nAbs);
  size_t nWant = static_cast<size_t>(std::clamp(nWidth, 0, 10));
  if (strDigits.size() < nWant) strDigits.insert(0, nWant - strDigits.size(), bZero ? '0' : ' ');
  strOut.clear();
  if (nValue < 0)
    strOut = "-";
  else if (bSign)
    strOut = "+";
  strOut += strDigits;
}
