#include <cstring>

#include "effects_fixture.h"
#include "platform/graphics/font.h"

namespace {

class TextTest : public EffectsTest {
 protected:
  void TearDown() override {
    for (Font* f : {&m_font, &m_font2}) f->Release();
    EffectsTest::TearDown();
  }
  // A 16-pixel font on a 16 x 16 grid in the text colour 241, frame and icon pictures optional.
  void InitFont(Font& f, int nCache, DDSURFACEDATA* lpFrame = nullptr, DDSURFACEDATA* lpIcon = nullptr) {
    f.Init(SJC("ＭＳ ゴシック"), 0, 16, 16, 16, 241, lpFrame, 1, 240, lpIcon, nCache);
  }
  uint32_t Text() const { return (241u << 16) | (14u << 8) | 120u; }    // colour 241 of the test palette
  uint32_t Border() const { return (240u << 16) | (15u << 8) | 120u; }  // colour 240, the box border
  Font m_font, m_font2;
};

// Box glyphs: a single-byte character is an 8-wide frame drawn 2 pixels into its cell; a
// double-byte one is a 16-wide frame at the cell's corner.
TEST_F(TextTest, FixedPitchLayoutOnBothBackEnds) {
  for (bool bD3D : {false, true}) {
    ASSERT_TRUE(Start(bD3D, 32));
    InitFont(m_font, 0);
    DDClear(&g_BackBuffer, 0);
    m_font.Draw(&g_BackBuffer, 0, 0, SJC("A B\n　Cあ"), 0);
    EXPECT_EQ(ColorAt(&g_BackBuffer, 2, 0), Text()) << bD3D;   // 'A' at column 0
    EXPECT_EQ(ColorAt(&g_BackBuffer, 1, 0), 0u) << bD3D;
    EXPECT_EQ(ColorAt(&g_BackBuffer, 18, 0), 0u) << bD3D;       // the space advances one pitch
    EXPECT_EQ(ColorAt(&g_BackBuffer, 34, 0), Text()) << bD3D;  // 'B' at column 2
    EXPECT_EQ(ColorAt(&g_BackBuffer, 2, 16), 0u) << bD3D;       // full-width space: nothing drawn
    EXPECT_EQ(ColorAt(&g_BackBuffer, 18, 16), Text()) << bD3D; // 'C' one pitch further
    EXPECT_EQ(ColorAt(&g_BackBuffer, 32, 16), Text()) << bD3D; // 'あ' at its cell corner
    EXPECT_EQ(ColorAt(&g_BackBuffer, 46, 30), Text()) << bD3D;
    m_font.Release();
    DDRelease();
    g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  }
}

TEST_F(TextTest, EightBitTextTakesThePaletteNumberOfItsColour) {
  ASSERT_TRUE(Start(false, 8));
  ASSERT_TRUE(g_lpDDPalette);
  g_lpDDPalette->SetEntries(0, 0, 256, g_Palette);  // the shown palette, as start-up uploads it
  InitFont(m_font, 0);
  DDClear(&g_BackBuffer, 0);
  m_font.Draw(&g_BackBuffer, 0, 0, "A", 0);
  EXPECT_EQ(RawAt(&g_BackBuffer, 2, 0), 241u);
}

TEST_F(TextTest, GlyphSheetSizesPerBackEnd) {
  ASSERT_TRUE(Start(true, 32));
  InitFont(m_font, 1);
  ASSERT_TRUE(m_font.m_lpFastFont_Half && m_font.m_lpFastFont_FullAdd);
  EXPECT_EQ(m_font.m_lpFastFont_Half->Sheet.nWidth, 256);
  EXPECT_EQ(m_font.m_lpFastFont_Half->Sheet.nHeight, 256);
  EXPECT_EQ(m_font.m_lpFastFont_FullAdd->nCols, 32);
  EXPECT_EQ(m_font.m_lpFastFont_FullAdd->nRows, 32);
  EXPECT_EQ(m_font.m_lpFastFont_FullAdd->nGlyphs, 256);
  m_font.Release();
  DDRelease();
  g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  ASSERT_TRUE(Start(false, 32));
  InitFont(m_font, 2);  // any non-zero cache value is on
  ASSERT_TRUE(m_font.m_lpFastFont_FullAdd);
  EXPECT_EQ(m_font.m_lpFastFont_FullAdd->nCapacity, 960);
  // A pitch of 0 has no sheets.
  m_font2.Init("x", 0, 16, 0, 16, 241, nullptr, 1, 240, nullptr, 1);
  EXPECT_FALSE(m_font2.m_lpFastFont_Half);
}

// Drawing through the sheets gives the same pixels as drawing glyph by glyph, for single-byte,
// half-width katakana, listed and new double-byte characters; a new character is registered once.
TEST_F(TextTest, SheetDrawingMatchesDirectDrawingAndRegistersNewCharacters) {
  for (bool bD3D : {false, true}) {
    ASSERT_TRUE(Start(bD3D, 32));
    InitFont(m_font, 1);
    InitFont(m_font2, 0);
    const char* szText = SJC("Ab\xB1\n１あ漢");
    DDClear(&g_BackBuffer, 0);
    m_font.Draw(&g_BackBuffer, 0, 0, szText, 0);
    m_font2.Draw(&g_BackBuffer, 0, 100, szText, 0);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x)
        ASSERT_EQ(ColorAt(&g_BackBuffer, x, y), ColorAt(&g_BackBuffer, x, y + 100)) << bD3D << " " << x << "," << y;
    EXPECT_EQ(ColorAt(&g_BackBuffer, 32 + 2, 0), Text());  // katakana 0xB1 from half-sheet cell (1, 11)
    FastFont& full = *m_font.m_lpFastFont_FullAdd;
    ASSERT_EQ(full.nGlyphs, 257) << bD3D;
    EXPECT_EQ(std::string(full.lstGlyph[256].szCode), SJ("漢"));
    EXPECT_EQ(full.lstGlyph[256].nIndex, 256);
    m_font.Draw(&g_BackBuffer, 0, 0, szText, 0);
    EXPECT_EQ(full.nGlyphs, 257);
    m_font.Release();
    m_font2.Release();
    DDRelease();
    g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  }
}

