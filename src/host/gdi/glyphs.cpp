#include "host/gdi/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "host/text/cp932.h"

namespace {

std::atomic<eGlyphMode> s_mode{eGlyphMode::FreeType};

bool IsLead(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrail(uint8_t c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Decodes one UTF-8 sequence; U+FFFD for anything malformed.
uint32_t DecodeUtf8(const char* p, size_t n) {
  if (n == 0) return 0xFFFD;
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(p[i])); };
  uint32_t c = b(0);
  if (c < 0x80) return c;
  if ((c & 0xE0) == 0xC0 && n >= 2) return ((c & 0x1F) << 6) | (b(1) & 0x3F);
  if ((c & 0xF0) == 0xE0 && n >= 3) return ((c & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  if ((c & 0xF8) == 0xF0 && n >= 4)
    return ((c & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  return 0xFFFD;
}

// Code points of the CP932 codes. The one-byte codes are converted at once; the two-byte codes a lead
// byte at a time, when a code of that lead byte is first asked for, so that text of a few scripts
// converts only their rows and not all eleven thousand codes.
class cCodeTable {
 public:
  cCodeTable() {
    cConverter conv;
    for (int c = 0; c < 256; ++c) {
      char ch = static_cast<char>(c);
      m_aSingle[static_cast<size_t>(c)] =
          c < 0x80 ? static_cast<uint32_t>(c) : IsLead(static_cast<uint8_t>(c)) ? 0xFFFD : conv(&ch, 1);
    }
  }

  uint32_t Single(uint8_t c) const { return m_aSingle[c]; }
  uint32_t Double(uint8_t byLead, uint8_t byTrail) {
    if (!IsLead(byLead)) return 0xFFFD;
    std::call_once(m_aRowOnce[byLead], [&] {
      auto& row = m_aRow[byLead];
      row.fill(0xFFFD);
      cConverter conv;
      for (int t = 0x40; t <= 0xFC; ++t) {
        if (!IsTrail(static_cast<uint8_t>(t))) continue;
        char in[2] = {static_cast<char>(byLead), static_cast<char>(t)};
        row[static_cast<size_t>(t)] = conv(in, 2);
      }
    });
    return m_aRow[byLead][byTrail];
  }

 private:
  // One CP932 code to its code point; U+FFFD for a code that has none.
  class cConverter {
   public:
    cConverter() : m_cd(iconv_open("UTF-8", "CP932")) {}
    ~cConverter() {
      if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
    }
    cConverter(const cConverter&) = delete;
    cConverter& operator=(const cConverter&) = delete;
    uint32_t operator()(const char* in, size_t n) {
      if (m_cd == reinterpret_cast<iconv_t>(-1)) return 0xFFFD;
      char out[8];
      char* src = const_cast<char*>(in);
      size_t srcLeft = n;
      char* dst = out;
      size_t dstLeft = sizeof out;
      iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0) return 0xFFFD;
      return DecodeUtf8(out, sizeof out - dstLeft);
    }

   private:
    iconv_t m_cd;
  };

  std::array<uint32_t, 256> m_aSingle{};
  std::array<std::once_flag, 256> m_aRowOnce;
  std::array<std::array<uint32_t, 256>, 256> m_aRow;  // a row is written when it is first asked for
};

cCodeTable& CodeTable() {
  static cCodeTable s_table;
  return s_table;
}

// ------------------------------------------------------------------------------- box glyphs

class cBoxGlyphs : public cGlyphSource {
 public:
  cBoxGlyphs(int nCellHeight, int nWidth) : cGlyphSource(nCellHeight), m_nHalf(nWidth > 0 ? nWidth : nCellHeight / 2) {}

 protected:
  cGlyph Render(uint32_t cp) override {
    cGlyph g;
    bool bHalf = cp < 0x100 || (cp >= 0xFF61 && cp <= 0xFF9F);
    g.nAdvance = bHalf ? m_nHalf : 2 * m_nHalf;
    if (cp == 0x20 || cp == 0x3000 || cp < 0x20) return g;
    // A frame one pixel inside the character cell.
    g.nLeft = 0;
    g.nTop = 0;
    g.nWidth = std::max(g.nAdvance - 1, 1);
    g.nHeight = std::max(m_nCellHeight - 1, 1);
    g.vecBits.assign(static_cast<size_t>(g.nWidth) * static_cast<size_t>(g.nHeight), 0);
    for (int y = 0; y < g.nHeight; ++y)
      for (int x = 0; x < g.nWidth; ++x)
        if (x == 0 || y == 0 || x == g.nWidth - 1 || y == g.nHeight - 1)
          g.vecBits[static_cast<size_t>(y) * static_cast<size_t>(g.nWidth) + static_cast<size_t>(x)] = 1;
    return g;
  }

 private:
  int m_nHalf;
};

// ------------------------------------------------------------------------------- FreeType

FT_Library Library() {
  static FT_Library s_lib = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return s_lib;
}

// FreeType faces are not safe to share between threads; one lock serialises the rasterising.
std::mutex& FtMutex() {
  static std::mutex s_m;
  return s_m;
}

// A face file is opened once and shared by every glyph source of it, each with a size of its own
// (opening a face reads its tables, which costs far more than a size does). Made and dropped with
// the lock held.
struct cSharedFace {
  FT_Face face = nullptr;
  explicit cSharedFace(FT_Face f) : face(f) {}
  ~cSharedFace() { FT_Done_Face(face); }
  cSharedFace(const cSharedFace&) = delete;
  cSharedFace& operator=(const cSharedFace&) = delete;
};

std::shared_ptr<cSharedFace> OpenSharedFace(FT_Library lib, const std::string& strFile) {
  static std::map<std::string, std::weak_ptr<cSharedFace>> s_mapOpen;
  std::weak_ptr<cSharedFace>& open = s_mapOpen[strFile];
  if (auto p = open.lock()) return p;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, strFile.c_str(), 0, &face) != 0) return nullptr;
  auto p = std::make_shared<cSharedFace>(face);
  open = p;
  return p;
}

class cFreeTypeGlyphs : public cGlyphSource {
 public:
  cFreeTypeGlyphs(std::shared_ptr<cSharedFace> pFace, FT_Size size, int nCellHeight)
      : cGlyphSource(nCellHeight), m_pFace(std::move(pFace)), m_size(size) {}
  ~cFreeTypeGlyphs() override {
    std::lock_guard<std::mutex> lk(FtMutex());
    FT_Done_Size(m_size);
    m_pFace.reset();
  }

  static std::unique_ptr<cGlyphSource> Open(const std::string& strFile, int nCellHeight, int nWidth) {
    std::lock_guard<std::mutex> lk(FtMutex());
    FT_Library lib = Library();
    if (!lib) return nullptr;
    std::shared_ptr<cSharedFace> pFace = OpenSharedFace(lib, strFile);
    if (!pFace) return nullptr;
    FT_Face face = pFace->face;
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0) return nullptr;
    FT_Activate_Size(size);
    // The height asked of a font is its cell height (ascent plus descent), as the system's fonts take it.
    FT_Size_RequestRec req{};
    req.type = FT_SIZE_REQUEST_TYPE_CELL;
    req.height = static_cast<FT_Long>(nCellHeight) << 6;
    req.width = nWidth > 0 ? static_cast<FT_Long>(2 * nWidth) << 6 : 0;
    if (FT_Request_Size(face, &req) != 0) {
      FT_Done_Size(size);
      return nullptr;
    }
    auto p = std::make_unique<cFreeTypeGlyphs>(std::move(pFace), size, nCellHeight);
    p->m_nAscent = static_cast<int>((size->metrics.ascender + 32) >> 6);
    return p;
  }

 protected:
  cGlyph Render(uint32_t cp) override {
    cGlyph g;
    std::lock_guard<std::mutex> lk(FtMutex());
    FT_Face face = m_pFace->face;
    FT_Activate_Size(m_size);
    // The Windows faces give the control codes a blank glyph (a CR left in a text shows nothing);
    // the IPA faces have none for them and would draw the missing-glyph box: they draw as a space.
    if (cp < 0x20) cp = 0x20;
    FT_UInt idx = FT_Get_Char_Index(face, cp);
    if (FT_Load_Glyph(face, idx, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
      g.nAdvance = m_nCellHeight / 2;
      return g;
    }
    FT_GlyphSlot slot = face->glyph;
    g.nAdvance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bm = slot->bitmap;
    g.nLeft = slot->bitmap_left;
    // A glyph keeps to its character cell (ascent plus descent), as the system's fonts draw it, so
    // that text measured by its cell shows whole whichever way it is drawn: one that hinting pushes
    // above or below the cell moves into it, and only a glyph taller than the cell loses rows.
    int nTop = m_nAscent - slot->bitmap_top;
    const int nRows = static_cast<int>(bm.rows);
    if (nRows <= m_nCellHeight) nTop = std::clamp(nTop, 0, m_nCellHeight - nRows);
    const int nFirst = std::max(0, -nTop);
    const int nEnd = std::min(nRows, m_nCellHeight - nTop);
    g.nTop = nTop + nFirst;
    g.nWidth = static_cast<int>(bm.width);
    g.nHeight = std::max(0, nEnd - nFirst);
    g.vecBits.assign(static_cast<size_t>(g.nWidth) * static_cast<size_t>(g.nHeight), 0);
    for (int y = 0; y < g.nHeight; ++y) {
      const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y + nFirst) * bm.pitch;
      for (int x = 0; x < g.nWidth; ++x) {
        bool bOn = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0 : row[x] >= 128;
        g.vecBits[static_cast<size_t>(y) * static_cast<size_t>(g.nWidth) + static_cast<size_t>(x)] = bOn ? 1 : 0;
      }
    }
    return g;
  }

 private:
  std::shared_ptr<cSharedFace> m_pFace;
  FT_Size m_size;
  int m_nAscent = 0;
};

bool Contains(const std::string& s, const char* sub) { return s.find(sub) != std::string::npos; }

bool FileExists(const std::string& s) { return access(s.c_str(), R_OK) == 0; }

}  // namespace

