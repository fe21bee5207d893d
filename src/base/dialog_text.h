// Texts of dialog items as std::string (CP932).
#pragma once
#include <string>

#include "host/wintypes.h"

// The item's text, at most cchMax - 1 bytes (never half a double-byte character).
void GetDlgItemString(HWND hDlg, int nID, std::string& out, int cchMax);
void SetDlgItemString(HWND hDlg, int nID, const std::string& text);
