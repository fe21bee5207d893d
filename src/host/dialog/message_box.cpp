/*
 * Routes each message box either to an installed in-window presenter or, when headless, to an echo
 * on stderr followed by the responder. With no callback to call, the box takes the style's default
 * button. The responder and the presenter are function-local statics guarded by one mutex.
 * HostMessageBox copies the chosen callback under the lock and calls it after releasing the lock,
 * so the callback can install callbacks or open another box without blocking on the non-recursive
 * mutex.
 */
#include "host/dialog/message_box.h"

#include <cstdio>
#include <mutex>

#include "host/dialog/dlg_screen.h"
#include "host/text/cp932.h"

namespace {

std::mutex g_mtxBox;
MESSAGEBOXRESPONDER& Responder() {
  static MESSAGEBOXRESPONDER s_fn;
  return s_fn;
}
MESSAGEBOXRESPONDER& Presenter() {
  static MESSAGEBOXRESPONDER s_fn;
  return s_fn;
}

// Boxes are answered by the responder (tests), or by default, when nobody can see them: no
// in-window presenter, or no screen (the dummy video driver) even though one was installed.
bool HeadlessLocked() { return static_cast<bool>(Responder()) || !Presenter() || HostDialogHeadless(); }

}  // namespace

int HostBoxDefaultButton(UINT uType) {
  // Any non-zero default picks the second button of a two-button set. For example, MB_OKCANCEL
  // with MB_DEFBUTTON3 gives IDCANCEL, and MB_YESNOCANCEL with MB_DEFBUTTON3 gives IDCANCEL.
  const int nDefault = (uType & MB_DEFMASK) == MB_DEFBUTTON3 ? 2 : (uType & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : 0;
  // The low four bits select the button set; any set not listed answers IDOK.
  switch (uType & 0x0F) {
    case MB_OKCANCEL: return nDefault == 0 ? IDOK : IDCANCEL;
    case MB_YESNO: return nDefault == 0 ? IDYES : IDNO;
    case MB_YESNOCANCEL: return nDefault == 0 ? IDYES : nDefault == 1 ? IDNO : IDCANCEL;
    default: return IDOK;
  }
}

void HostEchoMessageBox(const char* szText, const char* szCaption) {
  std::string strLine = "[" + Cp932ToUtf8(szCaption ? szCaption : "") + "] " + Cp932ToUtf8(szText ? szText : "") + "\n";
  std::fwrite(strLine.data(), 1, strLine.size(), stderr);
  std::fflush(stderr);
}

int HostMessageBox(const char* szText, const char* szCaption, UINT uType) {
  // The texts are copied before the lock is taken, so a null pointer becomes an empty string for
  // the echo and the callback alike.
  std::string strText = szText ? szText : "";
  std::string strCaption = szCaption ? szCaption : "";
  MESSAGEBOXRESPONDER fn;
  bool bHeadless;
  {
    std::lock_guard lock(g_mtxBox);
    bHeadless = HeadlessLocked();
    // When headless, the responder is chosen even if it is empty; the box then falls through to
    // its default button.
    fn = bHeadless ? Responder() : Presenter();
  }
  if (bHeadless) HostEchoMessageBox(strText.c_str(), strCaption.c_str());
  if (fn) return fn(strText, strCaption, uType);
  return HostBoxDefaultButton(uType);
}

void SetMessageBoxResponder(MESSAGEBOXRESPONDER fn) {
  std::lock_guard lock(g_mtxBox);
  Responder() = std::move(fn);
}

void SetMessageBoxPresenter(MESSAGEBOXRESPONDER fn) {
  std::lock_guard lock(g_mtxBox);
  Presenter() = std::move(fn);
}

bool HostMessageBoxIsHeadless() {
  std::lock_guard lock(g_mtxBox);
  return HeadlessLocked();
}
