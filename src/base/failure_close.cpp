/*
 * Keeps the first failure reason of a run under one mutex shared by all threads, and tracks
 * whether an error box has already shown it. ReportFailure logs every reason but keeps only the
 * first. NoteErrorBoxShown and TakeFailureForBox each mark it shown, so the close displays it at
 * most once.
 */
#include "base/failure_close.h"

#include <mutex>

#include "base/report_stderr.h"
#include "host/msg/messages.h"

namespace {

// Failures come from every thread; the reason is read by the UI thread when it closes.
struct FAILUREREASON {
  std::mutex mtx;
  bool bKept = false;
  bool bBoxShown = false;
  std::string strReason;
  std::string strLastBox;
};

FAILUREREASON& Reason() {
  static FAILUREREASON s_reason;
  return s_reason;
}

}  // namespace

void ReportFailure(const std::string& strText) {
  ReportPrintfStderr("%s", strText.c_str());
  FAILUREREASON& r = Reason();
  std::lock_guard lock(r.mtx);
  if (r.bKept) return;
  r.bKept = true;
  r.strReason = strText;
  // A box with this very text may have appeared before the failure was reported; in that case no
  // further box is needed.
  r.bBoxShown = r.strLastBox == strText;
}

void ReportFailureAndClose(const std::string& strText, HWND hWnd) {
  ReportFailure(strText);
  PostMessage(hWnd, WM_CLOSE, 0, 0);
}

bool FailureReported() {
  FAILUREREASON& r = Reason();
  std::lock_guard lock(r.mtx);
  return r.bKept;
}

bool TakeFailureForBox(std::string& strText) {
  FAILUREREASON& r = Reason();
  std::lock_guard lock(r.mtx);
  if (!r.bKept || r.bBoxShown) return false;
  r.bBoxShown = true;
  strText = r.strReason;
  return true;
}

void NoteErrorBoxShown(const char* szText) {
  FAILUREREASON& r = Reason();
  std::lock_guard lock(r.mtx);
  r.strLastBox = szText ? szText : "";
  if (r.bKept && r.strReason == r.strLastBox) r.bBoxShown = true;
}

void ResetFailureReason() {
  FAILUREREASON& r = Reason();
  std::lock_guard lock(r.mtx);
  r.bKept = r.bBoxShown = false;
  r.strReason.clear();
  r.strLastBox.clear();
}
