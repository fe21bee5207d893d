// The open and save file dialogs of the program.
#pragma once
#include <string>
#include <vector>

#include "host/wintypes.h"

// szFile (nFileLen bytes) is cleared first. With pFiles, the chosen files are appended to it: a
// several-file choice as folder + "\" + name each, a single one as its whole path. 1 when chosen.
BOOL OpenFileDialog(HWND hOwner, char* szFile, int nFileLen, const char* pszInitialDir, const char* pszTitle,
                    const char* pszFilter, const char* pszDefExt, BOOL bMulti, std::vector<std::string>* pFiles);
// szFile holds 260 bytes; unless bKeepName it is cleared first, else its text is offered as the name.
BOOL SaveFileDialog(HWND hOwner, char* szFile, const char* pszInitialDir, const char* pszTitle, const char* pszFilter,
                    const char* pszDefExt, BOOL bKeepName);
