// One running copy of the game per user: a named lock that every game of the kit shares, held as an
// exclusive lock on a file in the user's runtime folder ($XDG_RUNTIME_DIR, else a folder of the
// user's own under /tmp). The file holds the process id of the copy that holds the lock, so a new
// copy can tell who runs and ask it to close.
#pragma once
#include <string>

#include "host/wintypes.h"

// Takes the lock of the name (CP932). 1: taken; 0: another copy holds it; -1: the lock file
// cannot be made (then the game runs without the check).
int HostAcquireInstanceLock(const char* szName);
// Gives the lock up (also done when the process ends).
void HostReleaseInstanceLock();
// The process id written by the copy that holds the lock; 0 when there is none or it has ended.
int HostInstanceOwner(const char* szName);
// Asks the process to close (SIGTERM), waits at most dwWaitMs for it to end, then ends it
// (SIGKILL). FALSE when it cannot be signalled at all.
BOOL HostEndProcess(int nPid, DWORD dwWaitMs);
// Where lock files go (tests point it at their own folder; empty restores the default).
void HostSetInstanceLockFolder(const std::string& strFolder);
// The lock file of the name; empty when there is no folder to hold it.
std::string HostInstanceLockPath(const char* szName);
// The user's own lock folder under strBase, "quillmarsh-" and the user id: made with mode 0700 when
// missing, closed to others when it is not; empty when it is not a folder of this user.
std::string HostPrivateLockFolder(const std::string& strBase);

// SIGTERM and SIGINT become a close request: a watching thread posts WM_HOST_CLOSEREQUEST to the
// calling (UI) thread, which wakes whatever loop waits there and ends the box or dialog that runs;
// the main loop takes the request with HostTakeCloseSignal. HostCloseSignalled stays true once a
// signal came (start-up stops at its next step).
void HostInstallCloseSignals();
bool HostTakeCloseSignal();
bool HostCloseSignalled();
