// The report log "Report_Game.txt" and the (switched-off) debug log "EC_Game.txt".
#pragma once
#include <string>

#include "host/wintypes.h"

// Lines are CP932 text; "\n" becomes CR LF on disk, as the original's text-mode files had it.
int ReportCreate(const char* szPath);
int ReportPrintf(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
int ReportPrintfEC(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
int ReportPrintfBox(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
int ReportSystemInfo();
const std::string& ReportPath();

void ECLogSetup(BOOL bEnable, const char* szPath);
BOOL ECLogEnabled();
int ECLogWrite(const char* szText);
void ECLogPuts(const char* szText);
int ECLogPrintf(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
// The orderly fatal exit after a caught failure: the text goes to the report log and stderr (and
// the debug log when it is on), kept for the close to show, then WM_CLOSE is posted to hWnd.
void ECLogFatal(HWND hWnd, const char* szFormat, ...) __attribute__((format(printf, 2, 3)));

struct CPUINFO {
  char szBrand[256];
  char szVendor[256];
  BOOL bMMX;
  BOOL bSSE;
  BOOL bSSE2;
  BOOL b3DNow;
  BOOL b3DNowExt;
  double dClock;
};

struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  uint64_t dwTotalPhys;
  uint64_t dwAvailPhys;
  uint64_t dwTotalPageFile;
  uint64_t dwAvailPageFile;
  uint64_t dwTotalVirtual;
  uint64_t dwAvailVirtual;
};

void GetOSName(char* szName, int* pMajor, int* pMinor);
std::string GetOSNameStr();
BOOL IsOSVersionOrLater(int nMajor, int nMinor);
void GetCPUInfo(CPUINFO* p);
double MeasureCPUClock();
void GetMemoryStatus(MEMORYSTATUS* p);
int GetDiskFree(const char* szDirectory);

// The one-second clock measurement; tests switch it off (the clock then reads 0).
void SetCPUClockMeasurement(bool bEnable);
