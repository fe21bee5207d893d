/*
 * Defines the keyword tables of the code expression language; a keyword's number is its position
 * in its table, and each table closes with an empty entry.
 */
#include "flow/code_keywords.h"

// Plain ASCII keywords: the tables depend on no other global object.
const CODEKEYWORDS g_astrCodeFunc = {"rand", ""};
const CODEKEYWORDS g_astrCodeOp = {"=", "+", "-", "*", "/", "%", ""};
// One level per operator, six in all, with no level for the closing empty entry.
const std::vector<int> g_anCodeOpPrec = {2, 1, 1, 0, 0, 0};
const CODEKEYWORDS g_astrCodeObj = {"my", "tg", "tg1", "tg2", "tg3", "tg4", "pl", "sys", ""};
const CODEKEYWORDS g_astrCodeVar = {"C", "S", ""};
const CODEKEYWORDS g_astrCodeStatus = {
    "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8",  // character variables 1..8
    "hp", "sp", "mhp", "msp", "cid", "z", "mark", "sight",
    "power", "imp", "def", "impd", "stop", "getsc", ""};
const CODEKEYWORDS g_astrCodeSysStatus = {"time", "scrlx", "scrly", "score", "life", ""};
