// The frame-animation sequencer: turns a table of patterns into the picture cell to draw.
// A pattern is a list of steps {frame, duration, lock} closed by one control step whose frame
// is negative: -1 hold the last picture, -2 loop, -3 jump to the pattern in its duration
// field, anything else (-4 ends one-shot animations) stays current and is returned.
#pragma once
#include <cstdint>
#include <vector>

#include "host/wintypes.h"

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

class cAnimeSequencer {
 public:
  // ppLists: a null-terminated array of runs of int triples (frame, duration, lock), each run
  // ending with its first triple whose frame is negative. Null changes nothing.
  void Create(const int32_t* const* ppLists);
  int SetPattern(int nPattern, BOOL bForce);
  int ChangePattern(int nPattern, BOOL bForce);
  int Update();
  int GetFrame();

  std::vector<ANIMPATTERN> m_vecPattern;
  int32_t m_nPattern = 0;
  int32_t m_nStep = 0;
  int32_t m_nCounter = 0;
};

// The built-in list sets: items (pictures 0 and 1 alternating, locked) and shots (0: three
// pictures then the end code; 1: two pictures looping).
extern const int32_t* const g_apnItemAnime[];
extern const int32_t* const g_apnShotAnime[];
