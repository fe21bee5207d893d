#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/d3d9/d3dx_font.h"
#include "host/gdi/gdi_text.h"
#include "host/text/cp932.h"

namespace {

// The lit pixels of a character as the face renders it in a cell of nCell rows, wherever they land.
int InkOf(const std::string& strFace, int nCell, uint32_t cp) {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  int nInk = -1;
  if (FT_Init_FreeType(&lib) == 0 && FT_New_Face(lib, FaceFileFor(strFace).c_str(), 0, &face) == 0) {
    FT_Size_RequestRec req{};
    req.type = FT_SIZE_REQUEST_TYPE_CELL;
    req.height = static_cast<FT_Long>(nCell) << 6;
    if (FT_Request_Size(face, &req) == 0 &&
        FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
      const FT_Bitmap& bm = face->glyph->bitmap;
      nInk = 0;
      for (unsigned y = 0; y < bm.rows; ++y)
        for (unsigned x = 0; x < bm.width; ++x) nInk += (bm.buffer[y * bm.pitch + (x >> 3)] >> (7 - (x & 7))) & 1;
    }
    FT_Done_Face(face);
  }
  if (lib) FT_Done_FreeType(lib);
  return nInk;
}

struct BoxGlyphs : ::testing::Test {
  void SetUp() override { SetGlyphMode(eGlyphMode::Box); }
  void TearDown() override { SetGlyphMode(eGlyphMode::FreeType); }
};

TEST_F(BoxGlyphs, ExtentsAndPixelsInEveryFormat) {
  HFONT f = CreateFontA(16, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, SJC("ＭＳ ゴシック"));
  HDC m = GetDC(nullptr);
  SelectObject(m, f);
  SIZE sz{};
  ASSERT_TRUE(GetTextExtentPoint32A(m, SJC("Aあ "), 4, &sz));
  EXPECT_EQ(sz.cx, 8 + 16 + 8);
  EXPECT_EQ(sz.cy, 16);
  ReleaseDC(nullptr, m);
  PALETTEENTRY pal[256] = {};
  pal[7] = PALETTEENTRY{200, 10, 10, 0};
  struct {
    pix::Fmt fmt;
    uint32_t want;
  } cases[] = {{pix::Fmt::P8, 7},
               {pix::Fmt::R5G6B5, (25u << 11) | (2u << 5) | 1u},
               {pix::Fmt::X1R5G5B5, (25u << 10) | (1u << 5) | 1u},
               {pix::Fmt::X8R8G8B8, 0x00C80A0Au}};
  for (auto c : cases) {
    int nB = pix::BytesOf(c.fmt);
    std::vector<uint8_t> bits(static_cast<size_t>(32 * 20 * nB), 0);
    HDC dc = CreatePixelDC(bits.data(), 32 * nB, 32, 20, c.fmt, pal);
    SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(200, 10, 10));
    TextOutA(dc, 30, 2, "A", 1);  // runs off the right edge: clipped, not written past the row
    EXPECT_EQ(pix::Load(&bits[static_cast<size_t>((2 * 32 + 30) * nB)], nB), c.want);
    EXPECT_EQ(pix::Load(&bits[static_cast<size_t>((1 * 32 + 30) * nB)], nB), 0u);
    DeleteDC(dc);
  }
  DeleteObject(f);
}

// Text cut at every edge of a small block of pixels, in every format and both background modes,
// against the glyph bits stored pixel by pixel.
TEST_F(BoxGlyphs, TextCutAtEveryEdgeInksExactlyTheGlyphBitsInside) {
  HFONT f = CreateFontA(16, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, SJC("ＭＳ ゴシック"));
  const char* szText = SJC("Aあg");
  int nLen = static_cast<int>(std::strlen(szText));
  constexpr int W = 13, H = 11;
  PALETTEENTRY pal[256] = {};
  for (pix::Fmt fmt : {pix::Fmt::P8, pix::Fmt::R5G6B5, pix::Fmt::X8R8G8B8})
    for (int nMode : {TRANSPARENT, OPAQUE})
      for (int y = -17; y <= H; y += 3)
        for (int x = -33; x <= W; x += 2) {
          int nB = pix::BytesOf(fmt);
          std::vector<uint8_t> bits(static_cast<size_t>(W * H * nB), 0x5A), want = bits;
          HDC dc = CreatePixelDC(bits.data(), W * nB, W, H, fmt, pal);
          SelectObject(dc, f);
          SetBkMode(dc, nMode);
          SetBkColor(dc, RGB(0, 0, 0));
          SetTextColor(dc, RGB(255, 255, 255));
          TextOutA(dc, x, y, szText, nLen);
          uint32_t ink = fmt == pix::Fmt::P8 ? 0 : fmt == pix::Fmt::R5G6B5 ? 0xFFFF : 0xFFFFFF;
          auto put = [&](int64_t px, int64_t py, uint32_t v) {
            if (px >= 0 && px < W && py >= 0 && py < H) pix::Store(&want[static_cast<size_t>((py * W + px) * nB)], nB, v);
          };
          cGlyphSource& glyphs = *f->lpGlyphs;
          if (nMode == OPAQUE)
            for (int j = 0; j < glyphs.CellHeight(); ++j)
              for (int i = 0; i < MeasureGlyphRun(glyphs, szText, nLen); ++i) put(x + i, y + j, 0);
          int pen = x;
          for (int i = 0; i < nLen;) {
            int k = Cp932CharBytes(szText + i, nLen - i);
            const cGlyph& g = glyphs.Glyph(Cp932CodePoint(szText + i, k));
            i += k;
            for (int gy = 0; gy < g.nHeight; ++gy)
              for (int gx = 0; gx < g.nWidth; ++gx)
                if (g.vecBits[static_cast<size_t>(gy * g.nWidth + gx)]) put(pen + g.nLeft + gx, y + g.nTop + gy, ink);
            pen += g.nAdvance;
          }
          ASSERT_TRUE(bits == want) << nB << " bytes, mode " << nMode << " at " << x << "," << y;
          DeleteDC(dc);
        }
  DeleteObject(f);
}

