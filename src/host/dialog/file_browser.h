// The open and save file dialogs, as a file browser inside the dialog picture: folders, files
// filtered by ';'-separated wildcards, a name field, OK and Cancel, and the overwrite question.
// Paths go in and out in Windows form (CP932, backslashes); names are shown in Japanese.
#pragma once
#include <string_view>

#include "host/dialog/dlg_api.h"

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_NONETWORKBUTTON = 0x00020000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

using OFNHOOKPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEA {
  DWORD lStructSize = 0;
  HWND hwndOwner = nullptr;
  HINSTANCE hInstance = nullptr;
  const char* lpstrFilter = nullptr;  // pairs of description and patterns, each NUL-ended, then a NUL
  char* lpstrFile = nullptr;          // in: proposed name; out: the path, or folder NUL names NUL NUL
  DWORD nMaxFile = 0;
  char* lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  const char* lpstrInitialDir = nullptr;
  const char* lpstrTitle = nullptr;
  DWORD Flags = 0;
  const char* lpstrDefExt = nullptr;
  OFNHOOKPROC lpfnHook = nullptr;
};

// TRUE when a file was chosen; FALSE when cancelled or when the path does not fit lpstrFile.
BOOL GetOpenFileNameA(OPENFILENAMEA* pOfn);
BOOL GetSaveFileNameA(OPENFILENAMEA* pOfn);

// Whether a name matches one of the ';'-separated patterns ('*' any run, '?' one character),
// letters compared without regard to case.
bool FileNameMatches(std::string_view strPatterns, std::string_view strName);
