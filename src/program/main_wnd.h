// The main window: its procedure, the handlers of the requests other threads send it, and the
// flags of the program's start (game started, close asked for before it).
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/gui/wnd.h"

class cMainWnd : public cWnd {
 public:
  cMainWnd() = default;
  ~cMainWnd() override = default;

  int WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  int MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  virtual void OnCreate() {}

  // The framework's set-up without an owner list, then this window's procedure.
  void Init(int nID, HWND hParent, void* lpOwner);
  // The editor's start and end notices; there is no editor window here, so they go nowhere.
  void NotifyEditorStart();
  void NotifyEditorEnd(int nValue);

  // The procedure registered for the window: every message goes to g_MainWnd.
  static LRESULT StaticWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

  // Whether the first close the window took was posted after a failure (not asked by the player):
  // the program then ends with status 1.
  bool ClosedOnFailure() const { return m_nCloseReason == CLOSEREASON_FAILURE; }
  bool ClosedByPlayer() const { return m_nCloseReason == CLOSEREASON_PLAYER; }

  int32_t m_bCreated = 0;
  int32_t m_bFirstMsg = 0;
  enum eCLOSEREASON { CLOSEREASON_NONE, CLOSEREASON_PLAYER, CLOSEREASON_FAILURE };
  int32_t m_nCloseReason = CLOSEREASON_NONE;  // of the first WM_CLOSE

 private:
  bool m_bFailureBoxOpen = false;  // the first close shows why the game fails
  int OnClose(HWND hWnd, WPARAM wParam);
  int OnNameInput();
  int OnOpenFile(int nMode);
  int OnSaveReplay(WPARAM wParam);
  int OnPlaySE(WPARAM wParam);
};

extern cMainWnd g_MainWnd;

extern std::atomic<uint8_t> g_bGameStarted;
// A close asked for before the game started: start-up stops at its next step.
extern std::atomic<int32_t> g_bCloseRequested;
