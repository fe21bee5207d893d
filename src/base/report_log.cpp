/*
 * Appends lines to a report file named by ReportCreate, can copy them to a separate debug log, and
 * gathers machine information for the report. Each report write reopens the file under g_mtxLog,
 * seeks to its end, writes and closes. No handle stays open between lines, and before a successful
 * ReportCreate every write returns 0. The debug log is written only while ECLogSetup has it
 * enabled. ReportSystemInfo builds its lines from uname, CPUID, sysinfo, getrlimit,
 * /proc/self/statm and statvfs.
 */
#include "base/report_log.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

#include "base/failure_close.h"
#include "base/globals.h"
#include "base/guarded.h"
#include "base/util.h"
#include "host/msg/messages.h"
#include "host/process/cpu_clock.h"

namespace {

// One lock covers ReportCreate and every report write, so lines from several threads don't mix
// within the file.
std::mutex g_mtxLog;
std::string g_strReportPath;
std::atomic<bool> g_bMeasureClock{true};

BOOL g_bECLogEnable = 0;
std::string g_strECLogPath;
// The first debug write of the run truncates the file; later ones append.
bool g_bECWrittenBefore = false;

// Writes text and a line end with CR LF line ends, as a text-mode file.
void WriteTextLine(FILE* fp, const std::string& strText) {
  // Each "\n" gets a CR before it and a CR LF ends the line: "a\nb" becomes "a\r\nb\r\n".
  std::string out;
  out.reserve(strText.size() + 2);
  for (char c : strText) {
    if (c == '\n') out += '\r';
    out += c;
  }
  out += "\r\n";
  std::fwrite(out.data(), 1, out.size(), fp);
}

FILE* OpenReport() {
  if (g_strReportPath.empty()) return nullptr;
  // "rb+" opens only an existing file, so a report removed after ReportCreate is not made again
  // and the write returns 0; the seek turns the write into an append.
  FILE* fp = std::fopen(g_strReportPath.c_str(), "rb+");
  if (fp) std::fseek(fp, 0, SEEK_END);
  return fp;
}

int ReportText(const std::string& strText, bool bEC) {
  std::lock_guard lock(g_mtxLog);
  FILE* fp = OpenReport();
  if (!fp) return 0;
  WriteTextLine(fp, strText);
  if (bEC) ECLogWrite(strText.c_str());
  std::fclose(fp);
  return 1;
}

// Lines of the system report carry their own "\n" in the format; written without an extra one.
int ReportRaw(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
int ReportRaw(const char* szFormat, ...) {
  std::string strText;
  va_list args;
  va_start(args, szFormat);
  StrFormatV(strText, szFormat, args);
  va_end(args);
  std::lock_guard lock(g_mtxLog);
  FILE* fp = OpenReport();
  if (!fp) return 0;
  std::string out;
  for (char c : strText) {
    if (c == '\n') out += '\r';
    out += c;
  }
  std::fwrite(out.data(), 1, out.size(), fp);
  std::fclose(fp);
  return 1;
}

}  // namespace

int ReportCreate(const char* szPath) {
  std::lock_guard lock(g_mtxLog);
  // "wb" empties or creates the file; the path is kept only when that worked, so a failed create
  // leaves the earlier path in use.
  FILE* fp = std::fopen(szPath, "wb");
  if (!fp) return 0;
  std::fclose(fp);
  g_strReportPath = szPath;
  return 1;
}

const std::string& ReportPath() { return g_strReportPath; }

int ReportPrintf(const char* szFormat, ...) {
  std::string strText;
  va_list args;
  va_start(args, szFormat);
  StrFormatV(strText, szFormat, args);
  va_end(args);
  return ReportText(strText, false);
}

int ReportPrintfEC(const char* szFormat, ...) {
  std::string strText;
  va_list args;
  va_start(args, szFormat);
  StrFormatV(strText, szFormat, args);
  va_end(args);
  return ReportText(strText, true);
}

int ReportPrintfBox(const char* szFormat, ...) {
  std::string strText;
  va_list args;
  va_start(args, szFormat);
  StrFormatV(strText, szFormat, args);
  va_end(args);
  if (!ReportText(strText, true)) return 0;
  ErrorBoxReported(strText.c_str());
  return 1;
}

// ---------------------------------------------------------------- debug log

void ECLogSetup(BOOL bEnable, const char* szPath) {
  g_bECLogEnable = bEnable;
  g_strECLogPath = szPath ? szPath : "";
}

int ECLogWrite(const char* szText) {
  if (!g_bECLogEnable) return 0;
  const char* szMode = g_bECWrittenBefore ? "ab" : "wb";
  // The flag is set before the open, so even after a failed first open every later write appends.
  g_bECWrittenBefore = true;
  FILE* fp = std::fopen(g_strECLogPath.c_str(), szMode);
  if (!fp) return 0;
  WriteTextLine(fp, szText ? szText : "");
  std::fclose(fp);
  return 1;
}

void ECLogPuts(const char* szText) { ECLogWrite(szText); }

int ECLogPrintf(const char* szFormat, ...) {
  if (!g_bECLogEnable) return 0;
  std::string strText;
  va_list args;
  va_start(args, szFormat);
  StrFormatV(strText, szFormat, args);
  va_end(args);
  return ECLogWrite(strText.c_str());
}

void ECLogFatal(HWND hWnd, const char* szFormat, ...) {
  std::string strText;
  va_list args;
  va_start(args, szFormat);
  StrFormatV(strText, szFormat, args);
  va_end(args);
  if (g_bECLogEnable) ECLogWrite(strText.c_str());
  // The game closes on it: the reason goes where the player and a script can read it.
  ReportFailureAndClose(strText, hWnd);
}

// ---------------------------------------------------------------- machine information

void GetOSName(char* szName, int* pMajor, int* pMinor) {
  // The system's choices that hang on the Windows version take the modern branch here.
  if (pMajor) *pMajor = 10;
  if (pMinor) *pMinor = 0;
  if (szName) {
    std::string s = GetOSNameStr();
    // Copies at most 255 characters and a NUL, so szName must hold 256 bytes.
    std::snprintf(szName, 256, "%s", s.c_str());
  }
}

std::string GetOSNameStr() {
  struct utsname u {};
  // When uname fails the name is "Linux" alone; otherwise it is sysname, release and machine
  // joined by spaces.
  if (::uname(&u) != 0) return "Linux";
  std::string s;
  StrFormat(s, "%s %s %s", u.sysname, u.release, u.machine);
  return s;
}

BOOL IsOSVersionOrLater(int nMajor, int nMinor) {
  int nMaj = 0, nMin = 0;
  GetOSName(nullptr, &nMaj, &nMin);
  // With the 10.0 reported by GetOSName, (6, 1) and (10, 0) give true and (11, 0) gives false.
  return nMaj > nMajor || (nMaj == nMajor && nMin >= nMinor);
}

void SetCPUClockMeasurement(bool bEnable) { g_bMeasureClock = bEnable; }

double MeasureCPUClock() {
  if (!g_bMeasureClock) return 0.0;
  if (double d = HostCpuClockHz(); d > 0) return d;
#if defined(__x86_64__) || defined(__i386__)
  // Nothing from the system: count the time-stamp counter over a short while.
  using clock = std::chrono::steady_clock;
  auto c0 = clock::now();
  uint64_t t0 = __rdtsc();
  // Busy-waits 50 ms, then divides the counted ticks by the elapsed seconds: 150,000,000 ticks in
  // 0.05 s give 3e9 Hz.
  while (clock::now() - c0 < std::chrono::milliseconds(50)) {
  }
  uint64_t t1 = __rdtsc();
  double dSeconds = std::chrono::duration<double>(clock::now() - c0).count();
  return dSeconds > 0 ? static_cast<double>(t1 - t0) / dSeconds : 0.0;
#else
  return 0.0;
#endif
}

void GetCPUInfo(CPUINFO* p) {
  std::memset(p, 0, sizeof *p);
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(0, &a, &b, &c, &d) && a > 0) {
    // The vendor text is the 12 bytes of EBX, EDX and ECX in that order; the earlier memset
    // supplies its terminating NUL.
    std::memcpy(p->szVendor, &b, 4);
    std::memcpy(p->szVendor + 4, &d, 4);
    std::memcpy(p->szVendor + 8, &c, 4);
    if (__get_cpuid(1, &a, &b, &c, &d)) {
      p->bMMX = (d >> 23) & 1;
      p->bSSE = (d >> 25) & 1;
      p->bSSE2 = (d >> 26) & 1;
    }
    unsigned nMaxExt = __get_cpuid_max(0x80000000u, nullptr);
    if (nMaxExt >= 0x80000001u && __get_cpuid(0x80000001u, &a, &b, &c, &d)) {
      p->b3DNow = (d >> 31) & 1;
      p->b3DNowExt = (d >> 30) & 1;
    }
    // The brand text needs leaves up to 0x80000004, at 16 bytes each and 48 in all, terminated at
    // index 48.
    if (nMaxExt >= 0x80000004u) {
      unsigned regs[12];
      for (unsigned i = 0; i < 3; ++i)
        __get_cpuid(0x80000002u + i, &regs[i * 4], &regs[i * 4 + 1], &regs[i * 4 + 2], &regs[i * 4 + 3]);
      std::memcpy(p->szBrand, regs, 48);
      p->szBrand[48] = 0;
    }
  }
#endif
  p->dClock = MeasureCPUClock();
}

