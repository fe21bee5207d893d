// The message window's filling, surface, timing, placement and drawing.
#include "flow/msg_window.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "base/globals.h"
#include "host/msg/messages.h"
#include "platform/graphics/device.h"
#include "platform/graphics/display_report.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/font.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"
#include "stage/chara.h"
#include "stage/graphic.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
constexpr int PANEL_H = 20;  // the status panel's strip: clamped windows stay below it
// The opening zoom grows by a tenth of full size each frame, so it reaches full size after this
// many frames.
constexpr int ZOOM_STEPS = 10;
constexpr int ICON_FRAMES = 30;
constexpr int ACCESSORY_SD = 49;  // bmp\Accessory.bmp: the extra-life icon at (0, 48)
constexpr int ICON_SIZE = 16;
// The size in pixels of one block, for positions given in blocks.
constexpr int BLOCK = 32;

// The integer part of a position, kept inside int.
int Trunc(double d) { return static_cast<int>(std::clamp(d, -2147483648.0, 2147483647.0)); }

// Players are searched before NPCs; the result is null when no character has the id.
cChara* FindCharaById(int nId) {
  for (cPlayer& pl : g_vPlayer)
    if (pl.m_nId == nId) return &pl;
  for (cNpc& npc : g_lstNpc)
    if (npc.m_nId == nId) return &npc;
  return nullptr;
}

// Position modes 1 to 6 are placed at a character, and Place gives up when that character is gone.
bool FollowsChara(int nMode) { return nMode >= 1 && nMode <= 6; }

}  // namespace

void cMsgWindow::Init(int nKind, const char* szText, int nIconKind, int nIconGraphic, int nIconVariant, int nPosMode,
                      int nBlockX, int nBlockY, int nOffsetX, int nOffsetY, int bClamp, int bFixed, int nDurationMode,
                      int nRest, int bCountPaused, int nCharaId, int bContinue, int bHasVars, int bRefresh,
                      int nRefreshInterval, int bWindowStyle, int bHasId, int nMsgId, int bKeepSurface) {
  m_nKind = nKind;
  // A null text keeps the window's previous texts, which a refill with bKeepSurface relies on.
  if (szText) m_strText = m_strRawText = szText;
  m_nIconKind = nIconKind;
  m_nIconGraphic = nIconGraphic;
  m_nIconVariant = nIconVariant;
  m_nPosMode = nPosMode;
  m_nBlockX = nBlockX;
  m_nBlockY = nBlockY;
  m_nOffsetX = nOffsetX;
  m_nOffsetY = nOffsetY;
  m_bClamp = bClamp;
  m_bFixed = bFixed;
  m_nDurationMode = nDurationMode;
  m_nRest = nRest;
  m_bCountPaused = bCountPaused;
  m_nCharaId = nCharaId;
  m_bHasVars = bHasVars;
  m_bRefresh = bRefresh;
  m_nRefreshInterval = nRefreshInterval;
  m_bWindowStyle = bWindowStyle;
  m_bHasId = bHasId;
  m_nMsgId = nMsgId;
  // Cleared so that the next Place latches a fresh position.
  m_bLatched = 0;
  // Expansion comes before measuring so that the size fits the text as shown.
  if (m_bHasVars) ExpandMsgVars(m_strText);
  if (m_nKind == KIND_TEXT) {
    GetMsgTextSize(m_strText, m_nWidth, m_nHeight);
  } else if (m_nKind == KIND_ICON || m_nKind == KIND_LIFE) {
    m_nWidth = m_nHeight = ICON_SIZE;
  }
  m_dZoom = 0;
  // Only a key-wait window that does not continue an earlier one opens with the zoom.
  m_bZoom = (m_nDurationMode == DURATION_KEY && !bContinue) ? 1 : 0;
  // Icon, life and timer windows have no surface to fill.
  if (m_nKind != KIND_TEXT) return;
  if (!bKeepSurface) AllocSurface();
  RenderText();
}

int cMsgWindow::SurfaceIndex() const {
  int i = 0;
  // The surface is found by comparing addresses in a walk of the list; a null m_pSurface gives -1.
  for (const DDSURFACEDATA& sd : Off_Msg) {
    if (&sd == m_pSurface) return i;
    ++i;
  }
  return -1;
}

