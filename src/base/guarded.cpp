/*
 * Formats printf-style text into std::string, and reports a bad index by logging it and posting a
 * close to the main window.
 */
#include "base/guarded.h"

#include <cstdarg>
#include <cstdio>

#include "base/failure_close.h"
#include "base/globals.h"
#include "base/report_log.h"
#include "host/msg/messages.h"

namespace {

// Formats into a 512-byte stack buffer first, using a copy because a va_list can be consumed only
// once. A longer result is formatted again at exact size: for 600 characters, the string is
// resized to 601 to hold the terminator, then cut back to 600.
void VFormat(std::string& strOut, const char* szFormat, va_list args) {
  char buf[512];
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(buf, sizeof buf, szFormat, copy);
  va_end(copy);
  if (n < 0) {
    strOut.clear();
    return;
  }
  if (static_cast<size_t>(n) < sizeof buf) {
    strOut.assign(buf, static_cast<size_t>(n));
    return;
  }
  strOut.resize(static_cast<size_t>(n) + 1);
  std::vsnprintf(strOut.data(), strOut.size(), szFormat, args);
  strOut.resize(static_cast<size_t>(n));
}

}  // namespace

void StrFormatV(std::string& strOut, const char* szFormat, va_list args) { VFormat(strOut, szFormat, args); }

void StrFormat(std::string& strOut, const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  VFormat(strOut, szFormat, args);
  va_end(args);
}

void ReportBadIndex(const char* szFormat, int nIndex, int nCount, int nSize) {
  std::string strText;
  StrFormat(strText, szFormat, nIndex, nCount, nSize);
  ECLogWrite(strText.c_str());
  ReportFailureAndClose(strText, g_hWnd);
}
