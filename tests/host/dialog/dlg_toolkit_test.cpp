/*
 * Drives dialogs and message boxes of the headless dialog toolkit with scripted input and checks
 * their answers, drawing, focus and clean-up. Each SetUp registers template 900 and points g_pRec
 * at the fixture's record. TestProc logs every WM_COMMAND, ends the dialog with 100 plus the id
 * for ids 1 and 2, and ends it with 55 on WM_CLOSE. Keys, text and HostQueueCall callbacks queued
 * before a run are consumed in order while the dialog or box is open. Other tests check modal
 * gates, close requests and exceptions thrown from a procedure.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "host/dialog/dialog_fixture.h"
#include "host/dialog/dlg_template.h"
#include "host/dialog/file_browser.h"
#include "host/dialog/message_box_window.h"
#include "host/input/vk_codes.h"
#include "host/text/cp932.h"

namespace {

using qmtest::DialogTest;

// Collects what TestProc sees during the runs of one test.
struct RECORD {
  std::vector<std::pair<int, int>> vecCommand;  // id, notification
  // Count of WM_CLOSE messages TestProc handled.
  int nClose = 0;
};
// Global because TestProc is a plain function with no context; SetUp points it at the fixture's
// m_rec.
RECORD* g_pRec = nullptr;

// Returns 1 for the messages it handles and 0 for every other message.
LRESULT TestProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM) {
  if (uMsg == WM_COMMAND) {
    g_pRec->vecCommand.emplace_back(LOWORD(wParam), HIWORD(wParam));
    // The OK and NO buttons end the dialog with 101 and 102, which the tests compare against
    // Run().
    if (LOWORD(wParam) == 1 || LOWORD(wParam) == 2) EndDialog(hDlg, 100 + LOWORD(wParam));
    return 1;
  }
  if (uMsg == WM_CLOSE) {
    ++g_pRec->nClose;
    // 55 tells a close apart from either button's answer.
    EndDialog(hDlg, 55);
    return 1;
  }
  return 0;
}

// Dialog 900 is 200x100 dialog units. It holds an edit (10), radios A and B (20, 21) grouped from
// the WS_GROUP on A, and check box C (30) starting its own group. It also holds the default button
// OK (1) and NO (2).
void RegisterTestTemplate() {
  DLGTEMPLATEDATA t;
  t.nResID = 900;
  t.dwStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  t.cx = 200;
  t.cy = 100;
  t.vecItem = {
      {10, DIK_EDIT, "", 10, 10, 80, 14, WS_TABSTOP},
      {20, DIK_RADIO, "A", 10, 30, 40, 10, WS_TABSTOP | WS_GROUP},
      {21, DIK_RADIO, "B", 60, 30, 40, 10, 0},
      {30, DIK_CHECK, "C", 10, 45, 60, 10, WS_TABSTOP | WS_GROUP},
      {1, DIK_BUTTON, "OK", 100, 70, 40, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
      {2, DIK_BUTTON, "NO", 150, 70, 40, 14, WS_TABSTOP},
  };
  HostRegisterDialogTemplate(t);
}

class DlgToolkitTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    RegisterTestTemplate();
    // Must be set before any dialog runs, because TestProc writes through it.
    g_pRec = &m_rec;
  }
  // Runs dialog 900 modally with no owner and returns the value given to EndDialog.
  LRESULT Run() { return DialogBoxParamA(nullptr, 900, nullptr, TestProc, 0); }
  RECORD m_rec;
};

TEST_F(DlgToolkitTest, TemplateSizesInDialogUnitsAndFrame) {
  // Across, 7/4 pixels a unit; down, 3/2; rounded to the nearest pixel.
  EXPECT_EQ(DluToPxX(222), 389);
  EXPECT_EQ(DluToPxX(177), 310);
  // -10 * 7/4 = -17.5 gives -18, so halves round away from zero; 35 * 3/2 = 52.5 giving 53 agrees.
  EXPECT_EQ(DluToPxX(-10), -18);
  EXPECT_EQ(DluToPxY(171), 257);
  EXPECT_EQ(DluToPxY(35), 53);
  RECT rw{}, rc{}, re{};
  // Runs while the dialog is open, when the script reaches it, to read its geometry.
  HostQueueCall([&] {
    HWND h = GetActiveWindow();
    GetWindowRect(h, &rw);
    GetClientRect(h, &rc);
    GetWindowRect(GetDlgItem(h, 10), &re);
  });
  Run();
  // 200 x 100 units give a 350 x 150 client area.
  EXPECT_EQ(rc.right, 350);
  EXPECT_EQ(rc.bottom, 150);
  EXPECT_EQ(rw.right - rw.left, 350 + 2 * GetSystemMetrics(SM_CXDLGFRAME));
  EXPECT_EQ(rw.bottom - rw.top, 150 + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME));
  // The edit at x = 10 units lies 18 pixels into the client area, which starts 3 pixels in from
  // the window's left edge; its 80 units give 140 pixels.
  EXPECT_EQ(re.left - rw.left, 3 + 18);
  EXPECT_EQ(re.right - re.left, 140);
}

// Enter presses OK, the BS_DEFPUSHBUTTON, for 101; Escape sends id 2, which gives 102.
TEST_F(DlgToolkitTest, EnterPressesTheDefaultButtonEscapeCancels) {
  HostQueueKey(VK_RETURN);
  EXPECT_EQ(Run(), 101);
  HostQueueKey(VK_ESCAPE);
  EXPECT_EQ(Run(), 102);
}

// With nothing scripted the dialog receives exactly one WM_CLOSE, so the run returns 55.
TEST_F(DlgToolkitTest, HeadlessDialogWithoutInputIsClosed) {
  EXPECT_EQ(Run(), 55);
  EXPECT_EQ(m_rec.nClose, 1);
}

// UTF-8 text reaches the edit as CP932. A backspace removes a whole double-byte character.
TEST_F(DlgToolkitTest, TypedTextGoesToTheFocusedEditAsCp932WithUpdates) {
  std::string strText;
  HostQueueText("ab");
  HostQueueText("日本");
  HostQueueKey(VK_LEFT);
  HostQueueKey(VK_BACK);  // the caret stands before 本, so 日 goes whole
  HostQueueCall([&] {
    char sz[64];
    GetDlgItemTextA(GetActiveWindow(), 10, sz, sizeof(sz));
    strText = sz;
  });
  Run();
  EXPECT_EQ(strText, "ab" + Utf8ToCp932("本"));
  int nUpdates = 0;
  for (auto& c : m_rec.vecCommand)
    if (c.first == 10 && c.second == EN_UPDATE) ++nUpdates;
  // Typing "ab", typing the two kanji and the backspace each change the text once, giving three
  // EN_UPDATE notifications.
  EXPECT_EQ(nUpdates, 3);
}

// Clicking B clears A in its group. The check box is in a group of its own, so it is unaffected,
// and one click leaves it checked.
TEST_F(DlgToolkitTest, ClicksCheckRadiosInTheirGroupAndToggleChecks) {
  int nA = -1, nB = -1, nC = -1;
  qmtest::QueueClickOn(20);
  qmtest::QueueClickOn(21);
  qmtest::QueueClickOn(30);
  HostQueueCall([&] {
    HWND h = GetActiveWindow();
    nA = static_cast<int>(SendMessage(GetDlgItem(h, 20), BM_GETCHECK, 0, 0));
    nB = static_cast<int>(SendMessage(GetDlgItem(h, 21), BM_GETCHECK, 0, 0));
    nC = static_cast<int>(SendMessage(GetDlgItem(h, 30), BM_GETCHECK, 0, 0));
  });
  // Clicking NO last ends the dialog, and its BN_CLICKED is the last command recorded.
  qmtest::QueueClickOn(2);
  EXPECT_EQ(Run(), 102);
  EXPECT_EQ(nA, 0);
  EXPECT_EQ(nB, 1);
  EXPECT_EQ(nC, 1);
  EXPECT_EQ(m_rec.vecCommand.back(), (std::pair<int, int>{2, BN_CLICKED}));
}

// Tab takes the focus from the edit, which reports EN_KILLFOCUS as the very first command.
TEST_F(DlgToolkitTest, TabMovesFocusAndKillsTheEditsFocus) {
  HWND hFocus = nullptr, hEdit = nullptr;
  HostQueueKey(VK_TAB);
  HostQueueCall([&] {
    hFocus = GetFocus();
    hEdit = GetDlgItem(GetActiveWindow(), 10);
  });
  Run();
  EXPECT_NE(hFocus, hEdit);
  EXPECT_EQ(m_rec.vecCommand.front(), (std::pair<int, int>{10, EN_KILLFOCUS}));
}

// The fake screen returns a flat 0x123456 frame. The dialog picture must keep that frame outside
// the dialog and draw face and caption colours inside it.
TEST_F(DlgToolkitTest, PictureShowsTheDialogOverTheFrozenFrame) {
  class cFakeScreen : public cDialogScreen {
   public:
    bool GrabFrame(std::vector<uint32_t>& v) override {
      v.assign(640 * 480, 0x123456);
      return true;
    }
    void Show(const std::vector<uint32_t>&) override {}
  } screen;
  HostSetDialogScreen(&screen);
  uint32_t nCorner = 0, nFace = 0, nCaption = 0;
  RECT rw{};
  HostQueueCall([&] {
    GetWindowRect(GetActiveWindow(), &rw);
    const DLGCANVAS& c = HostDialogPicture();
    nCorner = c.At(0, 0);
    // One sample near the lower-left inside corner lands on the face, and one near the upper-right
    // lands in the caption bar.
    nFace = c.At(rw.left + 10, rw.bottom - 10);
    nCaption = c.At(rw.right - 10, rw.top + 10);
  });
  Run();
  EXPECT_EQ(nCorner, 0x123456u);
  EXPECT_EQ(nFace, DLGC_FACE);
  EXPECT_EQ(nCaption, DLGC_CAPTION);
}

// The 12x12 box at the left of a check box or radio button, as drawn.
std::vector<uint32_t> BoxPixels(int nID) {
  RECT r{};
  EXPECT_TRUE(GetWindowRect(GetDlgItem(GetActiveWindow(), nID), &r));
  const DLGCANVAS& c = HostDialogPicture();
  std::vector<uint32_t> v;
  // The box is centred vertically in the control; a control spanning y 100 to 110 gives (100 + 110
  // - 12) / 2 = 99.
  int y0 = (r.top + r.bottom - 12) / 2;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) v.push_back(c.At(r.left + x, y0 + y));
  return v;
}

// A click checks A, and the redraw brings the picture up to date before A (checked), B (unchecked)
// and C are sampled.
TEST_F(DlgToolkitTest, RadioButtonsAreDrawnRoundAndCheckBoxesSquare) {
  std::vector<uint32_t> vecChecked, vecRadio, vecCheck;
  qmtest::QueueClickOn(20);
  HostQueueCall([&] {
    HostRedrawDialogs();
    vecChecked = BoxPixels(20);
    vecRadio = BoxPixels(21);
    vecCheck = BoxPixels(30);
  });
  Run();
  ASSERT_EQ(vecRadio.size(), 144u);
  // Row-major index into the 144 samples.
  auto at = [](const std::vector<uint32_t>& v, int x, int y) { return v[static_cast<size_t>(y * 12 + x)]; };
  // The four corners and two points beside the corners stay the face colour for the round radio
  // but not for the square check box.
  for (auto [x, y] : {std::pair{0, 0}, {11, 0}, {0, 11}, {11, 11}, {1, 1}, {10, 10}}) {
    EXPECT_EQ(at(vecRadio, x, y), DLGC_FACE) << "radio corner " << x << "," << y;
    EXPECT_NE(at(vecCheck, x, y), DLGC_FACE) << "check corner " << x << "," << y;
  }
  // Its rim: shadow above, light below; white inside; the dot of the checked one is round too.
  EXPECT_EQ(at(vecRadio, 5, 0), DLGC_SHADOW);
  EXPECT_EQ(at(vecRadio, 0, 5), DLGC_SHADOW);
  EXPECT_EQ(at(vecRadio, 6, 11), DLGC_LIGHT);
  EXPECT_EQ(at(vecRadio, 11, 6), DLGC_LIGHT);
  EXPECT_EQ(at(vecRadio, 5, 5), DLGC_WINDOW);
  // These pixels lie inside the round dot of the checked radio, and the next line's pixels lie
  // just outside it.
  for (auto [x, y] : {std::pair{5, 5}, {6, 6}, {5, 4}, {4, 6}}) EXPECT_EQ(at(vecChecked, x, y), DLGC_TEXT);
  for (auto [x, y] : {std::pair{4, 4}, {7, 7}, {3, 5}}) EXPECT_EQ(at(vecChecked, x, y), DLGC_WINDOW);
  // The check box keeps its square: an unchecked box is white up to its sunken edge.
  EXPECT_EQ(at(vecCheck, 2, 2), DLGC_WINDOW);
  EXPECT_EQ(at(vecCheck, 9, 9), DLGC_WINDOW);
}

TEST_F(DlgToolkitTest, FileNamePatterns) {
  struct CASE {
    const char* szPat;
    const char* szName;
    bool bMatch;
  } cases[] = {
      {"*.stg4_*;*.rpl4_*", "a.stg4_807", true}, {"*.stg4_*;*.rpl4_*", "B.RPL4_807", true},
      {"*.stg4_*;*.rpl4_*", "a.txt", false},     {"*.rpl4_807", "x.rpl4_806", false},
      {"a?c", "abc", true},                      {"*", "anything", true},
  };
  for (const CASE& c : cases) EXPECT_EQ(FileNameMatches(c.szPat, c.szName), c.bMatch) << c.szPat << " " << c.szName;
}

// Tab moves from Yes to No, so Enter answers IDNO, while Enter alone takes Yes. Escape on an OK
// box gives IDOK. With no input left, a Yes/No/Cancel box is closed as IDCANCEL.
TEST_F(DlgToolkitTest, InWindowMessageBoxAnswersByButtonAndClose) {
  HostQueueKey(VK_TAB);
  HostQueueKey(VK_RETURN);
  EXPECT_EQ(HostShowMessageBoxInWindow("q", "c", MB_YESNO), IDNO);
  HostQueueKey(VK_RETURN);
  EXPECT_EQ(HostShowMessageBoxInWindow("q", "c", MB_YESNO), IDYES);
  HostQueueKey(VK_ESCAPE);
  EXPECT_EQ(HostShowMessageBoxInWindow("q", "c", MB_OK), IDOK);
  EXPECT_EQ(HostShowMessageBoxInWindow("q", "c", MB_YESNOCANCEL), IDCANCEL);  // nobody answers: closed
}

// A posted WM_HOST_CLOSEREQUEST ends each box with its Cancel or No, or with OK when that is the
// only button, before the queued Enter is used. The message also stays in the thread queue.
TEST_F(DlgToolkitTest, CloseRequestEndsBoxesAsCancelOrNoAndDialogsWithZero) {
  struct CASE {
    UINT uType;
    int nAnswer;
  } cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDNO}, {MB_YESNOCANCEL, IDCANCEL}};
  for (const CASE& c : cases) {
    // The request comes while the box waits; Enter would have pressed the first button.
    HostQueueCall([] { PostThreadMessage(GetCurrentThreadId(), WM_HOST_CLOSEREQUEST, 0, 0); });
    HostQueueKey(VK_RETURN);
    EXPECT_EQ(HostShowMessageBoxInWindow("q", "c", c.uType), c.nAnswer) << c.uType;
    // It stays queued: a box opened after it ends at once, and the main loop still sees it.
    EXPECT_EQ(HostShowMessageBoxInWindow("q", "c", MB_YESNO), IDNO);
    MSG msg{};
    // PM_REMOVE takes the request out, so the next case starts with an empty queue.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_HOST_CLOSEREQUEST);
    // Drops the Enter that no box used.
    HostClearDialogInput();
  }
  // For a dialog, the request ends it with 0 before the click on OK is used. No command is
  // recorded and no dialog stays active.
  HostQueueCall([] { PostThreadMessage(GetCurrentThreadId(), WM_HOST_CLOSEREQUEST, 0, 0); });
  qmtest::QueueClickOn(1);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(m_rec.vecCommand.empty());
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

// A procedure that fails on one message.
UINT g_uThrowOn = 0;
// Throws on the message in g_uThrowOn and otherwise behaves exactly like TestProc.
LRESULT ThrowingProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == g_uThrowOn) throw std::runtime_error("dialog procedure failed");
  return TestProc(hDlg, uMsg, wParam, lParam);
}

// The procedure throws in WM_INITDIALOG, WM_COMMAND or WM_DESTROY, either alone or in a dialog
// opened over a running one. The exception must reach the caller with no window active and each
// gate run once.
TEST_F(DlgToolkitTest, FailureInADialogProcedureLeavesNoDialogBehind) {
  // Static so that the captureless lambdas passed as gates can reach them.
  static int s_nEnter, s_nLeave;
  HostSetDialogModalGates([] { ++s_nEnter; }, [] { ++s_nLeave; });
  for (UINT uMsg : {WM_INITDIALOG, WM_COMMAND, WM_DESTROY}) {
    for (bool bNested : {false, true}) {
      SCOPED_TRACE(testing::Message() << uMsg << (bNested ? " nested" : ""));
      s_nEnter = s_nLeave = 0;
      g_uThrowOn = uMsg;
      if (bNested) {
        // The failing dialog runs inside another one: both are unwound.
        HostQueueCall([] { DialogBoxParamA(nullptr, 900, GetActiveWindow(), ThrowingProc, 0); });
      }
      HostQueueKey(VK_RETURN);
      // In the nested case the outer dialog uses TestProc, and the throw comes from the inner one
      // opened by the queued call.
      auto run = [&] { return DialogBoxParamA(nullptr, 900, nullptr, bNested ? TestProc : ThrowingProc, 0); };
      EXPECT_THROW(run(), std::runtime_error);
      g_uThrowOn = 0;
      EXPECT_EQ(GetActiveWindow(), nullptr);
      EXPECT_EQ(s_nEnter, 1);
      EXPECT_EQ(s_nLeave, 1);  // the worker threads are let go again
      // The next dialog runs as usual, alone on the stack.
      HostClearDialogInput();
      // Runs inside the next dialog: no parent means nothing from the failed run is still open.
      HostQueueCall([] { EXPECT_EQ(GetParent(GetActiveWindow()), nullptr); });
      HostQueueKey(VK_RETURN);
      EXPECT_EQ(Run(), 101);
      EXPECT_EQ(GetActiveWindow(), nullptr);
    }
  }
  // Removes the gates so later tests do not call into these counters.
  HostSetDialogModalGates(nullptr, nullptr);
}

// Each case queues its keys, then a call marking the box as still open after them; the keys must
// answer the box before that call runs.
TEST_F(DlgToolkitTest, MessageBoxesAnswerTheKeysWindowsUsersExpect) {
  struct CASE {
    const char* szWhat;
    UINT uType;
    std::vector<int> keys;  // VK_LMENU: Alt held with the next key
    int nAnswer;
  } cases[] = {
      {"Y", MB_YESNO, {'Y'}, IDYES},
      {"N", MB_YESNO, {'N'}, IDNO},
      {"Alt+Y", MB_YESNO, {VK_LMENU, 'Y'}, IDYES},
      {"Alt+N", MB_YESNO, {VK_LMENU, 'N'}, IDNO},
      {"Enter: the default button", MB_YESNO, {VK_RETURN}, IDYES},
      {"Escape: No", MB_YESNO, {VK_ESCAPE}, IDNO},
      {"Escape: Cancel", MB_YESNOCANCEL, {VK_ESCAPE}, IDCANCEL},
      {"N with a Cancel", MB_YESNOCANCEL, {'N'}, IDNO},
      {"Escape: Cancel of OK and Cancel", MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
      {"Escape: the only button", MB_OK, {VK_ESCAPE}, IDOK},
      {"a key no button has", MB_YESNO, {'X', VK_RETURN}, IDYES},
      {"Right moves the focus", MB_YESNO, {VK_RIGHT, VK_RETURN}, IDNO},
      {"Left wraps round", MB_YESNOCANCEL, {VK_LEFT, VK_RETURN}, IDCANCEL},
      {"Down then Up", MB_YESNO, {VK_DOWN, VK_UP, VK_RETURN}, IDYES},
      {"Tab moves the focus", MB_YESNOCANCEL, {VK_TAB, VK_TAB, VK_RETURN}, IDCANCEL},
      {"Enter: a second default button", MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
      {"Left from a second default button", MB_YESNO | MB_DEFBUTTON2, {VK_LEFT, VK_RETURN}, IDYES},
      {"Enter: a third default button", MB_YESNOCANCEL | MB_DEFBUTTON3, {VK_RETURN}, IDCANCEL},
  };
  for (const CASE& c : cases) {
    qmtest::QueueKeys(c.keys);
    bool bOpenAfterTheKeys = false;
    // Runs only if the box is still waiting once the keys are used up.
    HostQueueCall([&] { bOpenAfterTheKeys = true; });
    EXPECT_EQ(HostShowMessageBoxInWindow("q", "c", c.uType), c.nAnswer) << c.szWhat;
    EXPECT_FALSE(bOpenAfterTheKeys) << c.szWhat;  // the keys answered, not the headless close
    // Drops any input the box left unread, and any key left held, before the next case.
    HostClearDialogInput();
    HostClearKeys();
  }
}

// A box nobody can answer takes its default button, which a box whose first answer would destroy
// something sets to its safe one.
TEST_F(DlgToolkitTest, ABoxNobodyAnswersTakesItsDefaultButton) {
  struct CASE {
    UINT uType;
    int nAnswer;
  } cases[] = {{MB_OK, IDOK},          {MB_YESNO, IDYES},         {MB_YESNO | MB_DEFBUTTON2, IDNO},
               {MB_OKCANCEL, IDOK},    {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
               {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO}, {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL}};
  // Each headless box with no script takes its default button; the captured stderr must show the
  // box printed as [caption] text.
  testing::internal::CaptureStderr();
  for (const CASE& c : cases) EXPECT_EQ(HostMessageBox("q", "c", c.uType), c.nAnswer) << c.uType;
  EXPECT_NE(testing::internal::GetCapturedStderr().find("[c] q\n"), std::string::npos);
}

// Template 901 holds an edit and a button labelled with (Y). A plain 'Y' with the focus in the
// edit presses nothing, while Alt+Y presses button 1 for 101.
TEST_F(DlgToolkitTest, LettersInAnEditAreTextUnlessAltIsHeld) {
  DLGTEMPLATEDATA t;
  t.nResID = 901;
  t.dwStyle = WS_POPUP | WS_CAPTION;
  t.cx = 200;
  t.cy = 100;
  t.vecItem = {{10, DIK_EDIT, "", 10, 10, 80, 14, WS_TABSTOP},
               {1, DIK_BUTTON, Utf8ToCp932("はい(Y)"), 100, 70, 40, 14, WS_TABSTOP}};
  HostRegisterDialogTemplate(t);
  HostQueueKey('Y');  // the focus is in the edit: no button
  // Runs after the plain 'Y': no command at all means the letter pressed no button.
  HostQueueCall([&] { EXPECT_TRUE(m_rec.vecCommand.empty()); });
  qmtest::QueueKeys({VK_LMENU, 'Y'});
  EXPECT_EQ(DialogBoxParamA(nullptr, 901, nullptr, TestProc, 0), 101);
}

// A box opened from inside a running dialog does not run the enter gate again; after both close,
// enter and leave have each run once.
TEST_F(DlgToolkitTest, ModalGatesRunOnceAroundNestedDialogs) {
  static int s_nEnter, s_nLeave;
  s_nEnter = s_nLeave = 0;
  HostSetDialogModalGates([] { ++s_nEnter; }, [] { ++s_nLeave; });
  HostQueueCall([] {
    // Queued from inside the dialog, so this Enter answers the inner box, and the outer Enter
    // below answers the dialog.
    HostQueueKey(VK_RETURN);
    HostShowMessageBoxInWindow("inner", "", MB_OK);
    EXPECT_EQ(s_nEnter, 1);
  });
  HostQueueKey(VK_RETURN);
  Run();
  // Removes the gates so later tests run without them.
  HostSetDialogModalGates(nullptr, nullptr);
  EXPECT_EQ(s_nEnter, 1);
  EXPECT_EQ(s_nLeave, 1);
}

}  // namespace
