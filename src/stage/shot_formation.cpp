// The six formations of a volley: where its units start and how they fly.
#include <cmath>

#include "base/guarded.h"
#include "base/play_math.h"
#include "data/edshot.h"
#include "data/system_data.h"
#include "flow/diagonal.h"
#include "stage/chara.h"
#include "stage/player.h"
#include "stage/shot_fire.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {

// Degrees-to-radians factor, applied to every angle before PlaySin and PlayCos.
constexpr double DEG = 0.017453292519943278;
constexpr int MAX_ROWS = 50;  // the row count's own range

// The shooter's on-screen rectangle and the scroll, as the formations read them.
struct FRAME {
  // Left, top, inclusive right and bottom edges, then width and height, of the shooter's on-screen
  // area.
  int L, T, R, B, W, H;
  int sx, sy;        // scroll positions, truncated
  double dSX, dSY;   // scroll positions as they are
};

FRAME FrameOf(const cGameObject& o) {
  const cStageScene& s = *g_lpStageScene;
  const OBJAREA& a = o.m_Area;
  return FRAME{a.nLeft, a.nTop, a.nLeft + a.nCellWidth - 1, a.nTop + a.nCellHeight - 1, a.nCellWidth, a.nCellHeight,
               TruncPos(s.m_ScrollX.m_dPos), TruncPos(s.m_ScrollY.m_dPos), s.m_ScrollX.m_dPos, s.m_ScrollY.m_dPos};
}

// The diagonal factor that scales both axes of every 45-degree placement, step and velocity.
double K() { return g_dRcpSqrt2; }

// The velocity points opposite the cosine and sine of the angle, so 0 flies toward -x, 90 toward
// smaller y and 180 toward +x; e.g. speed 2 at 180 gives dVX = 2.
void Along(SHOTARGS& a, double dAngle) {
  a.dVX = -a.dSpeed * PlayCos(dAngle * DEG);
  a.dVY = -a.dSpeed * PlaySin(dAngle * DEG);
}

// A volley counts as angled when its angle is non-zero or it aims; an unangled volley flies
// straight along its direction code.
bool Angled(const FIRECTX& ctx, const SHOTARGS& a) { return a.dAngle != 0 || ctx.pDef->m_bAim; }

// The spacing, in 16-pixel units.
int S(const FIRECTX& ctx) { return ctx.pDef->m_anFormation[0] * 16; }

int Count(const FIRECTX& ctx) { return ctx.pDef->m_nCount; }

// The shooter's centre, where a ring starts and where a code without a placement starts.
void PlaceCentre(const FRAME& f, SHOTARGS& a) {
  // This top-left puts the unit's centre on the shooter's centre in stage coordinates, using the
  // untruncated scroll.
  a.nFirstX = TruncPos(f.L + f.W / 2 + f.dSX - a.nUnitW / 2);
  a.nFirstY = TruncPos(f.T + f.H / 2 + f.dSY - a.nUnitH / 2);
}

// The single launch point of a direction code, offsets included.
void PlacePoint(const FRAME& f, SHOTARGS& a) {
  // Straight codes set the unit against the matching side of the shooter and centre it on the
  // other axis, while diagonals push out by the diagonal factor; e.g. with sx = 0, a shooter at L
  // = 100 and a 16-wide unit, code 2 starts at x = 85, so the unit's right column lands on x =
  // 100.
  const int w = a.nUnitW, h = a.nUnitH;
  const double k = K();
  const int x8 = TruncPos(f.sx + f.L + f.W / 2 + k * (1 - f.W / 2 - w / 2) - w / 2);
  const int x10 = TruncPos(f.sx + f.L + f.W / 2 + k * (f.R + w / 2 - f.W / 2 - f.L + 1) - w / 2);
  const int y8 = TruncPos(f.sy + f.T + f.H / 2 - k * (f.H / 2 + h / 2) - h / 2);
  const int y9 = TruncPos(f.sy + f.T + f.H / 2 + k * (f.B + h / 2 - f.T - f.H / 2 + 1) - h / 2);
  const int yMid = f.sy + f.T + f.H / 2 - h / 2;
  const int xMid = f.sx + f.L + f.W / 2 - w / 2;
  switch (a.nDirCode) {
    case 2: a.nFirstX = f.sx + f.L + 1 - w; a.nFirstY = yMid; break;
    case 3: a.nFirstX = f.sx + f.R + 1; a.nFirstY = yMid; break;
    case 6: a.nFirstX = xMid; a.nFirstY = f.sy + f.T - h; break;
    case 7: a.nFirstX = xMid; a.nFirstY = f.sy + f.B + 1; break;
    case 8: a.nFirstX = x8; a.nFirstY = y8; break;
    case 9: a.nFirstX = x8; a.nFirstY = y9; break;
    case 10: a.nFirstX = x10; a.nFirstY = y8; break;
    case 11: a.nFirstX = x10; a.nFirstY = y9; break;
    default: PlaceCentre(f, a); break;
  }
  // Offsets are added after placement, so every code, the centre fallback included, shifts by
  // them.
  a.nFirstX += a.nOffsetX;
  a.nFirstY += a.nOffsetY;
}

