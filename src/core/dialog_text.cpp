/*
 * Reads a dialog control's text into a string through a zeroed 5120-byte buffer, with the length
 * asked for clamped to 0..5120.
 */
#include "core/dialog_text.h"

#include <algorithm>
#include <vector>

#include "host/dialog/dlg_api.h"

void GetDlgItemString(HWND hDlg, int nID, std::string& out, int cchMax) {
  std::vector<char> buf(5120, '\0');
  int n = std::clamp(cchMax, 0, 5120);
  GetDlgItemTextA(hDlg, nID, buf.data(), n);
  out = buf.data();
}

void SetDlgItemString(HWND hDlg, int nID, const std::string& text) { SetDlgItemTextA(hDlg, nID, text.c_str()); }
