/*
 * Writes the formatted text to stderr as UTF-8 converted from CP932, flushing it at once. It then
 * hands the unconverted text to the report log and returns that log call's result.
 * ReportSaveFailed reports the named path through it, or an empty name when the path is null.
 */
#include "core/report_stderr.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "core/report_log.h"
#include "core/guarded.h"
#include "host/text/cp932.h"

int ReportPrintfStderr(const char* szFormat, ...) {
  std::string strText;
  va_list args;
  va_start(args, szFormat);
  StrFormatV(strText, szFormat, args);
  va_end(args);
  std::string strLine = Cp932ToUtf8(strText) + "\n";
  std::fwrite(strLine.data(), 1, strLine.size(), stderr);
  std::fflush(stderr);
  return ReportPrintf("%s", strText.c_str());
}

void ReportSaveFailed(const char* szPath) {
  ReportPrintfStderr(SJC("%s の保存に失敗しました！"), szPath ? szPath : "");
}
