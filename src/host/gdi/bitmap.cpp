/*
 * Decodes BMP bytes into a cBitmap and encodes a cBitmap back as an uncompressed BMP. Pictures of
 * up to 8 bits keep palette indices plus a colour table; deeper pictures keep one packed colour
 * per pixel. Pixels are stored row-major with the top row first whatever the file's row order.
 * cReader supplies little-endian reads whose bounds the decoder checks with Has beforehand, and
 * cMaskField turns a channel mask into an 8-bit channel value. DecodeBmp rejects sizes past
 * BITMAP_MAX_SIDE and BITMAP_MAX_PIXELS, and rejects pixel data shorter than the rows need, before
 * it allocates. Run-length data is handed to DecodeBmpRle.
 */
#include "host/gdi/bitmap.h"

#include <algorithm>

#include "host/fs/files.h"
#include "host/gdi/bmp_rle.h"

namespace {

class cReader {
 public:
  explicit cReader(std::span<const uint8_t> b) : m_b(b) {}
  // Written as two comparisons so that off+n cannot overflow; a range ending exactly at the end of
  // the data is accepted.
  bool Has(size_t off, size_t n) const { return off <= m_b.size() && n <= m_b.size() - off; }
  // These readers do no bounds check themselves; the caller must have checked the range with Has.
  uint32_t U32(size_t off) const {
    return uint32_t{m_b[off]} | (uint32_t{m_b[off + 1]} << 8) | (uint32_t{m_b[off + 2]} << 16) |
           (uint32_t{m_b[off + 3]} << 24);
  }
  uint16_t U16(size_t off) const { return static_cast<uint16_t>(m_b[off] | (m_b[off + 1] << 8)); }
  uint8_t U8(size_t off) const { return m_b[off]; }
  size_t Size() const { return m_b.size(); }

 private:
  std::span<const uint8_t> m_b;
};

// Shift and width of a channel mask, for bit-field pictures.
struct cMaskField {
  int nShift = 0;
  int nBits = 0;
  // For example, the mask 0x03E0 gives nShift 5 and nBits 5. A zero mask leaves both at 0, so Get
  // returns 0.
  explicit cMaskField(uint32_t m) {
    if (m == 0) return;
    while (!(m & 1)) { m >>= 1; ++nShift; }
    while (m & 1) { m >>= 1; ++nBits; }
  }
  uint32_t Get(uint32_t v) const {
    if (nBits == 0) return 0;
    // The 32-bit case is special-cased because 1u<<32 is undefined.
    uint32_t x = (v >> nShift) & ((nBits >= 32) ? 0xFFFFFFFFu : ((1u << nBits) - 1));
    // A field of 8 or more bits keeps its top 8 bits; for example, a 10-bit field is shifted right
    // by 2.
    if (nBits >= 8) return x >> (nBits - 8);
    // widen by repeating the bits, as the 5- and 6-bit rules do
    uint32_t out = 0;
    int have = 0;
    // For example, the 5-bit value 0x1F repeats to 0x3FF, and shifting by 2 gives 0xFF; the value
    // 0x10 gives 0x210>>2 = 0x84.
    while (have < 8) { out = (out << nBits) | x; have += nBits; }
    return (out >> (have - 8)) & 0xFF;
  }
};

void Put16(std::vector<uint8_t>& v, uint16_t x) { v.push_back(x & 0xFF); v.push_back(x >> 8); }
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

}  // namespace

uint32_t cBitmap::ColorAt(int x, int y) const {
  // Row 0 is the top row, because the decoder flips bottom-up files while storing them.
  size_t i = static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x);
  if (!HasPalette()) return m_vecRGB[i];
  return ColorOfIndex(m_vecIndex[i]);
}

uint32_t cBitmap::ColorOfIndex(uint8_t k) const {
  // An index past a short colour table reads as black.
  if (k >= m_vecColorTable.size()) return 0;
  const RGBTRIPLE& c = m_vecColorTable[k];
  return (uint32_t{c.rgbtRed} << 16) | (uint32_t{c.rgbtGreen} << 8) | c.rgbtBlue;
}

