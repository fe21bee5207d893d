// An 8-bit picture to draw the demo's pictures on, the demo palette, and a small block font.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/gdi/bitmap.h"

namespace demo {

// Palette indices the pictures use.
enum : uint8_t {
  COL_KEY = 0,  // the transparent colour (top-left pixel of the palette picture)
  COL_BLACK = 1,
  COL_WHITE = 2,
  COL_RED = 3,
  COL_GREEN = 4,
  COL_BLUE = 5,
  COL_YELLOW = 6,
  COL_CYAN = 7,
  COL_ORANGE = 8,
  COL_BROWN = 9,
  COL_DARKGREEN = 10,
  COL_GREY = 11,
  COL_DARKGREY = 12,
  COL_LIGHTGREY = 13,
  COL_PINK = 14,
  COL_NAVY = 15,
  COL_SKY = 16,       // ramps of 16 shades: sky, green, brown, red, gold, purple, sea, grey
  COL_GRASS = 32,
  COL_EARTH = 48,
  COL_FIRE = 64,
  COL_GOLD = 80,
  COL_PURPLE = 96,
  COL_SEA = 112,
  COL_GREYS = 128,
  COL_FRAME = 240,
  COL_TEXT = 241,  // the fonts' text colour
};

inline std::vector<RGBTRIPLE> DemoPalette() {
  std::vector<RGBTRIPLE> pal(256);
  auto set = [&](int i, int r, int g, int b) {
    pal[static_cast<size_t>(i)] = RGBTRIPLE{static_cast<BYTE>(b), static_cast<BYTE>(g), static_cast<BYTE>(r)};
  };
  const int base[16][3] = {{255, 0, 255}, {0, 0, 0},     {255, 255, 255}, {220, 40, 40},  {40, 200, 60},   {40, 80, 230},
                           {250, 220, 40}, {60, 220, 230}, {250, 140, 30},  {130, 80, 40},  {20, 110, 40},   {128, 128, 128},
                           {64, 64, 64},   {192, 192, 192}, {250, 150, 190}, {20, 30, 90}};
  for (int i = 0; i < 16; ++i) set(i, base[i][0], base[i][1], base[i][2]);
  // Ramps from dark to light: shade s of ramp r.
  const int ramp[8][3] = {{90, 160, 250}, {70, 200, 80}, {170, 110, 60}, {240, 70, 60},
                          {250, 210, 60}, {170, 90, 220}, {40, 150, 200}, {255, 255, 255}};
  for (int r = 0; r < 8; ++r)
    for (int s = 0; s < 16; ++s) {
      int k = s + 2;  // 2..17 of 17 steps
      set(16 + r * 16 + s, ramp[r][0] * k / 17, ramp[r][1] * k / 17, ramp[r][2] * k / 17);
    }
  // The rest: a colour cube of 4 x 4 x 7 levels.
  for (int i = 144; i < 256; ++i) {
    int n = i - 144;
    set(i, (n % 4) * 85, ((n / 4) % 4) * 85, (n / 16) * 42);
  }
  set(COL_FRAME, 255, 255, 255);
  // White text: every box of the demo is drawn on a dark blue, and the hints on the stage's ground.
  set(COL_TEXT, 255, 255, 255);
  return pal;
}

// Glyphs of 5 x 7 pixels, one byte per row (bit 4 is the left column).
struct GLYPH {
  char c;
  uint8_t row[7];
};
inline constexpr GLYPH kFont[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},     {'0', {14, 17, 19, 21, 25, 17, 14}},
    {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},   {'6', {6, 8, 16, 30, 17, 17, 14}},
    {'7', {31, 1, 2, 4, 8, 8, 8}},       {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {'.', {0, 0, 0, 0, 0, 12, 12}},      {'!', {4, 4, 4, 4, 4, 0, 4}},
    {'?', {14, 17, 1, 2, 4, 0, 4}},      {':', {0, 12, 12, 0, 12, 12, 0}},    {'/', {1, 1, 2, 4, 8, 16, 16}},
    {'+', {0, 4, 4, 31, 4, 4, 0}},       {'x', {0, 17, 10, 4, 10, 17, 0}},    {'*', {0, 21, 14, 31, 14, 21, 0}},
};

inline const GLYPH* FindGlyph(char c) {
  if (c >= 'a' && c <= 'z' && c != 'x') c = static_cast<char>(c - 'a' + 'A');
  for (const GLYPH& g : kFont)
    if (g.c == c) return &g;
  return nullptr;
}

class cCanvas {
 public:
  cCanvas(int w, int h, uint8_t fill = COL_KEY) : m_nW(w), m_nH(h), m_vecPix(static_cast<size_t>(w) * h, fill) {}

