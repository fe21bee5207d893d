// Character effects ("CharaEffect.dat") and screen effects ("ScrEffect.dat"): a kind and five
// parameters whose meaning per kind the effect parameter tables give.
#pragma once
#include <cstdint>
#include <string>

#include "base/record.h"

class cEdCharaEffect : public cRecord {
 public:
  cEdCharaEffect();
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;

  std::string m_strName;
  int32_t m_nKind = 1;         // 0 none
  int32_t m_anParam[5] = {};   // 0: run time in tenths of a second; mostly 1 start and 2 end value
};
static_assert(sizeof(cEdCharaEffect::m_anParam) == 20);

// The same layout; only the upgrade of old files differs.
class cEdScrEffect : public cEdCharaEffect {
 public:
  bool Read(cRecFile& fp) override;
};
