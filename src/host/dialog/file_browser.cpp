/*
 * Runs the open and save file dialogs from a template registered on first use. Run fills a BROWSE
 * from the OPENFILENAMEA, using only its first filter pair and a checked starting folder. It then
 * points g_pBrowse at that BROWSE for the length of the modal DialogBoxParamA call and restores
 * the previous pointer afterwards, so BrowserProc and every helper read the same shared state.
 * Fill rebuilds vecEntry and the list box together, so a list index also indexes vecEntry. Accept
 * turns a typed or chosen name into a folder change, a warning or question, or a result written to
 * lpstrFile followed by EndDialog with 1.
 */
#include "host/dialog/file_browser.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/dialog/dlg_template.h"
#include "host/dialog/message_box.h"
#include "host/fs/files.h"
#include "host/text/cp932.h"

namespace {

constexpr int BROWSER_RES_ID = 0x7F01;
constexpr int ID_FOLDER = 11;
constexpr int ID_LIST = 12;
constexpr int ID_NAME = 14;
constexpr int ID_TYPE = 16;

// One list line. bUp marks the ".." entry, which also counts as a folder.
struct ENTRY {
  std::string strName;  // CP932
  bool bFolder = false;
  bool bUp = false;
};

// State of the browser that is running. strPatterns stays "*" when the filter gives no patterns,
// and strTypeText is the first filter description, shown as the file type.
struct BROWSE {
  OPENFILENAMEA* pOfn = nullptr;
  bool bSave = false;
  std::string strFolder;  // native, absolute
  std::string strPatterns = "*";
  std::string strTypeText;
  std::vector<ENTRY> vecEntry;
};

BROWSE* g_pBrowse = nullptr;  // the browser that runs (one at a time, on the UI thread)

// Greedy match that backtracks only to the last '*': on a mismatch that star takes one more
// character. For "*.t?t" against "ab.txt", '.' fails on 'a' and 'b', so the star takes "ab", then
// ".t", '?' on 'x' and the final 't' match. Letters are compared through tolower, one byte at a
// time, and trailing stars match nothing.
bool WildMatch(std::string_view p, std::string_view s) {
  size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  while (si < s.size()) {
    if (pi < p.size() && (p[pi] == '?' || lower(p[pi]) == lower(s[si]))) {
      ++pi;
      ++si;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = si;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      si = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

// Builds the template only when no template with its id exists, so later runs reuse it. Texts are
// written as UTF-8 here and converted to CP932, the encoding templates hold.
void RegisterTemplate() {
  if (HostFindDialogTemplate(BROWSER_RES_ID)) return;
  DLGTEMPLATEDATA t;
  t.nResID = BROWSER_RES_ID;
  t.dwStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  t.cx = 300;
  t.cy = 184;
  auto add = [&](int id, int kind, const char* szUtf8, int x, int y, int cx, int cy, DWORD st) {
    t.vecItem.push_back(DLGITEMDATA{id, kind, Utf8ToCp932(szUtf8), x, y, cx, cy, st});
  };
  add(10, DIK_STATIC, "場所:", 7, 7, 30, 10, 0);
  add(ID_FOLDER, DIK_STATIC, "", 40, 7, 253, 10, 0);
  add(ID_LIST, DIK_LIST, "", 7, 20, 286, 120, WS_TABSTOP);
  add(13, DIK_STATIC, "ファイル名:", 7, 148, 45, 10, 0);
  add(ID_NAME, DIK_EDIT, "", 55, 146, 180, 13, WS_TABSTOP | ES_AUTOHSCROLL);
  add(15, DIK_STATIC, "ファイルの種類:", 7, 166, 60, 10, 0);
  add(ID_TYPE, DIK_STATIC, "", 70, 166, 165, 10, 0);
  add(IDOK, DIK_BUTTON, "OK", 243, 145, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON);
  add(IDCANCEL, DIK_BUTTON, "キャンセル", 243, 164, 50, 14, WS_TABSTOP);
  HostRegisterDialogTemplate(t);
}

// Lists ".." unless the folder is its own parent (a root), then every subfolder, then files that
// match the patterns, each group in ListFolder order. Folders are never filtered and show in
// brackets. The list box is reset and filled in vecEntry order, which BrowserProc relies on when
// it maps a selection to an entry.
void Fill(HWND hDlg) {
  BROWSE& b = *g_pBrowse;
  b.vecEntry.clear();
  std::filesystem::path folder(b.strFolder);
  if (folder.has_parent_path() && folder.parent_path() != folder) b.vecEntry.push_back(ENTRY{"..", true, true});
  std::vector<FOLDERENTRY> vecAll = ListFolder(WindowsPath(b.strFolder));
  for (const FOLDERENTRY& e : vecAll)
    if (e.bDirectory) b.vecEntry.push_back(ENTRY{e.strName, true, false});
  for (const FOLDERENTRY& e : vecAll)
    if (!e.bDirectory && FileNameMatches(b.strPatterns, e.strName)) b.vecEntry.push_back(ENTRY{e.strName, false, false});
  HWND hList = GetDlgItem(hDlg, ID_LIST);
  SendMessage(hList, LB_RESETCONTENT, 0, 0);
  for (const ENTRY& e : b.vecEntry) {
    std::string s = e.bFolder ? "[" + e.strName + "]" : e.strName;
    SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
  }
  SetDlgItemTextA(hDlg, ID_FOLDER, WindowsPath(b.strFolder).c_str());
}

// A path that cannot be canonicalized is entered as given. Either way the listing is rebuilt.
void Enter(HWND hDlg, const std::string& strNative) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::path(strNative), ec);
  g_pBrowse->strFolder = ec ? strNative : p.string();
  Fill(hDlg);
}

// A typed or chosen name (CP932, maybe with folders) as a native path from the current folder.
std::string NativeOf(const std::string& strName) {
  std::string s = Cp932ToUtf8(strName);
  std::replace(s.begin(), s.end(), '\\', '/');
  if (!s.empty() && s[0] == '/') return s;
  return g_pBrowse->strFolder + "/" + s;
}

// Needs room for the text plus its NUL. When there is no buffer or it is too small, the result is
// false and the buffer is left untouched.
bool Store(const std::string& strOut) {
  OPENFILENAMEA& o = *g_pBrowse->pOfn;
  if (!o.lpstrFile || strOut.size() + 1 > o.nMaxFile) return false;
  std::memcpy(o.lpstrFile, strOut.data(), strOut.size());
  o.lpstrFile[strOut.size()] = '\0';
  return true;
}

// Takes the text between each pair of quotes. Empty pairs are skipped, and an unmatched final
// quote ends the scan, so "\"a\" \"" gives only a.
std::vector<std::string> QuotedNames(const std::string& s) {
  std::vector<std::string> v;
  size_t i = 0;
  while ((i = s.find('"', i)) != std::string::npos) {
    size_t j = s.find('"', i + 1);
    if (j == std::string::npos) break;
    if (j > i + 1) v.push_back(s.substr(i + 1, j - i - 1));
    i = j + 1;
  }
  return v;
}

// With multi-select on an open dialog, two or more quoted names must all exist and are stored as
// folder, NUL, each name with a NUL, and a final NUL. A single quoted name is unwrapped and
// handled like a typed one. A folder name enters that folder. Other names may get the default
// extension, then pass the existence or overwrite checks before Store.
void Accept(HWND hDlg, std::string strName) {
  BROWSE& b = *g_pBrowse;
  OPENFILENAMEA& o = *b.pOfn;
  const char* szTitle = o.lpstrTitle ? o.lpstrTitle : "";
  if ((o.Flags & OFN_ALLOWMULTISELECT) && !b.bSave) {
    std::vector<std::string> v = QuotedNames(strName);
    if (v.size() > 1) {
      std::string out = WindowsPath(b.strFolder);
      out += '\0';
      for (const std::string& n : v) {
        if (!std::filesystem::exists(NativeOf(n))) {
          // Names are checked in order, and the first missing one stops with a warning naming only
          // it.
          std::string t = n + Utf8ToCp932("\nファイルが見つかりません。\nファイル名を確認してください。");
          HostMessageBox(t.c_str(), szTitle, MB_OK | MB_ICONWARNING);
          return;
        }
        out += n;
        out += '\0';
      }
      // The extra NUL makes the double NUL that ends the list. When the result does not fit, the
      // dialog simply stays open.
      std::string withEnd = out + '\0';
      if (!o.lpstrFile || withEnd.size() > o.nMaxFile) return;
      std::memcpy(o.lpstrFile, withEnd.data(), withEnd.size());
      EndDialog(hDlg, 1);
      return;
    }
    if (v.size() == 1) strName = v[0];
  }
  if (strName.empty()) return;
  std::string strPath = NativeOf(strName);
  if (std::filesystem::is_directory(strPath)) {
    Enter(hDlg, strPath);
    SetDlgItemTextA(hDlg, ID_NAME, "");
    return;
  }
  std::string strFile = std::filesystem::path(strPath).filename().string();
  // On save, "report" with lpstrDefExt "txt" becomes report.txt. "report.old" keeps its own
  // extension, and an extension containing a wildcard is never added.
  if (b.bSave && o.lpstrDefExt && *o.lpstrDefExt && !std::strpbrk(o.lpstrDefExt, "*?") &&
      strFile.find('.') == std::string::npos) {
    strPath += ".";
    strPath += o.lpstrDefExt;
  }
  bool bExists = std::filesystem::exists(strPath);
  std::string strWin = WindowsPath(strPath);
  if (!b.bSave && (o.Flags & OFN_FILEMUSTEXIST) && !bExists) {
    std::string t = strWin + Utf8ToCp932("\nファイルが見つかりません。\nファイル名を確認してください。");
    HostMessageBox(t.c_str(), szTitle, MB_OK | MB_ICONWARNING);
    return;
  }
  if (b.bSave && (o.Flags & OFN_OVERWRITEPROMPT) && bExists) {
    std::string t = strWin + Utf8ToCp932(" は既に存在します。\n上書きしますか?");
    // MB_DEFBUTTON2 makes No the default, and any answer but Yes keeps the dialog open.
    if (HostMessageBox(t.c_str(), szTitle, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) return;
  }
  if (!Store(strWin)) {
    HostMessageBox(Utf8ToCp932("ファイル名が長すぎます。").c_str(), szTitle, MB_OK | MB_ICONWARNING);
    return;
  }
  EndDialog(hDlg, 1);
}

LRESULT BrowserProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM) {
  BROWSE& b = *g_pBrowse;
  switch (uMsg) {
    case WM_INITDIALOG: {
      const char* szTitle = b.pOfn->lpstrTitle;
      // The temporaries from Utf8ToCp932 live until the end of the full expression, so the c_str
      // pointers stay valid during the call.
      SetWindowTextA(hDlg, szTitle && *szTitle ? szTitle : (b.bSave ? Utf8ToCp932("名前を付けて保存").c_str()
                                                                     : Utf8ToCp932("ファイルを開く").c_str()));
      SetDlgItemTextA(hDlg, ID_TYPE, b.strTypeText.c_str());
      SetDlgItemTextA(hDlg, IDOK, b.bSave ? Utf8ToCp932("保存").c_str() : Utf8ToCp932("開く").c_str());
      Fill(hDlg);
      // A proposed name is offered without its folders: the browser starts in its own folder.
      std::string strStart = Cp932ToUtf8(b.pOfn->lpstrFile ? b.pOfn->lpstrFile : "");
      size_t nSlash = strStart.find_last_of("\\/");
      if (nSlash != std::string::npos) strStart = strStart.substr(nSlash + 1);
      strStart = Utf8ToCp932(strStart);
      SetDlgItemTextA(hDlg, ID_NAME, strStart.c_str());
      HWND hName = GetDlgItem(hDlg, ID_NAME);
      SetFocus(hName);
      // Selecting the whole proposed name lets typing replace it.
      SendMessage(hName, EM_SETSEL, 0, -1);
      return 0;
    }
    case WM_COMMAND: {
      int nID = LOWORD(wParam), nCode = HIWORD(wParam);
      // A single click copies a file's name into the name field, while folders leave it alone. A
      // double click enters the folder, or the parent for "..", or accepts the file.
      if (nID == ID_LIST && (nCode == LBN_SELCHANGE || nCode == LBN_DBLCLK)) {
        int n = static_cast<int>(SendMessage(GetDlgItem(hDlg, ID_LIST), LB_GETCURSEL, 0, 0));
        if (n < 0 || n >= static_cast<int>(b.vecEntry.size())) return 1;
        ENTRY e = b.vecEntry[static_cast<size_t>(n)];
        if (!e.bFolder) SetDlgItemTextA(hDlg, ID_NAME, e.strName.c_str());
        if (nCode == LBN_DBLCLK) {
          if (e.bFolder)
            Enter(hDlg, e.bUp ? std::filesystem::path(b.strFolder).parent_path().string() : NativeOf(e.strName));
          else
            Accept(hDlg, e.strName);
        }
        return 1;
      }
      if (nID == IDOK) {
        // Text longer than the buffer is cut at a whole character by GetWindowTextA.
        char sz[1024];
        GetDlgItemTextA(hDlg, ID_NAME, sz, sizeof(sz));
        std::string strName = sz;
        int n = static_cast<int>(SendMessage(GetDlgItem(hDlg, ID_LIST), LB_GETCURSEL, 0, 0));
        // An empty name with a folder selected opens that folder instead of accepting.
        if (strName.empty() && n >= 0 && n < static_cast<int>(b.vecEntry.size()) && b.vecEntry[static_cast<size_t>(n)].bFolder) {
          const ENTRY& e = b.vecEntry[static_cast<size_t>(n)];
          Enter(hDlg, e.bUp ? std::filesystem::path(b.strFolder).parent_path().string() : NativeOf(e.strName));
          return 1;
        }
        Accept(hDlg, strName);
        return 1;
      }
      // Every other command is also answered with 1.
      if (nID == IDCANCEL) EndDialog(hDlg, 0);
      return 1;
    }
    case WM_CLOSE:
      EndDialog(hDlg, 0);
      return 1;
    default:
      return 0;
  }
}

// Only the first filter pair is used. For "Text\0*.txt;*.log\0\0", strTypeText is "Text" and the
// patterns are "*.txt;*.log". The initial folder is made native, trailing slashes are trimmed and
// a relative one is joined to the current directory. If the result is not a directory, the current
// directory is used instead.
BOOL Run(OPENFILENAMEA* pOfn, bool bSave) {
  if (!pOfn) return FALSE;
  RegisterTemplate();
  BROWSE b;
  b.pOfn = pOfn;
  b.bSave = bSave;
  if (pOfn->lpstrFilter && *pOfn->lpstrFilter) {
    b.strTypeText = pOfn->lpstrFilter;
    const char* szPat = pOfn->lpstrFilter + std::strlen(pOfn->lpstrFilter) + 1;
    if (*szPat) b.strPatterns = szPat;
  }
  std::string strCwd = CurrentDirectory();
  std::string strStart = strCwd;
  if (pOfn->lpstrInitialDir && *pOfn->lpstrInitialDir) {
    std::string n = NativePath(pOfn->lpstrInitialDir);
    while (n.size() > 1 && n.back() == '/') n.pop_back();
    strStart = (!n.empty() && n[0] == '/') ? n : strCwd + "/" + n;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(strStart, ec)) strStart = strCwd;
  b.strFolder = std::filesystem::weakly_canonical(strStart, ec).string();
  if (ec || b.strFolder.empty()) b.strFolder = strStart;
  // The outer pointer is saved and restored, so a browser opened while another runs hands the
  // shared state back when it ends.
  BROWSE* pOuter = g_pBrowse;
  g_pBrowse = &b;
  LRESULT r = DialogBoxParamA(nullptr, BROWSER_RES_ID, pOfn->hwndOwner, BrowserProc, 0);
  g_pBrowse = pOuter;
  return r == 1 ? TRUE : FALSE;
}

}  // namespace

// Splits on ';', trims spaces and skips empty pieces. "*.txt; *.log" tries *.txt and then *.log,
// and an empty pattern list matches nothing. The loop runs while i <= size, so the last piece is
// tried too.
bool FileNameMatches(std::string_view strPatterns, std::string_view strName) {
  size_t i = 0;
  while (i <= strPatterns.size()) {
    size_t j = strPatterns.find(';', i);
    if (j == std::string_view::npos) j = strPatterns.size();
    std::string_view p = strPatterns.substr(i, j - i);
    while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
    while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
    if (!p.empty() && WildMatch(p, strName)) return true;
    i = j + 1;
  }
  return false;
}

BOOL GetOpenFileNameA(OPENFILENAMEA* pOfn) { return Run(pOfn, false); }
BOOL GetSaveFileNameA(OPENFILENAMEA* pOfn) { return Run(pOfn, true); }
