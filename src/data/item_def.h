// Item definitions: an entry of a palette or an item placed on the stage grid.
#pragma once
#include <cstdint>
#include <vector>

#include "data/cmd.h"
#include "data/placed_def.h"

class cEdItem : public cEdPlaced {
 public:
  static constexpr int INHERIT_GROUPS = 13;

  cEdItem();
  cEdItem(const cEdItem& src) : cEdPlaced() { *this = src; }
  cEdItem& operator=(const cEdItem& src) = default;  // commands copy their sub-records deeply
  ~cEdItem() override = default;

  // Cleared, 13 clear inherit flags, item sheet, shown when taken, size 1, layer 6; position,
  // conditions and commands stay.
  void SetDefault();
  void RegisterFields(unsigned nVersion) override;

  void Inherit() override;
  // Inheritance, size and sound in range; conditions and commands checked.
  void Validate() override;
  // The palette references of the commands.
  void ValidateCmdRefs();

  int16_t m_nOptionA = 0;
  int16_t m_nOptionB = 0;
  int8_t m_nZ = 6;
  int8_t m_nTakeMode = 0;     // 0 once, 1 any number of times, 2 cannot be taken
  int8_t m_bShowTaken = 1;
  int8_t m_nScale = 1;
  int16_t m_nSound = 0;
  std::vector<cEdCmd> m_vecCmd;

 protected:
  // The commands follow the conditions.
  bool ReadOwnParts(cRecFile& fp) override;
  bool WriteOwnParts(cRecFile& fp) override;
};
