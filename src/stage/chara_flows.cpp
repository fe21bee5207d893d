// The running flows of a character: built from its flow definitions, copied with it, re-pointed
// at its own definitions after every change, and deleted.
#include <algorithm>
#include <climits>

#include "data/cmd.h"
#include "data/stage.h"
#include "flow/anime_cue.h"
#include "flow/cmd_exec.h"
#include "flow/expand_loops.h"
#include "stage/chara.h"

namespace {

// Clamps a 64-bit value into the int32 range, so a very long command time stops at INT32_MAX or
// INT32_MIN instead of wrapping.
int32_t SaturatedInt(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The entry of one command with its time in steps and, for a movement, its speed and direction.
cFlowRunCmd MakeRunCmd(cEdCmd& cmd, int nClone, int nSub) {
  cFlowRunCmd c;
  c.m_pCmd = &cmd;
  // The time is (time step × clone count + base time) × nSub × 6, computed in 64 bits: time step
  // 2, nClone 3, time 4 and nSub 2 give (6 + 4) × 2 × 6 = 120.
  c.m_nTime = SaturatedInt((int64_t{cmd.m_nTimeStep} * nClone + cmd.m_nTime) * nSub * 6);
  if (const cEdMove* pMove = cmd.m_holdMove.Get()) {
    // The factor is raised to at least 1, so the divisions below never use zero or a negative
    // divisor.
    const double dSub = std::max(nSub, 1);
    // The speed grows with the clone count as the time does, then is scaled by 0.1 and divided by
    // the factor: speed step 5, nClone 2, speed 10 and nSub 2 give (10 + 10) × 0.1 / 2 = 1.0.
    c.m_dSpeed = (static_cast<double>(pMove->m_nSpeedStep) * nClone + pMove->m_nSpeed) * 0.1 / dSub;
    // The maximum speed is set only with inertia on; otherwise it keeps the value cFlowRunCmd{}
    // gives it.
    if (pMove->m_bInertia) c.m_dMaxSpeed = pMove->m_nInertia * 0.1 / dSub;
    c.m_nDir = pMove->m_nDir;
  }
  return c;
}

}  // namespace

// With bInsert zero every definition is replaced and every run reset. Otherwise a copy of vecFlow
// goes in at nPos, or at the end when nPos is out of range. Either way only the runs from nFirst
// to nFirst + nCount are built here, and the relink afterwards covers the rest.
void cChara::SetFlows(std::vector<cEdFlow>& vecFlow, int bInsert, int nPos) {
  std::vector<cEdFlow>& vecOwn = m_Def.m_vecFlow;
  size_t nFirst = 0;
  size_t nCount = vecFlow.size();
  if (!bInsert) {
    // vecFlow may be the character's own vector, and then nothing is copied.
    if (&vecFlow != &vecOwn) vecOwn = vecFlow;
    for (cEdFlow& flow : vecOwn) ExpandLoops(flow.m_vecCmd);
    m_vecFlowRun.assign(vecOwn.size(), cFlowRun{});
  } else {
    // The copy is expanded before it is inserted, so the caller's vector is left as it was.
    std::vector<cEdFlow> vecNew = vecFlow;
    for (cEdFlow& flow : vecNew) ExpandLoops(flow.m_vecCmd);
    const bool bInside = nPos >= 0 && static_cast<size_t>(nPos) < vecOwn.size();
    // With three flows, nPos 1 puts the new flows at index 1 onward, while nPos -1 or 5 appends
    // them at index 3.
    nFirst = bInside ? static_cast<size_t>(nPos) : vecOwn.size();
    const auto d = static_cast<std::ptrdiff_t>(nFirst);
    vecOwn.insert(vecOwn.begin() + d, std::make_move_iterator(vecNew.begin()), std::make_move_iterator(vecNew.end()));
    // Runs go in at the same place and in the same number as the definitions, so run k stays
    // paired with definition k.
    m_vecFlowRun.insert(m_vecFlowRun.begin() + d, nCount, cFlowRun{});
  }
  const int nSub = g_EdStage.m_nHitFactor;
  for (size_t k = nFirst; k < nFirst + nCount; ++k) {
    cFlowRun& run = m_vecFlowRun[k];
    cEdFlow& flow = vecOwn[k];
    run.m_nIndex = static_cast<int32_t>(k);
    run.m_pFlow = &flow;
    run.m_nId = m_nNextFlowId;
    // The increment is done in unsigned arithmetic, so the ID wraps instead of overflowing a
    // signed int.
    m_nNextFlowId = static_cast<int32_t>(static_cast<uint32_t>(m_nNextFlowId) + 1u);
    run.m_vecKeyCond.clear();
    for (cEdKeyCond& key : flow.m_vecKeyCond) run.m_vecKeyCond.push_back(&key);
    run.m_vecCmd.clear();
    // Reserving first means no reallocation happens in the loop, so back() refers to the entry
    // SetupFlowCmd must see.
    run.m_vecCmd.reserve(flow.m_vecCmd.size());
    for (cEdCmd& cmd : flow.m_vecCmd) {
      run.m_vecCmd.push_back(MakeRunCmd(cmd, m_sClone, nSub));
      SetupFlowCmd(*this, run.m_vecCmd.back());
    }
    // Only inserted flows get this. For a flow that is not key-hold, a prev of 1 makes
    // CheckKeyConds refuse a match that is already held, so the keys must be let go and pressed
    // again.
    if (bInsert) run.m_bKeyPrev = flow.m_bKeyHold ? 0 : 1;
  }
  // The insertion may have reallocated vecOwn, which moves definitions that older runs point into.
  // The relink re-points all of them.
  RelinkFlowRuns();
  for (size_t k = nFirst; k < nFirst + nCount; ++k) BuildAnimeCues(m_vecFlowRun[k], nSub);
}

// Run i is paired with definition i. A run past the last definition loses all its pointers, and a
// command entry past its definition's command count gets null.
void cChara::RelinkFlowRuns() {
  std::vector<cEdFlow>& vecOwn = m_Def.m_vecFlow;
  for (size_t i = 0; i < m_vecFlowRun.size(); ++i) {
    cFlowRun& run = m_vecFlowRun[i];
    run.m_nIndex = static_cast<int32_t>(i);
    if (i >= vecOwn.size()) {
      run.m_pFlow = nullptr;
      run.m_vecKeyCond.clear();
      for (cFlowRunCmd& c : run.m_vecCmd) c.m_pCmd = nullptr;
      continue;
    }
    cEdFlow& flow = vecOwn[i];
    run.m_pFlow = &flow;
    run.m_vecKeyCond.resize(flow.m_vecKeyCond.size());
    for (size_t k = 0; k < flow.m_vecKeyCond.size(); ++k) run.m_vecKeyCond[k] = &flow.m_vecKeyCond[k];
    for (size_t k = 0; k < run.m_vecCmd.size(); ++k)
      run.m_vecCmd[k].m_pCmd = k < flow.m_vecCmd.size() ? &flow.m_vecCmd[k] : nullptr;
  }
}

void cChara::CopyFlowRuns(const std::vector<cFlowRun>& vecSrc) {
  // The copied pointers refer to the source's definitions, so they are re-pointed at this
  // character's own.
  m_vecFlowRun = vecSrc;
  RelinkFlowRuns();
}

void cChara::RemoveFlowAnime(int32_t nFlowId) {
  m_lstAnimeRun.remove_if([nFlowId](const ANIMERUN& r) { return r.m_nFlowId == nFlowId; });
}

// An out-of-range index is ignored. Otherwise the run is stopped, its animations dropped, its
// definition and run erased, and the rest relinked.
void cChara::DeleteFlow(int nIndex) {
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_vecFlowRun.size()) return;
  cFlowRun& run = m_vecFlowRun[static_cast<size_t>(nIndex)];
  run.Stop(this);
  RemoveFlowAnime(run.m_nId);
  const int nFlow = run.m_nIndex;
  if (nFlow >= 0 && static_cast<size_t>(nFlow) < m_Def.m_vecFlow.size())
    m_Def.m_vecFlow.erase(m_Def.m_vecFlow.begin() + nFlow);
  m_vecFlowRun.erase(m_vecFlowRun.begin() + nIndex);
  RelinkFlowRuns();
}

// An nId of 0 deletes everything and returns 0. Any other ID deletes each run whose definition
// carries it (definitions with ID 0 never match) and returns the index of the first one deleted,
// or -1.
int32_t cChara::DeleteFlowsById(int nId) {
  if (nId == 0) {
    for (cFlowRun& run : m_vecFlowRun) run.Stop(this);
    m_vecFlowRun.clear();
    m_Def.m_vecFlow.clear();
    m_lstAnimeRun.clear();
    RelinkFlowRuns();
    return 0;
  }
  int32_t nFirst = -1;
  for (size_t i = 0; i < m_vecFlowRun.size();) {
    const cEdFlow* pFlow = m_vecFlowRun[i].m_pFlow;
    if (pFlow == nullptr || pFlow->m_nId == 0 || pFlow->m_nId != nId) {
      ++i;
      continue;
    }
    if (nFirst < 0) nFirst = static_cast<int32_t>(i);
    // i is not advanced, because the erase shifts the next run into slot i.
    DeleteFlow(static_cast<int>(i));
  }
  return nFirst;
}
