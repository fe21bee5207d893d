// The shot's own motion of one sub-step: scroll carry, its movement kind, acceleration, lifetime
// and flight distance; and the ten movement kinds.
#include <cmath>

#include "base/guarded.h"
#include "base/play_math.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "stage/chara.h"
#include "stage/player.h"
#include "stage/shot.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {

constexpr double PI = 3.141592653589793;

cStageScene& Scene() { return *g_lpStageScene; }
// FirstCall divides each shot's speed by this value, so a larger value gives a smaller speed per
// call.
double SubSteps() { return g_EdStage.m_dHitFactor; }
// Reads slot i of the shot's movement parameters. Slot 0 is a course-change distance for every
// kind that uses FirstCall. What slots 1 and 2 mean depends on the kind: a faction, a homing end
// or a wave speed.
int Param(const cShot& shot, int i) { return shot.m_Def.m_anMoveType[i]; }

// This is the first player, or null when there are no players, so the hero kinds then have nothing
// to aim at.
cChara* Hero() { return g_vPlayer.empty() ? nullptr : &g_vPlayer.front(); }

// The start every kind but "直進" shares on its first call: own speed and the course-change and
// homing-end steps.
void FirstCall(cShot& shot, bool bHoming) {
  // Only the first call of a shot, at step 0, sets these values.
  if (shot.m_nStep != 0) return;
  const cEdShot& d = shot.m_Def;
  // For example, a speed of 30, clone index 2, speed step 5 and a sub-step value of 2 give (30 +
  // 10) * 0.1 / 2 = 2.0 per call.
  shot.m_dSpeed = (d.m_nSpeed + shot.m_sClone * d.m_nSpeedStep) * 0.1 / SubSteps();
  // This turns a distance parameter into a step count: p * 16 / speed, passed through TruncPos.
  // With p = 10 and speed 2.0 it is 80 steps. A zero speed gives 0 rather than dividing by zero.
  const auto Steps = [&](int p) { return shot.m_dSpeed == 0 ? 0 : TruncPos(p * 16 / shot.m_dSpeed); };
  // A zero parameter leaves m_nTurnStep as it already was.
  if (Param(shot, 0) != 0) shot.m_nTurnStep = Steps(Param(shot, 0));
  if (bHoming && Param(shot, 1) != 0) shot.m_nHomingEnd = Steps(Param(shot, 1));
}

// The nearest character of a faction to the shot; none for a faction outside the lists.
cChara* Nearest(cShot& shot, int nFaction) {
  auto& vec = Scene().m_vecCharaByFaction;
  // A faction outside the per-faction lists, negative ones included, has no nearest character.
  if (nFaction < 0 || static_cast<size_t>(nFaction) >= vec.size()) return nullptr;
  return shot.FindNearestToSelf(vec[static_cast<size_t>(nFaction)], g_EdStage.m_bContactRule);
}

// The homing target of kinds 3 and 6 counts only while it lives; the hero is aimed at, and homed
// on, whatever its state.
cChara* LivingTarget(const cShot& shot) {
  // A target that exists but is dead counts the same as no target.
  cChara* p = shot.m_pTarget;
  return p != nullptr && !p->m_bDead ? p : nullptr;
}

// The straight kind leaves the velocity as it is and does not advance m_nStep.
void MoveStraight(cShot&) {}

void AimOnce(cShot& shot, cChara* pTarget) {
  // Aiming happens only on the exact turn step and only once.
  if (shot.m_nStep == shot.m_nTurnStep && !shot.m_bMoveDone) {
    if (pTarget) shot.AimAt(*pTarget);
    // The shot is marked done even without a target, so it keeps its course and never aims later.
    shot.m_bMoveDone = 1;
  }
}

void MoveAimHero(cShot& shot) {
  FirstCall(shot, false);
  AimOnce(shot, Hero());
  ++shot.m_nStep;
}

void MoveAimNearest(cShot& shot) {
  FirstCall(shot, false);
  // The same test is repeated here so the nearest-character search runs only on the step that
  // aims. Slot 1 names the faction.
  if (shot.m_nStep == shot.m_nTurnStep && !shot.m_bMoveDone) AimOnce(shot, Nearest(shot, Param(shot, 1)));
  ++shot.m_nStep;
}

void MoveAimTarget(cShot& shot) {
  FirstCall(shot, false);
  AimOnce(shot, LivingTarget(shot));
  ++shot.m_nStep;
}

void Home(cShot& shot, cChara* pTarget) {
  // Once the homing end is reached, the shot is marked done. Between the turn step and the end it
  // steers toward the target on every call. Before the turn step, or without a target, it keeps
  // its course.
  if (shot.m_bMoveDone) return;
  if (shot.m_nStep >= shot.m_nHomingEnd) shot.m_bMoveDone = 1;
  else if (shot.m_nStep >= shot.m_nTurnStep && pTarget) shot.HomeToward(*pTarget);
}

void MoveHomeHero(cShot& shot) {
  FirstCall(shot, true);
  Home(shot, Hero());
  ++shot.m_nStep;
}

