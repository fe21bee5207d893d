// Sword types ("SwordType.dat") and their frames.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"

// One frame of a sword: where it sits by its owner and which part of the sword images it shows.
class cEdSwordFrame : public cRecord {
 public:
  cEdSwordFrame();
  void RegisterFields(unsigned nVersion) override;

  int32_t m_nOffsetX = 0;
  int32_t m_nOffsetY = 0;
  int32_t m_bMirrorX = 1;  // since 138
  int32_t m_bMirrorY = 0;  // since 138
  int32_t m_nPlace = 0;    // frame kind 0..3: in front of, behind, above, below the owner
  int32_t m_nSrcX = 0;     // position of the frame's picture in the sword images
  int32_t m_nSrcY = 0;
  int32_t m_nWidth = 0;    // pixels, multiplied by the sword's scale
  int32_t m_nHeight = 0;
  int32_t m_nTime = 0;     // tenths of a second
};

class cEdSwordType : public cRecord {
 public:
  cEdSwordType();
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;
  void SetDefault();

  std::string m_strName;
  int32_t m_nExtra = 0;
  std::string m_strFile1;
  std::string m_strFile2;
  std::vector<cEdSwordFrame> m_vecFrame;
};
