/*
 * Holds the global option record, whose defaults are music on, volume 7 and name "aaa", and loads
 * and saves it at the option path.
 */
#include "data/option_data.h"

#include "data/data_paths.h"
#include "data/record_save.h"

cOptionData g_OptionData;

cOptionData::cOptionData() {
  RegisterFields(DATA_VERSION);
  Reset();
  m_bMusic = 1;
  m_nSeVolume = 7;
  m_strName = "aaa";
}

void cOptionData::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_nPalette, 1);
  AddIntField(&m_bMusic, 1);
  AddIntField(&m_nSeVolume, 1);
  AddIntField(&m_nRankMode, 1);
  AddStringField(&m_strName);
}

BOOL LoadOptionData(cOptionData& opt) {
  cOptionData loaded;
  // The file is read into a temporary, so a failed load leaves opt untouched.
  if (!loaded.Load(PathEntry(PATH_OPTION))) return 0;
  opt = loaded;
  return 1;
}

BOOL SaveOptionData(cOptionData& opt) { return SaveRecordReported(opt, PathEntry(PATH_OPTION), TRUE); }
