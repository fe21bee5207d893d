// Database rows that name a file: dedicated character bitmaps, pictures, music pieces and
// sound effects.
#pragma once
#include <cstdint>
#include <string>

#include "base/record.h"

// A bitmap dedicated to characters ("Bmp_CharaExc.dat").
class cEdBmpCharaExc : public cRecord {
 public:
  cEdBmpCharaExc();
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;

  std::string m_strName;
  int32_t m_nExtra = 0;       // stored and read back only
  std::string m_strFile;      // the picture file
  int32_t m_bOwnCellSize = 0;  // 0: the bitmap is cut into 32-pixel cells
  int32_t m_nCellSize = 2;     // in units of 32 pixels
};

// A picture ("Picture.dat") and a music piece ("Bgm.dat") share one layout.
class cEdPicture : public cRecord {
 public:
  cEdPicture();
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;

  std::string m_strName;
  int32_t m_nExtra = 0;
  std::string m_strFile;
};

class cEdBgm : public cEdPicture {};

// A sound effect ("Sound.dat").
class cEdSound : public cRecord {
 public:
  cEdSound();
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;

  std::string m_strName;
  std::string m_strFile;  // the wave file
  int32_t m_nExtra = 0;
};
