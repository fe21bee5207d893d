/*
 * Three row kinds register their fields by data version and zero m_nExtra for files older than
 * 153. The sound row stores m_nExtra after its file name, while the other two store it before.
 */
#include "data/db_file_rows.h"

// Files before version 153 carried an extra number of another meaning; it is dropped.
constexpr unsigned EXTRA_NUMBER_VERSION = 153;

// A cell size of 2 means 64-pixel cells, since the unit is 32 pixels.
cEdBmpCharaExc::cEdBmpCharaExc() {
  Reset();
  m_nCellSize = 2;
}

void cEdBmpCharaExc::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  AddStringField(&m_strName);
  if (nVersion >= 152) AddIntField(&m_nExtra, 1);
  AddStringField(&m_strFile);
  // Files before 172 do not carry these two fields. A row then keeps its defaults, or what it
  // held, because ReadRowList reads over existing rows.
  if (nVersion >= 172) {
    AddIntField(&m_bOwnCellSize, 1);
    AddIntField(&m_nCellSize, 1);
  }
}

bool cEdBmpCharaExc::Read(cRecFile& fp) {
  if (!cRecord::Read(fp)) return false;
  if (g_nReadVersion < EXTRA_NUMBER_VERSION) m_nExtra = 0;
  return true;
}

cEdPicture::cEdPicture() { Reset(); }

void cEdPicture::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  AddStringField(&m_strName);
  if (nVersion >= 151) AddIntField(&m_nExtra, 1);
  AddStringField(&m_strFile);
}

bool cEdPicture::Read(cRecFile& fp) {
  if (!cRecord::Read(fp)) return false;
  if (g_nReadVersion < EXTRA_NUMBER_VERSION) m_nExtra = 0;
  return true;
}

cEdSound::cEdSound() { Reset(); }

void cEdSound::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  AddStringField(&m_strName);
  AddStringField(&m_strFile);
  if (nVersion >= 151) AddIntField(&m_nExtra, 1);
}

bool cEdSound::Read(cRecFile& fp) {
  if (!cRecord::Read(fp)) return false;
  if (g_nReadVersion < EXTRA_NUMBER_VERSION) m_nExtra = 0;
  return true;
}
