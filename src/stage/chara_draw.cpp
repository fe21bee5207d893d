// Drawing a character: its cell with the running character effect, its mark, the death display,
// and what the effect drawers share.
#include <algorithm>
#include <cmath>

#include "base/guarded.h"
#include "base/scene.h"
#include "data/database.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_table.h"
#include "stage/chara.h"
#include "stage/chara_fx.h"
#include "stage/graphic.h"
#include "stage/trunc.h"

namespace {

// Indices into g_SystemSD: the mark sheet and the work surface the detours draw through.
constexpr int SD_MARK = 43;
constexpr int SD_EFFECT_WORK = 69;
constexpr int MARK_CELL = 32;

}  // namespace

// Indexed by effect kind and called through member pointers by RunCharaEffect, so the order must
// match the kind numbers.
const CHARAEFFECTDRAW g_apfnCharaEffectDraw[CHARA_EFFECT_KINDS] = {
    &cChara::DrawCharaEffectNone,      &cChara::DrawCharaEffectBurst,       &cChara::DrawCharaEffectSplitH,
    &cChara::DrawCharaEffectSplitV,    &cChara::DrawCharaEffectWaveH,       &cChara::DrawCharaEffectWaveV,
    &cChara::DrawCharaEffectBlink,     &cChara::DrawCharaEffectRotateA,     &cChara::DrawCharaEffectRotateB,
    &cChara::DrawCharaEffectRotateDepth, &cChara::DrawCharaEffectCircle,    &cChara::DrawCharaEffectZoom,
    &cChara::DrawCharaEffectLens,      &cChara::DrawCharaEffectColorChange, &cChara::DrawCharaEffectTranslucent,
    &cChara::DrawCharaEffectMosaic,    &cChara::DrawCharaEffectBlur,
};

const cEdCharaEffect* CurrentEffectRow(const cCharaEffectInst& effect) {
  const std::vector<cEdCharaEffect>& vec = g_Database.m_vecCharaEffect;
  // An empty effect table yields null, which callers treat as kind 0 with no parameters.
  if (vec.empty()) return nullptr;
  return &VecAt(vec, effect.m_nEffect);
}

CHARAFX MakeCharaFx(const cChara& chara, const cGraphic& graphic) {
  CHARAFX fx;
  const OBJAREA& area = chara.m_Area;
  fx.x = area.nLeft;
  fx.y = area.nTop;
  fx.w = area.nCellWidth;
  fx.h = area.nCellHeight;
  fx.nBaseW = area.nBaseCellWidth;
  fx.nBaseH = area.nBaseCellHeight;
  fx.s = chara.m_Def.m_nScale;
  fx.n = graphic.m_nCellScale;
  // A graphic with its own cell is scaled when the character's scale differs from the cell's; a
  // shared cell is scaled only when the scale exceeds 1.
  fx.bScaled = graphic.m_bOwnCell ? fx.s != fx.n : fx.s > 1;
  const double dLimit = 1 << 20;
  const double dValue = chara.m_CharaEffect.m_dCurrent;
  // NaN reads as 0, and the value is held within plus or minus 2^20.
  fx.dValue = std::isnan(dValue) ? 0 : std::clamp(dValue, -dLimit, dLimit);
  // Values and parameters far beyond any picture are held where the pixel operations cannot
  // overflow; within reach of the screen nothing changes.
  fx.v = ScaledDistance(TruncPos(fx.dValue), 1);
  if (const cEdCharaEffect* pRow = CurrentEffectRow(chara.m_CharaEffect))
    for (int i = 0; i < 5; ++i) fx.P[i] = ScaledDistance(pRow->m_anParam[i], 1);
  fx.sx = graphic.m_nSrcX;
  fx.sy = graphic.m_nSrcY;
  if (graphic.m_bTint) {
    fx.anPair[0] = graphic.m_nTintColour;
    fx.anPair[1] = graphic.m_nTintOp;
    fx.lpPair = fx.anPair;
  }
  return fx;
}

// The tint is set for the scope's lifetime and reset by the destructor only when it was set, so a
// drawer cannot leave it on.
cTintScope::cTintScope(const cGraphic& graphic) : m_bOn(graphic.m_bTint != 0) {
  if (!m_bOn) return;
  DDSetDiffuse(static_cast<DWORD>(graphic.m_nTintColour));
  DDSetColorOp(graphic.m_nTintOp);
}

cTintScope::~cTintScope() {
  if (!m_bOn) return;
  DDResetDiffuse();
  DDResetColorOp();
}

DDSURFACEDATA* BeginDetour(int w, int h) {
  DDSURFACEDATA* lpWork = &g_SystemSD[SD_EFFECT_WORK];
  // The fill covers twice each side with colour 0, so drawing into the top-left w by h leaves no
  // trace of the last drawing; PlaceDetour copies that corner out, with the tint pair when one is
  // set.
  DDFillRect(lpWork, 0, 0, 2 * w, 2 * h, 0);
  return lpWork;
}

void PlaceDetour(DDSURFACEDATA* lpTarget, int x, int y, int w, int h, const CHARAFX& fx) {
  DDSURFACEDATA* lpWork = &g_SystemSD[SD_EFFECT_WORK];
  if (fx.lpPair)
    DDBltEx(lpTarget, x, y, w, h, lpWork, 0, 0, 1, fx.lpPair);
  else
    DDBlt(lpTarget, x, y, w, h, lpWork, 0, 0, 1);
}

void cChara::BlitCell(DDSURFACEDATA* lpSD, const cGraphic& graphic) {
  const CHARAFX fx = MakeCharaFx(*this, graphic);
  DDBltEx(lpSD, 0, 0, fx.w, fx.h, graphic.m_pFirst, fx.sx, fx.sy, 0, fx.lpPair);
}

