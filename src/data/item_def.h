// Item definitions: an entry of a palette or an item placed on the stage grid.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/record.h"
#include "data/cmd.h"
#include "data/cond.h"

class cEdItem : public cRecord {
 public:
  static constexpr int INHERIT_GROUPS = 13;

  cEdItem();
  cEdItem(const cEdItem& src);
  cEdItem& operator=(const cEdItem& src);
  ~cEdItem() override = default;

  // Cleared, 13 clear inherit flags, item sheet, shown when taken, size 1, layer 6; position,
  // conditions and commands stay.
  void SetDefault();
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;

  void Inherit();
  // Inheritance, size and sound in range; conditions and commands checked.
  void Validate();
  // The palette references of the commands.
  void ValidateCmdRefs();

  int16_t m_nX = 0;
  int16_t m_nY = 0;
  int8_t m_nInheritKind = 0;
  int16_t m_nInheritIndex = 0;
  std::vector<uint8_t> m_vecInheritFlag;
  std::string m_strName;
  std::vector<cEdCond> m_vecCond;
  int8_t m_nCondMode = 0;
  int8_t m_bCondLatch = 0;
  int16_t m_nOptionA = 0;
  int16_t m_nOptionB = 0;
  int16_t m_nCell = 0;
  int8_t m_nSheetKind = 2;
  int16_t m_nSheetNo = 0;
  int8_t m_nZ = 6;
  int8_t m_bHidden = 0;
  int8_t m_bIcon = 0;
  int16_t m_nIcon = 0;
  int8_t m_nTakeMode = 0;     // 0 once, 1 any number of times, 2 cannot be taken
  int8_t m_bShowTaken = 1;
  int8_t m_nScale = 1;
  int16_t m_nSound = 0;
  std::vector<cEdCmd> m_vecCmd;
};
