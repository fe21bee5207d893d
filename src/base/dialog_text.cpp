#include "base/dialog_text.h"

#include <algorithm>
#include <vector>

#include "host/dialog/dlg_api.h"

void GetDlgItemString(HWND hDlg, int nID, std::string& out, int cchMax) {
  // The buffer holds the whole text when cchMax allows it, however long the text is.
  int nLen = GetWindowTextLengthA(GetDlgItem(hDlg, nID));
  int n = std::clamp(cchMax, 0, nLen < 0 ? 1 : nLen + 1);
  std::vector<char> buf(static_cast<size_t>(n) + 1, '\0');
  GetDlgItemTextA(hDlg, nID, buf.data(), n);
  out = buf.data();
}

void SetDlgItemString(HWND hDlg, int nID, const std::string& text) { SetDlgItemTextA(hDlg, nID, text.c_str()); }
