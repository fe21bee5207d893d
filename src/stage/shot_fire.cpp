// Firing: the volleys of a shot command, the single volley of a summon, the spawn of each unit,
// and the aim at the shooter's target.
#include "stage/shot_fire.h"

#include <algorithm>
#include <cmath>

#include "base/guarded.h"
#include "base/play_math.h"
#include "base/util.h"
#include "data/common_palette.h"
#include "data/edshot.h"
#include "data/stage.h"
#include "flow/cmd_move.h"
#include "flow/key_match.h"
#include "platform/input/input.h"
#include "stage/chara.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/shot.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {

cStageScene& Scene() { return *g_lpStageScene; }

// The direction slot player 1 holds now (0 none, 1 left, 2 right, 3 up, 4 down, 5 up-left ..).
int HeroDirSlot() { return g_Input.empty() ? 0 : GetInputDir(g_Input.front()); }

// Refreshes the on-screen rectangle of a computer-controlled character.
void RefreshIfComputer(cChara* p) {
  if (p != nullptr && p->m_nControl != 0) p->UpdateScreenRect();
}

// Definitions flagged m_bMirrorAngle reflect the angle for a shooter facing 1, e.g. 30 becomes
// 330; any other facing, or an unflagged definition, keeps the angle as it is.
double MirrorAngle(const cEdShot& def, int nFacing, int nAngle) {
  return def.m_bMirrorAngle && nFacing == 1 ? 360 - nAngle : nAngle;
}

// A formation index outside the table fires nothing for this volley.
void RunFormation(const FIRECTX& ctx, SHOTARGS& args) {
  const int f = ctx.pDef->m_nFormation;
  if (f >= 0 && f < SHOT_FORMATIONS) g_apfnShotFormation[f](ctx, args);
}

template <class T>
const T* PaletteRow(const std::vector<T>& vecCommon, const std::vector<T>& vecStage, const cEdShot& def) {
  // The row comes from the common palette when m_nSummonPal is 0 and from the stage palette
  // otherwise; an index outside that list gives null, and the summon entry points then refuse the
  // volley.
  const std::vector<T>& vec = def.m_nSummonPal == 0 ? vecCommon : vecStage;
  const int n = def.m_nSummonIndex;
  return n >= 0 && static_cast<size_t>(n) < vec.size() ? &vec[static_cast<size_t>(n)] : nullptr;
}

void Summon(cChara& summoner, const cEdShot& def, int nKind, int nUnit) {
  // A summon runs one volley with no shot list, speed 1 and no angle; nUnit is both the unit width
  // and height, and the offsets are those of clone step 0.
  FIRECTX ctx{nullptr, &summoner, &def, nKind};
  SHOTARGS args;
  args.nUnitW = args.nUnitH = nUnit;
  args.nDirCode = ShotDirCode(def.m_nDir, summoner.m_nDir);
  args.dSpeed = 1;
  args.dAngle = 0;
  summoner.UpdateScreenRect();
  args.nOffsetX = TruncPos(def.GetOffsetX(0, summoner.m_nDir));
  args.nOffsetY = TruncPos(def.GetOffsetY(0, summoner.m_nDir));
  RunFormation(ctx, args);
}

}  // namespace

// Choices 0 and 1 pick forward and backward by facing (0 gives 3 for a shooter facing 1 and 2
// otherwise); 4 and 5 pick 7 or 6 by facing; 12 follows player 1's held direction; any other
// choice is already a code and passes through unchanged.
int ShotDirCode(int nChoice, int nFacing) {
  const bool bRight = nFacing == 1;
  switch (nChoice) {
    case 0: return bRight ? 3 : 2;
    case 1: return bRight ? 2 : 3;
    case 4: return bRight ? 7 : 6;
    case 5: return bRight ? 6 : 7;
    case 12: return GetInputMoveDir(HeroDirSlot(), 0, bRight ? 1 : 0);
    default: return nChoice;
  }
}

// Codes without an entry, 2 among them, map to 0.
int ShotBaseAngle(int nCode) {
  switch (nCode) {
    case 3: return 180;
    case 6: return 90;
    case 7: return 270;
    case 8: return 45;
    case 9: return 315;
    case 10: return 135;
    case 11: return 225;
    default: return 0;
  }
}

