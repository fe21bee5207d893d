/*
 * Defines the global boot record, which registers the drawing mode and then the do-not-ask switch,
 * and defaults them to 1 and 0.
 */
#include "frontend/boot_data.h"

cBootData g_BootData;

cBootData::cBootData() {
  RegisterFields(DATA_VERSION);
  Reset();
  m_bNoAsk = 0;
  m_nDrawMode = 1;
}

cBootData& cBootData::operator=(const cBootData& src) {
  cRecord::operator=(src);
  m_nDrawMode = src.m_nDrawMode;
  m_bNoAsk = src.m_bNoAsk;
  return *this;
}

void cBootData::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_nDrawMode, 1);
  AddIntField(&m_bNoAsk, 1);
}