TEST(FaceFiles, GothicAndMinchoFacesMapByPitch) {
  std::string g = FaceFileFor(SJ("ＭＳ ゴシック")), pg = FaceFileFor(SJ("ＭＳ Ｐゴシック"));
  std::string m = FaceFileFor(SJ("ＭＳ 明朝")), pm = FaceFileFor(SJ("ＭＳ Ｐ明朝"));
  if (g.find("ipag.ttf") == std::string::npos) GTEST_SKIP() << "IPA gothic faces not installed";
  EXPECT_NE(pg.find("ipagp.ttf"), std::string::npos);
  EXPECT_NE(FaceFileFor("Arial").find("ipagp.ttf"), std::string::npos);
  if (m.find("ipam.ttf") != std::string::npos) {
    EXPECT_NE(pm.find("ipamp.ttf"), std::string::npos);
  }
}

TEST(RealGlyphs, MonochromeGlyphsStayInsideTheirCell) {
  if (FaceFileFor(SJ("ＭＳ ゴシック")).empty()) GTEST_SKIP() << "no Japanese face installed";
  auto src = MakeGlyphSource(SJ("ＭＳ ゴシック"), 16, 0);
  ASSERT_EQ(src->CellHeight(), 16);
  const cGlyph& a = src->Glyph(Cp932CodePoint(SJC("あ"), 2));
  EXPECT_EQ(a.nAdvance, 16);
  int nSet = 0;
  for (int y = 0; y < a.nHeight; ++y)
    for (int x = 0; x < a.nWidth; ++x)
      if (a.vecBits[static_cast<size_t>(y * a.nWidth + x)]) {
        ++nSet;
        EXPECT_GE(a.nLeft + x, 0);
        EXPECT_LT(a.nLeft + x, 16);
        EXPECT_GE(a.nTop + y, 0);
        EXPECT_LT(a.nTop + y, 16);
        EXPECT_EQ(a.vecBits[static_cast<size_t>(y * a.nWidth + x)], 1);
      }
  EXPECT_GT(nSet, 20);
  EXPECT_EQ(src->Glyph('A').nAdvance, 8);  // the fixed-pitch face: half width
  auto prop = MakeGlyphSource(SJ("ＭＳ Ｐゴシック"), 16, 0);
  EXPECT_LT(prop->Glyph('i').nAdvance, prop->Glyph('W').nAdvance);
  // Descenders, underscores and tall marks too keep to the cell's rows in every face and size, whole:
  // text measured by its cell (DirectDraw draws it through a surface of that height) shows all of it.
  for (const std::string& strFace : {SJ("ＭＳ ゴシック"), SJ("ＭＳ Ｐゴシック"), SJ("ＭＳ 明朝"), SJ("ＭＳ Ｐ明朝")}) {
    for (int nCell : {12, 16, 20, 24}) {
      SCOPED_TRACE(FaceFileFor(strFace) + " " + std::to_string(nCell));
      auto face = MakeGlyphSource(strFace, nCell, 0);
      for (char c : std::string("gjpqyQ_|^$")) {
        const cGlyph& g = face->Glyph(static_cast<uint8_t>(c));
        EXPECT_GE(g.nTop, 0) << c;
        EXPECT_LE(g.nTop + g.nHeight, nCell) << c;
        ASSERT_EQ(g.vecBits.size(), static_cast<size_t>(g.nWidth * g.nHeight)) << c;
        // Its ink, every row of it: the face's own rendering at this size has as many lit pixels.
        int nInk = 0;
        for (uint8_t b : g.vecBits) nInk += b;
        EXPECT_EQ(nInk, InkOf(strFace, nCell, static_cast<uint8_t>(c))) << c;
      }
    }
  }
}