void GetMemoryStatus(MEMORYSTATUS* p) {
  std::memset(p, 0, sizeof *p);
  p->dwLength = 32;
  struct sysinfo si {};
  if (::sysinfo(&si) == 0) {
    p->dwTotalPhys = static_cast<uint64_t>(si.totalram) * si.mem_unit;
    p->dwAvailPhys = static_cast<uint64_t>(si.freeram + si.bufferram) * si.mem_unit;
    p->dwTotalPageFile = static_cast<uint64_t>(si.totalram + si.totalswap) * si.mem_unit;
    p->dwAvailPageFile = static_cast<uint64_t>(si.freeram + si.freeswap) * si.mem_unit;
    // Load is the used share in percent: 8 GiB total with 2 GiB available gives 75.
    if (p->dwTotalPhys) p->dwMemoryLoad = static_cast<DWORD>(100 - p->dwAvailPhys * 100 / p->dwTotalPhys);
  }
  // The address space of this process: its limit, less what it already maps.
  struct rlimit rl {};
  // With no limit on the address space, 2^47 bytes is taken as the total.
  uint64_t nTotal = (uint64_t{1} << 47);
  if (::getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY) nTotal = rl.rlim_cur;
  p->dwTotalVirtual = nTotal;
  uint64_t nUsed = 0;
  if (FILE* fp = std::fopen("/proc/self/statm", "r")) {
    unsigned long nPages = 0;
    if (std::fscanf(fp, "%lu", &nPages) == 1) nUsed = static_cast<uint64_t>(nPages) * ::sysconf(_SC_PAGESIZE);
    std::fclose(fp);
  }
  p->dwAvailVirtual = nTotal > nUsed ? nTotal - nUsed : 0;
}

