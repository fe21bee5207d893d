// A character of the stage: its own copy of its definition (whose fields are its statuses), HP
// and SP, links to and from other characters and shots, running flows, movement and block
// contact, hit boxes, variables and animation runs.
#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "data/chara_def.h"
#include "data/effect_param_spec.h"
#include "flow/chara_effect_inst.h"
#include "flow/flow_run.h"
#include "stage/game_object.h"
#include "stage/prefetch.h"

class cBlockCell;
class cEdItem;
class cGraphic;
struct DDSURFACEDATA;

// Stop ease (hundredths) as the deceleration of a coasting velocity per sub-step.
double StopRateToDecel(int nStop);
// Half-cells as pixels.
inline int32_t HblToDot(int8_t nHbl) { return nHbl * 16; }

class cChara : public cGameObject {
 public:
  static constexpr int TARGET_SLOTS = 4;
  static constexpr int PARENT_SLOT = 4;
  static constexpr int FLAG_COUNT = 27;
  static constexpr int VAR_COUNT = 9;

  cChara();
  // A copy keeps the source's targets and parent (and is entered as their referrer); nobody
  // refers to the copy yet, so its referrer and shot lists start empty.
  cChara(const cChara& src);
  cChara& operator=(const cChara& src);
  // Unlinks first, so nothing keeps pointing at the character.
  ~cChara() override;

  // Fresh run-time state and, when pDef is given, a copy of that definition with full HP and SP.
  void Setup(const cEdChara* pDef, double dHomeX, double dHomeY, int nClone);
  // Target slot 1 becomes the hero; the parent is set; both learn of it.
  void SetParent(cChara* pParent);
  // Drops every link to and from the character.
  void UnlinkAll();
  // Points target slot nSlot (0..3) at pTarget or null, keeping the back-references.
  void SetTarget(int nSlot, cChara* pTarget);
  // Notes a shot or sword that refers to this character (kind 0 target, 4 owner).
  void AddObjRef(cGameObject* pObj, int nKind);
  void RemoveObjRef(cGameObject* pObj, int nKind);
  // A width x height body box centred in the 32 x 32 cell, bottom-aligned or centred vertically.
  void SetBodyBox(BOOL bBottom, int nWidth, int nHeight);

  void KeepFooting(int nNew, int nOld) override;
  void SetCentre(int nX, int nY) override;
  void ArriveAt(int nX, int nY, cFlowRunCmd* pCmd) override;
  void SetCentreX(int nX) override;
  void ArriveAtX(int nX, cFlowRunCmd* pCmd) override;
  void SetCentreY(int nY) override;
  void ArriveAtY(int nY, cFlowRunCmd* pCmd) override;

  // ---- Physics (stage/chara_physics.cpp)
  // The starting vertical speed (negative, per sub-step) of a jump that rises dHeight pixels; a
  // player-operated character jumps a little lower. 0 without gravity; a negative height counts as 0.
  double JumpSpeed(double dHeight) const;
  double JumpSpeedHbl(int8_t nHbl) const { return JumpSpeed(HblToDot(nHbl)); }
  // Sub-steps until the apex of a jump started at dSpeed (the sub-steps per frame without gravity).
  int32_t JumpRiseSteps(double dSpeed) const;
  // The duration of a jump of nHbl half-cells in tenths of a second, at least 1.
  int32_t JumpTime(int8_t nHbl) const;
  void SetTileX(int nColumn);
  void SetTileY(int nRow);
  void SetTile(int nColumn, int nRow) {
    SetTileX(nColumn);
    SetTileY(nRow);
  }
  void ClearContacts() { m_bHitLeft = m_bHitRight = m_bHitTop = m_bHitBottom = 0; }
  void SavePosition() { m_rcFrameStart = DRECT{m_dX, m_dY, m_dRight, m_dBottom}; }
  void RestorePosition();
  // Gravity of one sub-step, unless the character flies, rides a platform, floats or is knocked up.
  void ApplyGravity();
  bool IsOnGround();
  // The reactions to a block under the feet and over the head.
  void Land();
  void HitCeiling();
  void LeavePlatform(int bNote);
  // A knock-back of nImpact (-20..20 after the resistance) in the direction (dX, dY).
  void ApplyImpact(int8_t nImpact, double dX, double dY);
  void ImpactFromChara(const cChara& attacker);
  void StepImpactY();
  void DecayImpactX() { DecayImpact(m_dImpactVX); }
  void DecayImpactY() { DecayImpact(m_dImpactVY); }

