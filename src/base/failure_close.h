// A failure that closes the game says why, once: the reason goes to the report log and stderr when
// it happens and is kept, and the close shows it in an error box unless one has already shown it.
#pragma once
#include <string>

#include "host/wintypes.h"

// Writes the reason (CP932) to the report log and stderr; the first reason of the run is kept for
// the close.
void ReportFailure(const std::string& strText);
// ReportFailure, then WM_CLOSE posted to hWnd.
void ReportFailureAndClose(const std::string& strText, HWND hWnd);
// Whether a failure has been reported (the game is closing on it).
bool FailureReported();
// The kept reason when no error box has shown it yet; from then on it counts as shown.
bool TakeFailureForBox(std::string& strText);
// The text of an error box being shown: a kept reason of the same text needs no box of its own.
void NoteErrorBoxShown(const char* szText);
// Forgets the kept reason (a test that starts afresh).
void ResetFailureReason();
