// The start dialog's choices, kept in user_data\Boot.dat: the drawing mode and the switch that
// stops the question from being asked again.
#pragma once
#include <cstdint>

#include "base/record.h"

class cBootData : public cRecord {
 public:
  cBootData();
  cBootData(const cBootData& src) : cRecord() { *this = src; }
  cBootData& operator=(const cBootData& src);
  void RegisterFields(unsigned nVersion) override;

  int32_t m_nDrawMode = 1;  // 1 Direct3D, 0 DirectDraw
  int32_t m_bNoAsk = 0;     // 1: do not show the start dialog again
};

extern cBootData g_BootData;
