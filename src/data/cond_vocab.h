// The names and ranges of what conditions and the status commands test and change.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/cmd_vocab.h"

// A numeric status: its name, the range of its values, and whether a condition may give the
// comparison value as a percentage of a maximum (nPercentOf: that status's code, -1 none).
struct STATUSDESC {
  std::string strName;
  int32_t nMin;
  int32_t nMax;
  int32_t nPercentOf;
};

// An on/off-like status: its name, its value range, its first value and the value names
// (for the values nBase, nBase + 1, ...).
struct FLAGSTATUSDESC {
  std::string strName;
  int32_t nMin;
  int32_t nMax;
  int32_t nBase;
  STRLIST astrValue;
};

extern const STRLIST g_astrCondKind;     // condition kinds 0..7
extern const STRLIST g_astrCondMode;     // list modes 0, 1
extern const STRLIST g_astrDistShape;    // distance shapes 0..6
extern const STRLIST g_astrDistOp;       // "以内", "外"
extern const STRLIST g_astrCompare;      // comparison codes 0..7
extern const STRLIST g_astrCalcOp;       // operators of the status operation
extern const std::vector<STATUSDESC> g_aCharaStatus;      // codes 0..14
extern const std::vector<STATUSDESC> g_aSysStatus;        // codes 0..4
extern const std::vector<FLAGSTATUSDESC> g_aFlagStatus;   // codes 0..6
extern const std::vector<FLAGSTATUSDESC> g_aSysFlagStatus;  // two entries, left empty
