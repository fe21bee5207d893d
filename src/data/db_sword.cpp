/*
 * A sword type row is its record body followed by its owned frame list, read and written in that
 * order. m_nExtra is registered from 151 and zeroed for files older than 153.
 */
#include "data/db_sword.h"

#include "data/db_list_read.h"

cEdSwordFrame::cEdSwordFrame() {
  Reset();
  // Mirroring on X is the default, which files before 138 keep since they do not store it.
  m_bMirrorX = 1;
}

void cEdSwordFrame::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  AddIntField(&m_nOffsetX, 1);
  AddIntField(&m_nOffsetY, 1);
  if (nVersion >= 138) {
    AddIntField(&m_bMirrorX, 1);
    AddIntField(&m_bMirrorY, 1);
  }
  AddIntField(&m_nPlace, 1);
  AddIntField(&m_nSrcX, 1);
  AddIntField(&m_nSrcY, 1);
  AddIntField(&m_nWidth, 1);
  AddIntField(&m_nHeight, 1);
  AddIntField(&m_nTime, 1);
}

cEdSwordType::cEdSwordType() { SetDefault(); }

void cEdSwordType::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  AddStringField(&m_strName);
  if (nVersion >= 151) AddIntField(&m_nExtra, 1);
  AddStringField(&m_strFile1);
  AddStringField(&m_strFile2);
}

void cEdSwordType::SetDefault() {
  Reset();
  m_nExtra = 0;
  // The single default frame gets time 1 in place of the frame's own 0.
  m_vecFrame.assign(1, cEdSwordFrame());
  m_vecFrame[0].m_nTime = 1;
}

bool cEdSwordType::Read(cRecFile& fp) {
  if (!cRecord::Read(fp)) return false;
  if (!ReadOwnedList(fp, m_vecFrame)) return false;
  if (g_nReadVersion < 153) m_nExtra = 0;
  return true;
}

bool cEdSwordType::Write(cRecFile& fp) {
  cRecord::Write(fp);
  return WriteVector(fp, m_vecFrame);
}
