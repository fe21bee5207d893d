// printf-style formatting appended to a text (the appending twin of StrFormat).
#pragma once
#include <string>

void StrPrintfAppend(std::string& s, const char* szFormat, ...) __attribute__((format(printf, 2, 3)));
