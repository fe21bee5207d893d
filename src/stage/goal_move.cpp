// Velocities toward a goal point or away from it, with the auto-scroll taken into account.
#include <cmath>

#include "data/system_data.h"
#include "flow/diagonal.h"
#include "stage/game_object.h"
#include "stage/stage_scene.h"

namespace {

int DirOfVX(double dVX) { return dVX < 0 ? 1 : (dVX > 0 ? 2 : 0); }

// The auto-scroll speeds of the axes that move by themselves now.
double ScrollStep(const cScroll& s) { return s.IsAutoScrolling() ? s.m_dAutoSpeed : 0; }

// Solves for the speed on the longer axis L (the other axis S) that meets a target riding the
// auto-scroll (qL, qS per sub-step) at the mover's speed dV. False when there is no meeting point:
// the velocity then stays as it was.
bool Intercept(double& dVL, double& dVS, double dL, double dS, double dQL, double dQS, double dV, double dAL,
               double dGL) {
  const double PL = dL * dL;
  const double PS = dS * dS;
  if (PL == 0) return false;
  const double R = PL * dQS * dQS + PS * dQL * dQL - 2 * dQS * dQL * dL * dS;
  const double W = PS / PL + 1;
  if (W == 0) return false;
  const double Y = (2 * PS * dQL - 2 * dQS * dL * dS) / PL;
  const double dDisc = Y * Y - 4 * W * (R / PL - dV * dV);
  if (!(dDisc >= 0)) return false;  // the target outruns the mover
  dVL = (Y + std::sqrt(dDisc)) / (2 * W);
  if (dL < 0) dVL = -dVL;
  if (dQL - dVL == 0) return false;
  const double t = (dAL - dGL) / (dQL - dVL);
  if (t == 0) return false;
  dVS = (dS + dQS * t) / t;
  return true;
}

}  // namespace

int cGameObject::CalcTowardXY(double& dVX, double& dVY, int& nDir, const cGameObject* pTarget, double dAX,
                              double dAY, double dGX, double dGY, double dSpeed, BOOL bSync, BOOL bRaw,
                              BOOL bArrive) const {
  dVX = dVY = 0;
  const double dx = dGX - dAX;
  const double dy = dGY - dAY;
  const double Q = ScrollStep(g_lpStageScene->m_ScrollX);
  const double O = ScrollStep(g_lpStageScene->m_ScrollY);
  const bool bOption = g_SystemData.m_bGoalFollowsScroll != 0;
  const bool bTargetSync = pTarget != nullptr && pTarget->m_bAutoScroll != 0;
  if (!bRaw && dSpeed < 0) {
    const double t = std::fabs(dSpeed) * g_dRcpSqrt2;
    dVX = dAX >= dGX ? t : -t;
    dVY = dAY >= dGY ? t : -t;
    nDir = DirOfVX(dVX);
    if (bOption) {
      dVX += Q;
      dVY += O;
    } else if (pTarget != nullptr && (bSync != 0) != bTargetSync) {
      dVX -= Q;
      dVY -= O;
    }
    return 0;
  }
  double d = std::sqrt(dx * dx + dy * dy);
  if (d == 0) d = 1;
  dVX = dSpeed * dx / d;
  dVY = dSpeed * dy / d;
  if (bOption) {
    dVX += Q;
    dVY += O;
  } else if (pTarget != nullptr && !bTargetSync) {
    dVX -= Q;
    dVY -= O;
  } else if (pTarget != nullptr && !bSync && (Q != 0 || O != 0)) {
    const double V = std::sqrt(dVX * dVX + dVY * dVY);
    const bool bMet = std::fabs(dy) < std::fabs(dx) ? Intercept(dVX, dVY, dx, dy, Q, O, V, dAX, dGX)
                                                    : Intercept(dVY, dVX, dy, dx, O, Q, V, dAY, dGY);
    if (!bMet) return 0;
  }
  nDir = DirOfVX(dVX);
  if (!bArrive) return 0;
  return std::fabs(dx) <= std::fabs(dSpeed) && std::fabs(dy) <= std::fabs(dSpeed) ? 1 : 0;
}

int cGameObject::CalcTowardX(double& dVX, double& dVY, int& nDir, const cGameObject* pTarget, double dAX, double dGX,
                             double dSpeed, BOOL bSync, BOOL bArrive) const {
  nDir = dAX < dGX ? 2 : 1;
  dVX = dAX < dGX ? dSpeed : -dSpeed;
  if (!bSync && pTarget != nullptr && pTarget->m_bAutoScroll && g_SystemData.m_bGoalFollowsScroll) {
    dVX += ScrollStep(g_lpStageScene->m_ScrollX);
  }
  dVY = 0;
  return bArrive && std::fabs(dSpeed) > std::fabs(dAX - dGX) ? 1 : 0;
}

int cGameObject::CalcTowardY(double& dVX, double& dVY, int& nDir, const cGameObject* pTarget, double dAY, double dGY,
                             double dSpeed, BOOL bSync, BOOL bArrive) const {
  nDir = 0;
  dVY = dAY < dGY ? dSpeed : -dSpeed;
  if (!bSync && pTarget != nullptr && pTarget->m_bAutoScroll && g_SystemData.m_bGoalFollowsScroll) {
    dVY += ScrollStep(g_lpStageScene->m_ScrollY);
  }
  dVX = 0;
  return bArrive && std::fabs(dSpeed) > std::fabs(dAY - dGY) ? 1 : 0;
}