  int W() const { return m_nW; }
  int H() const { return m_nH; }
  void Put(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < m_nW && y < m_nH) m_vecPix[static_cast<size_t>(y) * m_nW + x] = c;
  }
  uint8_t At(int x, int y) const { return m_vecPix[static_cast<size_t>(y) * m_nW + x]; }
  void Fill(int x, int y, int w, int h, uint8_t c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Put(i, j, c);
  }
  void Frame(int x, int y, int w, int h, uint8_t c) {
    Fill(x, y, w, 1, c);
    Fill(x, y + h - 1, w, 1, c);
    Fill(x, y, 1, h, c);
    Fill(x + w - 1, y, 1, h, c);
  }
  void Disc(int cx, int cy, int r, uint8_t c) {
    for (int j = -r; j <= r; ++j)
      for (int i = -r; i <= r; ++i)
        if (i * i + j * j <= r * r) Put(cx + i, cy + j, c);
  }
  void Line(int x0, int y0, int x1, int y1, uint8_t c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
      Put(x0, y0, c);
      if (x0 == x1 && y0 == y1) break;
      int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
  // A vertical ramp: row j takes shade (j * 16 / h) of the ramp starting at base.
  void Gradient(int x, int y, int w, int h, uint8_t base, bool bDarkTop) {
    for (int j = 0; j < h; ++j) {
      int s = j * 16 / std::max(h, 1);
      Fill(x, y + j, w, 1, static_cast<uint8_t>(base + (bDarkTop ? s : 15 - s)));
    }
  }
  // Text in the block font, each font pixel a scale x scale square; 6 x scale per character.
  void Text(int x, int y, std::string_view s, uint8_t c, int scale = 1) {
    for (char ch : s) {
      if (const GLYPH* g = FindGlyph(ch))
        for (int j = 0; j < 7; ++j)
          for (int i = 0; i < 5; ++i)
            if (g->row[j] & (16 >> i)) Fill(x + i * scale, y + j * scale, scale, scale, c);
      x += 6 * scale;
    }
  }
  static int TextWidth(std::string_view s, int scale = 1) { return static_cast<int>(s.size()) * 6 * scale - scale; }
  // Centred in the box, with a one-pixel shadow when shadow is not the key colour.
  void TextCentred(int x, int y, int w, int h, std::string_view s, uint8_t c, int scale, uint8_t shadow = COL_KEY) {
    int tx = x + (w - TextWidth(s, scale)) / 2, ty = y + (h - 7 * scale) / 2;
    if (shadow != COL_KEY) Text(tx + 1, ty + 1, s, shadow, scale);
    Text(tx, ty, s, c, scale);
  }

  cBitmap ToBitmap() const {
    cBitmap bmp;
    bmp.m_nWidth = m_nW;
    bmp.m_nHeight = m_nH;
    bmp.m_nBitCount = 8;
    bmp.m_vecColorTable = DemoPalette();
    bmp.m_vecIndex = m_vecPix;
    return bmp;
  }

 private:
  int m_nW, m_nH;
  std::vector<uint8_t> m_vecPix;
};

}  // namespace demo