void FireShot(std::list<cShot>& lst, cChara& shooter, const cEdShot& def) {
  FIRECTX ctx{&lst, &shooter, &def, cShot::KIND_SHOT};
  SHOTARGS args;
  // Units are 16 pixels per size step, and a size of 0 or below counts as 1; e.g. size 3 gives 48
  // by 48.
  args.nUnitW = args.nUnitH = 16 * std::max<int>(1, def.m_nSize);
  args.nDirCode = ShotDirCode(def.m_nDir, shooter.m_nDir);
  RefreshIfComputer(&shooter);
  cChara* pAim = VecAt(shooter.m_vecTarget, def.m_nTargetSlot);
  cChara* pMove = VecAt(shooter.m_vecTarget, def.m_nTargetSlot2);
  RefreshIfComputer(pAim);
  // The second slot is refreshed only when it names a different character, so a target held in
  // both slots is refreshed once.
  if (pMove != pAim) RefreshIfComputer(pMove);
  const int nFacing = shooter.m_nDir;
  // Definition speeds are in tenths of a pixel per frame; e.g. 25 becomes 2.5.
  args.dSpeed = def.m_nSpeed * 0.1;
  args.dAngle = MirrorAngle(def, nFacing, def.m_nAngle);
  // The spread is drawn before the first volley and after every volley, the last draw unused.
  if (def.m_nSpread != 0) args.dAngle += RandRange(-def.m_nSpread, def.m_nSpread);
  args.nRange = def.m_nRange;
  args.nLife = def.m_nLife;
  // m_nClones counts extra volleys, so 0 fires one. Speed, range and life grow by their steps,
  // while the angle is rebuilt from the base plus (i + 1) angle steps instead of accumulating, so
  // mirroring applies to the whole sum.
  for (int i = 0; i <= def.m_nClones; ++i) {
    args.nClone = i;
    // Offsets are read per clone step and truncated to whole pixels before the formation places
    // anything.
    args.nOffsetX = TruncPos(def.GetOffsetX(i, nFacing));
    args.nOffsetY = TruncPos(def.GetOffsetY(i, nFacing));
    RunFormation(ctx, args);
    args.dSpeed += def.m_nSpeedStep * 0.1;
    args.dAngle = MirrorAngle(def, nFacing, def.m_nAngle + (i + 1) * def.m_nAngleStep);
    if (def.m_nSpread != 0) args.dAngle += RandRange(-def.m_nSpread, def.m_nSpread);
    args.nRange += def.m_nRangeStep;
    args.nLife += def.m_nLifeStep;
  }
}

void SummonBlock(cChara& summoner, const cEdShot& def) {
  if (PaletteRow(g_CommonPalette.m_vecPalBlock, g_EdStage.m_vecPalBlock, def) == nullptr) return;
  Summon(summoner, def, 13, 32);
}

void SummonChara(cChara& summoner, const cEdShot& def) {
  const cEdChara* p = PaletteRow(g_CommonPalette.m_vecPalChara, g_EdStage.m_vecPalChara, def);
  // Only palette characters with control 1 can be summoned; the unit is 32 pixels per scale step.
  if (p == nullptr || p->m_nControl != 1) return;
  Summon(summoner, def, 14, 32 * p->m_nScale);
}

void SummonItem(cChara& summoner, const cEdShot& def) {
  const cEdItem* p = PaletteRow(g_CommonPalette.m_vecPalItem, g_EdStage.m_vecPalItem, def);
  if (p == nullptr) return;
  Summon(summoner, def, 15, 32 * p->m_nScale);
}