int GetDiskFree(const char* szDirectory) {
  struct statvfs sv {};
  if (::statvfs(szDirectory && *szDirectory ? szDirectory : ".", &sv) != 0) return 0;
  uint64_t nFree = static_cast<uint64_t>(sv.f_bavail) * sv.f_frsize;
  // Clamped to INT_MAX for the int result, so 10 GiB free gives 2147483647.
  return nFree > 2147483647u ? 2147483647 : static_cast<int>(nFree);
}

int ReportSystemInfo() {
  // Only the first line's result is checked: without a writable report nothing else is attempted.
  if (!ReportRaw("OS : %s\n", GetOSNameStr().c_str())) return 0;
  CPUINFO ci;
  GetCPUInfo(&ci);
  // The clock in Hz times 1e-6 is shown as whole MHz, so 3e9 gives 3000.
  ReportRaw("CPU : %s %s %d\n", ci.szBrand, ci.szVendor, static_cast<int>(ci.dClock * 0.000001));
  MEMORYSTATUS ms;
  GetMemoryStatus(&ms);
  constexpr double MB = 1048576.0;
  ReportRaw("Mem Total : %.3fMB\n", ms.dwTotalPhys / MB);
  // The free amounts print with no decimals, in a field of at least three characters.
  ReportRaw("Mem Free : %3.fMB\n", ms.dwAvailPhys / MB);
  ReportRaw("Vir Total : %.3fMB\n", ms.dwTotalVirtual / MB);
  ReportRaw("Vir Free : %3.fMB\n", ms.dwAvailVirtual / MB);
  // Measures the current folder; the clamp keeps the shown value at 2048 MB or below.
  ReportRaw("HD Free : %3.fMB\n", GetDiskFree(nullptr) / MB);
  return 1;
}

BOOL ECLogEnabled() { return g_bECLogEnable; }