bool DecodeBmp(std::span<const uint8_t> bytes, cBitmap& bmp) {
  // Reset first, so any failed decode leaves an empty bitmap.
  bmp = cBitmap{};
  cReader r(bytes);
  // The minimum is the 14-byte file header plus the smallest (12-byte) info header.
  if (!r.Has(0, 14 + 12) || r.U8(0) != 'B' || r.U8(1) != 'M') return false;
  uint32_t dwOffBits = r.U32(10);
  uint32_t dwInfoSize = r.U32(14);
  if (dwInfoSize < 12 || !r.Has(14, dwInfoSize)) return false;
  int64_t nWidth, nHeight;
  int nBitCount;
  uint32_t dwCompression = 0, dwClrUsed = 0;
  size_t nTableEntry = 4;
  // The core header holds 16-bit sizes, and its colour table uses 3-byte entries instead of 4.
  if (dwInfoSize == 12) {  // the old core header
    nWidth = r.U16(18);
    nHeight = static_cast<int16_t>(r.U16(20));
    nBitCount = r.U16(24);
    nTableEntry = 3;
  } else {
    if (dwInfoSize < 40) return false;
    nWidth = static_cast<int32_t>(r.U32(18));
    nHeight = static_cast<int32_t>(r.U32(22));
    if (r.U16(26) != 1) return false;
    nBitCount = r.U16(28);
    dwCompression = r.U32(30);
    dwClrUsed = r.U32(46);
  }
  // A positive height means the rows are stored bottom-up; a negative height means top-down.
  bool bBottomUp = nHeight > 0;
  if (nHeight < 0) nHeight = -nHeight;
  if (nWidth <= 0 || nHeight <= 0 || nWidth > BITMAP_MAX_SIDE || nHeight > BITMAP_MAX_SIDE) return false;
  if (static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) > BITMAP_MAX_PIXELS) return false;
  if (nBitCount != 1 && nBitCount != 4 && nBitCount != 8 && nBitCount != 16 && nBitCount != 24 && nBitCount != 32)
    return false;
  uint32_t amMask[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  if (dwCompression == 3) {  // bit fields
    if (nBitCount != 16 && nBitCount != 32) return false;
    size_t off = 14 + 40;
    if (dwInfoSize >= 52) off = 14 + 40;
    if (!r.Has(off, 12)) return false;
    amMask[0] = r.U32(off);
    amMask[1] = r.U32(off + 4);
    amMask[2] = r.U32(off + 8);
    // An alpha mask is read only when the header is long enough to hold it.
    if (dwInfoSize >= 56) amMask[3] = r.U32(off + 12);
  } else if (dwCompression == 1 || dwCompression == 2) {  // run-length, 8 or 4 bits, bottom-up only
    // Compression 1 is the 8-bit run-length form and 2 is the 4-bit form; either must match the
    // bit count.
    if (nBitCount != (dwCompression == 1 ? 8 : 4) || !bBottomUp) return false;
  } else if (dwCompression != 0) {
    return false;
  } else if (nBitCount == 16) {
    // Uncompressed 16-bit pixels are 5-5-5, and uncompressed 32-bit pixels are 8-8-8 with the top
    // byte ignored.
    amMask[0] = 0x7C00; amMask[1] = 0x03E0; amMask[2] = 0x001F;
  } else if (nBitCount == 32) {
    amMask[0] = 0xFF0000; amMask[1] = 0xFF00; amMask[2] = 0xFF;
  }
  bmp.m_nWidth = static_cast<int>(nWidth);
  bmp.m_nHeight = static_cast<int>(nHeight);
  bmp.m_nBitCount = nBitCount;
  bmp.m_bBottomUp = bBottomUp;
  if (nBitCount <= 8) {
    size_t nMax = size_t{1} << nBitCount;
    // A used-colour count of zero, or one larger than the bit count allows, means the full 2^bits
    // entries.
    size_t nColors = (dwClrUsed == 0 || dwClrUsed > nMax) ? nMax : dwClrUsed;
    size_t off = 14 + dwInfoSize + ((dwCompression == 3) ? 12 : 0);
    if (dwInfoSize == 12) off = 14 + 12;
    // a truncated table keeps the entries that are there
    size_t nHave = 0;
    while (nHave < nColors && r.Has(off + nHave * nTableEntry, nTableEntry)) ++nHave;
    // A paletted picture needs at least one colour entry.
    if (nHave == 0) return false;
    bmp.m_vecColorTable.resize(nHave);
    for (size_t i = 0; i < nHave; ++i) {
      size_t p = off + i * nTableEntry;
      bmp.m_vecColorTable[i] = RGBTRIPLE{r.U8(p), r.U8(p + 1), r.U8(p + 2)};
    }
  }
  // Rows are padded to 4 bytes. For example, width 10 at 24 bits is 240 bits, giving (240+31)/32 =
  // 8 words, or 32 bytes per row.
  size_t nStride = ((static_cast<size_t>(nWidth) * static_cast<size_t>(nBitCount) + 31) / 32) * 4;
  size_t nRows = static_cast<size_t>(nHeight);
  size_t nPixels = static_cast<size_t>(nWidth) * nRows;
  if (dwOffBits > r.Size()) return false;
  if (dwCompression == 1 || dwCompression == 2) {
    // An empty stream still counts as one byte: a small picture may be all index 0.
    if (nPixels > BITMAP_RLE_PIXELS_PER_BYTE * std::max<size_t>(r.Size() - dwOffBits, 1)) return false;
    bmp.m_vecIndex.resize(nPixels);
    DecodeBmpRle(bytes.subspan(dwOffBits), nBitCount, bmp.m_nWidth, bmp.m_nHeight, bmp.m_vecIndex);
    return true;
  }
  // Every row must lie wholly inside the data, so the pixel loop below reads without further
  // checks.
  if (nStride * nRows > r.Size() - dwOffBits) return false;
  if (nBitCount <= 8) bmp.m_vecIndex.resize(nPixels);
  else bmp.m_vecRGB.resize(nPixels);
  cMaskField fr(amMask[0]), fg(amMask[1]), fb(amMask[2]), fa(amMask[3]);
  for (size_t row = 0; row < nRows; ++row) {
    // In a bottom-up file, the first stored row is the picture's last.
    size_t y = bBottomUp ? nRows - 1 - row : row;
    size_t base = dwOffBits + row * nStride;
    for (size_t x = 0; x < static_cast<size_t>(nWidth); ++x) {
      size_t di = y * static_cast<size_t>(nWidth) + x;
      switch (nBitCount) {
        // Pixels are read most significant bit first for 1-bit data and high nibble first for
        // 4-bit data.
        case 1: bmp.m_vecIndex[di] = (r.U8(base + x / 8) >> (7 - x % 8)) & 1; break;
        case 4: bmp.m_vecIndex[di] = (r.U8(base + x / 2) >> ((x % 2) ? 0 : 4)) & 15; break;
        case 8: bmp.m_vecIndex[di] = r.U8(base + x); break;
        case 24:
          // The file stores blue, green, red; this packs them as 0xRRGGBB.
          bmp.m_vecRGB[di] = (uint32_t{r.U8(base + 3 * x + 2)} << 16) | (uint32_t{r.U8(base + 3 * x + 1)} << 8) |
                             r.U8(base + 3 * x);
          break;
        default: {
          uint32_t v = nBitCount == 16 ? r.U16(base + 2 * x) : r.U32(base + 4 * x);
          // With no alpha mask, the top byte stays 0.
          uint32_t a = amMask[3] ? fa.Get(v) : 0;
          bmp.m_vecRGB[di] = (a << 24) | (fr.Get(v) << 16) | (fg.Get(v) << 8) | fb.Get(v);
        }
      }
    }
  }
  return true;
}

