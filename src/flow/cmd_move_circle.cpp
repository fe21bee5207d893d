// The build-time set-up of a circle movement: turn and angles mirrored for a character placed
// facing right, radius, angle span and timing.
#include <algorithm>

#include "data/cmd.h"
#include "data/stage.h"
#include "flow/cmd_move.h"
#include "flow/flow_run.h"
#include "stage/chara.h"
#include "stage/trunc.h"

namespace {

// Cap on the radius figure before it is scaled by 16 and the stage hit factor.
constexpr int MAX_RADIUS_HBL = 20;

// Swaps turn values 0 and 1; any other value passes unchanged.
int SwapTurn(int nTurn) { return nTurn == 0 ? 1 : (nTurn == 1 ? 0 : nTurn); }

int32_t Saturate(long long n) {
  return static_cast<int32_t>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
}

}  // namespace

void SetupCircleMove(cChara& chara, cFlowRunCmd& run) {
  const cEdMove* pMove = MoveOf(run);
  if (pMove == nullptr) return;
  // The hit factor S (1 when not positive) scales the radius and angles into finer units; the
  // speed is divided back by S.
  const int S = g_EdStage.m_nHitFactor > 0 ? g_EdStage.m_nHitFactor : 1;
  const long long c = chara.m_sClone;
  int a = 0;
  // For a character placed with direction 1, mirroring x swaps the turn and adds 180 to both
  // angles. Mirroring y swaps the turn again, so both flags restore the turn but keep the 180.
  if (chara.m_Def.m_nDirection == 1) {
    if (pMove->m_bMirrorX) {
      run.m_nDir = static_cast<int8_t>(SwapTurn(run.m_nDir));
      a = 180;
    }
    if (pMove->m_bMirrorY) run.m_nDir = static_cast<int8_t>(SwapTurn(run.m_nDir));
  }
  const long long r = std::clamp<long long>(pMove->m_nHoming + pMove->m_nHomingStep * c, 0, MAX_RADIUS_HBL);
  run.m_nRadius = static_cast<int32_t>(r * 16 * S);
  run.m_nAngleFrom = Saturate((a + pMove->m_nAngle + pMove->m_nAngleStep * c) * S);
  run.m_nAngleTo = Saturate((a + pMove->m_nDist + pMove->m_nDistStep * c) * S);
  // The span runs from the smaller setting to the larger. Example: angle 0, end 90, S 1, time 30
  // gives span 90 and speed 3 per step.
  const double dSpan = pMove->m_nAngle < pMove->m_nDist ? static_cast<double>(run.m_nAngleTo) - run.m_nAngleFrom
                                                         : static_cast<double>(run.m_nAngleFrom) - run.m_nAngleTo;
  if (pMove->m_nTiming == 0) {
    // A time of 0 runs the whole span in one step.
    run.m_dSpeed = dSpan / (run.m_nTime != 0 ? run.m_nTime : 1) / S;
  } else if (pMove->m_nTiming == 1) {
    if (run.m_dSpeed == 0) {
      run.m_nTime = 0;
      return;
    }
    const int n = TruncPos(dSpan / run.m_dSpeed / S);
    // Timing 1 derives the time as span over speed, made positive, with INT32_MIN becoming
    // INT32_MAX.
    run.m_nTime = n < 0 ? (n == INT32_MIN ? INT32_MAX : -n) : n;
  }
}
