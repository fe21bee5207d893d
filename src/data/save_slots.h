// The 99 story save slots (user_data\story\Story01.dat to Story99.dat) as the save and load
// screens list them, and the challenge file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"
#include "host/wintypes.h"

class cSaveData;

constexpr int SAVE_SLOTS = 99;

class cSaveSlot : public cRecord {
 public:
  cSaveSlot();
  void RegisterFields(unsigned nVersion) override;
  void SetFrom(const cSaveData* p);

  int32_t m_bExists = 0;
  SYSTEMTIME m_stSaveTime{};
};

extern std::vector<cSaveSlot> g_SaveSlots;

// The slot file's path: "user_data\story\Story" and nSlot + 1 as two digits, ".dat".
void GetSlotPath(std::string& strOut, int nSlot);
// Refreshes every slot from its file: a slot exists when its file can be read whole.
void ScanSaveSlots(std::vector<cSaveSlot>* pSlots);
// The slot's time stamp as "%04d/%02d/%02d %02d:%02d\n"; empty for an empty slot.
void FormatSaveTime(const cSaveSlot* pSlot, std::string& strOut);