bool LoadBitmapFile(const std::string& strWinPath, cBitmap& bmp) {
  if (strWinPath.empty()) return false;
  std::vector<uint8_t> bytes;
  if (!ReadFileWhole(NativePath(strWinPath), bytes)) return false;
  return DecodeBmp(bytes, bmp);
}

// Writes an 8-bit file with a 256-entry table (padded with black) for paletted bitmaps, and a
// 24-bit file otherwise, which drops any alpha byte.
std::vector<uint8_t> EncodeBmp(const cBitmap& bmp) {
  bool bPal = bmp.HasPalette();
  int nBits = bPal ? 8 : 24;
  size_t nStride = ((static_cast<size_t>(bmp.m_nWidth) * nBits + 31) / 32) * 4;
  size_t nTable = bPal ? 256 * 4 : 0;
  size_t nOff = 14 + 40 + nTable;
  std::vector<uint8_t> v;
  v.reserve(nOff + nStride * static_cast<size_t>(bmp.m_nHeight));
  v.push_back('B'); v.push_back('M');
  Put32(v, static_cast<uint32_t>(nOff + nStride * static_cast<size_t>(bmp.m_nHeight)));
  Put32(v, 0);
  Put32(v, static_cast<uint32_t>(nOff));
  Put32(v, 40);
  Put32(v, static_cast<uint32_t>(bmp.m_nWidth));
  // The height is written as positive, so the rows follow bottom-up.
  Put32(v, static_cast<uint32_t>(bmp.m_nHeight));
  Put16(v, 1);
  Put16(v, static_cast<uint16_t>(nBits));
  // Compression, image size, both resolutions and the two colour counts are all written as zero,
  // which means uncompressed data and a full colour table.
  for (int i = 0; i < 6; ++i) Put32(v, 0);
  if (bPal) {
    for (size_t i = 0; i < 256; ++i) {
      RGBTRIPLE c = i < bmp.m_vecColorTable.size() ? bmp.m_vecColorTable[i] : RGBTRIPLE{0, 0, 0};
      // Table entries are written blue, green, red, then a zero byte.
      v.push_back(c.rgbtBlue); v.push_back(c.rgbtGreen); v.push_back(c.rgbtRed); v.push_back(0);
    }
  }
  // Writes the last row first to match the bottom-up height; each row is then zero-padded to the
  // stride.
  for (int row = bmp.m_nHeight - 1; row >= 0; --row) {
    size_t start = v.size();
    for (int x = 0; x < bmp.m_nWidth; ++x) {
      size_t i = static_cast<size_t>(row) * static_cast<size_t>(bmp.m_nWidth) + static_cast<size_t>(x);
      if (bPal) {
        v.push_back(bmp.m_vecIndex[i]);
      } else {
        uint32_t c = bmp.m_vecRGB[i];
        v.push_back(static_cast<uint8_t>(c)); v.push_back(static_cast<uint8_t>(c >> 8));
        v.push_back(static_cast<uint8_t>(c >> 16));
      }
    }
    while (v.size() - start < nStride) v.push_back(0);
  }
  return v;
}
