// Reading and writing the arrangeable parameters of a command record, by the parameter index of
// the kind's list in g_vecCmdParamDesc (character-command numbering; item kind k uses k + 15).
#pragma once
#include <array>
#include <cstdint>

#include "flow/cmd_param_table.h"

class cEdCmd;

// Reads parameter i, sign-extended; an index the kind does not know, or a record the command
// lacks, leaves nValue as it was.
using GETCMDPARAMFN = void (*)(int32_t& nValue, int i, cEdCmd& cmd);
// Writes parameter i, cut to its field's width; an unknown index or a missing record writes nothing.
using SETCMDPARAMFN = void (*)(int32_t nValue, int i, cEdCmd& cmd);

// Null for a kind that cannot be arranged.
extern const std::array<GETCMDPARAMFN, CMD_KIND_COUNT> g_apfnGetCmdParam;
extern const std::array<SETCMDPARAMFN, CMD_KIND_COUNT> g_apfnSetCmdParam;

// Whether kind k keeps its arrangeable parameters in a record the command may lack (the movement
// record for 2, 5, 6 and 20; the shot record for 11 to 15), and the command has it.
bool HasCmdParamRecord(int k, const cEdCmd& cmd);
