// Knock-back, wave motion, unit conversion and side spans: the stage's shared motion helpers.
#include <cmath>
#include <cstdlib>

#include "base/play_math.h"
#include "data/stage.h"
#include "platform/graphics/device.h"
#include "platform/graphics/surface_table.h"
#include "stage/stage_scene.h"

namespace {

// One knock-back component: the speed whose decaying sum travels the distance p.
double ImpactComponent(double p, double s) {
  // v solves s·v² + v = 32·p; for example s 1 and p 1 give (√129 − 1) / 2 ≈ 5.18, and 5.18² + 5.18
  // ≈ 32. The negative branch mirrors this, so the sign of p carries over to v.
  if (p > 0) return (std::sqrt(1 + 128 * s * p) - 1) / (2 * s);
  if (p < 0) return -(std::sqrt(1 - 128 * s * p) - 1) / (2 * s);
  return 0;
}

double WaveAngle(double dSpeed, double dPhase, double dBase, double s) {
  // 0.017453292519943295 is π/180, so degrees become radians; the phase, kept in sub-steps, is
  // divided by s before dBase is added.
  return dSpeed * 0.017453292519943295 * (dPhase / s + dBase);
}

void AdvancePhase(double& dPhase, double dStep, double s) {
  dPhase += dStep;
  // The wrap at 360·s keeps the phase within one turn; a single step larger than 360·s is only
  // reduced once.
  if (dPhase >= 360 * s) dPhase -= 360 * s;
}

}  // namespace

void cStageScene::ImpactToVelocity(double& dVX, double& dVY, int nImpact, double dX, double dY) {
  if (nImpact == 0) return;
  // The impact is shared in proportion to |dX| and |dY|: nImpact 10, dX 3 and dY −1 give distances
  // 7.5 and −2.5 before they become speeds.
  const double dSum = std::fabs(dX) + std::fabs(dY);
  // A zero direction cannot be split, so both speeds become 0 instead of dividing by zero.
  if (dSum == 0) {
    dVX = dVY = 0;
    return;
  }
  const double s = g_EdStage.m_dHitFactor;
  dVX = ImpactComponent(nImpact * dX / dSum, s);
  dVY = ImpactComponent(nImpact * dY / dSum, s);
}

double cStageScene::WaveSpeed(double dAmp, double dSpeed, double& dPhase, double dStep, double dBase) {
  const double s = g_EdStage.m_dHitFactor;
  const double k = dSpeed * 0.017453292519943295;
  // dAmp·k·cos is the rate of change of dAmp·sin(angle) per unit of phase/s; dividing by s gives
  // it per sub-step. It is read before the phase advances.
  const double dResult = dAmp * k * PlayCos(WaveAngle(dSpeed, dPhase, dBase, s)) / s;
  AdvancePhase(dPhase, dStep, s);
  return dResult;
}

double cStageScene::WaveAccel(double dAmp, double dSpeed, double& dPhase, double dStep, double dBase) {
  const double s = g_EdStage.m_dHitFactor;
  const double k = dSpeed * 0.017453292519943295;
  // The second derivative, −dAmp·k²·sin, divided by s² gives the change of speed per sub-step.
  const double dResult = -dAmp * k * k * PlaySin(WaveAngle(dSpeed, dPhase, dBase, s)) / (s * s);
  AdvancePhase(dPhase, dStep, s);
  return dResult;
}

// Divides by the sub-steps per frame and then by 60; for example 120 with s 2 gives 1.
double cStageScene::PerSecToStep(double dValue) { return dValue / g_EdStage.m_dHitFactor * 0.016666666666666666; }

void cStageScene::CalcSideSpan(int& nLow, int& nHigh, int nStart, int nSize, int nBefore, int nAfter, BOOL bOwn) {
  const int nHalf = nSize >> 1;
  const int nCentre = nStart + nHalf;
  // With bOwn and no extensions the span is the whole size around the centre; nHalf rounds down,
  // so an odd size loses its last pixel.
  if (bOwn && nBefore == 0 && nAfter == 0) {
    nLow = nCentre - nHalf;
    nHigh = nCentre + nHalf;
    return;
  }
  // Otherwise a side starts at the centre unless it has an extension, in which case it starts at
  // the edge and grows by it: nStart 100, nSize 32, nBefore 8, nAfter 0 give [92, 116].
  nLow = nBefore != 0 ? nStart : nCentre;
  nHigh = nAfter != 0 ? nCentre + nHalf : nCentre;
  nLow -= nBefore;
  nHigh += nAfter;
}

int cStageScene::PickShotSheet(int nIndex, BOOL bPreferAlternative) {
  // With g_lpDTCon set the index is used unchanged.
  if (g_lpDTCon != nullptr) return nIndex;
  const int nAlt = nIndex + 18;
  // The alternative sheet sits 18 slots later; an index whose pair falls outside the table keeps
  // itself.
  if (nIndex < 0 || nAlt >= SYSTEM_SD_COUNT) return nIndex;
  const bool bHasSurface = g_SystemSD[bPreferAlternative ? nAlt : nIndex].lpDDraw != nullptr;
  // When the alternative is preferred, it is chosen if it has a surface; otherwise it is chosen
  // only when the base sheet has none.
  return bHasSurface == (bPreferAlternative != 0) ? nAlt : nIndex;
}