void MoveHomeNearest(cShot& shot) {
  FirstCall(shot, true);
  // The search for the nearest character in slot 2's faction runs only inside the homing window.
  // Outside it, Home is still called, with null, so the shot can be marked done at the end.
  if (!shot.m_bMoveDone && shot.m_nStep < shot.m_nHomingEnd && shot.m_nStep >= shot.m_nTurnStep)
    Home(shot, Nearest(shot, Param(shot, 2)));
  else
    Home(shot, nullptr);
  ++shot.m_nStep;
}

void MoveHomeTarget(cShot& shot) {
  FirstCall(shot, true);
  Home(shot, LivingTarget(shot));
  ++shot.m_nStep;
}

// A velocity component that crossed zero in this step stops there.
void StopOnSignChange(double& dV, double dBefore) {
  // For example, a component that was -0.5 and became +0.3 is set to 0. A component that starts or
  // ends at exactly 0 is left alone.
  if ((dBefore < 0 && dV > 0) || (dBefore > 0 && dV < 0)) dV = 0;
}

void MoveWave(cShot& shot) {
  // This is taken before anything changes m_nStep, to pick the setup branch.
  const bool bFirst = shot.m_nStep == 0;
  FirstCall(shot, false);
  // Slot 1, the wave speed, is read before slot 0 is rewritten below.
  const double dSpeed = Param(shot, 1);
  if (bFirst) {
    // FirstCall has already used the unscaled slot 0 for m_nTurnStep. From here on, this shot's
    // own definition holds slot 0 times 16, and every later call passes that value to WaveAccel.
    shot.m_Def.m_anMoveType[0] = static_cast<int16_t>(Param(shot, 0) * 16);
    // Together with the increment at the end, the first call leaves the step at 2.
    shot.m_nStep = 1;
    // The start angle in slot 2 is taken as given when facing direction 1, and turned by 180
    // otherwise.
    const int nStart = shot.m_nDir == 1 ? Param(shot, 2) : Param(shot, 2) + 180;
    // A wave without speed keeps its phase at 0, and so never moves sideways.
    shot.m_dWavePhase = dSpeed == 0 ? 0 : SubSteps() * nStart / dSpeed;
    // This is the sideways speed the wave starts with, added once to the shot velocity below.
    const double h = cStageScene::WaveSpeed(Param(shot, 0), dSpeed, shot.m_dWavePhase, 1, 0);
    // This is the heading of the shot velocity, moved into 0..2π.
    double c = PlayAtan2(shot.m_dShotVY, shot.m_dShotVX);
    if (c < 0) c += 2 * PI;
    // The heading goes to degrees, turns by -90, and comes back to radians, which gives the
    // sideways direction. A shot moving along +X gives -90°, so cos is 0 and sin is -1.
    const double dSide = (c * 57.29577951308239 - 90) * 0.017453292519943295;
    // These are kept so every later call pushes along the same sideways line, even if the heading
    // changes.
    shot.m_dWaveCos = PlayCos(dSide);
    shot.m_dWaveSin = PlaySin(dSide);
    shot.m_dShotVX += h * shot.m_dWaveCos;
    shot.m_dShotVY += h * shot.m_dWaveSin;
  } else {
    // Later calls add this acceleration along the stored sideways direction.
    const double g = cStageScene::WaveAccel(Param(shot, 0), dSpeed, shot.m_dWavePhase, 1, 0);
    const double dVX = shot.m_dShotVX, dVY = shot.m_dShotVY;
    shot.m_dShotVX += g * shot.m_dWaveCos;
    shot.m_dShotVY += g * shot.m_dWaveSin;
    // A component pushed past zero by this call stops at zero.
    StopOnSignChange(shot.m_dShotVX, dVX);
    StopOnSignChange(shot.m_dShotVY, dVY);
  }
  if (shot.m_bAccelOn) shot.SplitAccel(shot.m_dInertiaX, shot.m_dInertiaY, shot.m_dShotVX, shot.m_dShotVY);
  ++shot.m_nStep;
}

void MoveFall(cShot& shot) {
  FirstCall(shot, false);
  if (!shot.m_bMoveDone && shot.m_nStep >= shot.m_nTurnStep) {
    // At the turn step, the shot's vertical speed is handed to m_dVY and m_bFlying is cleared.
    // From then on, Move no longer adds m_dShotVY, and vertical inertia goes straight to m_dVY.
    shot.m_dVY = shot.m_dShotVY;
    shot.m_bFlying = 0;
    shot.m_bMoveDone = 1;
  }
  ++shot.m_nStep;
}

