// The window functions of the dialog toolkit: dialogs made from templates, their controls, focus,
// properties, geometry, scroll bars, the thread keyboard hook and the input-method context, in the
// shape the system's code called them. Every dialog lives inside the 640x480 screen picture; screen
// coordinates are pixels of that picture. Everything runs on the UI thread.
#pragma once
#include <cstdint>

#include "host/msg/messages.h"
#include "host/wintypes.h"

using HINSTANCE = void*;
using DLGPROC = WNDPROC;
using HOOKPROC = LRESULT (*)(int nCode, WPARAM wParam, LPARAM lParam);
struct HHOOK__;
using HHOOK = HHOOK__*;
struct HIMC__;
using HIMC = HIMC__*;

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

// Window styles.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD SBS_VERT = 0x1;

constexpr int GWL_WNDPROC = -4;
constexpr int GWL_HINSTANCE = -6;
constexpr int GWL_STYLE = -16;

// System metrics of the toolkit's drawn frames.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr UINT SPI_GETWORKAREA = 0x0030;

// Control messages and notifications.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BN_CLICKED = 0;
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;

// Scroll bars.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr UINT SIF_RANGE = 0x1;
constexpr UINT SIF_PAGE = 0x2;
constexpr UINT SIF_POS = 0x4;
constexpr UINT SIF_TRACKPOS = 0x10;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;
constexpr UINT SWP_NOSIZE = 0x1;
constexpr UINT SWP_NOMOVE = 0x2;
constexpr UINT SWP_NOZORDER = 0x4;

// The keyboard hook and the input method.
constexpr int WH_KEYBOARD = 2;
constexpr int HC_ACTION = 0;
constexpr int HC_NOREMOVE = 3;
constexpr DWORD GCS_COMPSTR = 0x0008;

constexpr WORD LOWORD(uint64_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uint64_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) { return (lo & 0xFFFF) | ((hi & 0xFFFF) << 16); }

// ---------------------------------------------------------------- dialogs

// Builds the dialog of template nResID (HostRegisterDialogTemplate), sends WM_INITDIALOG and runs it
// until EndDialog; then destroys it. The result given to EndDialog; -1 when the template is unknown;
// 0 when the program is told to quit while the dialog runs.
LRESULT DialogBoxParamA(HINSTANCE hInst, int nResID, HWND hParent, DLGPROC pProc, LPARAM lInit);
BOOL EndDialog(HWND hDlg, LRESULT nResult);

HWND GetDlgItem(HWND hDlg, int nID);
// A scroll-bar control made at run time inside a dialog (zero size until it is placed).
HWND CreateScrollBarWindow(HWND hDlg, int nID, BOOL bVertical);
int GetDlgCtrlID(HWND hWnd);
HWND GetParent(HWND hWnd);

// Texts are CP932.
BOOL SetWindowTextA(HWND hWnd, const char* szText);
// Copies at most nMax - 1 bytes and a NUL, never half of a double-byte character; the length copied.
int GetWindowTextA(HWND hWnd, char* szOut, int nMax);
int GetWindowTextLengthA(HWND hWnd);
BOOL SetDlgItemTextA(HWND hDlg, int nID, const char* szText);
UINT GetDlgItemTextA(HWND hDlg, int nID, char* szOut, int nMax);

// ---------------------------------------------------------------- geometry

BOOL GetWindowRect(HWND hWnd, RECT* pRect);
BOOL GetClientRect(HWND hWnd, RECT* pRect);
BOOL ClientToScreen(HWND hWnd, POINT* pPoint);
BOOL ScreenToClient(HWND hWnd, POINT* pPoint);
BOOL SetWindowPos(HWND hWnd, HWND hAfter, int x, int y, int cx, int cy, UINT uFlags);
BOOL MoveWindow(HWND hWnd, int x, int y, int cx, int cy, BOOL bRepaint);
int GetSystemMetrics(int nIndex);
// SPI_GETWORKAREA gives the whole screen picture.
BOOL SystemParametersInfoA(UINT uAction, UINT uParam, void* pvParam, UINT fWinIni);

// A top-level window that is not a dialog (the main window) takes part in the geometry functions
// once it is known here: its outer rectangle on the screen and its style.
void HostRegisterTopWindow(HWND hWnd, const RECT& rcWindow, DWORD dwStyle);
void HostForgetTopWindow(HWND hWnd);
// Where a top window's client area begins on the screen, as ClientToScreen gives it, from any
// thread; FALSE for a window that is not a known top window.
BOOL HostClientOriginOnScreen(HWND hWnd, POINT* pPoint);

// ---------------------------------------------------------------- state

LONG GetWindowLongA(HWND hWnd, int nIndex);
LONG SetWindowLongA(HWND hWnd, int nIndex, LONG nValue);
HINSTANCE HostInstanceOf(HWND hWnd);
// The procedure of a toolkit window, and replacing it (subclassing); the old one is returned.
WNDPROC GetWindowProcedure(HWND hWnd);
WNDPROC SetWindowProcedure(HWND hWnd, WNDPROC pProc);
LRESULT CallWindowProc(WNDPROC pProc, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

BOOL SetPropA(HWND hWnd, const char* szName, void* pData);
void* GetPropA(HWND hWnd, const char* szName);
void* RemovePropA(HWND hWnd, const char* szName);

// Focus moves send EN_KILLFOCUS to the dialog when an edit control loses it.
HWND SetFocus(HWND hWnd);
HWND GetFocus();
// The dialog on top.
HWND GetActiveWindow();

BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmd);
BOOL IsWindowVisible(HWND hWnd);

// The pointer on the screen picture.
BOOL GetCursorPos(POINT* pPoint);
BOOL SetCursorPos(int x, int y);

// nBar SB_CTL: the scroll-bar control hWnd itself; SB_HORZ, SB_VERT: a window's own bars.
int SetScrollInfo(HWND hWnd, int nBar, const SCROLLINFO* pInfo, BOOL bRedraw);
BOOL GetScrollInfo(HWND hWnd, int nBar, SCROLLINFO* pInfo);

// ---------------------------------------------------------------- keyboard hook and input method

// A keyboard hook of the calling thread: every key that reaches a dialog passes it first, with
// wParam the virtual key and lParam bit 31 set for a release. A non-zero result swallows the key.
HHOOK SetWindowsHookExA(int idHook, HOOKPROC pProc, HINSTANCE hMod, DWORD dwThreadId);
LRESULT CallNextHookEx(HHOOK hHook, int nCode, WPARAM wParam, LPARAM lParam);
BOOL UnhookWindowsHookEx(HHOOK hHook);

// The composition of the input method (typed text not yet committed).
HIMC ImmGetContext(HWND hWnd);
LONG ImmGetCompositionStringA(HIMC hIMC, DWORD dwIndex, void* pBuf, DWORD dwBufLen);
BOOL ImmReleaseContext(HWND hWnd, HIMC hIMC);
