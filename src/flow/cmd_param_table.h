// The table of arrangeable command parameters: for each of the 40 command kinds (character-command
// numbering; item kind k uses entry k + 15), the parameters an arrange may change, with the range
// the result is clamped to.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct CMDPARAMDESC {
  std::string m_strName;  // CP932 label
  int32_t m_nMin = 0;
  int32_t m_nMax = 0;
};

constexpr int CMD_KIND_COUNT = 40;

extern std::vector<std::vector<CMDPARAMDESC>> g_vecCmdParamDesc;

// Fills g_vecCmdParamDesc; called once by start-up before any project file is read.
void BuildCmdParamTable();
