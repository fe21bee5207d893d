/*
 * Measures and draws CP932 text for the dialogs. One shared FONTSTATE, guarded by its mutex, tries
 * to load the face once on first use and caches each rendered glyph by code point. Width and
 * drawing both walk the text character by character with DlgCharLen, turn each into a code point
 * and use the glyph's advance and alpha bitmap. When box mode is set or the face did not load,
 * both fall back to fixed-width outlined boxes instead.
 */
#include "host/dialog/dlg_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/dialog/dlg_canvas.h"
#include "host/text/cp932.h"

namespace {

constexpr const char* FONT_FILE = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";  // the proportional face the dialogs ask for

struct GLYPH {
  int nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0, nAdvance = 0;
  std::vector<uint8_t> vecAlpha;
};

struct FONTSTATE {
  std::mutex mtx;
  bool bBox = false;
  // Loading is tried only once; after a failure every call stays in box drawing.
  bool bTried = false;
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  int nAscent = 10;
  std::unordered_map<uint32_t, GLYPH> cache;

  bool Ready() {
    if (bBox) return false;
    if (!bTried) {
      bTried = true;
      if (FT_Init_FreeType(&lib) == 0 && FT_New_Face(lib, FONT_FILE, 0, &face) == 0 &&
          FT_Set_Pixel_Sizes(face, 0, DLG_FONT_HEIGHT) == 0) {
        // Ascent in whole pixels from 26.6 fixed point; glyph tops are placed relative to it.
        nAscent = static_cast<int>(face->size->metrics.ascender >> 6);
      } else {
        if (face) FT_Done_Face(face);
        face = nullptr;
      }
    }
    return face != nullptr;
  }

  const GLYPH& Glyph(uint32_t cp) {
    auto it = cache.find(cp);
    if (it != cache.end()) return it->second;
    GLYPH g;
    // A character the face cannot load is cached as an empty glyph with advance 0, drawn as
    // nothing.
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER) == 0) {
      FT_GlyphSlot slot = face->glyph;
      g.nLeft = slot->bitmap_left;
      // Offset of the bitmap's top below the text's top edge.
      g.nTop = nAscent - slot->bitmap_top;
      g.nWidth = static_cast<int>(slot->bitmap.width);
      g.nHeight = static_cast<int>(slot->bitmap.rows);
      g.nAdvance = static_cast<int>(slot->advance.x >> 6);
      g.vecAlpha.resize(static_cast<size_t>(g.nWidth) * static_cast<size_t>(g.nHeight));
      for (int y = 0; y < g.nHeight; ++y)
        for (int x = 0; x < g.nWidth; ++x)
          g.vecAlpha[static_cast<size_t>(y * g.nWidth + x)] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    }
    return cache.emplace(cp, std::move(g)).first->second;
  }
};

FONTSTATE& Font() {
  static FONTSTATE* s_p = new FONTSTATE;  // glyphs may be drawn while the program ends
  return *s_p;
}

bool IsLead(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The code point of the character at nPos (CP932), for FreeType.
uint32_t CodePoint(std::string_view s, size_t nPos, int nLen) {
  // Converts to UTF-8 and decodes only the first sequence; an empty conversion gives '?'.
  std::string u = Cp932ToUtf8(s.substr(nPos, static_cast<size_t>(nLen)));
  if (u.empty()) return '?';
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(u[i])); };
  uint32_t c0 = b(0);
  if (c0 < 0x80) return c0;
  if ((c0 & 0xE0) == 0xC0 && u.size() >= 2) return ((c0 & 0x1F) << 6) | (b(1) & 0x3F);
  if ((c0 & 0xF0) == 0xE0 && u.size() >= 3) return ((c0 & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  if (u.size() >= 4) return ((c0 & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  return '?';
}

int BoxAdvance(int nLen) { return nLen == 2 ? 12 : 6; }

}  // namespace

void DlgFontSetBoxMode(bool bBox) {
  std::lock_guard lock(Font().mtx);
  Font().bBox = bBox;
}

bool DlgFontIsBoxMode() {
  std::lock_guard lock(Font().mtx);
  // True also when box mode is off but the face failed to load.
  return !Font().Ready();
}

int DlgCharLen(std::string_view s, size_t nPos) {
  if (nPos >= s.size()) return 0;
  // Lead bytes 0x81..0x9F and 0xE0..0xFC start a double-byte character unless they are the last
  // byte.
  return IsLead(static_cast<uint8_t>(s[nPos])) && nPos + 1 < s.size() ? 2 : 1;
}

int DlgTextWidth(std::string_view s) {
  FONTSTATE& f = Font();
  std::lock_guard lock(f.mtx);
  bool bFace = f.Ready();
  int w = 0;
  for (size_t i = 0; i < s.size();) {
    int n = DlgCharLen(s, i);
    w += bFace ? f.Glyph(CodePoint(s, i, n)).nAdvance : BoxAdvance(n);
    i += static_cast<size_t>(n);
  }
  return w;
}

int DlgDrawText(DLGCANVAS& canvas, int x, int y, std::string_view s, uint32_t nColor, const RECT& rcClip) {
  FONTSTATE& f = Font();
  std::lock_guard lock(f.mtx);
  bool bFace = f.Ready();
  int x0 = x;
  for (size_t i = 0; i < s.size();) {
    int n = DlgCharLen(s, i);
    if (bFace) {
      const GLYPH& g = f.Glyph(CodePoint(s, i, n));
      for (int gy = 0; gy < g.nHeight; ++gy)
        for (int gx = 0; gx < g.nWidth; ++gx)
          canvas.Blend(x + g.nLeft + gx, y + g.nTop + gy, nColor, g.vecAlpha[static_cast<size_t>(gy * g.nWidth + gx)],
                       rcClip);
      x += g.nAdvance;
    } else {
      int adv = BoxAdvance(n);
      // Spaces leave a gap; other characters get a frame inset 1 pixel. E.g. a double-byte
      // character at x 10: frame from 11 to 21 across, y + 1 to y + 11 down.
      if (!(n == 1 && s[i] == ' ')) {
        canvas.Frame({x + 1, y + 1, x + adv - 1, y + DLG_FONT_HEIGHT - 1}, nColor, rcClip);
      }
      x += adv;
    }
    i += static_cast<size_t>(n);
  }
  // The advance, whichever drawing was used.
  return x - x0;
}