// A control code (a CR left at the end of a line of a text) draws nothing and takes a space's
// room, where the IPA faces would draw their missing-glyph box.
TEST(RealGlyphs, ControlCodesDrawAsASpace) {
  if (FaceFileFor(SJ("ＭＳ ゴシック")).empty()) GTEST_SKIP() << "no Japanese face installed";
  for (const std::string& strFace : {SJ("ＭＳ ゴシック"), SJ("ＭＳ Ｐゴシック"), SJ("ＭＳ 明朝")}) {
    SCOPED_TRACE(Cp932ToUtf8(strFace));
    auto src = MakeGlyphSource(strFace, 16, 0);
    const int nSpace = src->Glyph(' ').nAdvance;
    for (uint32_t cp : {0x0Du, 0x0Au, 0x09u, 0x01u}) {
      const cGlyph& g = src->Glyph(cp);
      EXPECT_EQ(std::count(g.vecBits.begin(), g.vecBits.end(), 1), 0) << cp;
      EXPECT_EQ(g.nAdvance, nSpace) << cp;
    }
  }
}

// Sources of one face share it, each at its own size: a glyph drawn after another size of the face
// was used is the glyph its own size gives.
TEST(RealGlyphs, SourcesOfOneFaceKeepTheirOwnSizes) {
  if (FaceFileFor(SJ("ＭＳ ゴシック")).empty()) GTEST_SKIP() << "no Japanese face installed";
  auto small = MakeGlyphSource(SJ("ＭＳ ゴシック"), 12, 0);
  auto large = MakeGlyphSource(SJ("ＭＳ ゴシック"), 32, 0);
  const cGlyph gLarge = large->Glyph(Cp932CodePoint(SJC("あ"), 2));
  const cGlyph gSmall = small->Glyph(Cp932CodePoint(SJC("あ"), 2));
  large.reset();
  auto alone = MakeGlyphSource(SJ("ＭＳ ゴシック"), 12, 0);
  const cGlyph& gAlone = alone->Glyph(Cp932CodePoint(SJC("あ"), 2));
  EXPECT_EQ(gSmall.nAdvance, 12);
  EXPECT_EQ(gLarge.nAdvance, 32);
  EXPECT_EQ(gSmall.nWidth, gAlone.nWidth);
  EXPECT_EQ(gSmall.nHeight, gAlone.nHeight);
  EXPECT_EQ(gSmall.nTop, gAlone.nTop);
  EXPECT_EQ(gSmall.vecBits, gAlone.vecBits);
}

TEST(Cp932Text, CharactersAndCodePoints) {
  const char* s = SJC("aあ");
  EXPECT_EQ(Cp932CharBytes(s, 3), 1);
  EXPECT_EQ(Cp932CharBytes(s + 1, 2), 2);
  EXPECT_EQ(Cp932CharBytes("\x82", 1), 1);  // a lead byte at the end stands alone
  EXPECT_EQ(Cp932CodePoint(s + 1, 2), 0x3042u);
  EXPECT_EQ(Cp932CodePoint("\xB1", 1), 0xFF71u);
  EXPECT_EQ(Cp932CodePoint(SJC("漢"), 2), 0x6F22u);      // another lead byte's row
  EXPECT_EQ(Cp932CodePoint(SJC("ア"), 2), 0x30A2u);
  EXPECT_EQ(Cp932CodePoint("\x82\x7F", 2), 0xFFFDu);  // not a trail byte
  EXPECT_EQ(Cp932CodePoint("\xA0\x40", 2), 0xFFFDu);  // not a lead byte
}

TEST_F(BoxGlyphs, ExtensionFontDrawsIntoTheSpriteTarget) {
  D3DXFONT_DESC d{};
  d.Height = 16;
  auto f = std::make_shared<SoftD3DXFont>(d);
  auto surf = std::make_shared<SoftD3DSurface>(32, 16, D3DFMT_A1R5G5B5, D3DPOOL_SYSTEMMEM, 0);
  SoftD3DXSprite sprite;
  sprite.SetTarget(surf);
  RECT rc{4, 0, 4, 0};
  f->DrawTextA(nullptr, "AB", 2, &rc, DT_CALCRECT, 0);
  EXPECT_EQ(rc.right - rc.left, 16);
  rc = RECT{4, 0, 4, 0};
  f->DrawTextA(&sprite, "A", 1, &rc, DT_NOCLIP, 0xFFFF0000u);
  EXPECT_EQ(surf->GetPixel(4, 0), 0x8000u | (31u << 10));
  EXPECT_EQ(surf->GetPixel(3, 0), 0u);
}

}  // namespace
