/*
 * Turns tables of (frame, duration, lock) triples into patterns of steps and plays them. Create
 * copies each run together with its closing control triple. Update counts frames against the
 * current step's duration, then moves to the next step and acts on the jump, loop and hold codes.
 * SetPattern refuses to leave a locked step unless it is forced.
 */
#include "stage/anime_sequencer.h"

#include "base/guarded.h"

namespace {

const int32_t s_anItem0[] = {0, 15, 1, 1, 15, 1, ANIM_LOOP, 0, 1};
const int32_t s_anShot0[] = {0, 7, 0, 1, 7, 0, 2, 7, 0, ANIM_END, 0, 0};
const int32_t s_anShot1[] = {0, 8, 0, 1, 8, 0, ANIM_LOOP, 0, 0};

}  // namespace

const int32_t* const g_apnItemAnime[] = {s_anItem0, nullptr};
const int32_t* const g_apnShotAnime[] = {s_anShot0, s_anShot1, nullptr};

void cAnimeSequencer::Create(const int32_t* const* ppLists) {
  if (!ppLists) return;
  m_vecPattern.clear();
  m_nPattern = m_nStep = m_nCounter = 0;
  size_t nPatterns = 0;
  while (ppLists[nPatterns]) ++nPatterns;
  m_vecPattern.resize(nPatterns);
  for (size_t p = 0; p < nPatterns; ++p) {
    const int32_t* pRun = ppLists[p];
    size_t nSteps = 0;
    while (pRun[nSteps * 3] >= 0) ++nSteps;
    ++nSteps;  // the closing control step
    ANIMPATTERN& pattern = m_vecPattern[p];
    pattern.resize(nSteps);
    for (size_t s = 0; s < nSteps; ++s) {
      pattern[s].nFrame = pRun[s * 3];
      pattern[s].nDuration = pRun[s * 3 + 1];
      pattern[s].bLock = static_cast<uint8_t>(pRun[s * 3 + 2]);
    }
  }
}

int cAnimeSequencer::SetPattern(int nPattern, BOOL bForce) {
  // With no patterns nothing can be locked.
  if (!bForce && !m_vecPattern.empty() && VecAt(VecAt(m_vecPattern, m_nPattern), m_nStep).bLock) return 0;
  m_nPattern = nPattern;
  m_nStep = 0;
  m_nCounter = 0;
  return 1;
}

int cAnimeSequencer::ChangePattern(int nPattern, BOOL bForce) {
  if (nPattern == m_nPattern) return 1;
  return SetPattern(nPattern, bForce);
}

int cAnimeSequencer::Update() {
  if (m_vecPattern.empty()) return 0;
  ++m_nCounter;
  const ANIMPATTERN& pattern = VecAt(m_vecPattern, m_nPattern);
  // With a duration of 7, the step changes on the seventh update after it began. A loop code
  // restarts at step 0, and a hold steps back so the previous picture stays. A jump starts the
  // pattern numbered by the duration field, forced past any lock.
  if (m_nCounter >= VecAt(pattern, m_nStep).nDuration) {
    m_nCounter = 0;
    // The closing step of a pattern is its last: an end code, or a pattern of a database row
    // without pictures, stays where it is instead of stepping past the pattern.
    if (m_nStep >= 0 && static_cast<size_t>(m_nStep) + 1 >= pattern.size()) return GetFrame();
    ++m_nStep;
    const ANIMSTEP& step = VecAt(pattern, m_nStep);
    switch (step.nFrame) {
      case ANIM_JUMP:
        SetPattern(step.nDuration, TRUE);
        break;
      case ANIM_LOOP:
        m_nStep = 0;
        break;
      case ANIM_HOLD:
        --m_nStep;
        break;
      default:
        break;
    }
  }
  return GetFrame();
}

int cAnimeSequencer::GetFrame() {
  if (m_vecPattern.empty()) return 0;
  return VecAt(VecAt(m_vecPattern, m_nPattern), m_nStep).nFrame;
}
