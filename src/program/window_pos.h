// Where the main window was when the game closed (user_data\Window.dat).
#pragma once
#include <cstdint>

#include "base/record.h"

class cWindowPos : public cRecord {
 public:
  cWindowPos();
  void RegisterFields(unsigned nVersion) override;
  // The base read, then the position is pulled onto the screen (width and height stay).
  bool Read(cRecFile& fp) override;

  void Set(int x, int y, int nWidth, int nHeight, int bMaximized);

  int32_t m_nX = 0;
  int32_t m_nY = 0;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_bMaximized = 0;
};

extern cWindowPos g_WindowPos;
