// Lines a person must see as well as the report log: written to the report log (CP932, as every
// line there) and to stderr (UTF-8) where the program stops or loses something without a box, or
// shown in a box where play goes on.
#pragma once
#include <string>

// One line, CP932 text in the format, to the report log (when it can be written) and to stderr.
int ReportPrintfStderr(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));

// A user file that could not be saved: the system's report line and one stderr line; with the
// errno of the failed write (0: unknown) a line saying why follows.
void ReportSaveFailed(const char* szPath, int nErrno = 0);
// The same report line, and a box that tells the player, who goes on playing (a save the player
// asked or waits for); without a window the box goes to stderr.
void ReportSaveFailedBox(const char* szPath, int nErrno);
// The same line and box for a save the program would not make, with the reason (CP932) below it.
void ReportSaveRefusedBox(const char* szPath, const std::string& strWhy);
// A failure the player must learn of while play goes on: one report line (CP932; "\n" makes a
// second) and the same text in an error box, shown also when the log cannot be written.
void ReportLineAndBox(const std::string& strText);
// Why a write failed, as the player reads it (CP932); empty for 0.
std::string WriteErrorText(int nErrno);
