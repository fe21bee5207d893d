/*
 * Builds the game's three dialog templates in code and registers them with the host dialog
 * toolkit. Each item lists its control ID, kind, text, position, size and style, and the dialog
 * classes attach to these IDs.
 */
#include "frontend/dialog_templates.h"

#include "host/dialog/dlg_api.h"
#include "host/dialog/dlg_template.h"
#include "host/text/cp932.h"

namespace {

DLGITEMDATA Item(int nID, int nKind, const std::string& strText, int x, int y, int cx, int cy, DWORD dwStyle) {
  return DLGITEMDATA{nID, nKind, strText, x, y, cx, cy, dwStyle};
}

}  // namespace

void RegisterDialogTemplates() {
  // All three templates are registered in one pass, so finding the boot template means the work is
  // done.
  if (HostFindDialogTemplate(IDD_BOOT)) return;

  DLGTEMPLATEDATA name;
  name.nResID = IDD_NAMEINPUT;
  name.dwStyle = WS_POPUP | WS_VISIBLE | DS_MODALFRAME;
  name.cx = 110;
  name.cy = 65;
  name.vecItem = {
      Item(1075, DIK_BITMAP, "", 7, 7, 20, 21, 0),
      Item(1003, DIK_EDIT, "", 75, 12, 24, 14, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
      Item(1000, DIK_BUTTON, "OK", 30, 35, 50, 18, BS_DEFPUSHBUTTON | WS_TABSTOP),
      Item(1007, DIK_STATIC, SJ("登録名(3文字まで)"), 15, 15, 56, 16, 0),
  };
  HostRegisterDialogTemplate(name);

  DLGTEMPLATEDATA boot;
  boot.nResID = IDD_BOOT;
  boot.dwStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;
  boot.cx = 222;
  boot.cy = 171;
  // These IDs 1000 to 1006 are the ones cBootDlg attaches to and renames in English mode.
  boot.vecItem = {
      Item(1075, DIK_BITMAP, "", 7, 7, 20, 21, 0),
      Item(1000, DIK_BUTTON, SJ("ゲーム開始"), 80, 105, 50, 25, BS_DEFPUSHBUTTON | WS_TABSTOP),
      Item(1001, DIK_BUTTON, SJ("ゲーム中止"), 80, 140, 50, 18, WS_TABSTOP),
      Item(1006, DIK_GROUP, SJ("描画モード"), 15, 15, 190, 55, 0),
      Item(1002, DIK_RADIO, "Direct3D", 20, 30, 42, 10, WS_TABSTOP | WS_GROUP),
      Item(1003, DIK_RADIO, "DirectDraw", 80, 30, 45, 10, WS_TABSTOP),
      Item(1005, DIK_STATIC, SJ("詳細な設定は環境設定ファイル「System.ini」で行って下さい。"), 20, 50, 177, 12, WS_GROUP),
      Item(1004, DIK_CHECK, SJ("次回からこのダイアログを表示しない"), 50, 85, 120, 10, WS_TABSTOP),
  };
  HostRegisterDialogTemplate(boot);

  DLGTEMPLATEDATA file;
  file.nResID = IDD_FILE;
  // Unlike the other two templates this one has no WS_VISIBLE, and it holds only the bitmap,
  // because it is just the host for the file browser.
  file.dwStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  file.cx = 53;
  file.cy = 35;
  file.strCaption = SJ("ファイルの選択");
  file.vecItem = {Item(1075, DIK_BITMAP, "", 7, 7, 20, 21, 0)};
  HostRegisterDialogTemplate(file);
}
