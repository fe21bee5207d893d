// The picture dialogs are drawn into: 32-bit pixels 0x00RRGGBB, with clipped rectangles, lines and
// text in the dialogs' gothic face.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/wintypes.h"

struct DLGCANVAS {
  int nWidth = 0;
  int nHeight = 0;
  std::vector<uint32_t> vecPixel;

  void Resize(int w, int h, uint32_t nColor);
  uint32_t At(int x, int y) const;
  // Every drawing call is clipped to the picture and to rcClip.
  void Fill(const RECT& rc, uint32_t nColor, const RECT& rcClip);
  void Fill(const RECT& rc, uint32_t nColor) { Fill(rc, nColor, rc); }
  void Blend(int x, int y, uint32_t nColor, unsigned nAlpha, const RECT& rcClip);
  // Raised (bSunken false) or sunken edge, one pixel wide, inside rc.
  void Edge(const RECT& rc, bool bSunken, const RECT& rcClip);
  void Frame(const RECT& rc, uint32_t nColor, const RECT& rcClip);
  // CP932 text with its top-left at (x, y).
  void Text(int x, int y, std::string_view strText, uint32_t nColor, const RECT& rcClip);
};

// Colours of the toolkit.
constexpr uint32_t DLGC_FACE = 0xD4D0C8;
constexpr uint32_t DLGC_LIGHT = 0xFFFFFF;
constexpr uint32_t DLGC_SHADOW = 0x808080;
constexpr uint32_t DLGC_DARK = 0x404040;
constexpr uint32_t DLGC_TEXT = 0x000000;
constexpr uint32_t DLGC_GRAYTEXT = 0x808080;
constexpr uint32_t DLGC_WINDOW = 0xFFFFFF;
constexpr uint32_t DLGC_CAPTION = 0x0A246A;
constexpr uint32_t DLGC_CAPTIONTEXT = 0xFFFFFF;
constexpr uint32_t DLGC_HIGHLIGHT = 0x0A246A;
constexpr uint32_t DLGC_HIGHLIGHTTEXT = 0xFFFFFF;
constexpr uint32_t DLGC_DESKTOP = 0x3A6EA5;