// The base speeds a shot starts each sub-step from: the auto-scroll it rides, or nothing.
void ResetBaseSpeeds(cShot& shot, bool bKeepAtLimit) {
  // Move calls this with bKeepAtLimit false at the start of every call. It calls it with true only
  // when the shot stops at the end of its range.
  const cScroll& sx = Scene().m_ScrollX;
  const cScroll& sy = Scene().m_ScrollY;
  // Clearing m_dVY only for flying shots keeps the vertical speed that a non-flying shot carries
  // between calls.
  if (g_SystemData.m_bGoalFollowsScroll && !bKeepAtLimit) {
    shot.m_dVX = 0;
    if (shot.m_bFlying) shot.m_dVY = 0;
  } else if (shot.m_bAutoScroll) {
    // An axis of the auto-scroll that has reached its limit gives no carry.
    if (!sx.m_bAtLimit) shot.m_dVX = sx.m_dAutoSpeed;
    else if (!bKeepAtLimit) shot.m_dVX = 0;
    if (shot.m_bFlying) {
      if (!sy.m_bAtLimit) shot.m_dVY = sy.m_dAutoSpeed;
      else if (!bKeepAtLimit) shot.m_dVY = 0;
    }
  } else {
    shot.m_dVX = 0;
    // The table is indexed by MoveKind. Its entries are: 0 straight, 1 aim at hero, 2 aim at
    // nearest, 3 aim at target, 4 home on hero, 5 home on nearest, 6 home on target, 7 home on
    // nearest, 8 wave, 9 fall.
    if (shot.m_bFlying || bKeepAtLimit) shot.m_dVY = 0;
  }
}

}  // namespace

const SHOTMOVEFN g_apfnShotMove[SHOT_MOVE_KINDS] = {
    MoveStraight, MoveAimHero,     MoveAimNearest, MoveAimTarget,   MoveHomeHero,
    MoveHomeNearest, MoveHomeTarget, MoveHomeNearest, MoveWave, MoveFall,
};

int cShot::MoveKind() const {
  const int k = m_Def.m_nMoveType;
  // A move type outside the table is treated as kind 0, straight.
  return k >= 0 && k < SHOT_MOVE_KINDS ? k : 0;
}

void cShot::AimAt(const cChara& target) {
  // The screen rectangle is refreshed before the centres are read.
  UpdateScreenRect();
  int nDir = 0;
  // This writes a velocity of m_dSpeed toward the target straight into the shot's velocity. The
  // direction it reports is discarded.
  CalcTowardXY(m_dShotVX, m_dShotVY, nDir, &target, CentreX(), CentreY(), target.CentreX(), target.CentreY(), m_dSpeed,
               m_bAutoScroll, 0, 0);
  if (m_bAccelOn) SplitAccel(m_dInertiaX, m_dInertiaY, m_dShotVX, m_dShotVY);
}

void cShot::HomeToward(const cChara& target) {
  UpdateScreenRect();
  double dVX = 0, dVY = 0;
  int nDir = 0;
  CalcTowardXY(dVX, dVY, nDir, &target, CentreX(), CentreY(), target.CentreX(), target.CentreY(), m_dSpeed,
               m_bAutoScroll, 0, 0);
  // Without acceleration, the new velocity replaces the old one on every call. With acceleration,
  // it replaces it only on the turn step, and afterwards the toward-velocity only reaches
  // SplitAccel.
  if (!m_bAccelOn || m_nStep == m_nTurnStep) {
    m_dShotVX = dVX;
    m_dShotVY = dVY;
  }
  if (m_bAccelOn) SplitAccel(m_dInertiaX, m_dInertiaY, dVX, dVY);
}

// A return of 1 tells the caller to remove the object. An object that is not a shot moves as a
// sword.
int cShot::Move() {
  if (!m_bShot) return SwordStep();
  ResetBaseSpeeds(*this, false);
  g_apfnShotMove[MoveKind()](*this);
  if (m_bAccelOn) {
    m_dShotVX += m_dInertiaX;
    // A shot that is not flying takes vertical inertia into its own m_dVY, like the falling kind.
    if (m_bFlying) m_dShotVY += m_dInertiaY;
    else m_dVY += m_dInertiaY;
  }
  m_dVX += m_dShotVX;
  if (m_bFlying) m_dVY += m_dShotVY;
  if (m_Def.m_bLimitLife) {
    // Life is checked before it is counted down. With 3 left, the shot moves on three calls and is
    // removed on the fourth.
    if (m_nLifeLeft <= 0) return 1;
    --m_nLifeLeft;
  }
  // A zero horizontal speed keeps the facing it had.
  if (m_dVX < 0) m_nDir = 0;
  else if (m_dVX > 0) m_nDir = 1;
  if (m_Def.m_bLimitRange) {
    // m_nRangeLeft stays at 0, so every later call comes back to this branch. A range that starts
    // at 0 ends on the first call.
    if (m_nRangeLeft > 0) --m_nRangeLeft;
    if (m_nRangeLeft == 0) {
      if (!m_Def.m_bStopAtRange) return 1;
      m_dShotVX = m_dShotVY = 0;
      // Switching to kind 0 keeps the kind functions from setting a new velocity later.
      m_Def.m_nMoveType = 0;
      ResetBaseSpeeds(*this, true);
    }
  }
  return 0;
}
