/*
 * Bounds-checked lookups in the path and extension tables. An index outside a table gives an empty
 * text.
 */
#include "data/data_paths.h"

#include "base/path_table.h"

const char* PathEntry(int nIndex) {
  return (nIndex >= 0 && nIndex < PATH_COUNT) ? g_astrPath[nIndex].c_str() : "";
}

const char* ExtEntry(int nIndex) { return (nIndex >= 0 && nIndex < EXT_COUNT) ? g_astrExt[nIndex].c_str() : ""; }
