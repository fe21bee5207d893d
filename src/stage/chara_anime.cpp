// A character's animation: the base animation built from its animation set, the animation runs
// that flows start over it, and the column offsets of its states.
#include <algorithm>
#include <climits>

#include "base/guarded.h"
#include "data/database.h"
#include "data/system_data.h"
#include "platform/graphics/device.h"
#include "stage/chara.h"
#include "stage/graphic.h"
#include "stage/palette_anim.h"

namespace {

constexpr int FRAMES_PER_TENTH = 6;
constexpr int ANIMESET_ROW_SIZE = 80;

// The row of set nSet, or row 0 for a set number with bit 15 set or past the table (reported
// when bReport is set); null without rows.
const cEdAnimeSet* AnimeSetRow(int nSet, bool bReport) {
  const std::vector<cEdAnimeSet>& vec = g_Database.m_vecAnimeSet;
  if ((nSet & 0x8000) == 0 && nSet >= 0 && static_cast<size_t>(nSet) < vec.size())
    return &vec[static_cast<size_t>(nSet)];
  if (bReport) ReportBadIndex("err V[%d] ( %d , %d )", nSet, static_cast<int>(vec.size()), ANIMESET_ROW_SIZE);
  return vec.empty() ? nullptr : &vec.front();
}

}  // namespace

void cChara::SetAnimeSet(int16_t nSet, int bForce) {
  if (!bForce && nSet == m_Def.m_nAnimeSet) return;
  m_Def.m_nAnimeSet = nSet;
  m_Anime.m_vecPattern.clear();
  if (const cEdAnimeSet* pRow = AnimeSetRow(nSet, true)) {
    m_Anime.m_vecPattern.reserve(pRow->m_vecState.size());
    for (const cEdAnime& state : pRow->m_vecState) {
      ANIMPATTERN& pattern = m_Anime.m_vecPattern.emplace_back();
      pattern.reserve(state.m_vecFrame.size() + 1);
      for (const cEdAnimeFrame& frame : state.m_vecFrame) {
        const int64_t nTime = int64_t{frame.m_nFrameTime} * FRAMES_PER_TENTH;
        pattern.push_back(ANIMSTEP{frame.m_nCell, static_cast<int32_t>(std::clamp<int64_t>(nTime, INT_MIN, INT_MAX)), 1});
      }
      pattern.push_back(ANIMSTEP{ANIM_LOOP, 0, 1});
    }
  }
  m_Anime.m_nStep = 0;
  m_Anime.m_nCounter = 0;
}

int cChara::SelectAnimeFrame(int bHold) {
  if (!bHold) {
    m_Anime.Update();
    for (auto it = m_lstAnimeRun.begin(); it != m_lstAnimeRun.end();) {
      if (it->m_bPaused) {
        ++it;
      } else if (it->m_Anime.Update() == ANIM_END) {
        it = m_lstAnimeRun.erase(it);
      } else {
        if (it->m_nFramesLeft > INT_MIN) --it->m_nFramesLeft;
        ++it;
      }
    }
  }
  // A cue run still playing with the fewest frames left wins; among cue runs holding their last
  // frame the last such run; a command run only when no cue run is taken.
  ANIMERUN* pBest = nullptr;
  int b = INT_MAX;
  bool bHoldMode = false;
  for (ANIMERUN& run : m_lstAnimeRun) {
    if (run.m_bPaused) continue;
    const int f = run.m_nFramesLeft;
    bool bTake = false;
    if (bHoldMode) {
      bTake = b < f && f <= 0;
    } else if (run.m_bCue) {
      if (f <= 0 && b <= 0) {
        bTake = true;
        bHoldMode = true;
      } else {
        bTake = f < b;
      }
    } else {
      bTake = pBest == nullptr;
    }
    if (bTake) {
      pBest = &run;
      b = run.m_bCue ? f : INT_MAX;
    }
  }
  return pBest ? pBest->m_Anime.GetFrame() : m_Anime.GetFrame();
}

int cChara::GetAnimeColumn(cGraphic& graphic) {
  int nColumn = m_Def.m_nGraphicOffset;
  const cEdAnimeSet* pRow = AnimeSetRow(m_Def.m_nAnimeSet, false);
  if (pRow && m_Def.m_nFlyMode != 0) nColumn += pRow->m_nFlyCell;
  if (pRow && m_Def.m_bBlockChara) nColumn += pRow->m_nAltCell;
  graphic.m_bTint = 0;
  if (m_Def.m_nInvincible == 0) return nColumn;
  if (pRow) nColumn += pRow->m_nInvincibleCell;
  const int nColour = m_Def.m_nColourChange;
  if (g_lpDTCon && g_SystemData.m_bInvincibleTint && nColour >= 1 && nColour < COLOURANIM_COUNT) {
    graphic.m_bTint = 1;
    graphic.m_nTintColour = static_cast<int32_t>(g_aColourAnim[nColour].dwColor);
    graphic.m_nTintOp = g_aColourAnim[nColour].nColorOp;
  }
  return nColumn;
}

void cChara::RemoveFlowAnime(int nFlowId) {
  m_lstAnimeRun.remove_if([nFlowId](const ANIMERUN& run) { return run.m_nFlowId == nFlowId; });
}

void cChara::PauseFlowAnime(int nFlowId) {
  for (auto it = m_lstAnimeRun.begin(); it != m_lstAnimeRun.end();) {
    if (it->m_nFlowId != nFlowId) {
      ++it;
    } else if (int64_t{it->m_nFramesLeft} + it->m_nHold - 1 < 0) {
      it = m_lstAnimeRun.erase(it);
    } else {
      it->m_bPaused = 1;
      ++it;
    }
  }
}

void cChara::ResumeFlowAnime(int nFlowId) {
  for (ANIMERUN& run : m_lstAnimeRun)
    if (run.m_nFlowId == nFlowId) run.m_bPaused = 0;
}
