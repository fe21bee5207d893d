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

int DefaultAnswer(UINT uType) {
  switch (uType & 0x0F) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    default:
      return IDOK;
  }
}

}  // namespace

int HostMessageBox(const char* szText, const char* szCaption, UINT uType) {
  std::string strText = szText ? szText : "";
  std::string strCaption = szCaption ? szCaption : "";
  MESSAGEBOXRESPONDER fn;
  bool bHeadless;
  {
    std::lock_guard lock(g_mtxBox);
    bHeadless = HeadlessLocked();
    fn = bHeadless ? Responder() : Presenter();
  }
  if (bHeadless) std::fprintf(stderr, "[%s] %s\n", Cp932ToUtf8(strCaption).c_str(), Cp932ToUtf8(strText).c_str());
  if (fn) return fn(strText, strCaption, uType);
  return DefaultAnswer(uType);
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
