// The main window: its procedure, the requests other threads send it, and the process-wide
// flags of the program's life (started by the editor, game started, application active).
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

extern int32_t g_bFromEditor;
extern std::atomic<uint8_t> g_bGameStarted;
extern std::atomic<int32_t> g_bAppActive;
// A close asked for before the game started: start-up stops at its next step.
extern std::atomic<int32_t> g_bCloseRequested;

// Hand-over of the dialog requests: the sender clears the flag and waits for it.
extern std::atomic<int32_t> g_bNameInputDone;
extern std::atomic<int32_t> g_bFileDlgDone;
extern std::atomic<int32_t> g_bFileDlgResult;

// Decided by start-up.
extern int32_t g_bWindowModeCfg;
extern int32_t g_bTestPlay;

// The requests of other threads: send, then wait for the handler's done flag. 0 ("cancelled")
// when the request cannot be delivered or the program is closing; else the dialog's result.
int RequestNameInput();
int RequestFileDialog(UINT uMsg, WPARAM wParam = 0);
