/*
 * Implements the text helpers: cutting a string at its first NUL, and a substring that clamps its
 * start and count.
 */
#include "flow/code_text.h"

#include <cstdint>

int StrTruncateAtNul(std::string& str) {
  const size_t n = str.find('\0');
  if (n != std::string::npos) str.resize(n);
  return static_cast<int>(str.size());
}

std::string SafeSubstr(const std::string& strText, int nStart, int nCount) {
  const int64_t nSize = static_cast<int64_t>(strText.size());
  int64_t nFrom = nStart;
  int64_t nLen = nCount;
  // Example: start -2 with count 5 becomes start 0 with count 3; a count of -1 skips this so that
  // it still means the rest.
  if (nCount != -1 && nFrom < 0) {
    nLen += nFrom;
    nFrom = 0;
  }
  if (nFrom < 0) nFrom = 0;
  if (nFrom > nSize) return {};
  if (nCount == -1 || nLen > nSize - nFrom) nLen = nSize - nFrom;
  if (nLen <= 0) return {};
  return strText.substr(static_cast<size_t>(nFrom), static_cast<size_t>(nLen));
}
