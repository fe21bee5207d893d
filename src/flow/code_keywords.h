// The keywords of the "コードの実行" command's expression language: functions, operators, object
// prefixes, variable scopes, character statuses and system statuses. Each table ends with an
// empty entry; a keyword's index is its position.
#pragma once
#include <string>
#include <vector>

using CODEKEYWORDS = std::vector<std::string>;

extern const CODEKEYWORDS g_astrCodeFunc;       // "rand"
extern const CODEKEYWORDS g_astrCodeOp;         // operators 0..5: = + - * / %
// Precedence level by operator index: 0 binds first (* / %), then 1 (+ -), then 2 (=).
extern const std::vector<int> g_anCodeOpPrec;
extern const CODEKEYWORDS g_astrCodeObj;        // objects 0..7: my tg tg1..tg4 pl sys
extern const CODEKEYWORDS g_astrCodeVar;        // variable scopes: C common, S stage
extern const CODEKEYWORDS g_astrCodeStatus;     // character statuses 0..21
extern const CODEKEYWORDS g_astrCodeSysStatus;  // system statuses 0..4
