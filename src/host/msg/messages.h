// Thread message queues, window handles and procedures, sends between threads, and the suspension
// gates that stand in for suspending a thread: what the system's code knew as Win32 messages.
#pragma once
#include <atomic>
#include <cstdint>

#include "host/wintypes.h"

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

using WNDPROC = LRESULT (*)(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------- threads and their queues

// A small integer per thread that posts can name. A thread not started through HostCreateThreadQueue
// gets its queue at its first call; its queue goes when the thread ends.
DWORD GetCurrentThreadId();

// The queue of a thread about to be started, made before it runs, so that posts to the returned id
// succeed at once. The new thread takes it with HostBindThreadQueue as its first act and gives it up
// with HostReleaseThreadQueue as its last; after that, posts to the id fail.
DWORD HostCreateThreadQueue();
void HostBindThreadQueue(DWORD dwThreadId);
void HostReleaseThreadQueue();
// A queue made for a thread that could not be started.
void HostDiscardThreadQueue(DWORD dwThreadId);
// Empties the calling thread's queue and clears its quit flag and pending sends (tests).
void HostResetThreadQueue();

// ---------------------------------------------------------------- posting and taking

// Posting to a null window posts to the calling thread's own queue, as Win32 did. Posting WM_QUIT
// also sets the target thread's quit flag. False when the window or the thread's queue does not exist.
BOOL PostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD dwThreadId, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Posts WM_QUIT with the exit code to the calling thread.
void PostQuitMessage(int nExitCode);

// Whether WM_QUIT was ever posted to the calling thread (or to the given thread).
bool HostQuitRequested();
bool HostQuitRequested(DWORD dwThreadId);

// A safe point; serves the sends pending for the calling thread; then takes (PM_REMOVE) or looks at
// the first message of its queue within the range (both bounds 0: any message) addressed to hWnd
// (null: any window or none).
BOOL PeekMessage(MSG* pMsg, HWND hWnd, UINT uMin, UINT uMax, UINT uRemove);
// As PeekMessage with PM_REMOVE, waiting until a message comes. 0 when the message is WM_QUIT.
BOOL GetMessage(MSG* pMsg, HWND hWnd, UINT uMin, UINT uMax);
// Waits until the calling thread's queue holds a message or a send is pending for it.
BOOL WaitMessage();
// As WaitMessage for at most dwMs milliseconds of the clock; true when something came or the thread
// was woken.
// With the fake clock it does not block: the clock moves on by dwMs.
BOOL WaitMessageTimeout(DWORD dwMs);

// Wakes the thread if it waits in WaitMessageTimeout (a frame to show, say) without posting anything.
void HostWakeThread(DWORD dwThreadId);
// A function called whenever something is posted or sent to the thread or it is woken, for a thread
// that waits elsewhere than in its queue (the UI thread waiting for window events). It must not post.
using WAKEFN = void (*)();
void HostSetThreadWaker(DWORD dwThreadId, WAKEFN pfnWake);

// Keyboard messages come already translated from the window layer; kept for the loops' shape.
BOOL TranslateMessage(const MSG* pMsg);
// Calls the procedure of the message's window when the calling thread owns it; 0 otherwise.
LRESULT DispatchMessage(const MSG* pMsg);

// A close asked for from outside the program (SIGTERM, SIGINT), posted to the UI thread as a thread
// message. Posting it wakes a loop that waits; nested loops end on it as on WM_QUIT.
constexpr UINT WM_HOST_CLOSEREQUEST = 0xBF00;

// One pass of a nested message loop (dialog loops, message boxes, the stage-load pump): serves pending
// sends, then takes one message and dispatches it. WM_QUIT and WM_HOST_CLOSEREQUEST are put back on
// the queue before this returns, so the loop that owns the thread still sees them; the nested loop
// must then end (a box or dialog as cancelled).
enum ePUMP { PUMP_IDLE = 0, PUMP_DISPATCHED = 1, PUMP_QUIT = 2 };
int HostPumpNested(MSG* pMsg = nullptr);

// ---------------------------------------------------------------- windows

// A window belongs to the thread that made it; its procedure runs on that thread.
HWND HostCreateWindowHandle(WNDPROC pProc = nullptr);
void HostSetWindowProc(HWND hWnd, WNDPROC pProc);
void HostDestroyWindowHandle(HWND hWnd);
BOOL IsWindow(HWND hWnd);
// The thread that owns the window, 0 when there is no such window.
DWORD HostWindowThread(HWND hWnd);
// On the owning thread: WM_DESTROY to the procedure, then the handle is gone. FALSE elsewhere.
BOOL DestroyWindow(HWND hWnd);
// WM_CLOSE destroys the window; everything else gives 0.
LRESULT DefWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------- sends

// On the thread that owns the window: a direct call of its procedure. From another thread: a request
// on the owner's queue that the owner serves in its next pump (PeekMessage, GetMessage, HostPumpNested
// or HostServeSends); the sender waits for the result. Once shutdown has begun, or when the sender
// itself is told to quit, the sender stops waiting and gets 0.
LRESULT SendMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Runs the sends pending for the calling thread; the number run. Every pump calls it.
int HostServeSends();

// A request whose handler sets bDone before it returns (the dialog requests): sends it, then waits for
// bDone. 1 when the request was handled, 0 ("cancelled") when shutdown began or the calling thread was
// told to quit first.
BOOL SendDialogRequest(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, const std::atomic<int32_t>& bDone);

// Marks the start of shutdown: every waiting sender is released with 0, later sends return 0 at once.
void HostBeginShutdown();
bool HostShutdownBegun();
// Clears the mark (tests).
void HostResetShutdown();

// ---------------------------------------------------------------- suspension gates

// A thread cannot be suspended from outside here. Suspending closes the thread's gate and returns at
// once; the thread stops at its next safe point (frame start, Sleep, message waits and peeks) until
// the gate opens again. Suspensions count, as SuspendThread's did. A thread told to quit passes its gate.
BOOL HostSuspendThread(DWORD dwThreadId);
BOOL HostResumeThread(DWORD dwThreadId);
// A thread given up on: from its next safe point on it stands still for good.
void HostParkThread(DWORD dwThreadId);
// The calling thread's safe point.
void HostSafePoint();
