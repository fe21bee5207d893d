// The test display of distance conditions.
#include "stage/distance_draw.h"

#include <algorithm>

#include "base/globals.h"
#include "base/sys_ini.h"
#include "data/system_data.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_table.h"
#include "stage/chara.h"
#include "stage/distance_span.h"
#include "stage/npc.h"
#include "stage/play_rules.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

constexpr int DISPLAY_OFF = 0;
constexpr int DISPLAY_EDITOR_ONLY = 2;
constexpr int COLOUR_BASE = 208;
constexpr int BLINK_PERIOD = 32;
// A larger circle would take ages to trace and reaches far beyond any view.
constexpr int CIRCLE_RADIUS_MAX = 65535;

// Palette cycling needs 8-bit colour and the system setting; then the blink is left to the
// palette, and the counter neither advances nor shifts the palette index.
bool PaletteCycles() { return g_nBpp == 8 && g_SystemData.m_bPaletteAnim; }

// DirectDraw draws a circle larger than this once at this radius, in a corner of a work surface,
// and stretches it to its size.
constexpr int STRETCH_RADIUS = 64;
constexpr int WORK_SD = 67;      // a 640 x 480 work surface in video memory
constexpr int WORK_SYS_SD = 68;  // its copy in system memory, for stretches without the video card

// Circles with a radius up to STRETCH_RADIUS, or any circle when g_lpDTCon is set, are drawn
// directly.
void DrawCircle(DDSURFACEDATA* lpTarget, int cx, int cy, int r, DWORD dwPal) {
  if (g_lpDTCon || r <= STRETCH_RADIUS) {
    DDDrawCircle(lpTarget, cx, cy, r, dwPal);
    return;
  }
  // A 129-pixel square holds a radius-64 circle centred at (64, 64); it is cleared first so an
  // earlier circle does not show, then stretched to a 2r square centred on (cx, cy).
  constexpr int SIZE = 2 * STRETCH_RADIUS + 1;
  DDSURFACEDATA* lpWork = &g_SystemSD[g_SysIni.m_bDDVideoStretch ? WORK_SD : WORK_SYS_SD];
  DDFillRect(lpWork, 0, 0, SIZE, SIZE, 0);
  DDDrawCircle(lpWork, STRETCH_RADIUS, STRETCH_RADIUS, STRETCH_RADIUS, dwPal);
  DDStretchBlt(lpTarget, cx - r, cy - r, 2 * r, 2 * r, lpWork, 0, 0, SIZE, SIZE, 1);
}

// Characters shown on screen whose conditions may be displayed, in faction order.
template <class FN>
void ForEachShownChara(FN fn) {
  // Dead and off-screen characters are skipped, and so is one whose definition latches conditions
  // once its latch is set.
  for (std::list<cChara*>& lst : g_lpStageScene->m_vecCharaByFaction) {
    for (cChara* p : lst) {
      if (!p || p->m_bDead || !p->IsOnScreen()) continue;
      if (p->m_Def.m_bCondLatch && p->m_byCondLatch) continue;
      fn(*p);
    }
  }
}

bool HasDistanceCond(const cEdChara& def) {
  auto any = [](const std::vector<cEdCond>& vec) {
    return std::any_of(vec.begin(), vec.end(), [](const cEdCond& c) { return c.m_nKind == COND_DISTANCE; });
  };
  return any(def.m_vecCond) ||
         std::any_of(def.m_vecFlow.begin(), def.m_vecFlow.end(), [&](const cEdFlow& f) { return any(f.m_vecCond); });
}

}  // namespace

// Players are checked on every call; the NPC answer is cached and worked out again only when the
// NPC edit count or list size differs from the one recorded.
bool cStageScene::CharasHaveDistanceConds() {
  if (std::any_of(g_vPlayer.begin(), g_vPlayer.end(), [](const cPlayer& p) { return HasDistanceCond(p.m_Def); }))
    return true;
  if (m_nDistanceSummaryEdits != NpcListEdits() || m_nDistanceSummaryCount != g_lstNpc.size()) {
    m_bNpcDistanceConds =
        std::any_of(g_lstNpc.begin(), g_lstNpc.end(), [](const cNpc& npc) { return HasDistanceCond(npc.m_Def); });
    m_nDistanceSummaryEdits = NpcListEdits();
    m_nDistanceSummaryCount = g_lstNpc.size();
  }
  return m_bNpcDistanceConds;
}

