// The frame-animation sequencer: turns a table of patterns (data/anime.h) into the picture cell
// to draw.
#pragma once
#include <cstdint>
#include <vector>

#include "data/anime.h"
#include "host/wintypes.h"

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