// Aims from the shooter's centre plus the offset, for use before a rotated start point exists.
double ShooterCentreAim(const FIRECTX& ctx, const FRAME& f, SHOTARGS& a) {
  return AimAngle(f.sx + f.L + f.W / 2 + a.nOffsetX, f.sy + f.T + f.H / 2 + a.nOffsetY, ctx, a);
}

double FirstCentreAim(const FIRECTX& ctx, SHOTARGS& a) {
  return AimAngle(a.nFirstX + a.nUnitW / 2, a.nFirstY + a.nUnitH / 2, ctx, a);
}

// The unit the formation chose to follow: the aim target, the hero or the shooter; null when
// the choice names an empty slot.
cChara* FormationTarget(const FIRECTX& ctx) {
  switch (ctx.pDef->m_nFormationRef) {
    case 0: return VecAt(ctx.pShooter->m_vecTarget, ctx.pDef->m_nTargetSlot);
    // Choice 1 is the first player, or null when there are no players.
    case 1: return g_vPlayer.empty() ? nullptr : &g_vPlayer.front();
    case 2: return ctx.pShooter;
    default: return nullptr;
  }
}

void SpawnRow(const FIRECTX& ctx, SHOTARGS& a) {
  // A count of 0 or less spawns nothing; every unit of the row shares the same velocity.
  for (int i = 0; i < Count(ctx); ++i) {
    a.nX = a.nFirstX + i * a.nStepX;
    a.nY = a.nFirstY + i * a.nStepY;
    SpawnUnit(ctx, a);
  }
}

