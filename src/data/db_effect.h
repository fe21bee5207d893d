// Animated effects ("Effect.dat") and their frames.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"

class cEdEffectPart : public cRecord {
 public:
  cEdEffectPart();
  void RegisterFields(unsigned nVersion) override;

  int32_t m_nCell = 0;
  int32_t m_nTime = 1;  // tenths of a second
};

class cEdEffect : public cRecord {
 public:
  cEdEffect();
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;
  void SetDefault();

  std::string m_strName;
  int32_t m_nExtra = 0;
  std::string m_strFile;
  int32_t m_nWidth = 32;
  int32_t m_nHeight = 32;
  int32_t m_bScale = 0;  // a hit effect may be enlarged by the hit's factor
  std::vector<cEdEffectPart> m_vecFrame;
};
