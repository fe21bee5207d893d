/*
 * Works out, for each command of a flow run that carries an animation, where that animation must
 * start so that it ends as the command starts. AnimeLeadTime takes the animation's length from the
 * database. BuildAnimeCues walks the commands in order, keeps a running time over the non-parallel
 * ones, and appends one cue per animated command.
 */
#include "flow/anime_cue.h"

#include <algorithm>

#include "data/cmd.h"
#include "data/cmd_kinds.h"
#include "data/database.h"
#include "flow/flow_run.h"

namespace {

int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

bool IsParallel(const cFlowRunCmd& c) { return c.m_pCmd != nullptr && c.m_pCmd->m_bParallel == 1; }

}  // namespace

int64_t AnimeLeadTime(int nAnime) {
  const auto& vecAnime = g_Database.m_vecAnime;
  if (nAnime < 0 || static_cast<size_t>(nAnime) >= vecAnime.size()) return 0;
  int64_t a = 0;
  for (const cEdAnimeFrame& f : vecAnime[static_cast<size_t>(nAnime)].m_vecFrame) {
    if (f.m_bLock) break;
    a += f.m_nFrameTime;
  }
  return a;
}

void BuildAnimeCues(cFlowRun& run, int nSub) {
  // An nSub below 1 is taken as 1.
  const int64_t s = std::max(nSub, 1);
  int64_t nAcc = 0;  // steps of the blocking commands before this one
  for (size_t i = 0; i < run.m_vecCmd.size(); ++i) {
    const cFlowRunCmd& c = run.m_vecCmd[i];
    const cEdCmd* pCmd = c.m_pCmd;
    if (pCmd == nullptr) continue;
    const cEdMove* pMove = pCmd->m_holdMove.Get();
    if (pCmd->m_nAnime != 0 && (pMove == nullptr || pMove->m_bCmdAnime)) {
      // f is the lead in frames (tenths × 6), and t is the lead in sub-steps. t loses the time of
      // each earlier non-parallel command, walking back until it is used up. For example, with f
      // 12, s 2 and earlier times 10 and 20, t = 24 - 20 - 10 ≤ 0.
      const int64_t f = AnimeLeadTime(pCmd->m_nAnime) * 6;
      int64_t t = f * s;
      for (size_t k = i; k > 0 && t > 0; --k)
        if (!IsParallel(run.m_vecCmd[k - 1])) t -= run.m_vecCmd[k - 1].m_nTime;
      ANIMECUE cue{};
      cue.nAnime = pCmd->m_nAnime;
      cue.nHold = Clamp16(int64_t{pCmd->m_nTime} * 6);
      cue.bStretch = pCmd->m_nKind != CMD_JUMP && pCmd->m_nKind != CMD_SWORD;
      // When the earlier commands cover the lead, the cue starts f×s sub-steps before this
      // command. Otherwise the part that cannot be shown is skipped: with t 6 and s 2, 3 frames
      // are skipped and f-3 are played.
      if (t <= 0) {
        cue.nStart = Clamp32(nAcc - f * s);
        cue.nFrames = Clamp16(f);
      } else {
        const int64_t nSkip = std::min(t / s, f);
        cue.nSkip = Clamp16(nSkip);
        cue.nFrames = Clamp16(f - nSkip);
      }
      cue.nStartCopy = cue.nStart;
      run.m_vecAnimeCue.push_back(cue);
    }
    // Parallel commands add no time to the running total.
    if (!IsParallel(c)) nAcc += c.m_nTime;
  }
}