TEST_F(TextTest, IconsReplaceLettersUnlessPlain) {
  ASSERT_TRUE(Start(false, 32));
  // Icon cell k is filled with the raw colour k + 1.
  DDSURFACEDATA* icons = Make(16 * 26, 16, 1, [](int x, int) { return static_cast<uint32_t>(x / 16 + 1); });
  InitFont(m_font, 0, nullptr, icons);
  DDClear(&g_BackBuffer, 0);
  m_font.Draw(&g_BackBuffer, 0, 0, "ab", 0);
  EXPECT_EQ(RawAt(&g_BackBuffer, 5, 5), 1u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 21, 5), 2u);
  m_font.Draw(&g_BackBuffer, 0, 20, "ab", 1);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 2, 20), Text());
  EXPECT_EQ(RawAt(&g_BackBuffer, 5, 25), 0u);
}

TEST_F(TextTest, WindowBoxesAreSizedAndCentred) {
  ASSERT_TRUE(Start(false, 32));
  DDSURFACEDATA* frame = Make(640, 480, 0, [](int, int) { return 0x000102u; });
  InitFont(m_font, 0, frame);
  DDClear(&g_BackBuffer, 0);
  m_font.DrawWindowText(&g_BackBuffer, 100, 100, 0, 0, "12345\n123", 8);
  uint32_t border = Border();
  EXPECT_EQ(RawAt(&g_BackBuffer, 100 + 87, 100 + 31), 0x000102u);  // inside: 88 x 32
  EXPECT_EQ(ColorAt(&g_BackBuffer, 100 + 88, 110), border);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 110, 100 + 32), border);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 99, 99), border);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 100 + 8 + 2, 100), Text());  // the text starts after the indent
  DDClear(&g_BackBuffer, 0);
  m_font.DrawWindow(&g_BackBuffer, BOX_CENTRE, 10, 200, 20);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 219, 15), border);
  EXPECT_EQ(RawAt(&g_BackBuffer, 220, 15), 0x000102u);
}

TEST_F(TextTest, TextExtentsCountCharactersAndLines) {
  InitFontInfo();
  Font f;
  f.nPitchX = 16;
  f.nPitchY = 16;
  struct {
    std::string s;
    int w, h;
  } cases[] = {{"", 0, 16}, {"abc", 48, 16}, {SJ("あいう\nab\n"), 48, 48}, {std::string(600, 'x'), 9600, 16}};
  for (auto& c : cases) {
    int w = -1, h = -1;
    f.GetTextExtent(&w, &h, c.s.c_str());
    EXPECT_EQ(w, c.w) << c.s.size();
    EXPECT_EQ(h, c.h) << c.s.size();
  }
  EXPECT_EQ(LineLength("ab\ncd"), 2);
  EXPECT_EQ(LineLength("abcd"), 4);
}

// Texts longer than any line or format buffer are drawn to their end.
TEST_F(TextTest, LongFormattedTextIsDrawnInFull) {
  ASSERT_TRUE(Start(false, 32));
  InitFont(m_font, 0);
  std::string s;
  for (int line = 0; line < 25; ++line) {
    for (int i = 0; i < 20; ++i) s += SJ("あ");
    s += '\n';
  }
  s += "Z";
  ASSERT_GT(s.size(), 1000u);
  DDClear(&g_BackBuffer, 0);
  Font::Printf(&m_font, &g_BackBuffer, 0, 0, "%s", s.c_str());
  EXPECT_EQ(ColorAt(&g_BackBuffer, 2, 25 * 16), Text());
  EXPECT_EQ(ColorAt(&g_BackBuffer, 19 * 16, 24 * 16), Text());
  // The framed box is sized to the whole text, 20 characters by 26 lines.
  DDClear(&g_BackBuffer, 0);
  Font::PrintfWindow(&m_font, &g_BackBuffer, 8, 8, 0, 0, "%s", s.c_str());
  uint32_t border = Border();
  EXPECT_EQ(ColorAt(&g_BackBuffer, 8 + 320, 100), border);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 100, 8 + 416), border);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 8 + 2, 8 + 25 * 16), Text());
}