// A function-local static, so DrawDistanceConds and any other caller share one counter.
int& DistanceBlinkCounter() {
  static int s_nCounter = 0;
  return s_nCounter;
}

int32_t cChara::DrawDistanceCond(DDSURFACEDATA* lpTarget, const cEdCond& cond, int nCounter) {
  // Read as an unsigned byte: 0 hides the condition, 2 shows it only when run from the editor, and
  // any other value always shows it.
  const int nMode = static_cast<uint8_t>(cond.m_nSubject);
  if (nMode == DISPLAY_OFF || (nMode == DISPLAY_EDITOR_ONLY && !g_bFromEditor)) return 0;
  // A character not yet appeared is drawn only when m_nValueSrc is set, and its screen rectangle
  // is brought up to date first.
  if (!m_bAppeared) {
    if (!cond.m_nValueSrc) return 0;
    UpdateScreenRect();
  }
  if (m_Def.m_bTransparent && !cond.m_nValueWhose) return 0;
  // Each colour takes four palette entries; without cycling the counter picks one, e.g. colour 2
  // at counter 20 gives 208 + 8 + 2 = 218.
  const int nColour = std::clamp<int>(cond.m_nStatus, 0, 7);
  const DWORD dwPal = static_cast<DWORD>(COLOUR_BASE + nColour * 4 + (PaletteCycles() ? 0 : nCounter / 8));
  const int nD = DistanceDots(cond);
  // Shapes 0 to 5 are spans drawn as two one-pixel lines across the screen at the span's low and
  // high edges; shape 6 is a circle of radius nD, and any other shape draws nothing.
  if (cond.m_nShape >= 0 && cond.m_nShape <= 5) {
    const DISTANCESPAN span = DistanceSpan(cond.m_nShape, m_nDir, nD);
    int nLow = 0, nHigh = 0;
    if (span.bVertical) {
      cStageScene::CalcSideSpan(nLow, nHigh, m_Area.nTop, m_Area.nCellHeight, span.nBefore, span.nAfter,
                                span.bCentre);
      DDFillRect(lpTarget, 0, nLow, 640, 1, dwPal);
      DDFillRect(lpTarget, 0, nHigh, 640, 1, dwPal);
    } else {
      cStageScene::CalcSideSpan(nLow, nHigh, m_Area.nLeft, m_Area.nCellWidth, span.nBefore, span.nAfter,
                                span.bCentre);
      DDFillRect(lpTarget, nLow, 0, 1, 480, dwPal);
      DDFillRect(lpTarget, nHigh, 0, 1, 480, dwPal);
    }
  } else if (cond.m_nShape == 6 && nD <= CIRCLE_RADIUS_MAX) {
    DrawCircle(lpTarget, CentreX(), CentreY(), nD, dwPal);
  }
  return 0;
}

void DrawDistanceConds(DDSURFACEDATA* lpTarget) {
  if (!g_lpStageScene) return;
  int& nCounter = DistanceBlinkCounter();
  // The blink counter advances before the early return below, so it keeps counting even on calls
  // that draw nothing; with palette cycling it stays where it is.
  if (!PaletteCycles()) nCounter = (nCounter + 1) % BLINK_PERIOD;
  const int nPhase = nCounter;
  if (!g_lpStageScene->m_bGeneralSteps && !g_lpStageScene->CharasHaveDistanceConds()) return;
  // Two batches: the characters' own conditions first, then those of their flows, where a latched
  // flow is skipped.
  DDBeginRectBatch();
  ForEachShownChara([&](cChara& c) {
    for (const cEdCond& cond : c.m_Def.m_vecCond)
      if (cond.m_nKind == COND_DISTANCE) c.DrawDistanceCond(lpTarget, cond, nPhase);
  });
  DDEndRectBatch();
  DDBeginRectBatch();
  ForEachShownChara([&](cChara& c) {
    for (const cEdFlow& flow : c.m_Def.m_vecFlow) {
      if (flow.m_bCondLatch && c.m_byCondLatch) continue;
      for (const cEdCond& cond : flow.m_vecCond)
        if (cond.m_nKind == COND_DISTANCE) c.DrawDistanceCond(lpTarget, cond, nPhase);
    }
  });
  DDEndRectBatch();
}
