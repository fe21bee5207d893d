/*
 * Tests the text helpers for dialog edit items against a live modal dialog built from a registered
 * template, writing a long text and reading it back under several size limits.
 */
#include "base/dialog_text.h"

#include <gtest/gtest.h>

#include "host/dialog/dialog_fixture.h"
#include "host/dialog/dlg_template.h"
#include "host/text/cp932.h"

namespace {

class DialogTextTest : public qmtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    DLGTEMPLATEDATA t;
    t.nResID = 911;
    t.dwStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 200;
    t.cy = 60;
    t.vecItem = {{10, DIK_EDIT, "", 10, 10, 80, 14, WS_TABSTOP}};
    HostRegisterDialogTemplate(t);
  }
  // Runs the dialog; fn sees it while it is up.
  void WithDialog(std::function<void(HWND)> fn) {
    // The call is queued before DialogBoxParamA blocks, so fn runs from inside the dialog's modal
    // loop while the dialog is the active window.
    HostQueueCall([fn] { fn(GetActiveWindow()); });
    DialogBoxParamA(nullptr, 911, nullptr, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; }, 0);
  }
};

}  // namespace

TEST_F(DialogTextTest, LongTextsComeWholeAndTheLimitNeverSplitsACharacter) {
  std::string strLong(9000, 'q'), strAll, strCut, strKanji, strNone;
  const std::string strWide = Utf8ToCp932("日本");  // two double-byte characters
  WithDialog([&](HWND hDlg) {
    SetDlgItemString(hDlg, 10, strLong);
    GetDlgItemString(hDlg, 10, strAll, 20000);
    // A limit of 5 yields four characters, so one place of the limit is kept for the terminator.
    GetDlgItemString(hDlg, 10, strCut, 5);
    SetDlgItemString(hDlg, 10, strWide);
    // A limit of 4 leaves room for three bytes, but the third would be the lead byte of the second
    // character, so only the first character's two bytes come back.
    GetDlgItemString(hDlg, 10, strKanji, 4);
    GetDlgItemString(hDlg, 10, strNone, 0);
  });
  EXPECT_EQ(strAll, strLong);
  EXPECT_EQ(strCut, "qqqq");
  EXPECT_EQ(strKanji, strWide.substr(0, 2));
  EXPECT_EQ(strNone, "");
}