// Units in a row across the course, all flying the same way.
void FormLineA(const FIRECTX& ctx, SHOTARGS& a) {
  const FRAME f = FrameOf(*ctx.pShooter);
  const int n = Count(ctx), s = S(ctx), w = a.nUnitW, h = a.nUnitH;
  const int nBase = ShotBaseAngle(a.nDirCode);
  const double k = K();
  // Centres the row on the launch point, across the course: the first unit moves back (n - 1)
  // half-steps; e.g. n = 3 with spacing 16 and a 16-high unit under code 2 moves up 2 * (8 + 8) =
  // 32 and steps 32, giving -32, 0 and +32.
  const auto RowPlacement = [&] {
    PlacePoint(f, a);
    a.nStepX = a.nStepY = 0;
    switch (a.nDirCode) {
      case 2:
      case 3:
        a.nFirstY -= (n - 1) * (s / 2 + h / 2);
        a.nStepY = s + h;
        break;
      case 6:
      case 7:
        a.nFirstX -= (n - 1) * (s / 2 + w / 2);
        a.nStepX = s + w;
        break;
      // Diagonal rows lie across the course, and the factor and truncation are applied to each
      // step and to the back-off separately.
      case 8:
      case 11:
        a.nFirstX -= TruncPos((n - 1) * (s / 2 + w / 2) * k);
        a.nFirstY += TruncPos((n - 1) * (s / 2 + h / 2) * k);
        a.nStepX = TruncPos((s + w) * k);
        a.nStepY = TruncPos(-(s + h) * k);
        break;
      case 9:
      case 10:
        a.nFirstX -= TruncPos((n - 1) * (s / 2 + w / 2) * k);
        a.nFirstY -= TruncPos((n - 1) * (s / 2 + h / 2) * k);
        a.nStepX = TruncPos((s + w) * k);
        a.nStepY = TruncPos((s + h) * k);
        break;
      default:
        break;
    }
  };
  // No angle: the row is laid and flies along the base angle. Angled without m_nShotOpt1: the row
  // stays laid across the code's direction and only the flight turns. With m_nShotOpt1: the launch
  // point itself is turned about the shooter, and the row is laid across the angle c.
  if (!Angled(ctx, a)) {
    RowPlacement();
    Along(a, nBase);
  } else if (!ctx.pDef->m_nShotOpt1) {
    RowPlacement();
    Along(a, a.dAngle + (ctx.pDef->m_bAim ? FirstCentreAim(ctx, a) : nBase));
  } else {
    double c = a.dAngle + (ctx.pDef->m_bAim ? ShooterCentreAim(ctx, f, a) : nBase);
    RotatePlace(ctx, a, c);
    // When aiming, the angle is recomputed from the rotated point (offset included), so the flight
    // follows from where the row really starts.
    if (ctx.pDef->m_bAim)
      c = AimAngle(a.nFirstX + w / 2 + a.nOffsetX, a.nFirstY + h / 2 + a.nOffsetY, ctx, a) + a.dAngle;
    const double d = PlaySin(c * DEG), e = PlayCos(c * DEG);
    // When sin c and cos c share a sign, the row steps along (sin c, -cos c), otherwise along
    // (-sin c, cos c), scaled by spacing plus unit size; the first unit backs up (n - 1)
    // half-steps so the row centres on the rotated point.
    if ((d >= 0) == (e >= 0)) {
      a.nFirstX = TruncPos(a.nFirstX - d * (s / 2 + w / 2) * (n - 1));
      a.nStepX = TruncPos(d * (s + w));
      a.nFirstY = TruncPos(a.nFirstY + e * (s / 2 + h / 2) * (n - 1));
      a.nStepY = TruncPos(e * (-s - h));
    } else {
      a.nFirstX = TruncPos(a.nFirstX + d * (s / 2 + w / 2) * (n - 1));
      a.nStepX = TruncPos(d * (-s - w));
      a.nFirstY = TruncPos(a.nFirstY - e * (s / 2 + h / 2) * (n - 1));
      a.nStepY = TruncPos(e * (s + h));
    }
    a.nFirstX += a.nOffsetX;
    a.nFirstY += a.nOffsetY;
    Along(a, c);
  }
  SpawnRow(ctx, a);
}

// A column beside the shooter, aligned to its bottom and stacking upward.
void FormLineB(const FIRECTX& ctx, SHOTARGS& a) {
  const FRAME f = FrameOf(*ctx.pShooter);
  const int w = a.nUnitW, h = a.nUnitH;
  // kv is the per-axis speed of a diagonal flight.
  const double v = a.dSpeed, kv = K() * a.dSpeed;
  const int xLeft = f.sx + f.L + 1 - w, xRight = f.sx + f.R + 1;
  // The first unit's bottom row matches the shooter's bottom, and each later unit stacks upward by
  // spacing plus unit height.
  a.nFirstY = f.sy + f.B - h + 1;
  a.dVX = a.dVY = 0;
  switch (a.nDirCode) {
    case 2: a.nFirstX = xLeft; a.dVX = -v; break;
    case 3: a.nFirstX = xRight; a.dVX = v; break;
    // Vertical codes take the side the shooter faces, with facing 1 putting the column on the
    // right.
    case 6: a.nFirstX = ctx.pShooter->m_nDir == 1 ? xRight : xLeft; a.dVY = -v; break;
    case 7: a.nFirstX = ctx.pShooter->m_nDir == 1 ? xRight : xLeft; a.dVY = v; break;
    case 8: a.nFirstX = xLeft; a.dVX = -kv; a.dVY = -kv; break;
    case 9: a.nFirstX = xLeft; a.dVX = -kv; a.dVY = kv; break;
    case 10: a.nFirstX = xRight; a.dVX = kv; a.dVY = -kv; break;
    case 11: a.nFirstX = xRight; a.dVX = kv; a.dVY = kv; break;
    default: PlaceCentre(f, a); break;
  }
  a.nFirstX += a.nOffsetX;
  a.nFirstY += a.nOffsetY;
  a.nStepX = 0;
  a.nStepY = -S(ctx) - h;
  // An angle or aim replaces only the velocity; the column stays where it was placed.
  if (Angled(ctx, a))
    Along(a, a.dAngle + (ctx.pDef->m_bAim ? FirstCentreAim(ctx, a) : ShotBaseAngle(a.nDirCode)));
  SpawnRow(ctx, a);
}