void SpawnUnit(const FIRECTX& ctx, SHOTARGS& args) {
  cStageScene& scene = Scene();
  cChara& who = *ctx.pShooter;
  const cEdShot& def = *ctx.pDef;
  switch (ctx.nKind) {
    case cShot::KIND_SHOT: {
      if (ctx.pList == nullptr) return;
      // The shot is built locally with both links cleared because the list holds a copy, and back
      // references must name the copy's address; the copy's links are set and registered only
      // after AddShot.
      cShot shot;
      shot.Init(scene.m_nNextShotId, &who, cShot::KIND_SHOT, def, args);
      shot.m_pTarget = shot.m_pOwner = nullptr;  // the copy is the one that registers
      cShot& copy = AddShot(*ctx.pList, shot);
      copy.m_pOwner = &who;
      copy.m_pTarget = VecAt(who.m_vecTarget, def.m_nTargetSlot2);
      // Every filed shot takes a fresh id, whether or not it keeps a target.
      ++scene.m_nNextShotId;
      const int k = copy.m_Def.m_nMoveType;
      // Only move types 3 and 6 keep a homing target; any other type clears it. The target (kind
      // 0) and owner (kind 4) record the copy unless an equal entry already exists, so DropRefs
      // can later clear these links.
      if ((k == 3 || k == 6) && copy.m_pTarget != nullptr) {
        if (!HasBackRef(copy.m_pTarget->m_vecObjRef, OBJECTREF{&copy, 0})) copy.m_pTarget->AddObjRef(&copy, 0);
      } else {
        copy.m_pTarget = nullptr;
      }
      if (!HasBackRef(who.m_vecObjRef, OBJECTREF{&copy, 4})) who.AddObjRef(&copy, 4);
      return;
    }
    case 13:
      scene.SummonBlock(args.nX, args.nY, def,
                        VecAt(def.m_nSummonPal == 0 ? g_CommonPalette.m_vecPalBlock : g_EdStage.m_vecPalBlock,
                              def.m_nSummonIndex));
      return;
    case 14: {
      const cEdChara& chara = VecAt(def.m_nSummonPal == 0 ? g_CommonPalette.m_vecPalChara : g_EdStage.m_vecPalChara,
                                    def.m_nSummonIndex);
      // With m_nShotOpt13 the character faces away from the summoner: facing 1 becomes 0, and any
      // other facing becomes 1.
      const int nDir = def.m_nShotOpt13 ? (who.m_nDir == 1 ? 0 : 1) : who.m_nDir;
      // Faction choice 1 inherits the summoner's, 2 takes the definition's, and any other value
      // takes the palette character's pass group.
      const int nFaction = def.m_nShotOpt9 == 1 ? who.m_nFaction : def.m_nShotOpt9 == 2 ? def.m_nFaction
                                                                                        : chara.m_nPassGroup;
      scene.SpawnSummonedChara(g_lstNpc, args.nX, args.nY, nFaction, nDir, def, chara, scene.m_nNextCharaId, &who);
      return;
    }
    case 15:
      SpawnSummonedItem(g_lstItem, args.nX, args.nY, def,
                        VecAt(def.m_nSummonPal == 0 ? g_CommonPalette.m_vecPalItem : g_EdStage.m_vecPalItem,
                              def.m_nSummonIndex),
                        scene.m_nNextItemId);
      return;
    default:
      return;
  }
}

int AimAngle(double x, double y, const FIRECTX& ctx, SHOTARGS& args) {
  cChara& who = *ctx.pShooter;
  const cEdShot& def = *ctx.pDef;
  const cChara* pT = VecAt(who.m_vecTarget, def.m_nTargetSlot);
  // With an empty aim slot, a shooter facing 1 gets 180 and any other facing gets 0, the same
  // angles ShotBaseAngle gives codes 3 and 2.
  if (pT == nullptr) return who.m_nDir == 1 ? 180 : 0;
  const cStageScene& scene = Scene();
  const int sx = TruncPos(scene.m_ScrollX.m_dPos), sy = TruncPos(scene.m_ScrollY.m_dPos);
  // While either axis autoscrolls and the target rides the scroll, unless the definition syncs to
  // the scroll, the aim is solved by a throwaway shot's CalcTowardXY in screen coordinates. The
  // speed is divided by the stage hit factor, and args.dSpeed is replaced by the resulting
  // magnitude scaled back.
  if ((scene.m_ScrollX.IsAutoScrolling() || scene.m_ScrollY.IsAutoScrolling()) && !def.m_bScrollSync &&
      pT->m_bAutoScroll) {
    cShot tmp;
    tmp.Init(0, nullptr, cShot::KIND_SHOT, def, args);
    const double s = g_EdStage.m_dHitFactor;
    double vx = 0, vy = 0;
    int nDir = 0;
    tmp.CalcTowardXY(vx, vy, nDir, pT, x - sx, y - sy, pT->CentreX(), pT->CentreY(),
                     (def.m_nSpeed + args.nClone * def.m_nSpeedStep) * 0.1 / s, 0, 0, 0);
    args.dSpeed = std::sqrt(vx * vx + vy * vy) * s;
    // The atan2 result in radians becomes degrees, and 180 is added because Along builds
    // velocities from the negated cosine and sine of the angle.
    return TruncPos(PlayAtan2(vy, vx) * 57.29577951308232 + 180);
  }
  const OBJAREA& a = pT->m_Area;
  // The target centre in stage coordinates minus the launch point; e.g. from (100, 50) toward a
  // centre at (100, 150), dy = 100 and dx = 0 give atan2 90 degrees, so 270.5 truncates to 270,
  // which Along turns into vy = +speed, toward larger y.
  const double dy = sy + a.nTop + a.nCellHeight / 2 - y;
  const double dx = sx + a.nLeft + a.nCellWidth / 2 - x;
  return TruncPos(PlayAtan2(dy, dx) * 57.29577951308232 + 180 + 0.5);
}
