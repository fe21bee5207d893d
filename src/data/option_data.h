// The player's own settings (user_data\Option.dat): 8-bit palette, music on or off, sound
// volume, ranking registration mode and the fixed ranking name. Values are kept as stored;
// each user clamps a value where it uses it.
#pragma once
#include <cstdint>
#include <string>

#include "base/record.h"
#include "host/wintypes.h"

class cOptionData : public cRecord {
 public:
  cOptionData();
  void RegisterFields(unsigned nVersion) override;

  int32_t m_nPalette = 0;    // 0..23
  int32_t m_bMusic = 1;      // 0..1
  int32_t m_nSeVolume = 7;   // 0..10
  int32_t m_nRankMode = 0;   // 0..3
  std::string m_strName;     // 3 characters
};

extern cOptionData g_OptionData;

// Loads user_data\Option.dat over the record; a missing or unreadable file leaves it as it is.
BOOL LoadOptionData(cOptionData& opt);
// Writes user_data\Option.dat whole; a failure is reported and leaves the old file.
BOOL SaveOptionData(cOptionData& opt);
