#include "host/dialog/message_box.h"

#include <cstdio>
#include <mutex>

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
  {
    std::lock_guard lock(g_mtxBox);
    fn = Responder() ? Responder() : Presenter();
  }
  if (!fn || Responder()) {
    std::fprintf(stderr, "[%s] %s\n", Cp932ToUtf8(strCaption).c_str(), Cp932ToUtf8(strText).c_str());
  }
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
  return !Presenter() || static_cast<bool>(Responder());
}
