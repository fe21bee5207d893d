// The message window: a text window of the message command, a rising 16 x 16 icon (an item taken,
// an extra life), or the invisible timer of a game wait. Its text lives in a surface of its own in
// Off_Msg, rendered when the text changes or the surface was lost; every frame only copies it.
#pragma once
#include <string>

#include "platform/graphics/dd_types.h"

class cMsgWindow {
 public:
  enum eKIND { KIND_TIMER = 0, KIND_TEXT = 1, KIND_ICON = 2, KIND_LIFE = 3 };
  static constexpr int DURATION_KEY = 0;
  static constexpr int DURATION_TIMED = 2;

  cMsgWindow() = default;
  cMsgWindow(const cMsgWindow&) = delete;
  cMsgWindow& operator=(const cMsgWindow&) = delete;

  // Fills the window. bContinue: it continues a previous key-wait message (no opening zoom);
  // bKeepSurface: an existing window is refilled in place and keeps its surface. A text window
  // gets its surface (unless kept) and its text rendered.
  void Init(int nKind, const char* szText, int nIconKind, int nIconGraphic, int nIconVariant, int nPosMode,
            int nBlockX, int nBlockY, int nOffsetX, int nOffsetY, int bClamp, int bFixed, int nDurationMode,
            int nRest, int bCountPaused, int nCharaId, int bContinue, int bHasVars, int bRefresh,
            int nRefreshInterval, int bWindowStyle, int bHasId, int nMsgId, int bKeepSurface);
  // One frame of the window on the target: 1 when it has finished (its surface is then released
  // and the caller removes it), else 0.
  int Draw(DDSURFACEDATA* lpTarget, int bPaused);
  // A new surface of the window's size at position n of Off_Msg (at the end when n is past it).
  // When it cannot be made the window has no surface (and draws no text) and the main window is
  // told to close.
  void AllocSurfaceAt(int n);
  void AllocSurface();
  // The text rendered into the window's surface.
  void RenderText();
  // The window's surface out of Off_Msg, if it has one.
  void ReleaseSurface();
  // The position of the window's surface in Off_Msg, -1 without one.
  int SurfaceIndex() const;

  DDSURFACEDATA* m_pSurface = nullptr;  // an element of Off_Msg, null without one
  int m_nKind = 0;
  std::string m_strText;     // as shown, references expanded
  std::string m_strRawText;  // before expansion
  int m_nIconKind = 0, m_nIconGraphic = 0, m_nIconVariant = 0;
  int m_bHasVars = 0, m_bRefresh = 0, m_nRefreshInterval = 0;
  int m_bWindowStyle = 0;
  int m_nPosMode = 0;
  int m_nBlockX = 0, m_nBlockY = 0, m_nOffsetX = 0, m_nOffsetY = 0;
  int m_nWidth = 0, m_nHeight = 0;
  int m_bClamp = 0;
  int m_nDurationMode = 0;
  int m_bFixed = 0;
  int m_bLatched = 0, m_nLatchX = 0, m_nLatchY = 0;
  int m_bHasId = 0, m_nMsgId = 0;
  int m_nCharaId = 0;
  int m_nRest = 0;
  int m_bCountPaused = 0;
  int m_bZoom = 0;
  double m_dZoom = 0;
  int m_nRenders = 0;  // times the text was rendered

  // The window's place on the screen this frame, latched and clamped as its settings say: false
  // when the character it is placed at is gone.
  bool ScreenPos(int& x, int& y);

 private:
  bool Place(int& x, int& y);
};

// Expands the variable references of a message text in place: «#C5_3Z» is common variable 5 with
// at least 3 digits and leading zeros; «#S..» a stage variable; «_P» asks for a plus sign; «.»
// ends a reference and goes with it.
void ExpandMsgVars(std::string& strText);
// The size of a text block in the message font, with one pixel of border on each side.
void GetMsgTextSize(const std::string& strText, int& nWidth, int& nHeight);
