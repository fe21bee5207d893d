/*
 * An effect row is its record body followed by its owned frame list; Read and Write handle the
 * list after the body in the same order. m_nExtra is registered from version 151 but zeroed for
 * files older than 153.
 */
#include "data/db_effect.h"

#include "data/db_list_read.h"

cEdEffectPart::cEdEffectPart() {
  Reset();
  m_nTime = 1;
}

void cEdEffectPart::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_nCell, 1);
  AddIntField(&m_nTime, 1);
}

cEdEffect::cEdEffect() { SetDefault(); }

void cEdEffect::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  AddStringField(&m_strName);
  if (nVersion >= 151) AddIntField(&m_nExtra, 1);
  AddStringField(&m_strFile);
  AddIntField(&m_nWidth, 1);
  AddIntField(&m_nHeight, 1);
  AddIntField(&m_bScale, 1);
}

void cEdEffect::SetDefault() {
  Reset();
  m_nExtra = 0;
  m_nWidth = 32;
  m_nHeight = 32;
  m_bScale = 0;
  // A new effect has one frame, whose time is 1.
  m_vecFrame.assign(1, cEdEffectPart());
}

bool cEdEffect::Read(cRecFile& fp) {
  if (!cRecord::Read(fp)) return false;
  if (!ReadOwnedList(fp, m_vecFrame)) return false;
  if (g_nReadVersion < 153) m_nExtra = 0;
  return true;
}

bool cEdEffect::Write(cRecFile& fp) {
  cRecord::Write(fp);
  return WriteVector(fp, m_vecFrame);
}
