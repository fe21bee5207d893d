// Lines a person at the terminal must see as well: written to the report log (CP932, as every
// line there) and to stderr (UTF-8). Used where the program stops or loses something without a box.
#pragma once

// One line, CP932 text in the format, to the report log (when it can be written) and to stderr.
int ReportPrintfStderr(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));

// A user file that could not be saved: the system's report line and one stderr line.
void ReportSaveFailed(const char* szPath);
