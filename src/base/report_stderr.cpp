#include "base/report_stderr.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <cstdio>
#include <string>

#include "base/guarded.h"
#include "base/report_log.h"
#include "base/util.h"
#include "host/dialog/message_box.h"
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

namespace {

std::string SaveFailedText(const char* szPath, const std::string& strWhy) {
  std::string strText;
  StrFormat(strText, SJC("%s の保存に失敗しました！"), szPath ? szPath : "");
  if (!strWhy.empty()) strText += "\n" + strWhy;
  return strText;
}

}  // namespace

std::string WriteErrorText(int nErrno) {
  switch (nErrno) {
    case 0: return {};
    case ENOSPC:
    case EDQUOT: return SJ("ディスクの空き容量が足りません。");
    case EACCES:
    case EPERM: return SJ("書き込みが許可されていません。");
    case EROFS: return SJ("読み込み専用の場所には書き込めません。");
    case ENAMETOOLONG: return SJ("パスが長すぎます。");
    default: return Utf8ToCp932(std::strerror(nErrno));
  }
}

void ReportSaveFailed(const char* szPath, int nErrno) {
  ReportPrintfStderr("%s", SaveFailedText(szPath, WriteErrorText(nErrno)).c_str());
}

void ReportSaveFailedBox(const char* szPath, int nErrno) {
  ReportLineAndBox(SaveFailedText(szPath, WriteErrorText(nErrno)));
}

void ReportSaveRefusedBox(const char* szPath, const std::string& strWhy) {
  ReportLineAndBox(SaveFailedText(szPath, strWhy));
}

void ReportLineAndBox(const std::string& strText) {
  // Without a window the box itself goes to the log, under its caption, and to stderr; with one
  // the log takes the line and the box goes to stderr. A log that cannot be written takes nothing,
  // but the box is shown all the same.
  if (HostMessageBoxIsHeadless()) {
    ErrorBox(strText.c_str());
    return;
  }
  ReportPrintf("%s", strText.c_str());
  ErrorBoxReported(strText.c_str());
}