// A fan from one point.
void FormSpread(const FIRECTX& ctx, SHOTARGS& a) {
  const FRAME f = FrameOf(*ctx.pShooter);
  const int nBase = ShotBaseAngle(a.nDirCode);
  // With m_nShotOpt1 and an angle, the fan's point is turned about the shooter; otherwise it is
  // the code's launch point.
  if (ctx.pDef->m_nShotOpt1 && Angled(ctx, a)) {
    RotatePlace(ctx, a, a.dAngle + (ctx.pDef->m_bAim ? ShooterCentreAim(ctx, f, a) : nBase));
    a.nFirstX += a.nOffsetX;
    a.nFirstY += a.nOffsetY;
  } else {
    PlacePoint(f, a);
  }
  const double c = ctx.pDef->m_bAim ? FirstCentreAim(ctx, a) : nBase;
  const int n = Count(ctx), nStep = ctx.pDef->m_anFormation[0];
  // The fan centres on c + dAngle with nStep degrees between units: an odd n starts n/2 steps back
  // and an even n starts (n/2 - 0.5) steps back; e.g. n = 4 with nStep 10 gives -15, -5, 5 and 15.
  double dAngle = c + a.dAngle - (n % 2 != 0 ? nStep * (n / 2) : nStep * (n / 2 - 0.5));
  // Every unit of a fan starts at one point and differs only in velocity.
  a.nX = a.nFirstX;
  a.nY = a.nFirstY;
  for (int i = 0; i < n; ++i, dAngle += nStep) {
    Along(a, dAngle);
    SpawnUnit(ctx, a);
  }
}