const cGlyph& cGlyphSource::Glyph(uint32_t nCodePoint) {
  auto it = m_mapCache.find(nCodePoint);
  if (it != m_mapCache.end()) return it->second;
  return m_mapCache.emplace(nCodePoint, Render(nCodePoint)).first->second;
}

void SetGlyphMode(eGlyphMode mode) { s_mode = mode; }
eGlyphMode GetGlyphMode() { return s_mode; }

std::string FaceFileFor(std::string_view szFaceCp932) {
  std::string utf8 = Cp932ToUtf8(szFaceCp932);
  bool bMincho = Contains(utf8, "明朝") || Contains(utf8, "Mincho") || Contains(utf8, "Times") ||
                 Contains(utf8, "Serif") || Contains(utf8, "Century") || Contains(utf8, "Roman");
  bool bFixed = !Contains(utf8, "Ｐ") && !Contains(utf8, "HGP") &&
                (Contains(utf8, "ゴシック") || Contains(utf8, "明朝") || Contains(utf8, "Courier") ||
                 Contains(utf8, "Console") || Contains(utf8, "Terminal") || Contains(utf8, "FixedSys") ||
                 Contains(utf8, "Che") || Contains(utf8, "Gothic") || utf8 == "System");
  static const char* kGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
  static const char* kPGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
  static const char* kMincho = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf";
  static const char* kPMincho = "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf";
  const char* first = bMincho ? (bFixed ? kMincho : kPMincho) : (bFixed ? kGothic : kPGothic);
  // The chosen face, then its twin of the other pitch, then the other family.
  const char* order[] = {first, bFixed ? (bMincho ? kPMincho : kPGothic) : (bMincho ? kMincho : kGothic),
                         bFixed ? kGothic : kPGothic, bFixed ? kPGothic : kGothic};
  for (const char* f : order)
    if (FileExists(f)) return f;
  return {};
}

