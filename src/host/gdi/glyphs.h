// Glyph rasterisers behind the GDI and extension-library fonts: FreeType over the IPA faces,
// monochrome, and a box rasteriser that draws every character as a frame (layout tests, and the
// fall-back when no face file is installed).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One rendered character. Pixels are 0 or 1, nWidth x nHeight, row by row; the box starts
// nLeft pixels right of the pen and nTop pixels below the top of the character cell.
struct cGlyph {
  int nLeft = 0;
  int nTop = 0;
  int nWidth = 0;
  int nHeight = 0;
  int nAdvance = 0;
  std::vector<uint8_t> vecBits;
};

// The source of the characters of one font: a face at one cell height.
class cGlyphSource {
 public:
  virtual ~cGlyphSource() = default;
  // The glyph of a code point (cached); unknown characters give the face's missing glyph.
  const cGlyph& Glyph(uint32_t nCodePoint);
  int CellHeight() const { return m_nCellHeight; }

 protected:
  explicit cGlyphSource(int nCellHeight) : m_nCellHeight(nCellHeight) {}
  virtual cGlyph Render(uint32_t nCodePoint) = 0;
  int m_nCellHeight;

 private:
  std::map<uint32_t, cGlyph> m_mapCache;
};

// Which rasteriser new fonts get. Box glyphs make layout exact and independent of installed faces.
enum class eGlyphMode { FreeType, Box };
void SetGlyphMode(eGlyphMode mode);
eGlyphMode GetGlyphMode();

// The face file a Windows face name (CP932) maps to: fixed-pitch gothic faces to IPAGothic,
// proportional ones to IPAPGothic, mincho faces to IPAMincho / IPAPMincho. Empty when none of
// the candidates is installed.
std::string FaceFileFor(std::string_view szFaceCp932);

// A glyph source for a face and a cell height (and an average character width, 0 for the
// face's own): FreeType when the face file opens and the mode allows it, else box glyphs.
std::unique_ptr<cGlyphSource> MakeGlyphSource(std::string_view szFaceCp932, int nCellHeight, int nWidth);
std::unique_ptr<cGlyphSource> MakeBoxGlyphSource(int nCellHeight, int nWidth);

// The code point of one CP932 character of 1 or 2 bytes (U+FFFD for bytes that map to nothing).
uint32_t Cp932CodePoint(const char* p, int nBytes);

// Splits CP932 text into characters: a lead byte with a valid trail byte is one character of 2 bytes.
int Cp932CharBytes(const char* p, int nLeft);
