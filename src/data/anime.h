// Animation rows: a frame (picture cell, time, lock), an animation (a named list of frames, one
// row of the Anime database or one state of a set) and an animation set (one animation per
// basic state of a character, a row of the AnimeSet database).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"

// The patterns the sequencer plays, built from the Anime and Effect rows. A pattern is a list of
// steps {frame, duration, lock} closed by one control step whose frame is negative: -1 hold the
// last picture, -2 loop, -3 jump to the pattern in its duration field, anything else (-4 ends
// one-shot animations) stays current and is returned.
struct ANIMSTEP {
  int32_t nFrame;     // picture cell, or a control code when negative
  int32_t nDuration;  // updates the step lasts; the target pattern of a -3 step
  int32_t bLock;      // a pattern change that is not forced is refused while set
};
static_assert(sizeof(ANIMSTEP) == 12);

constexpr int32_t ANIM_HOLD = -1;
constexpr int32_t ANIM_LOOP = -2;
constexpr int32_t ANIM_JUMP = -3;
constexpr int32_t ANIM_END = -4;

using ANIMPATTERN = std::vector<ANIMSTEP>;

class cEdAnimeFrame : public cRecord {
 public:
  cEdAnimeFrame();
  void RegisterFields(unsigned nVersion) override;

  int32_t m_nCell = 0;       // picture cell shown
  int32_t m_nFrameTime = 1;  // tenths of a second
  int32_t m_bLock = 0;       // from this frame on the animation is locked
};

class cEdAnime : public cRecord {
 public:
  cEdAnime();
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;
  void SetDefault();

  std::string m_strName;
  std::vector<cEdAnimeFrame> m_vecFrame;
  // Kept for the editor and written back; the game does not read them.
  int16_t m_nEditValue1 = 0;
  int8_t m_nEditValue2 = 1;
  int16_t m_nEditValue3 = 0;
};

class cEdAnimeSet : public cRecord {
 public:
  cEdAnimeSet();
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;
  void SetDefault();

  std::string m_strName;
  int32_t m_nInvincibleCell = 4;  // added to the cell while invincible
  int32_t m_nAltCell = 8;         // added while the character's further display flag is set
  int32_t m_nFlyCell = 0;         // added while flying
  std::vector<cEdAnime> m_vecState;  // 0 standing, 1 moving, 2 flying, 3 flying while moving
};