void cMsgWindow::AllocSurfaceAt(int n) {
  const size_t nCount = Off_Msg.size();
  // Any n outside the list, including exactly its end, appends instead of inserting.
  const bool bInsert = n >= 0 && static_cast<size_t>(n) < nCount;
  const int nMemType = IsVideoMemoryLow() ? 1 : 0;
  const bool bOk = bInsert ? DDInsertSurfaceList(Off_Msg, g_lstMsgSurfInfo, n, m_nWidth, m_nHeight, 1, nMemType, 0, 0)
                           : DDAppendSurfaceList(Off_Msg, g_lstMsgSurfInfo, m_nWidth, m_nHeight, 1, nMemType, 0, 0);
  // The new element is taken before bOk is checked so that a failed one can be removed again.
  DDSURFACEDATA* pNew = bInsert ? &*std::next(Off_Msg.begin(), n) : &Off_Msg.back();
  if (!bOk) {
    // The failed element leaves the list again; the window draws no text from then on.
    DDRemoveSurfaceList(Off_Msg, g_lstMsgSurfInfo, pNew);
    PostMessage(g_hWnd, WM_CLOSE, 0, 0);
    return;
  }
  m_pSurface = pNew;
}

void cMsgWindow::AllocSurface() { AllocSurfaceAt(static_cast<int>(Off_Msg.size())); }

void cMsgWindow::ReleaseSurface() {
  if (!m_pSurface) return;
  DDRemoveSurfaceList(Off_Msg, g_lstMsgSurfInfo, m_pSurface);
  m_pSurface = nullptr;
}

void cMsgWindow::RenderText() {
  if (!m_pSurface) return;
  ++m_nRenders;
  // The window style draws the text inside its frame. The plain style first clears the surface,
  // then draws at (1, 1), inside the one-pixel border that GetMsgTextSize adds.
  if (m_bWindowStyle) {
    Font16.DrawWindowText(m_pSurface, 1, 1, 0, 0, m_strText.c_str(), 0);
  } else {
    DDClear(m_pSurface, 0);
    Font16.Draw(m_pSurface, 1, 1, m_strText.c_str(), 0);
  }
}

bool cMsgWindow::Place(int& x, int& y) {
  const int w = m_nWidth, h = m_nHeight;
  cStageScene* pScene = g_lpStageScene;
  const double dScrollX = pScene ? pScene->m_ScrollX.m_dPos : 0;
  const double dScrollY = pScene ? pScene->m_ScrollY.m_dPos : 0;
  if (FollowsChara(m_nPosMode)) {
    const cChara* pChara = FindCharaById(m_nCharaId);
    if (!pChara) return false;
    // The character's top-left on screen is its position, less the truncated scroll and its hit
    // offset.
    const int gx = Trunc(pChara->m_dX - Trunc(dScrollX)) - pChara->m_Area.nHitOffsetX;
    const int gy = Trunc(pChara->m_dY - Trunc(dScrollY)) - pChara->m_Area.nHitOffsetY;
    const int gw = pChara->m_Area.nCellWidth, gh = pChara->m_Area.nCellHeight;
    // The window is centred horizontally on the cell. A cell at 100 that is 32 wide, with a window
    // 50 wide, gives x = 100 + 16 - 25 = 91.
    x = gx + (gw >> 1) - (w >> 1) + m_nOffsetX;
    switch (m_nPosMode) {
      // Modes 1 and 4 put the window above the cell and modes 2 and 5 one pixel below it. Modes 3
      // and 6 centre it on the cell.
      case 1:
      case 4: y = gy - h + m_nOffsetY; break;
      case 2:
      case 5: y = gy + gh + 1 + m_nOffsetY; break;
      default: y = gy + (gh >> 1) - (h >> 1) + m_nOffsetY; break;
    }
  } else if (m_nPosMode == 7) {
    // Mode 7 treats blocks as screen coordinates. Mode 8 adds the scroll margin to them in the
    // stage, then subtracts the scroll.
    x = m_nBlockX * BLOCK + m_nOffsetX;
    y = m_nBlockY * BLOCK + m_nOffsetY;
  } else if (m_nPosMode == 8) {
    const int mx = pScene ? pScene->m_ScrollX.m_nMargin : 0;
    const int my = pScene ? pScene->m_ScrollY.m_nMargin : 0;
    x = Trunc(static_cast<double>((int64_t{mx} + m_nBlockX) * BLOCK + m_nOffsetX) - dScrollX);
    y = Trunc(static_cast<double>((int64_t{my} + m_nBlockY) * BLOCK + m_nOffsetY) - dScrollY);
  } else {
    // Any other mode centres the window on the screen; a window 50 wide with offset 0 gives x =
    // 295.
    x = m_nOffsetX - (w >> 1) + SCREEN_W / 2;
    y = m_nOffsetY - (h >> 1) + SCREEN_H / 2;
  }
  // Modes 0 and 7 give screen positions. A fixed window of another mode keeps the first screen
  // position it got. A screen-mode window that is not fixed stores its first place in the stage
  // and follows the scroll. For example, x 295 at scroll 100 stores 395 and then draws at 245 at
  // scroll 150. Every other combination is recomputed each frame.
  const bool bScreenMode = m_nPosMode == 0 || m_nPosMode == 7;
  if (!bScreenMode && m_bFixed) {
    if (!m_bLatched) {
      m_bLatched = 1;
      m_nLatchX = x;
      m_nLatchY = y;
    }
    x = m_nLatchX;
    y = m_nLatchY;
  } else if (bScreenMode && !m_bFixed) {
    // Kept at its place in the stage while the view scrolls.
    if (!m_bLatched) {
      m_bLatched = 1;
      m_nLatchX = Trunc(x + dScrollX);
      m_nLatchY = Trunc(y + dScrollY);
    }
    x = Trunc(m_nLatchX - dScrollX);
    y = Trunc(m_nLatchY - dScrollY);
  }
  return true;
}

