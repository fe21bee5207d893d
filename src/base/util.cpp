#include "base/util.h"

#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <filesystem>

#include "base/failure_close.h"
#include "base/globals.h"
#include "base/guarded.h"
#include "base/report_log.h"
#include "host/dialog/message_box.h"
#include "host/fs/files.h"
#include "host/msg/messages.h"
#include "host/text/cp932.h"

std::string g_strTemp;

namespace {

MESBOXHOOK g_pMesBoxHook = nullptr;

bool IsTrail932(uint8_t c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// The position of the last '.' of the text, or npos.
size_t LastDot(const std::string& s) { return s.rfind('.'); }

bool IsAbsoluteWinPath(const std::string& s) {
  if (!s.empty() && (s[0] == '\\' || s[0] == '/')) return true;
  return s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]));
}

}  // namespace

// ---------------------------------------------------------------- message boxes

void SetMesBoxHook(MESBOXHOOK pHook) { g_pMesBoxHook = pHook; }

namespace {

// What a box leaves besides itself.
enum eBOXTRACE {
  BOX_UNSEEN,    // a question: the log and stderr only when nobody sees it
  BOX_ERROR,     // an error: the log and stderr always
  BOX_REPORTED,  // an error whose text the report log has already: stderr always
  BOX_SAID,      // an error whose text the report log and stderr both have already
};

int ShowBox(const char* szText, const char* szCaption, UINT uType, eBOXTRACE eTrace) {
  // Nobody sees a box without a window: its text goes to the report log as well as to stderr (the
  // host writes that line), in every mode, before and after the game's window exists. An error
  // goes to both also when someone sees it, so that a script and a later look at the log learn why
  // the game stopped.
  const bool bHeadless = HostMessageBoxIsHeadless();
  if ((eTrace == BOX_UNSEEN && bHeadless) || eTrace == BOX_ERROR)
    ReportPrintf("[%s] %s", szCaption ? szCaption : "", szText ? szText : "");
  if (!bHeadless && (eTrace == BOX_ERROR || eTrace == BOX_REPORTED)) HostEchoMessageBox(szText, szCaption);
  if (eTrace != BOX_UNSEEN) NoteErrorBoxShown(szText);
  if (g_pMesBoxHook) return g_pMesBoxHook(szText, szCaption, uType);
  return HostMessageBox(szText, szCaption, uType);
}

}  // namespace

int MesBox(const char* szText, const char* szCaption, UINT uType) {
  return ShowBox(szText, szCaption, uType, BOX_UNSEEN);
}

int ErrorBox(const char* szText) { return ShowBox(szText, SJC("エラー"), MB_OK, BOX_ERROR); }

int ErrorBoxReported(const char* szText) { return ShowBox(szText, SJC("エラー"), MB_OK, BOX_REPORTED); }

int ErrorBoxSaid(const char* szText) { return ShowBox(szText, SJC("エラー"), MB_OK, BOX_SAID); }

int ErrorBoxf(const char* szFormat, ...) {
  std::string strText;
  va_list args;
  va_start(args, szFormat);
  StrFormatV(strText, szFormat, args);
  va_end(args);
  return ErrorBox(strText.c_str());
}

int DebugErrorBoxf(const char* szFormat, ...) {
  if (!ECLogEnabled()) return 0;
  std::string strText;
  va_list args;
  va_start(args, szFormat);
  StrFormatV(strText, szFormat, args);
  va_end(args);
  return ErrorBox(strText.c_str());
}

BOOL OutOfMemory() {
  ErrorBox(SJC("メモリが不足しています！"));
  return PostMessage(g_hWnd, WM_CLOSE, 0, 0);
}

// ---------------------------------------------------------------- paths (Windows form)

BOOL MakeRelativePath(std::string& strPath) {
  if (!IsAbsoluteWinPath(strPath)) return 1;
  std::string strCwd = CurrentDirectory();
  if (strCwd.empty()) return 0;
  std::error_code ec;
  auto rel = std::filesystem::path(NativePath(strPath)).lexically_relative(strCwd);
  if (rel.empty()) return 0;
  strPath = WindowsPath(rel.string());
  return 1;
}

BOOL MakeRelativePathStr(std::string& strPath) { return MakeRelativePath(strPath); }

BOOL MakeFullPath(std::string& strPath) {
  if (IsAbsoluteWinPath(strPath)) return 1;
  std::string strCwd = CurrentDirectory();
  if (strCwd.empty()) return 0;
  strPath = WindowsPath(strCwd) + "\\" + strPath;
  return 1;
}