TEST_F(TextTest, FaceNameIsCutOnACharacterBoundaryWithATerminator) {
  ASSERT_TRUE(Start(true, 32));
  std::string face = "A";
  for (int i = 0; i < 20; ++i) face += SJ("ゴ");
  m_font.Init(face.c_str(), 0, 16, 16, 16, 241, nullptr, 1, 240, nullptr, 0);
  ASSERT_TRUE(m_font.lpFont);
  const char* stored = m_font.lpFont->Desc().FaceName;
  EXPECT_EQ(std::strlen(stored), 31u);
  EXPECT_EQ(std::string(stored), face.substr(0, 31));
  std::string even;
  for (int i = 0; i < 20; ++i) even += SJ("ゴ");
  HFONT h = CreateFontA(16, 0, 0, 0, 400, 0, 0, 0, 128, 0, 0, 0, 0, even.c_str());
  EXPECT_EQ(std::string(h->szFace), even.substr(0, 30));  // 31 would split a character
  DeleteObject(h);
}

TEST_F(TextTest, NumberSurfacesHoldTheTenDigits) {
  ASSERT_TRUE(Start(false, 32));
  InitFontInfo();
  g_FontInfo[0].nFontCache = g_FontInfo[1].nFontCache = 0;
  InitNumberSDInfo();
  ASSERT_EQ(InitFonts(g_Font, g_FontInfo, 3), 1);
  ASSERT_EQ(MakeNumberSurfaces(g_NumberSD, g_NumberSDInfo, 3, g_Font, g_FontInfo), 1);
  EXPECT_EQ(g_NumberSD[1].nWidth, 160);
  EXPECT_EQ(g_NumberSD[2].nHeight, 32);
  EXPECT_EQ(ColorAt(&g_NumberSD[1], 9 * 16 + 2, 0), Text());
  for (int i = 0; i < 3; ++i) {
    DDReleaseSurface(&g_NumberSD[i]);
    g_Font[i].Release();
  }
}

}  // namespace

#include "stage/save_time_text.h"

namespace {

TEST_F(TextTest, SaveTimeIsDrawnOnlyForASlotThatExists) {
  ASSERT_TRUE(Start(false, 32));
  Font16.Init(SJC("ＭＳ ゴシック"), 0, 16, 16, 16, 241, nullptr, 1, 240, nullptr, 0);
  cSaveSlot slot;
  slot.m_stSaveTime.wYear = 2024;
  slot.m_stSaveTime.wMonth = 3;
  DDClear(&g_BackBuffer, 0);
  FormatSaveTime(&slot, &g_BackBuffer, 0, 0);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 2, 0), 0u);
  slot.m_bExists = 1;
  FormatSaveTime(&slot, &g_BackBuffer, 0, 0);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 2, 0), Text());            // "2"
  EXPECT_EQ(ColorAt(&g_BackBuffer, 15 * 16 + 2, 0), Text());  // the last minute digit
  EXPECT_EQ(ColorAt(&g_BackBuffer, 16 * 16 + 2, 0), 0u);
  Font16.Release();
}

}  // namespace

namespace {

// After a lost device or lost surfaces the glyph sheets are rendered again, the characters added
// on the way included, and text through them looks as before.
TEST_F(TextTest, GlyphSheetsComeBackAfterLoss) {
  for (bool bD3D : {true, false}) {
    ASSERT_TRUE(Start(bD3D, 32));
    InitFontInfo();
    for (FONTINFO& f : g_FontInfo) {
      f.nColorIndex = 241;
      f.nFontCache = 1;
    }
    ASSERT_EQ(InitFonts(g_Font, g_FontInfo, 3), 1);
    const char* szText = SJC("A漢");
    DDClear(&g_BackBuffer, 0);
    Font16.Draw(&g_BackBuffer, 0, 0, szText, 0);
    std::vector<uint32_t> before = Row(&g_BackBuffer, 0, 5, 32);
    if (bD3D) {
      g_lpDevice->SimulateDeviceLost();
      g_lpDevice->SimulateDeviceReady();
      ASSERT_EQ(DDRestoreSurface(), 1);
    } else {
      g_lpDD->SimulateSurfaceLoss();
      ASSERT_TRUE(DDRestore());
    }
    DDClear(&g_BackBuffer, 0);
    Font16.Draw(&g_BackBuffer, 0, 0, szText, 0);
    EXPECT_EQ(Row(&g_BackBuffer, 0, 5, 32), before) << bD3D;
    EXPECT_EQ(ColorAt(&g_BackBuffer, 16, 5), Text()) << bD3D;
    EXPECT_EQ(Font16.m_lpFastFont_FullAdd->nGlyphs, 257) << bD3D;
    for (Font& f : g_Font) f.Release();
    DDRelease();
    g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  }
}

}  // namespace
