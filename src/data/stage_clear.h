// One numbered stage of the save data: whether it was cleared and its best score.
#pragma once
#include <cstdint>

#include "base/record.h"

class cStageClear : public cRecord {
 public:
  cStageClear();
  cStageClear(const cStageClear& src) : cRecord() { *this = src; }
  cStageClear& operator=(const cStageClear& src);
  void RegisterFields(unsigned nVersion) override;

  int32_t m_bCleared = 0;
  int32_t m_nBestScore = 0;
};