void StripDirectory(std::string& strPath) {
  size_t nCut = std::string::npos;
  for (size_t i = 0; i < strPath.size(); ++i) {
    if (IsDBCSPair(strPath.c_str() + i)) {
      ++i;
      continue;
    }
    if (strPath[i] == '\\') nCut = i;
  }
  if (nCut != std::string::npos) strPath.erase(0, nCut + 1);
}

BOOL ChangeExtension(std::string& strDst, const std::string& strSrc, const char* szExt) {
  strDst = strSrc;
  size_t nDot = LastDot(strDst);
  if (nDot == std::string::npos) return 0;
  if (szExt) {
    strDst.resize(nDot + 1);
    strDst += szExt;
  } else {
    strDst.resize(nDot);
  }
  return 1;
}

BOOL StripExtension(std::string& strPath) {
  size_t nDot = LastDot(strPath);
  if (nDot == std::string::npos) return 0;
  strPath.resize(nDot);
  return 1;
}

BOOL StripExtensionStr(std::string& strPath) { return StripExtension(strPath); }

BOOL GetExtension(std::string& strDst, const std::string& strPath) {
  size_t nDot = LastDot(strPath);
  if (nDot == std::string::npos) return 0;
  strDst = strPath.substr(nDot + 1);
  return 1;
}

BOOL MakeNumberedName(std::string& strDst, const std::string& strSrc, int n) {
  std::string strExt, strBase = strSrc;
  if (!GetExtension(strExt, strSrc) || !StripExtension(strBase)) {
    strDst = strSrc;
    return 0;
  }
  StrFormat(strDst, "%s (%d).%s", strBase.c_str(), n, strExt.c_str());
  return 1;
}

BOOL FindLatestVersionFile(std::string& strDst, const std::string& strPath, const char* szExt) {
  std::string strBase;
  if (!ChangeExtension(strBase, strPath, szExt)) strBase = strPath;
  if (strBase.size() + 4 >= MAX_PATH) return 0;
  std::string strName;
  for (int n = 999; n >= 0; --n) {
    StrFormat(strName, "%s_%d%d%d", strBase.c_str(), n / 100, n / 10 % 10, n % 10);
    if (PathExists(strName)) {
      strDst = strName;
      return 1;
    }
  }
  return 0;
}

BOOL FindLatestVersionFileStr(std::string& strDst, const std::string& strPath, const char* szExt) {
  return FindLatestVersionFile(strDst, strPath, szExt);
}

// ---------------------------------------------------------------- Shift-JIS text

BOOL IsDBCSLeadByte932(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

BOOL IsDBCSPair(const char* p) {
  return IsDBCSLeadByte932(static_cast<uint8_t>(p[0])) && p[1] != 0 && IsTrail932(static_cast<uint8_t>(p[1]));
}

int CountChars(const char* szText) {
  int n = 0;
  for (const char* p = szText; *p;) {
    if (IsDBCSPair(p)) {
      ++n;
      p += 2;
      continue;
    }
    if (*p != '\n') ++n;
    ++p;
  }
  return n;
}

// ---------------------------------------------------------------- numbers

namespace {
thread_local uint32_t t_nRandState = 1;
}

void SeedRand(uint32_t nSeed) { t_nRandState = nSeed; }

uint32_t RandState() { return t_nRandState; }

int RandRange(int a, int b) {
  if (b < a) std::swap(a, b);
  t_nRandState = t_nRandState * 214013u + 2531011u;
  int64_t r = (t_nRandState >> 16) & 32767;
  int64_t nWidth = static_cast<int64_t>(b) - a + 1;
  return static_cast<int>(a + r % nWidth);
}

BOOL CompareByOp(int a, int b, int nCode) {
  int64_t A = a, B = b;
  switch (nCode) {
    case 0: return A == B;
    case 1: return A != B;
    case 2: return A >= B;
    case 3: return A <= B;
    case 4: return A > B;
    case 5: return A < B;
    case 6: return B == 0 || (A < 0 ? -A : A) % B == 0;
    case 7: return B != 0 && (A < 0 ? -A : A) % B != 0;
    default: return 0;
  }
}

int PercentOf(int a, int b) {
  // The 32-bit product wraps as it always did; replays may depend on it.
  int32_t p = static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
  double q = p * 0.01;
  q = q >= 0 ? q + 0.5 : q - 0.5;
  return static_cast<int>(q);
}

int ClampInt(int& n, int nMin, int nMax) {
  if (n < nMin)
    n = nMin;
  else if (n > nMax)
    n = nMax;
  return n;
}
