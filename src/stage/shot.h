// A shot or sword of the stage, an element of the stage scene's shot list. It knows the
// characters it homes on and belongs to so that their removal can clear those links.
#pragma once
#include <cstdint>
#include <list>

#include "data/edshot.h"
#include "stage/game_object.h"

class cChara;
class cShot;
struct DDSURFACEDATA;
struct SHOTARGS;

// Where AddShot filed a shot: its node in the shot list, and its faction's list with its entry
// there, so that it leaves both at once. A copy of a shot is filed nowhere.
struct SHOTFILING {
  std::list<cShot>* pList = nullptr;
  std::list<cShot>::iterator it;
  size_t nFaction = 0;
  std::list<cShot*>::iterator itFaction;

  SHOTFILING() = default;
  SHOTFILING(const SHOTFILING&) {}
  SHOTFILING& operator=(const SHOTFILING&) { return *this; }
};

class cShot : public cGameObject {
 public:
  static constexpr int KIND_SHOT = 11;
  static constexpr int KIND_SWORD = 12;

  cShot();
  // The copy is not yet known to the characters it points at (AddShot's caller registers it).
  cShot(const cShot& src) = default;
  cShot& operator=(const cShot&) = delete;
  ~cShot() override { DropRefs(); }

  // Takes this shot out of its target's and owner's reference lists; both links become null.
  void DropRefs();
  // Makes a fresh object a shot (kind 11) or a sword (kind 12) of pOwner from the definition
  // and the launch arguments.
  void Init(int nId, cChara* pOwner, int nKind, const cEdShot& def, const SHOTARGS& args);

  void ScaleExtra(int nScale) override;
  void KeepFooting(int nNew, int nOld) override;
  void UpdateHitX() override;
  void UpdateHitY() override;

  // The shot's own motion rules of one sub-step; 1 when it ends now.
  int Move();
  int StepX();
  int StepY();
  void ClampX() { LimitX(2); }
  // 1 when a cell under the body is solid for the shot's faction.
  int HitsBlock() const;
  void Draw(DDSURFACEDATA* lpDstSD, int bHold);
  // m_dAccel along the direction (vx, vy).
  void SplitAccel(double& dOutX, double& dOutY, double dVX, double dVY) const;
  void HomeToward(const cChara& target);
  // Aims the own velocity at the target's centre with the size m_dSpeed.
  void AimAt(const cChara& target);
  int SwordStep();
  // The movement kind in use: one outside the table moves straight.
  int MoveKind() const;

  int32_t m_nOwnerId = 0;
  int32_t m_bShot = 1;
  int32_t m_nRangeLeft = 0;
  int32_t m_nLifeLeft = 0;
  int32_t m_nStep = 0;
  int32_t m_nFrame = 0;
  double m_dAccel = 0;
  double m_dSpeed = 0;
  double m_dShotVX = 0, m_dShotVY = 0;
  int32_t m_bAccelOn = 0;
  int32_t m_nTurnStep = 0;
  int32_t m_nHomingEnd = 0;
  int32_t m_bMoveDone = 0;
  double m_dWavePhase = 0;
  double m_dWaveSin = 0, m_dWaveCos = 0;
  DRECT m_HitRect;
  int32_t m_nHitX = 0, m_nHitY = 0, m_nHitW = 0, m_nHitH = 0;
  int32_t m_nBaseHitX = 0, m_nBaseHitY = 0, m_nBaseHitW = 0, m_nBaseHitH = 0;
  std::list<int32_t> m_lstHitChara;  // object ids of the characters already hit
  cEdShot m_Def;
  cChara* m_pTarget = nullptr;  // homing target
  cChara* m_pOwner = nullptr;   // the character that fired it
  int32_t m_bVanish = 0;  // to be removed at the end of the contact pass
  int32_t m_bHitFlow = 0;
  uint8_t m_nHitFlowArg = 0;
  SHOTFILING m_Filing;
};

// The shot's movement kinds, by the definition's movement kind.
constexpr int SHOT_MOVE_KINDS = 10;
using SHOTMOVEFN = void (*)(cShot&);
extern const SHOTMOVEFN g_apfnShotMove[SHOT_MOVE_KINDS];

// Appends a copy of the shot to the list and files it under its faction; the copy.
cShot& AddShot(std::list<cShot>& lst, const cShot& shot);
// A count of the shots added and removed so far (a walk that noted something of every shot knows
// whether the list changed since).
uint64_t ShotListEdits();
// Takes the shot out of the faction list it was filed in (for a shot AddShot did not file: the
// list of its faction) and destroys it; the next position.
std::list<cShot>::iterator RemoveShot(std::list<cShot>& lst, std::list<cShot>::iterator it);
// 1 when the list already holds an entry with the same object and kind.
int HasBackRef(const std::vector<OBJECTREF>& vecRef, const OBJECTREF& ref);
