/*
 * Tests of the GUI framework's windows, dialogs, mouse latch, edit binding and file dialogs, run
 * against the host emulation. cTestDlg registers its own dialog template, routes its window
 * procedure through a static pointer, and logs each (message, wParam) pair it receives so that
 * tests can count what arrived. Input is queued before DoModal with HostQueueKey, HostQueueText
 * and HostQueueCall, and the host replays it while the modal loop runs. A queued VK_RETURN reaches
 * OK (1000), which ends the dialog with 1. The checks inside HostQueueCall lambdas therefore run
 * while the dialog is still open.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "host/dialog/dialog_fixture.h"
#include "host/dialog/dlg_template.h"
#include "host/fs/files.h"
#include "host/input/vk_codes.h"
#include "host/present/display.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_table.h"
#include "platform/gui/ctrl_edit.h"
#include "platform/gui/dlg.h"
#include "platform/gui/file_dialog.h"
#include "platform/gui/mouse.h"
#include "test_support.h"

namespace {

using qmtest::DialogTest;

constexpr int TEST_DLG = 901;

// Its OnChange and OnKeyDown only count calls and record key codes, so a test can see which
// control the dialog routed a command or key to.
class cCountCtrl : public cCtrl {
 public:
  explicit cCountCtrl(int nType) { m_nType = nType; }
  void OnChange() override { ++m_nChange; }
  void OnKeyDown(WPARAM wParam, LPARAM, BOOL) override { m_vecKey.push_back(static_cast<int>(wParam)); }
  int m_nChange = 0;
  std::vector<int> m_vecKey;
};

// A dialog of the framework with an edit (1003), a scroll bar (40) and OK (1000).
class cTestDlg : public cDlg {
 public:
  // The template is registered before Setup is called with its id. The procedure is a captureless
  // lambda so that it can convert to a plain function pointer, which means it cannot capture this
  // and reaches the dialog through s_pThis instead. As a result, only the most recently
  // constructed cTestDlg receives messages.
  cTestDlg() {
    DLGTEMPLATEDATA t;
    t.nResID = TEST_DLG;
    t.dwStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 160;
    t.cy = 100;
    t.vecItem = {{1003, DIK_EDIT, "", 10, 10, 80, 14, WS_TABSTOP},
                 {40, DIK_SCROLL, "", 10, 40, 100, 10, 0},
                 {1000, DIK_BUTTON, "OK", 100, 70, 40, 14, WS_TABSTOP | BS_DEFPUSHBUTTON}};
    HostRegisterDialogTemplate(t);
    Setup(TEST_DLG, nullptr, 1, nullptr);
    s_pThis = this;
    m_pProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT { return s_pThis->WindowProc(h, m, w, l); };
    SetCreateSize(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
  }
  // Each message is logged before MsgProc sees it, so Count also finds messages that the framework
  // consumes. WM_CLOSE ends the dialog with 0 after the framework has handled it.
  int WindowProc(HWND h, UINT m, WPARAM w, LPARAM l) override {
    m_vecMsg.push_back({m, w});
    int r = MsgProc(h, m, w, l);
    if (m == WM_CLOSE) {
      End(0);
      return 1;
    }
    return r;
  }
  // m_bBindEdit is read here, so it must be set before DoModal. UpdateCtrls runs after both
  // controls have been pushed, so the edit is filled from the bound string. The whole text is then
  // selected (0 to 0x7FFFFFFF), so typed text replaces it; for example, typing "abcd" over "old"
  // gives "abc".
  int OnInitDialog(WPARAM w, LPARAM l) override {
    cDlg::OnInitDialog(w, l);
    if (m_bBindEdit) {
      m_Edit.Init(this, &m_Bind);
      m_vecCtrl.push_back(&m_Edit);
    }
    m_Keys.Attach(this, 1000);
    m_vecCtrl.push_back(&m_Keys);
    UpdateCtrls();
    if (m_bBindEdit) {
      SetFocus(m_Edit.m_hWnd);
      SendMessage(m_Edit.m_hWnd, EM_SETSEL, 0, 0x7FFFFFFF);
    }
    return 1;
  }
  // The base handler runs first so that controls still receive the command. For OK, UpdateData
  // copies the edit back into the bound string before End(1), so DoModal returns 1 with the data
  // already stored.
  int OnCommand(WPARAM w, LPARAM l) override {
    int r = cDlg::OnCommand(w, l);
    if (LOWORD(w) == 1000) {
      UpdateData();
      return End(1);
    }
    return r;
  }
  void OnPaint() override { ++m_nPaint; }
  // Counts the exact (message, wParam) pairs in the log; the same message with a different wParam
  // is not counted.
  int Count(UINT uMsg, WPARAM w) const {
    int n = 0;
    for (auto& m : m_vecMsg) n += (m.first == uMsg && m.second == w) ? 1 : 0;
    return n;
  }

  static cTestDlg* s_pThis;
  // Read only in OnInitDialog, so changing it while the dialog is open has no effect until the
  // next DoModal.
  bool m_bBindEdit = false;
  EDITBIND m_Bind;
  cCtrlEdit m_Edit;
  // Attached to OK's id in OnInitDialog and recorded there.
  cCountCtrl m_Keys{CTRL_GDI};
  int m_nPaint = 0;
  std::vector<std::pair<UINT, WPARAM>> m_vecMsg;
};
cTestDlg* cTestDlg::s_pThis = nullptr;

using FrameworkTest = DialogTest;

// Outer size is the client size plus the frame on both sides and the caption; for example, the
// width is 640 + 2 * SM_CXDLGFRAME. The second call, with WS_THICKFRAME and its other arguments,
// is expected to add the menu height and to take the width of one vertical scroll bar out of the
// view.
TEST_F(FrameworkTest, OuterSizeOfACaptionedDialogFrame) {
  cWnd w;
  w.SetCreateSize(640, 480, 100, 100, 640, 480, WS_CAPTION | WS_DLGFRAME, 0, 0, 0, 0, 0);
  EXPECT_EQ(w.m_rcOuter.cx, 640 + 2 * GetSystemMetrics(SM_CXDLGFRAME));
  EXPECT_EQ(w.m_rcOuter.cy, 480 + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME));
  MINMAXINFO mmi{};
  w.GetMinMaxInfo(&mmi);
  EXPECT_EQ(mmi.ptMinTrackSize.x, 100 + 2 * GetSystemMetrics(SM_CXDLGFRAME));
  w.SetCreateSize(300, 200, 0, 0, 0, 0, WS_THICKFRAME, 1, 0, 0, 0, 2);
  EXPECT_EQ(w.m_rcOuter.cy, 200 + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(w.m_rcView.cx, 300 - GetSystemMetrics(SM_CXVSCROLL));
}

// The owner {-50,10,150,110} is 200 by 100, so centring a 100 by 100 window gives left -50 + 50 =
// 0 and top 10, which needs no clamping.
TEST_F(FrameworkTest, CenterWindowClampsIntoTheWorkArea) {
  HWND hOwner = HostCreateWindowHandle(), hSelf = HostCreateWindowHandle();
  HostRegisterTopWindow(hOwner, RECT{-50, 10, 150, 110}, 0);
  HostRegisterTopWindow(hSelf, RECT{300, 300, 400, 400}, 0);
  cWnd owner, self;
  owner.m_hWnd = hOwner;
  self.m_hWnd = hSelf;
  self.m_pOwnerWnd = &owner;
  self.SetCreateSize(100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  self.CenterWindow();
  RECT r{};
  GetWindowRect(hSelf, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 10);
  HostRegisterTopWindow(hOwner, RECT{10, 10, 210, 110}, 0);
  self.SetCreateSize(700, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  self.CenterWindow();
  GetWindowRect(hSelf, &r);
  // Centring on the owner {10..210} would give 10 + (200 - 700) / 2 = -240. The expected -60 puts
  // the right edge at 640 instead.
  EXPECT_EQ(r.left, 640 - 700);
  // No owner, no parent, no requested position: the window stays where it is.
  cWnd alone;
  alone.m_hWnd = hSelf;
  alone.SetCreateSize(100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  alone.CenterWindow();
  GetWindowRect(hSelf, &r);
  EXPECT_EQ(r.left, 640 - 700);
  HostForgetTopWindow(hOwner);
  HostForgetTopWindow(hSelf);
  HostDestroyWindowHandle(hOwner);
  HostDestroyWindowHandle(hSelf);
}

// The check control comes first in the list with the same id, yet neither it nor the second edit,
// b, gets OnChange. Only a, the first edit with id 5, does.
TEST_F(FrameworkTest, CommandReachesOnlyTheFirstControlOfAnId) {
  cDlg dlg;
  cCountCtrl a(CTRL_EDIT), b(CTRL_EDIT), other(CTRL_CHECK);
  a.m_nID = b.m_nID = other.m_nID = 5;
  dlg.m_vecCtrl = {&other, &a, &b};
  dlg.OnCommand(MAKEWPARAM(5, EN_UPDATE), 0);
  EXPECT_EQ(a.m_nChange, 1);
  EXPECT_EQ(b.m_nChange, 0);
  EXPECT_EQ(other.m_nChange, 0);
}

// MsgProc returns 1 for WM_COMMAND in both calls. The nested call made from inside OnCommand
// returns 0 without reaching OnCommand, which is why nCalls stays at 1.
TEST_F(FrameworkTest, CommandArrivingWhileOneIsHandledIsDropped) {
  struct cNested : cWnd {
    int nCalls = 0;
    int nInner = -1;
    int OnCommand(WPARAM wParam, LPARAM lParam) override {
      ++nCalls;
      if (nCalls == 1) nInner = MsgProc(m_hWnd, WM_COMMAND, wParam, lParam);
      return 0;
    }
  } wnd;
  EXPECT_EQ(wnd.MsgProc(nullptr, WM_COMMAND, 1, 0), 1);
  EXPECT_EQ(wnd.nCalls, 1);
  EXPECT_EQ(wnd.nInner, 0);
  // The lock is only held while one command is handled.
  EXPECT_EQ(wnd.MsgProc(nullptr, WM_COMMAND, 1, 0), 1);
  EXPECT_EQ(wnd.nCalls, 2);
}

// s_bLatchLeft is static and shared by every cMouse, so it is reset first. While the button is
// held, only the first Update to see the press reports it; both a later window and a repeat call
// get 0. Releasing the button reports m_bLeftReleased and clears m_bLeft.
TEST_F(FrameworkTest, MousePressIsReportedOnceToTheFirstWindow) {
  cMouse::s_bLatchLeft = 0;
  cMouse a, b;
  HostSetKey(VK_LBUTTON, true);
  a.Update(7);
  EXPECT_EQ(a.m_bLeftPressed, 1);
  b.Update(7);
  EXPECT_EQ(b.m_bLeftPressed, 0);
  a.Update(7);
  EXPECT_EQ(a.m_bLeftPressed, 0);
  HostSetKey(VK_LBUTTON, false);
  a.Update(7);
  EXPECT_EQ(a.m_bLeftReleased, 1);
  EXPECT_EQ(a.m_bLeft, 0);
}

// F5 is expected both as one WM_DLG_HOOKKEY and as one WM_KEYDOWN. The Enter pressed during the
// "にほん" composition is expected to reach the dialog only as its key-up.
TEST_F(FrameworkTest, HookCopiesDialogKeysOnceAndHoldsEnterDuringComposition) {
  cTestDlg dlg;
  HostQueueKey(VK_F5);
  HostQueueKey('A');
  HostQueueCompose("にほん");
  HostQueueKey(VK_RETURN);
  HostQueueText("日本");
  dlg.DoModal(0);
  EXPECT_EQ(dlg.Count(WM_DLG_HOOKKEY, VK_F5), 1);
  EXPECT_EQ(dlg.Count(WM_KEYDOWN, VK_F5), 1);  // the conversion of the hook's message, not a second copy
  EXPECT_EQ(dlg.Count(WM_KEYDOWN, 'A'), 1);
  EXPECT_EQ(dlg.Count(WM_KEYDOWN, VK_RETURN), 0);
  EXPECT_EQ(dlg.Count(WM_KEYUP, VK_RETURN), 1);
}

// The queued call runs inside the loop, before the keys arrive, and turns the open dialog's hook
// modeless through its "cHook" property. S pressed under Ctrl is expected to vanish in both
// directions, while Ctrl's own key-up and the later T pass through, and s_bCtrlHeld ends at 0.
TEST_F(FrameworkTest, ModelessHookDropsKeysWhileCtrlIsHeld) {
  cTestDlg dlg;
  HostQueueCall([] { static_cast<cHook*>(GetPropA(GetActiveWindow(), "cHook"))->m_bModeless = 1; });
  qmtest::QueueKeyDown(VK_CONTROL);
  HostQueueKey('S');
  qmtest::QueueKeyUp(VK_CONTROL);
  HostQueueKey('T');
  dlg.DoModal(0);
  EXPECT_EQ(dlg.Count(WM_KEYDOWN, 'S'), 0);
  EXPECT_EQ(dlg.Count(WM_KEYUP, 'S'), 0);
  EXPECT_EQ(dlg.Count(WM_KEYUP, VK_CONTROL), 1);
  EXPECT_EQ(dlg.Count(WM_KEYDOWN, 'T'), 1);
  EXPECT_EQ(cHook::s_bCtrlHeld, 0);
}

// The range is 0..10 with a page of 2. Down gives 1, Page Down gives 3 and Up gives 2, and none of
// these reaches the highest position, 10 - 2 + 1 = 9. The bar is expected to be one scroll-bar
// wide and as tall as the client area.
TEST_F(FrameworkTest, OwnVerticalBarScrollsWithTheArrowKeys) {
  cTestDlg dlg;
  dlg.SetCreateSize(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 2);
  RECT rBar{}, rClient{};
  HostQueueCall([&] {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 10, 2, 0, 0};
    SetScrollInfo(dlg.m_ScrollV.m_hWnd, SB_CTL, &si, 1);
    GetWindowRect(dlg.m_ScrollV.m_hWnd, &rBar);
    GetClientRect(GetActiveWindow(), &rClient);
  });
  HostQueueKey(VK_DOWN);
  HostQueueKey(VK_NEXT);
  HostQueueKey(VK_UP);
  int nPos = -1;
  HostQueueCall([&] {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(dlg.m_ScrollV.m_hWnd, SB_CTL, &si);
    nPos = si.nPos;
  });
  dlg.DoModal(0);
  EXPECT_EQ(rBar.right - rBar.left, GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(rBar.bottom - rBar.top, rClient.bottom);
  EXPECT_EQ(nPos, 2);
  EXPECT_EQ(dlg.m_nPaint, 3);
}

// Counts right-button-ups and left-button-downs that reach the procedure of control 40.
int g_nProbe = 0;
LRESULT Probe(HWND, UINT uMsg, WPARAM, LPARAM) {
  if (uMsg == WM_RBUTTONUP || uMsg == WM_LBUTTONDOWN) ++g_nProbe;
  return 0;
}

// Probe is installed on control 40 before bar.Create, so the test sees what the bar's procedure
// passes on: a right-button-up never reaches Probe, while a left-button-down does. m_nMax is
// expected to come from the block.
TEST_F(FrameworkTest, ScrollBarControlNeverOpensItsRightClickMenu) {
  cTestDlg dlg;
  cCtrlScroll bar;
  HostQueueCall([&] {
    HWND h = GetDlgItem(GetActiveWindow(), 40);
    SetWindowProcedure(h, Probe);
    SCROLLBLOCK blk;
    blk.nID = 40;
    blk.nMax = 5;
    bar.Create(&dlg, &blk);
    g_nProbe = 0;
    SendMessage(h, WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(g_nProbe, 0);
    SendMessage(h, WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(g_nProbe, 1);
  });
  dlg.DoModal(0);
  EXPECT_EQ(bar.m_nMax, 5);
}

// ---------------------------------------------------------------- the edit control

struct EditRun {
  // The text of control 1003 and its selection, read while the dialog is open.
  std::string strShown;
  DWORD dwStart = 0, dwEnd = 0;
};

// Must be called after the test has queued its typing, since the read and the Enter are queued
// after it. The expected return of 1 means OK ran, so the bound string has been updated by then.
EditRun RunEdit(cTestDlg& dlg) {
  EditRun out;
  HostQueueCall([&] {
    char sz[256];
    GetDlgItemTextA(GetActiveWindow(), 1003, sz, sizeof(sz));
    out.strShown = sz;
    SendMessage(dlg.m_Edit.m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&out.dwStart), reinterpret_cast<LPARAM>(&out.dwEnd));
  });
  HostQueueKey(VK_RETURN);
  EXPECT_EQ(dlg.DoModal(0), 1);
  return out;
}

// A default EDITBIND carrying only an id and a string is expected to give the control 4096
// characters, 1024 per line and 32 lines.
TEST_F(FrameworkTest, EditBindingDefaultsAndNameBinding) {
  EDITBIND b;
  std::string s;
  b.Set(1003, &s, 3, 1);
  EXPECT_EQ(b.nMaxChars, 4);
  EXPECT_EQ(b.nPerLine, 3);
  EXPECT_EQ(b.nLines, 1);
  EXPECT_EQ(b.bDBCS, 1);
  cTestDlg dlg;
  dlg.m_bBindEdit = true;
  dlg.m_Bind = EDITBIND{};
  dlg.m_Bind.nID = 1003;
  dlg.m_Bind.pBound = &s;
  RunEdit(dlg);
  EXPECT_EQ(dlg.m_Edit.m_nMaxChars, 4096);
  EXPECT_EQ(dlg.m_Edit.m_nPerLine, 1024);
  EXPECT_EQ(dlg.m_Edit.m_nLines, 32);
}

// Each case sends one character at a time. The inputs are ASCII or three-byte UTF-8 kana, so a
// lead byte of 0xE0 or above marks three bytes. Expectations are converted to CP932, the encoding
// the bound string holds, and dwStart is compared in bytes.
TEST_F(FrameworkTest, NameEditKeepsThreeCharactersCountingDoubleByteAsOne) {
  struct CASE {
    const char* szTyped;
    const char* szExpect;
  } cases[] = {{"abcd", "abc"}, {"あいう", "あいう"}, {"あいうえ", "あいう"}, {"aあb", "aあb"}, {"abあ", "abあ"}};
  for (const CASE& c : cases) {
    std::string strName = "old";
    cTestDlg dlg;
    dlg.m_bBindEdit = true;
    dlg.m_Bind.Set(1003, &strName, 3, 1);
    for (const char* p = c.szTyped; *p;) {  // one character at a time, as typed
      int n = (static_cast<unsigned char>(*p) >= 0xE0) ? 3 : 1;
      HostQueueText(std::string(p, static_cast<size_t>(n)));
      p += n;
    }
    EditRun r = RunEdit(dlg);
    EXPECT_EQ(strName, Utf8ToCp932(c.szExpect)) << c.szTyped;
    EXPECT_EQ(r.dwStart, r.strShown.size()) << c.szTyped;  // the caret at the end
  }
}

// With 3 characters per line, typing "abcd" at the end gives "abc\r\nd". The caret sits after d at
// byte 6 (a, b, c, \r, \n, d). Each RunEdit reruns the same dialog, which reloads the edit from s.
TEST_F(FrameworkTest, EditWrapsLongLinesAndUndoesAFullJoin) {
  std::string s;
  cTestDlg dlg;
  dlg.m_bBindEdit = true;
  dlg.m_Bind = EDITBIND{};
  dlg.m_Bind.nID = 1003;
  dlg.m_Bind.pBound = &s;
  dlg.m_Bind.nMaxChars = 20;
  dlg.m_Bind.nPerLine = 3;
  dlg.m_Bind.nLines = 2;
  HostQueueKey(VK_END);
  HostQueueText("abcd");
  EditRun r = RunEdit(dlg);
  EXPECT_EQ(s, "abc\r\nd");
  EXPECT_EQ(r.dwStart, 6u);

  HostQueueCall([&] { SendMessage(dlg.m_Edit.m_hWnd, EM_SETSEL, 5, 5); });
  HostQueueKey(VK_BACK);  // the line before the break is full: the break comes back
  RunEdit(dlg);
  EXPECT_EQ(s, "abc\r\nd");
  // Here "ab" has room for "d" (2 + 1 ≤ 3), so removing the break joins the lines into "abd".
  s = "ab\r\nd";
  HostQueueCall([&] { SendMessage(dlg.m_Edit.m_hWnd, EM_SETSEL, 4, 4); });
  HostQueueKey(VK_BACK);
  RunEdit(dlg);
  EXPECT_EQ(s, "abd");
}

// The edit is expected to cut an overlong bound text to three characters when it starts, and the
// bound string with it.
TEST_F(FrameworkTest, EditInitialisingCutsAnOverlongBoundText) {
  std::string s = Utf8ToCp932("あいうえお");
  cTestDlg dlg;
  dlg.m_bBindEdit = true;
  dlg.m_Bind.Set(1003, &s, 3, 1);
  EditRun r = RunEdit(dlg);
  EXPECT_EQ(r.strShown, Utf8ToCp932("あいう"));
  EXPECT_EQ(s, Utf8ToCp932("あいう"));
}

// While m_bUpdating is set, GetData leaves the bound string as it was; once it is cleared, the
// typed "z" is copied in.
TEST_F(FrameworkTest, EditGetDataLeavesTheStringWhileUpdating) {
  std::string s = "xy";
  cTestDlg dlg;
  dlg.m_bBindEdit = true;
  dlg.m_Bind.Set(1003, &s, 3, 1);
  HostQueueText("z");
  HostQueueCall([&] {
    dlg.m_bUpdating = 1;
    dlg.m_Edit.GetData();
    EXPECT_EQ(s, "xy");
    dlg.m_bUpdating = 0;
    dlg.m_Edit.GetData();
    EXPECT_EQ(s, "z");
  });
  RunEdit(dlg);
}

// ---------------------------------------------------------------- file dialogs

TEST_F(FrameworkTest, OpenFileDialogSplitsASeveralFileChoice) {
  // The relative paths are expected to resolve under dir.Path(). The filter is a list of
  // NUL-terminated pairs.
  qmtest::TempDir dir;
  std::filesystem::create_directories("data/stg4");
  qmtest::WriteAll("data/stg4/a.stg4_807", "x");
  qmtest::WriteAll("data/stg4/b.stg4_807", "x");
  qmtest::WriteAll("data/stg4/c.txt", "x");
  std::vector<std::string> vecFiles = {"before"};
  char sz[1024];
  HostQueueText("\"a.stg4_807\" \"b.stg4_807\"");
  HostQueueKey(VK_RETURN);
  ASSERT_EQ(OpenFileDialog(nullptr, sz, sizeof(sz), "data\\stg4\\", "t", "S\0*.stg4_*\0", "stg4_*", 1, &vecFiles), 1);
  std::string strFolder = WindowsPath((dir.Path() / "data" / "stg4").string());
  // The chosen files are appended after "before" rather than replacing the list; each entry is the
  // folder plus one quoted name.
  ASSERT_EQ(vecFiles.size(), 3u);
  EXPECT_EQ(vecFiles[1], strFolder + "\\a.stg4_807");
  EXPECT_EQ(vecFiles[2], strFolder + "\\b.stg4_807");

  vecFiles.clear();
  HostQueueText("b.stg4_807");
  HostQueueKey(VK_RETURN);
  ASSERT_EQ(OpenFileDialog(nullptr, sz, sizeof(sz), "data\\stg4\\", "t", "S\0*.stg4_*\0", "stg4_*", 1, &vecFiles), 1);
  ASSERT_EQ(vecFiles.size(), 1u);
  EXPECT_EQ(vecFiles[0], strFolder + "\\b.stg4_807");

  vecFiles.clear();
  std::strcpy(sz, "junk");
  // With nothing queued and the last flag 0, the dialog is expected to return 0, add nothing and
  // empty sz.
  EXPECT_EQ(OpenFileDialog(nullptr, sz, sizeof(sz), "data\\stg4\\", "t", "S\0*.stg4_*\0", "stg4_*", 0, &vecFiles), 0);
  EXPECT_TRUE(vecFiles.empty());
  EXPECT_EQ(sz[0], '\0');
}

// In 8-bit full screen the display's entry 0 (the game's transparent colour) is black while either
// file dialog is open, and the game's colour again once it is closed, confirmed or cancelled.
TEST_F(FrameworkTest, FileDialogsShowEntryZeroBlackInEightBitColour) {
  // An 8-bit display is started with entry 0 set to a key colour. Each case queues a read of entry
  // 0 while the dialog is open, then either confirms a name or presses Escape.
  qmtest::TempDir dir;
  std::filesystem::create_directories("data/stg4");
  qmtest::WriteAll("data/stg4/a.stg4_807", "x");
  SoftDDraw7Config() = SoftDDraw7Settings{};
  HostDesktop() = cDesktopMode{};
  ASSERT_TRUE(DDInit(false, nullptr, 640, 480, 8, 0, 0, 1, 60, 0, g_SystemSD, g_SystemSDInfo, SYSTEM_SD_COUNT, 0));
  ASSERT_TRUE(g_lpDDPalette);
  const PALETTEENTRY key{255, 0, 255, 0};
  g_ScreenPalette[0] = key;
  g_lpDDPalette->SetEntries(0, 0, 256, g_ScreenPalette);
  auto same = [](const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
  };
  struct CASE {
    const char* szWhat;
    bool bSave, bConfirm;
  } cases[] = {{"open, confirmed", false, true},
               {"open, cancelled", false, false},
               {"save, confirmed", true, true},
               {"save, cancelled", true, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.szWhat);
    PALETTEENTRY seen = key;
    HostQueueCall([&] { seen = g_lpDDPalette->Entries()[0]; });
    if (c.bConfirm) HostQueueText(c.bSave ? "b.stg4_807" : "a.stg4_807");
    HostQueueKey(c.bConfirm ? VK_RETURN : VK_ESCAPE);
    char sz[260];
    BOOL bChosen = c.bSave ? SaveFileDialog(nullptr, sz, "data\\stg4\\", "t", "S\0*.stg4_*\0", "stg4_*", 0)
                           : OpenFileDialog(nullptr, sz, sizeof(sz), "data\\stg4\\", "t", "S\0*.stg4_*\0",
                                            "stg4_*", 0, nullptr);
    EXPECT_EQ(bChosen, c.bConfirm ? 1 : 0);
    EXPECT_TRUE(same(seen, PALETTEENTRY{0, 0, 0, 0}));
    EXPECT_TRUE(same(g_lpDDPalette->Entries()[0], key));
  }
  // Resets the display globals so that later tests start without a display.
  DDRelease();
  for (DDSURFACEDATA& sd : g_SystemSD) sd = DDSURFACEDATA{};
  g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  g_bDDInit = 0;
  g_bDDInitOnce = 0;
  g_ScreenPalette[0] = PALETTEENTRY{};
}

// Its OK fails once, as a command handler that throws.
class cFailingDlg : public cTestDlg {
 public:
  // Throws on the first OK only; the next OK runs the normal path.
  int OnCommand(WPARAM w, LPARAM l) override {
    if (LOWORD(w) == 1000 && m_bFail) {
      m_bFail = false;
      throw std::runtime_error("command failed");
    }
    return cTestDlg::OnCommand(w, l);
  }
  bool m_bFail = true;
};

// After the exception the dialog is expected to hold no window and leave no active window, so the
// second DoModal can start fresh and return 1.
TEST_F(FrameworkTest, DialogLeftByAFailureCanRunAgain) {
  cFailingDlg dlg;
  HostQueueKey(VK_RETURN);
  EXPECT_THROW(dlg.DoModal(0), std::runtime_error);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  HostQueueKey(VK_RETURN);
  EXPECT_EQ(dlg.DoModal(0), 1);
}

}  // namespace