bool cMsgWindow::ScreenPos(int& x, int& y) {
  if (!Place(x, y)) return false;
  // Clamping keeps the window on screen and below the panel strip; a window 50 wide at x 600 moves
  // to 590.
  if (m_bClamp) {
    const int w = m_nWidth, h = m_nHeight;
    if (x < 0) x = 0;
    else if (int64_t{x} + w >= SCREEN_W - 1) x = SCREEN_W - w;
    if (y < PANEL_H) y = PANEL_H;
    else if (int64_t{y} + h >= SCREEN_H - 1) y = SCREEN_H - h;
  }
  return true;
}

int cMsgWindow::Draw(DDSURFACEDATA* lpTarget, int bPaused) {
  // A timed window counts down unless the game is paused and counting of pauses is off. With
  // m_nRest 3, it draws three frames and finishes on the fourth call.
  if (m_nDurationMode == DURATION_TIMED && (m_bCountPaused || !bPaused)) {
    if (--m_nRest < 0) {
      ReleaseSurface();
      return 1;
    }
  }
  cStageScene* pScene = g_lpStageScene;
  // The raw text is expanded again every m_nRefreshInterval stage frames and re-rendered only when
  // it changes. The surface is replaced only when the size changes, and then at its old place in
  // Off_Msg.
  if (m_bRefresh && m_nRefreshInterval != 0 && pScene && int64_t{pScene->m_nFrame} % m_nRefreshInterval == 0 &&
      m_nKind == KIND_TEXT && m_bHasVars) {
    std::string strNew = m_strRawText;
    ExpandMsgVars(strNew);
    if (strNew != m_strText) {
      m_strText = std::move(strNew);
      int w = 0, h = 0;
      GetMsgTextSize(m_strText, w, h);
      if (w != m_nWidth || h != m_nHeight) {
        m_nWidth = w;
        m_nHeight = h;
        const int n = SurfaceIndex();
        ReleaseSurface();
        AllocSurfaceAt(n < 0 ? static_cast<int>(Off_Msg.size()) : n);
      }
      RenderText();
    }
  }
  int x = 0, y = 0;
  // A window whose character is gone finishes here.
  if (!ScreenPos(x, y)) {
    ReleaseSurface();
    return 1;
  }
  const int w = m_nWidth, h = m_nHeight;
  // Icons rise one pixel every 4 frames as m_nRest counts down from 30; at rest 10 the icon is 5
  // pixels up.
  const int yRise = y - ((ICON_FRAMES - m_nRest) >> 2);
  switch (m_nKind) {
    case KIND_TEXT: {
      // A lost surface is rendered again before it is copied.
      if (m_pSurface && m_pSurface->bLost) {
        RenderText();
        m_pSurface->bLost = 0;
      }
      if (m_strText.empty() || !m_pSurface) return 0;
      // While zooming, only a window-style frame is drawn, scaled about the window's centre, and
      // the text appears once m_dZoom reaches 10. For a window 50 wide, the first frame is 5 wide.
      if (m_bZoom) {
        m_dZoom += 1;
        const double s = m_dZoom * 0.1;
        if (m_dZoom < ZOOM_STEPS) {
          if (m_bWindowStyle)
            Font16.DrawWindow(lpTarget, Trunc(x + (w >> 1) - (w >> 1) * s), Trunc(y + (h >> 1) - (h >> 1) * s),
                              Trunc(w * s), Trunc(h * s));
          return 0;
        }
      }
      DDBlt(&g_BackBuffer, x, y, w, h, m_pSurface, 0, 0, 1);
      break;
    }
    case KIND_ICON:
      DrawGraphicIcon(lpTarget, x, yRise, m_nIconKind, m_nIconGraphic, m_nIconVariant);
      break;
    case KIND_LIFE:
      DDBlt(lpTarget, x, yRise, ICON_SIZE, ICON_SIZE, &g_SystemSD[ACCESSORY_SD], 0, 48, 1);
      break;
    // A timer draws nothing; it only counts down at the top of Draw.
    default:
      break;
  }
  return 0;
}