// Units entering from the screen edge opposite their course, lined up on a target.
void FormDrop(const FIRECTX& ctx, SHOTARGS& a) {
  cChara* pT = FormationTarget(ctx);
  // Nothing is dropped when the chosen target is missing.
  if (pT == nullptr) return;
  const FRAME f = FrameOf(*ctx.pShooter);
  const int sx = f.sx, sy = f.sy;
  const OBJAREA& p = pT->m_Area;
  const int PL = p.nLeft, PT = p.nTop, PW = p.nCellWidth, PH = p.nCellHeight;
  const int w = a.nUnitW, h = a.nUnitH, s = S(ctx);
  // G is the gap between rows, in 16-pixel units like the spacing.
  const int G = ctx.pDef->m_anFormation[2] * 16;
  // Rows come from m_anFormation[1], capped at MAX_ROWS; zero or fewer rows spawn nothing, because
  // the inner loop never runs.
  const int r = std::min<int>(ctx.pDef->m_anFormation[1], MAX_ROWS);
  const int e = ((r - 1) / 2) * G;
  // With m_bDropRowsTight, units along the course touch and the spacing is ignored.
  const bool Z = g_SystemData.m_bDropRowsTight != 0;
  const double k = K(), v = a.dSpeed;
  a.nStepX = a.nStepY = a.nRowStepX = a.nRowStepY = 0;
  a.dVX = a.dVY = 0;
  // Straight codes start at the boundary the course leaves from, lined up with the target's centre
  // on the other axis; the units then follow one another along the flight direction.
  switch (a.nDirCode) {
    case 2:
      a.nFirstX = TruncPos(sx + 640 - w);
      a.nFirstY = sy + PT + PH / 2 - h / 2;
      a.nStepX = Z ? -w : -w - s;
      a.dVX = -v;
      break;
    case 3:
      a.nFirstX = sx;
      a.nFirstY = sy + PT + PH / 2 - h / 2;
      a.nStepX = Z ? w : s + w;
      a.dVX = v;
      break;
    case 6:
      a.nFirstX = sx + PL + PW / 2 - w / 2;
      a.nFirstY = TruncPos(sy + 480 - h);
      a.nStepY = Z ? -h : -s - h;
      a.dVY = -v;
      break;
    case 7:
      a.nFirstX = sx + PL + PW / 2 - w / 2;
      a.nFirstY = sy;
      a.nStepY = Z ? h : s + h;
      a.dVY = v;
      break;
    case 8: {
      // A diagonal start lies where the 45-degree line through the target's centre meets the
      // nearer boundary: F and E are the centre's distances to the two boundaries, and the smaller
      // one decides; e.g. F = 100 and E = 200 starts on the x boundary, 100 pixels past the centre
      // on y.
      const int F = 640 - PL - PW / 2, E = 480 - PH / 2 - PT;
      if (F < E) {
        a.nFirstX = TruncPos(sx + 640 - w);
        a.nFirstY = TruncPos(sy + PT + PH / 2 + F - h);
      } else {
        a.nFirstX = TruncPos(sx + PL + PW / 2 + E - w);
        a.nFirstY = TruncPos(sy + 480 - h);
      }
      a.nStepX = Z ? TruncPos(-k * w) : TruncPos(k * (-w - s));
      a.nStepY = Z ? TruncPos(-k * h) : TruncPos(k * (-s - h));
      a.dVX = a.dVY = -k * v;
      break;
    }
    case 9: {
      const int F = 640 - PL - PW / 2, E = PH / 2 + PT;
      if (F < E) {
        a.nFirstX = TruncPos(sx + 640 - w);
        a.nFirstY = TruncPos(sy + PT + PH / 2 - F);
      } else {
        a.nFirstX = TruncPos(sx + PL + PW / 2 + E - w);
        a.nFirstY = sy;
      }
      a.nStepX = Z ? TruncPos(-k * w) : TruncPos(k * (-s - w));
      a.nStepY = Z ? TruncPos(k * h) : TruncPos(k * (s + h));
      a.dVX = -k * v;
      a.dVY = k * v;
      break;
    }
    case 10: {
      const int D = PL + PW / 2, E = 480 - PH / 2 - PT;
      if (D < E) {
        a.nFirstX = sx;
        a.nFirstY = TruncPos(sy + PT + PH / 2 + D - h);
      } else {
        a.nFirstX = TruncPos(sx + D - E);
        a.nFirstY = TruncPos(sy + 480 - h);
      }
      a.nStepX = Z ? TruncPos(k * w) : TruncPos(k * (s + w));
      a.nStepY = Z ? TruncPos(-k * h) : TruncPos(k * (-s - h));
      a.dVX = k * v;
      a.dVY = -k * v;
      break;
    }
    case 11: {
      const int D = PL + PW / 2, E = PH / 2 + PT;
      if (D < E) {
        a.nFirstX = sx;
        a.nFirstY = TruncPos(sy + PT + PH / 2 - D);
      } else {
        a.nFirstX = TruncPos(sx + D - E);
        a.nFirstY = sy;
      }
      a.nStepX = Z ? TruncPos(k * w) : TruncPos(k * (s + w));
      a.nStepY = Z ? TruncPos(k * h) : TruncPos(k * (s + h));
      a.dVX = a.dVY = k * v;
      break;
    }
    default:
      PlaceCentre(f, a);
      break;
  }
  // For two or more rows, the block moves back by half its row span so the rows centre on the
  // target line; e.g. r = 3 with G = 32 shifts 32, and r = 4 shifts 32 + 16 = 48.
  if (r >= 2) {
    const int fRows = r % 2 != 0 ? e : e + G / 2;
    switch (a.nDirCode) {
      case 2:
      case 3:
        a.nRowStepY = G;
        a.nFirstY -= fRows;
        break;
      case 6:
      case 7:
        a.nRowStepX = G;
        a.nFirstX -= fRows;
        break;
      case 8:
      case 11:
        a.nRowStepX = TruncPos(G * k);
        a.nRowStepY = TruncPos(-G * k);
        a.nFirstX -= TruncPos(k * fRows);
        a.nFirstY += TruncPos(k * fRows);
        break;
      case 9:
      case 10:
        a.nRowStepX = TruncPos(G * k);
        a.nRowStepY = TruncPos(G * k);
        a.nFirstX -= TruncPos(k * fRows);
        a.nFirstY -= TruncPos(k * fRows);
        break;
      default:
        break;
    }
  }
  a.nFirstX += a.nOffsetX;
  a.nFirstY += a.nOffsetY;
  // Aim plays no part in this formation; only a non-zero angle replaces the code's velocity.
  if (a.dAngle != 0) Along(a, a.dAngle + ShotBaseAngle(a.nDirCode));
  // Every position along the course spawns r units, one for each row.
  for (int i = 0; i < Count(ctx); ++i) {
    for (int j = 0; j < r; ++j) {
      a.nX = a.nFirstX + i * a.nStepX + j * a.nRowStepX;
      a.nY = a.nFirstY + i * a.nStepY + j * a.nRowStepY;
      SpawnUnit(ctx, a);
    }
  }
}