  // ---- Flows (stage/chara_flows.cpp, stage/chara_trigger.cpp, stage/chara_flow_step.cpp)
  // Builds running flows for vecFlow. bInsert off: vecFlow becomes the character's own list and
  // replaces every running flow; on: the flows are inserted at nPos (appended when nPos is outside).
  void SetFlows(std::vector<cEdFlow>& vecFlow, int bInsert, int nPos);
  // Points every running flow at the character's own flow definitions again.
  void RelinkFlowRuns();
  void CopyFlowRuns(const std::vector<cFlowRun>& vecSrc);
  void DeleteFlow(int nIndex);
  // Deletes the flows of ID nId: the first index removed, -1 for none; 0 deletes every flow.
  int32_t DeleteFlowsById(int nId);
  // The per-frame reset of the trigger bookkeeping.
  void ResetFlowFrame();
  // Starts every flow of trigger nKind that passes its checks; pObj becomes the target of flows
  // that ask for one; nId >= 1 starts only flows of that ID.
  void StartTriggeredFlows(int nKind, cChara* pObj, int nId);
  void FireTrigger(int nKind) { StartTriggeredFlows(nKind, nullptr, 0); }
  int32_t CheckKeyConds(cFlowRun& run);
  int32_t MatchKeySequence(cFlowRun& run, const std::vector<cEdKeyCond*>& vecStep, int nTolerance);
  void StartAnimeCues();
  // One sub-step of the character's flows (bDying: only death flows run). 1 when the update must
  // end at once: the character asked to vanish (bStopOnVanish) or, after a flow other than a death
  // flow, lost its HP. The scene's current character, flow run and command are clear afterwards.
  int StepFlows(int bDying, int bStopOnVanish);
  // After the flows: pending deletions and the flag numbers to clear.
  void FinishFlowStep() {
    if (m_bDeletePending || m_bFlagToClear) FinishPendingFlows();
  }
  // ---- Animation and drawing (stage/chara_anime.cpp, chara_draw.cpp, chara_effect_draw.cpp)
  // Builds the base animation from animation set nSet: one looping pattern per state, frame times
  // in tenths of a second. Without bForce an unchanged set changes nothing.
  void SetAnimeSet(int16_t nSet, int bForce);
  // Advances the animations unless held and gives the frame column to show: the chosen flow
  // run's, or the base animation's.
  int SelectAnimeFrame(int bHold);
  // The column offset of the state (base, flying, block character, invincible) and the
  // invincibility tint of the graphic.
  int GetAnimeColumn(cGraphic& graphic);
  void RemoveFlowAnime(int nFlowId);
  // Runs whose hold is over are removed; the others wait until resumed.
  void PauseFlowAnime(int nFlowId);
  void ResumeFlowAnime(int nFlowId);
  void Draw(DDSURFACEDATA* lpTarget, int bHold);
  // The death display; 1 when it is over.
  int DrawDead(DDSURFACEDATA* lpTarget, int bHold);
  // Steps the running character effect without drawing; 1 when it ended.
  int DrawEffectOnly(int bHold);
  // The cell at (0, 0) of a work surface: as it is, or stretched to the drawn size.
  void BlitCell(DDSURFACEDATA* lpSD, const cGraphic& graphic);
  void BlitCellScaled(DDSURFACEDATA* lpSD, const cGraphic& graphic);
  // Runs the drawer of the running effect's kind; a non-zero result (the effect ended) clears it.
  int RunCharaEffect(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectNone(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectBurst(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectSplitH(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectSplitV(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectWaveH(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectWaveV(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectBlink(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectRotateA(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectRotateB(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectRotateDepth(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectCircle(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectZoom(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectLens(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectColorChange(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectTranslucent(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectMosaic(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);
  int DrawCharaEffectBlur(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw);

  // ---- Character conditions and the distance display (stage/chara_conds.cpp, stage/distance_draw.cpp)
  // "ステータス条件2", "ステータス条件3" and "距離条件" for this character: 1 when it holds.
  int32_t TestStatusCond2(const cEdCond& cond);
  int32_t TestStateCond(const cEdCond& cond);
  int32_t TestDistanceCond(const cEdCond& cond);
  // The lines or circle of a distance condition with a display, in the blink phase nCounter.
  int32_t DrawDistanceCond(DDSURFACEDATA* lpTarget, const cEdCond& cond, int nCounter);

  virtual void CopyChara(const cChara& src) { *this = src; }
  virtual cEdItem* GetItem() { return nullptr; }
  virtual int ClampX() { return 0; }
  virtual int ClampY() { return 0; }
  virtual int MoveX() { return 0; }
  virtual int MoveY() { return 0; }
  // One sub-step of the character: its flows (bDying: only its death flows); 1 when it must go.
  virtual int Update(int bDying);
  virtual void Jump(cFlowRunCmd*) {}

  // The HP and SP gauges over the character.
  void DrawHpGauge(DDSURFACEDATA* lpDstSD);
  void DrawSpGauge(DDSURFACEDATA* lpDstSD);

  // Asks the cache for the lines of the character that a sub-step's walks read (its own fields up
  // to its hit guards, and the definition's play fields), while the walk still works on the one
  // before: a crowd's characters lie apart in memory, and a walk would otherwise wait for each.
  void PrefetchStepLines() const {
    const char* p = reinterpret_cast<const char*>(this);
    const char* pEnd = reinterpret_cast<const char*>(&m_lstHitGuard + 1);
    for (; p < pEnd; p += 64) __builtin_prefetch(p);
    PrefetchFields(m_Def.m_bBlockChara);
  }
  // The same for the contact pass's walks over the factions: the lines its tests and boxes read.
  void PrefetchContactLines() const {
    PrefetchFields(*this, m_bDead, m_vecFlowRun, m_BodyBox, m_ShotBox, m_Def.m_bBlockChara);
  }

  // ---- Damage, invincibility, death and the gauges (stage/chara_damage.cpp, chara_gauge.cpp)
  // Adds n HP (a loss is refused while invincible unless bForce): 1 when the HP reached 0.
  int AddHp(int n, int bForce, int bAnimate);
  void AddSp(int n, int bAnimate);
  // The gauge animation of a change of n already applied.
  void StartHpGauge(int n);
  void StartSpGauge(int n);
  // One drawn frame of a gauge (nKind 0 HP, 1 SP); the animation advances only while drawn.
  void DrawGauge(DDSURFACEDATA* lpDstSD, GAUGEANIM& gauge, int nKind);
  // The attacker's body attack: damage through defence and knock-back; the AddHp result.
  int DamageFromChara(const cChara& attacker);
  // The damage and impact triggers of a body attack on this character, and the attacker's (or the
  // parent it relays to) attack triggers.
  void AttackHitTriggers(cChara& attacker);
  void StartInvincible();
  void StartInvincibleAgainst(int nKey);
  // One sub-step of the invincibility and of the guards against single attackers.
  void TickInvincible() {
    if (--m_nInvincible <= 0) m_nInvincible = 0;
    if (!m_lstHitGuard.empty()) TickHitGuards();
  }
  int IsInvincible() const { return m_nInvincible > 0 ? 1 : 0; }
  int IsInvincibleAgainst(int nKey) const {
    if (m_nInvincible > 0) return 1;
    return m_lstHitGuard.empty() ? 0 : HasHitGuard(nKey);
  }
  // Death flows, score, the carried item, the death display: 1 when the stage ends.
  int Die();
  // ---- Hits by shots and swords (stage/chara_shot_hit.cpp)
  // The shot's power through defence and its knock-back; the AddHp result.
  int DamageFromShot(const class cShot& shot);
  // A shot pushes along its velocity, a sword by its facing.
  void ImpactFromShot(const class cShot& shot);
  // Damage and impact triggers of the victim, and the owner's attack triggers when it relays.
  void ShotHitTriggers(const class cShot& shot);

  // The fields every sub-step's walks over the characters read come first (after the object's
  // own), so that a walk touches the fewest cache lines of each character; the definition comes
  // last, beside the fields of the character kinds that the same walks read.
  int32_t m_bDead = 0;
  int32_t m_bVanish = 0;
  int32_t m_nHp = 0;
  int32_t m_nInvincible = 0;
  int32_t m_nJumpRise = 0;  // the player's rise counter; a non-player character's active switch
  int32_t m_bMovedByCmd = 0;
  int32_t m_bNoGravity = 0;
  int32_t m_nOverlapGrace = 0;
  int32_t m_bHitLeft = 0, m_bHitRight = 0, m_bHitTop = 0, m_bHitBottom = 0;
  int32_t m_bImpact = 0;
  int32_t m_bOnPlatform = 0;
  int32_t m_bAirborne = 1;
  int32_t m_bJumpUp = 0, m_bJumping = 0;
  int32_t m_bHeadBlocked = 0;
  int32_t m_bFallBlocked = 0;
  int32_t m_nWallSide = -1;
  int32_t m_bDeletePending = 0;
  int32_t m_bFlagToClear = 0;
  int32_t m_bLeftPlatform = 0;
  int32_t m_nPlatformId = 0;
  int32_t m_nFootCellPrev = 0, m_nFootCellNow = 0;
  int32_t m_bPinScreenX = 0, m_bPinScreenY = 0;
  double m_dImpactVX = 0, m_dImpactVY = 0;
  double m_dPrevImpactVY = 0;
  cBlockCell* m_pFootCell = nullptr;
  cChara* m_pParent = nullptr;
  int32_t m_bRelayToParent = 0;
  uint8_t m_byRelayGroup = 0;
  std::vector<cFlowRun> m_vecFlowRun;
  HITBOX m_BodyBox;  // each box's rectangle lies within one cache line
  HITBOX m_ShotBox;
  DRECT m_rcFrameStart;
  std::list<HITGUARD> m_lstHitGuard;
  std::vector<cChara*> m_vecTarget = std::vector<cChara*>(TARGET_SLOTS, nullptr);
  std::vector<TARGETREF> m_vecReferrer;
  std::vector<OBJECTREF> m_vecObjRef;
  int32_t m_nNextFlowId = 0;
  std::vector<uint8_t> m_vecFlagRunning = std::vector<uint8_t>(FLAG_COUNT, 0);
  std::vector<uint8_t> m_vecFlagToClear = std::vector<uint8_t>(FLAG_COUNT, 0);
  std::vector<uint8_t> m_vecFlagStarted = std::vector<uint8_t>(FLAG_COUNT, 0);
  double m_dHomeX = 0, m_dHomeY = 0;
  int32_t m_nPinScreenX = 0, m_nPinScreenY = 0;
  int32_t m_nDeadFrames = 0;
  DRECT m_rcPrevStep;
  GAUGEANIM m_HpGauge;
  int32_t m_nSp = 0;
  GAUGEANIM m_SpGauge;
  std::vector<int32_t> m_vecVar = std::vector<int32_t>(VAR_COUNT, 0);  // 1..8 are v1..v8
  std::list<ANIMERUN> m_lstAnimeRun;
  cCharaEffectInst m_CharaEffect;
  int32_t m_nSight = 0;  // pixels
  cEdChara m_Def;

 private:
  void FinishPendingFlows();
  void TickHitGuards();
  int HasHitGuard(int nKey) const;
  void CopyLinksFrom(const cChara& src);
  static void DecayImpact(double& dImpact);
};

// The character effect drawers by effect kind (CHARA_EFFECT_KINDS of them, kind 0 none).
using CHARAEFFECTDRAW = int (cChara::*)(DDSURFACEDATA*, const cGraphic&, int, int);
extern const CHARAEFFECTDRAW g_apfnCharaEffectDraw[CHARA_EFFECT_KINDS];
