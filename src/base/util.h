// Helpers every subsystem shares: message boxes, paths, Shift-JIS text, random numbers,
// comparison codes, rounded percentages.
#pragma once
#include <cstdint>
#include <string>

#include "host/wintypes.h"

// Paths of 260 bytes or more count as not found, as the original's buffers allowed.
constexpr size_t MAX_PATH = 260;

// A box nobody sees (no screen) is also written to stderr and the report log.
int MesBox(const char* szText, const char* szCaption, UINT uType);
// An error box is written to stderr and the report log also when someone sees it.
int ErrorBox(const char* szText);
// ErrorBox for a text the report log has just taken: it goes to stderr, not into the log again.
int ErrorBoxReported(const char* szText);
// ErrorBox for a text the report log and stderr have both taken: the box alone (nobody sees it
// without a window: then it goes to stderr as every such box does).
int ErrorBoxSaid(const char* szText);
int ErrorBoxf(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
int DebugErrorBoxf(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
BOOL OutOfMemory();

// The box the program installs (it knows the graphics: full screen needs a box of its own); every
// box goes through it once installed, and through the host's box before.
using MESBOXHOOK = int (*)(const char* szText, const char* szCaption, UINT uType);
void SetMesBoxHook(MESBOXHOOK pHook);

BOOL MakeRelativePath(std::string& strPath);
BOOL MakeRelativePathStr(std::string& strPath);
BOOL MakeFullPath(std::string& strPath);
void StripDirectory(std::string& strPath);
BOOL ChangeExtension(std::string& strDst, const std::string& strSrc, const char* szExt);
BOOL StripExtension(std::string& strPath);
BOOL StripExtensionStr(std::string& strPath);
BOOL GetExtension(std::string& strDst, const std::string& strPath);
BOOL MakeNumberedName(std::string& strDst, const std::string& strSrc, int n);
BOOL FindLatestVersionFile(std::string& strDst, const std::string& strPath, const char* szExt);
BOOL FindLatestVersionFileStr(std::string& strDst, const std::string& strPath, const char* szExt);

BOOL IsDBCSLeadByte932(uint8_t c);
BOOL IsDBCSPair(const char* p);
int CountChars(const char* szText);

void SeedRand(uint32_t nSeed);
// The calling thread's generator state (what the next RandRange steps from).
uint32_t RandState();
int RandRange(int a, int b);
BOOL CompareByOp(int a, int b, int nCode);
int PercentOf(int a, int b);
// Clamps n in place into [nMin, nMax] (nMin wins should the bounds cross) and gives the result.
int ClampInt(int& n, int nMin, int nMax);

// The text object the expression evaluator returns its text in.
extern std::string g_strTemp;