// A ring from the shooter's centre.
void FormBurst(const FIRECTX& ctx, SHOTARGS& a) {
  const int n = Count(ctx);
  // A count of 0 or less spawns nothing, which also keeps 360 / n from dividing by zero.
  if (n <= 0) return;
  PlaceCentre(FrameOf(*ctx.pShooter), a);
  // Every unit starts at the shooter's centre plus the offset, and the units fan out evenly; e.g.
  // n = 4 from base 0 flies at 0, 90, 180 and 270.
  a.nX = a.nFirstX + a.nOffsetX;
  a.nY = a.nFirstY + a.nOffsetY;
  const double dStart = ShotBaseAngle(a.nDirCode) + a.dAngle;
  for (int i = 0; i < n; ++i) {
    Along(a, dStart + i * (360.0 / n));
    SpawnUnit(ctx, a);
  }
}

// A ring about a target that closes in on it.
void FormSurround(const FIRECTX& ctx, SHOTARGS& a) {
  const int n = Count(ctx);
  cChara* pT = FormationTarget(ctx);
  if (pT == nullptr || n <= 0) return;
  const FRAME f = FrameOf(*ctx.pShooter);
  const OBJAREA& p = pT->m_Area;
  // The ring centre is the target's centre in stage coordinates, made into a unit top-left with
  // the offset added.
  const int cx = TruncPos(p.nLeft + p.nCellWidth / 2 + f.dSX - a.nUnitW / 2 + a.nOffsetX);
  const int cy = TruncPos(p.nTop + p.nCellHeight / 2 + f.dSY - a.nUnitH / 2 + a.nOffsetY);
  const double rho = S(ctx);
  const double dStart = ShotBaseAngle(a.nDirCode) + a.dAngle;
  for (int i = 0; i < n; ++i) {
    const double dA = (dStart + i * (360.0 / n)) * DEG;
    // Each unit sits rho pixels out at its angle and flies back toward the centre, because its
    // velocity is the negated direction of its placement; 0.5 is added before truncating.
    a.nX = TruncPos(rho * PlayCos(dA) + 0.5) + cx;
    a.nY = TruncPos(rho * PlaySin(dA) + 0.5) + cy;
    a.dVX = -a.dSpeed * PlayCos(dA);
    a.dVY = -a.dSpeed * PlaySin(dA);
    SpawnUnit(ctx, a);
  }
}

}  // namespace

// RunFormation indexes this table with the definition's m_nFormation, so the order fixes which
// number selects which formation.
const SHOTFORMATIONFN g_apfnShotFormation[SHOT_FORMATIONS] = {FormLineA, FormLineB, FormSpread,
                                                             FormDrop,  FormBurst, FormSurround};

void RotatePlace(const FIRECTX& ctx, SHOTARGS& a, double dAngle) {
  const FRAME f = FrameOf(*ctx.pShooter);
  const int w = a.nUnitW, h = a.nUnitH;
  // The angle is shifted by 225 degrees. r and t are the diagonal factor times the shooter's half
  // height plus half unit, and half width plus half unit, combined as a rotation about the
  // shooter's centre; the result is a unit top-left in stage coordinates using the untruncated
  // scroll.
  const double phi = (dAngle + 225) * DEG;
  const double r = (f.B + h / 2 - f.T - f.H / 2 + 1) * K();
  const double t = (w / 2 + f.R - f.L - f.W / 2 + 1) * K();
  a.nFirstX = TruncPos(f.L + f.W / 2 + f.dSX + r * PlaySin(phi) + t * PlayCos(phi) - w / 2);
  a.nFirstY = TruncPos(f.T + f.H / 2 + f.dSY + t * PlaySin(phi) - r * PlayCos(phi) - h / 2);
}