void cChara::BlitCellScaled(DDSURFACEDATA* lpSD, const cGraphic& graphic) {
  const CHARAFX fx = MakeCharaFx(*this, graphic);
  if (fx.bScaled)
    DDStretchBltEx(lpSD, 0, 0, fx.w, fx.h, graphic.m_pChosen, fx.sx, fx.sy, SourceW(fx), SourceH(fx), 0, fx.lpPair);
  else
    DDBltEx(lpSD, 0, 0, fx.w, fx.h, graphic.m_pSecond, fx.sx, fx.sy, 0, fx.lpPair);
}

// A nonzero return means the effect finished; the index then goes to 0, so later frames draw
// plainly.
int cChara::RunCharaEffect(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int bHold, int bDraw) {
  const cEdCharaEffect* pRow = CurrentEffectRow(m_CharaEffect);
  int nKind = pRow ? pRow->m_nKind : 0;
  // A kind the table does not have draws plainly.
  if (nKind < 0 || nKind >= CHARA_EFFECT_KINDS) nKind = 0;
  // A record without a picture (a graphic kind that has none) only steps the effect.
  if (!graphic.HasSurface() || !lpTarget) bDraw = 0;
  const int nEnded = (this->*g_apfnCharaEffectDraw[nKind])(lpTarget, graphic, bHold, bDraw);
  if (nEnded) m_CharaEffect.m_nEffect = 0;
  return nEnded;
}

int cChara::DrawCharaEffectNone(DDSURFACEDATA* lpTarget, const cGraphic& graphic, int, int bDraw) {
  if (!bDraw) return 0;
  const CHARAFX fx = MakeCharaFx(*this, graphic);
  if (fx.bScaled)
    DDStretchBltEx(lpTarget, fx.x, fx.y, fx.w, fx.h, graphic.m_pChosen, fx.sx, fx.sy, SourceW(fx), SourceH(fx), 1,
                   fx.lpPair);
  else
    DDBltEx(lpTarget, fx.x, fx.y, fx.w, fx.h, graphic.m_pFirst, fx.sx, fx.sy, 1, fx.lpPair);
  return 0;
}

void cChara::Draw(DDSURFACEDATA* lpTarget, int bHold) {
  // The frame is chosen before the transparency test, so transparent characters choose one too.
  const int nFrame = SelectAnimeFrame(bHold);
  if (m_Def.m_bTransparent) {
    DrawEffectOnly(bHold);
    return;
  }
  cGameObject::UpdateScreenRect();
  if (m_bPinScreenX) {
    // The pin replaces the computed position, and right stays inclusive: left 100 with width 32
    // gives right 131.
    m_Area.nLeft = m_nPinScreenX;
    m_Area.nRight = m_Area.nLeft + m_Area.nCellWidth - 1;
  }
  if (m_bPinScreenY) {
    m_Area.nTop = m_nPinScreenY;
    m_Area.nBottom = m_Area.nTop + m_Area.nCellHeight - 1;
  }
  cGraphic graphic;
  const int nColumn = GetAnimeColumn(graphic);
  graphic.Select(1, m_Def.m_nGraphicKind, m_nGraphic, nColumn, this, nFrame);
  RunCharaEffect(lpTarget, graphic, bHold, 1);
  // The mark shows only when the flag is exactly 1.
  if (m_Def.m_bShowMark != 1) return;
  const int nMark = m_Def.m_nMark;
  // Marks sit in columns of 15: mark 17 is column 1, row 2, giving sx 32 and sy 64.
  const int sx = (nMark / 15) * MARK_CELL, sy = (nMark % 15) * MARK_CELL;
  // At scale 1 or less a 32 by 32 mark is copied; larger scales stretch the base cell size to the
  // drawn size from g_lpMarkSurface.
  if (m_Def.m_nScale <= 1)
    DDBlt(lpTarget, m_Area.nLeft, m_Area.nTop, MARK_CELL, MARK_CELL, &g_SystemSD[SD_MARK], sx, sy, 1);
  else
    DDStretchBlt(lpTarget, m_Area.nLeft, m_Area.nTop, m_Area.nCellWidth, m_Area.nCellHeight, g_lpMarkSurface, sx, sy,
                 m_Area.nBaseCellWidth, m_Area.nBaseCellHeight, 1);
}

int cChara::DrawDead(DDSURFACEDATA* lpTarget, int bHold) {
  cGraphic graphic;
  const int nColumn = GetAnimeColumn(graphic);
  graphic.Select(1, m_Def.m_nGraphicKind, m_nGraphic, nColumn, this, 0);
  const bool bEffect = m_CharaEffect.m_nEffect != 0;
  // A nonzero control finishes at once when there is no effect, else when its effect ends.
  if (m_nControl != 0) {
    if (!bEffect) return 1;
    return RunCharaEffect(lpTarget, graphic, bHold, 1) != 0 ? 1 : 0;
  }
  // Control 0 ignores the effect's end for its own result; once the effect index is back to 0, it
  // counts unheld frames and finishes after more than m_nFps of them.
  if (bEffect) {
    RunCharaEffect(lpTarget, graphic, bHold, 1);
    return 0;
  }
  if (bHold) return 0;
  if (m_nDeadFrames < INT32_MAX) ++m_nDeadFrames;
  return m_nDeadFrames > g_SceneManager.m_nFps ? 1 : 0;
}

// A null target and an empty graphic make RunCharaEffect only step the effect.
int cChara::DrawEffectOnly(int bHold) { return RunCharaEffect(nullptr, cGraphic{}, bHold, 0); }
