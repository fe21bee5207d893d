/*
 * Keeps the window's place as a record of five int fields in registration order; the constructor
 * registers the fields and then resets them.
 */
#include "program/window_pos.h"

#include <algorithm>

#include "host/present/window_place.h"

cWindowPos g_WindowPos;

cWindowPos::cWindowPos() {
  RegisterFields(DATA_VERSION);
  Reset();
}

void cWindowPos::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_nX, 1);
  AddIntField(&m_nY, 1);
  AddIntField(&m_nWidth, 1);
  AddIntField(&m_nHeight, 1);
  AddIntField(&m_bMaximized, 1);
}

bool cWindowPos::Read(cRecFile& fp) {
  bool bOk = cRecord::Read(fp);
  int nFullW = 0, nFullH = 0;
  HostFullScreenSize(nFullW, nFullH);
  // The clamp runs even when the read failed. On a 1920-wide screen, x = -50 becomes 0 and x =
  // 3000 becomes 1920.
  m_nX = std::clamp(m_nX, 0, std::max(0, nFullW));
  m_nY = std::clamp(m_nY, 0, std::max(0, nFullH));
  return bOk;
}

void cWindowPos::Set(int x, int y, int nWidth, int nHeight, int bMaximized) {
  m_nX = x;
  m_nY = y;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_bMaximized = bMaximized;
}