std::unique_ptr<cGlyphSource> MakeBoxGlyphSource(int nCellHeight, int nWidth) {
  return std::make_unique<cBoxGlyphs>(std::max(nCellHeight, 1), nWidth);
}

std::unique_ptr<cGlyphSource> MakeGlyphSource(std::string_view szFaceCp932, int nCellHeight, int nWidth) {
  int h = nCellHeight < 0 ? -nCellHeight : nCellHeight;
  if (h == 0) h = 16;
  if (h > 1024) h = 1024;
  if (s_mode == eGlyphMode::FreeType) {
    std::string strFile = FaceFileFor(szFaceCp932);
    if (!strFile.empty())
      if (auto p = cFreeTypeGlyphs::Open(strFile, h, nWidth)) return p;
  }
  return MakeBoxGlyphSource(h, nWidth);
}

uint32_t Cp932CodePoint(const char* p, int nBytes) {
  cCodeTable& t = CodeTable();
  if (nBytes == 2) return t.Double(static_cast<uint8_t>(p[0]), static_cast<uint8_t>(p[1]));
  return t.Single(static_cast<uint8_t>(p[0]));
}

int Cp932CharBytes(const char* p, int nLeft) {
  if (nLeft >= 2 && IsLead(static_cast<uint8_t>(p[0])) && IsTrail(static_cast<uint8_t>(p[1]))) return 2;
  return nLeft > 0 ? 1 : 0;
}
