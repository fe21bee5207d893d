/*
 * Formats into a temporary with StrFormatV, then appends it, leaving the target's existing text in
 * place.
 */
#include "data/str_append.h"

#include <cstdarg>

#include "base/guarded.h"

void StrPrintfAppend(std::string& s, const char* szFormat, ...) {
  std::string strPart;
  va_list args;
  va_start(args, szFormat);
  StrFormatV(strPart, szFormat, args);
  va_end(args);
  s += strPart;
}
