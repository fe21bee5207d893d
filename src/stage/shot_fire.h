// Turning one execution of a shot or summon command into units in the stage: volleys laid out by
// the six formations, each unit spawned as a shot, a block, a character or an item.
#pragma once
#include <list>

#include "stage/shot_args.h"

class cChara;
class cEdShot;
class cShot;

// Fires every volley of a shot command (one per clone step) into the shot list.
void FireShot(std::list<cShot>& lst, cChara& shooter, const cEdShot& def);
// One volley of summoned blocks, characters or items; a palette row outside its list places nothing.
void SummonBlock(cChara& summoner, const cEdShot& def);
void SummonChara(cChara& summoner, const cEdShot& def);
void SummonItem(cChara& summoner, const cEdShot& def);

// The direction code (2 left, 3 right, 6 up, 7 down, 8..11 diagonals) of a definition's direction
// choice for a shooter facing nFacing (1 right).
int ShotDirCode(int nChoice, int nFacing);
// The base angle of a direction code, whole degrees with 0 pointing left and 90 up.
int ShotBaseAngle(int nCode);

// Everything the formations need of one firing: where to, for whom, by which command kind.
struct FIRECTX {
  std::list<cShot>* pList = nullptr;  // null for summons
  cChara* pShooter = nullptr;
  const cEdShot* pDef = nullptr;
  int nKind = 0;  // command kind 11, 13, 14 or 15
};

constexpr int SHOT_FORMATIONS = 6;
using SHOTFORMATIONFN = void (*)(const FIRECTX&, SHOTARGS&);
extern const SHOTFORMATIONFN g_apfnShotFormation[SHOT_FORMATIONS];

// Places one unit at (nX, nY) by the command kind.
void SpawnUnit(const FIRECTX& ctx, SHOTARGS& args);
// The whole-degree angle from (x, y) toward the shooter's aim target; the facing's angle when
// the slot is empty.
int AimAngle(double x, double y, const FIRECTX& ctx, SHOTARGS& args);
// The first position turned about the shooter by the angle.
void RotatePlace(const FIRECTX& ctx, SHOTARGS& args, double dAngle);
