/*
 * Wraps the system open and save file dialogs. Each function fills an OPENFILENAMEA that points at
 * the caller's buffer and runs the system dialog while a cDialogPaletteEntry is alive on the
 * stack. In 8-bit DirectDraw that object makes palette entry 0 black for the dialog's lifetime and
 * puts the screen palette's entry back once it ends. OpenFileDialog can also split a several-file
 * result into full paths.
 */
#include "platform/gui/file_dialog.h"

#include <cstring>

#include "base/guarded.h"
#include "host/dialog/file_browser.h"
#include "platform/graphics/device.h"
#include "platform/graphics/palette.h"

namespace {

constexpr DWORD OPEN_FLAGS = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_NONETWORKBUTTON;
constexpr DWORD SAVE_FLAGS = OPEN_FLAGS | OFN_ALLOWMULTISELECT | OFN_OVERWRITEPROMPT;
static_assert(OPEN_FLAGS == 0xA100C && SAVE_FLAGS == 0xA120E);

// In 8-bit DirectDraw the dialog shares the display's palette: entry 0, the game's transparent
// colour, is black while the dialog is open, and the game's own again once it closes.
class cDialogPaletteEntry {
 public:
  // The entry is taken only when g_lpDTCon is null, g_lpDDrawCon is set, the display runs at 8
  // bits per pixel and a palette exists. Otherwise both construction and destruction do nothing.
  cDialogPaletteEntry() : m_bHeld(!g_lpDTCon && g_lpDDrawCon && g_nBpp == 8 && g_lpDDPalette) {
    if (!m_bHeld) return;
    const PALETTEENTRY black{0, 0, 0, 0};
    g_lpDDPalette->SetEntries(0, 0, 1, &black);
  }
  ~cDialogPaletteEntry() {
    // The palette is tested again because it may have been released while the dialog was open. The
    // entry is restored from g_ScreenPalette[0], not from a saved copy.
    if (m_bHeld && g_lpDDPalette) g_lpDDPalette->SetEntries(0, 0, 1, &g_ScreenPalette[0]);
  }
  // Copying is disabled so that the held entry is restored exactly once.
  cDialogPaletteEntry(const cDialogPaletteEntry&) = delete;
  cDialogPaletteEntry& operator=(const cDialogPaletteEntry&) = delete;

 private:
  bool m_bHeld;
};

}  // namespace

BOOL OpenFileDialog(HWND hOwner, char* szFile, int nFileLen, const char* pszInitialDir, const char* pszTitle,
                    const char* pszFilter, const char* pszDefExt, BOOL bMulti, std::vector<std::string>* pFiles) {
  // A null buffer or a non-positive length is rejected before memset, so the clear never writes
  // outside the buffer.
  if (!szFile || nFileLen <= 0) return 0;
  std::memset(szFile, 0, static_cast<size_t>(nFileLen));
  OPENFILENAMEA ofn;
  ofn.lStructSize = 76;
  ofn.hwndOwner = hOwner;
  ofn.hInstance = HostInstanceOf(hOwner);
  ofn.lpstrFilter = pszFilter;
  ofn.lpstrFile = szFile;
  ofn.nMaxFile = static_cast<DWORD>(nFileLen);
  ofn.nMaxFileTitle = 260;
  ofn.lpstrInitialDir = pszInitialDir;
  ofn.lpstrTitle = pszTitle;
  ofn.lpstrDefExt = pszDefExt;
  // Several files can be chosen only when the caller asks for it.
  ofn.Flags = bMulti ? (OPEN_FLAGS | OFN_ALLOWMULTISELECT) : OPEN_FLAGS;
  BOOL bChosen;
  {
    cDialogPaletteEntry entry;
    bChosen = GetOpenFileNameA(&ofn);
  }
  if (!bChosen) return 0;
  if (pFiles) {
    // The parts up to the double NUL, never reading past the buffer.
    std::vector<std::string> vecPart;
    // With OFN_EXPLORER, a several-file choice fills the buffer as folder, NUL, each name, NUL,
    // then an extra NUL, while a single choice is one full path. For example, "C:\a", "x.txt",
    // "y.txt" becomes "C:\a\x.txt" and "C:\a\y.txt".
    size_t i = 0, n = static_cast<size_t>(nFileLen);
    while (i < n && szFile[i] != '\0') {
      size_t j = i;
      while (j < n && szFile[j] != '\0') ++j;
      vecPart.emplace_back(szFile + i, j - i);
      i = j + 1;
    }
    // More than one part means the first part is the folder.
    if (vecPart.size() > 1) {
      for (size_t k = 1; k < vecPart.size(); ++k) {
        std::string s;
        StrFormat(s, "%s\\%s", vecPart[0].c_str(), vecPart[k].c_str());
        pFiles->push_back(s);
      }
    } else if (vecPart.size() == 1) {
      pFiles->push_back(vecPart[0]);
    }
  }
  return 1;
}

BOOL SaveFileDialog(HWND hOwner, char* szFile, const char* pszInitialDir, const char* pszTitle, const char* pszFilter,
                    const char* pszDefExt, BOOL bKeepName) {
  if (!szFile) return 0;
  // With bKeepName the caller's text stays in the buffer and is offered as the name.
  if (!bKeepName) std::memset(szFile, 0, 260);
  // Terminating at byte 259 keeps the offered name within the 260 bytes given as nMaxFile.
  szFile[259] = '\0';
  OPENFILENAMEA ofn;
  ofn.lStructSize = 76;
  ofn.hwndOwner = hOwner;
  ofn.lpstrFile = szFile;
  ofn.nMaxFile = 260;
  ofn.nMaxFileTitle = 260;
  ofn.lpstrInitialDir = pszInitialDir;
  ofn.lpstrTitle = pszTitle;
  ofn.lpstrFilter = pszFilter;
  ofn.lpstrDefExt = pszDefExt;
  ofn.Flags = SAVE_FLAGS;
  // The hold lasts until the function returns, which is after GetSaveFileNameA has closed.
  cDialogPaletteEntry entry;
  return GetSaveFileNameA(&ofn) ? 1 : 0;
}
