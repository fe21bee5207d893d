// Dialog templates: a dialog's frame, size and controls in dialog units, held as data in code and
// found by resource id when a dialog is run.
#pragma once
#include <string>
#include <vector>

#include "host/wintypes.h"

enum eDLGITEMKIND {
  DIK_STATIC = 0,   // text
  DIK_BITMAP = 1,   // picture frame (drawn empty)
  DIK_GROUP = 2,    // group box
  DIK_BUTTON = 3,   // push button (BS_DEFPUSHBUTTON: the default one)
  DIK_CHECK = 4,    // automatic check box
  DIK_RADIO = 5,    // automatic radio button
  DIK_EDIT = 6,     // single-line edit
  DIK_SCROLL = 7,   // scroll bar (SBS_VERT: vertical)
  DIK_LIST = 8,     // list of lines, one selected
};

struct DLGITEMDATA {
  int nID = 0;
  int nKind = DIK_STATIC;
  std::string strText;  // CP932
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  DWORD dwStyle = 0;  // WS_TABSTOP, WS_GROUP, WS_DISABLED, BS_DEFPUSHBUTTON, ...
};

struct DLGTEMPLATEDATA {
  int nResID = 0;
  DWORD dwStyle = 0;  // WS_POPUP, WS_VISIBLE, WS_CAPTION, DS_MODALFRAME
  int cx = 0, cy = 0;  // dialog units
  std::string strCaption;  // CP932
  std::vector<DLGITEMDATA> vecItem;
};

// Pixels of a length in dialog units, rounded, for the dialogs' proportional 9-point gothic face:
// a unit across is a quarter of its average character width (7 pixels), a unit down an eighth of
// its 12-pixel height.
constexpr int DluToPxX(int nDlu) { return nDlu >= 0 ? (nDlu * 7 + 2) / 4 : -((-nDlu * 7 + 2) / 4); }
constexpr int DluToPxY(int nDlu) { return nDlu >= 0 ? (nDlu * 3 + 1) / 2 : -((-nDlu * 3 + 1) / 2); }

// Adds or replaces the template of its resource id.
void HostRegisterDialogTemplate(const DLGTEMPLATEDATA& tmpl);
// The template of a resource id; null when there is none.
const DLGTEMPLATEDATA* HostFindDialogTemplate(int nResID);
