// A flow of a character while it runs. The flow engine fills it in; the character keeps one per
// flow definition.
#pragma once
#include <cstdint>

class cFlowRun {
 public:
  int32_t m_nId = 0;  // unique within the character
};
