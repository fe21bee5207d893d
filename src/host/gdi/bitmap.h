// Device-independent bitmaps read from BMP files: our own decoder, the only picture reader.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/wintypes.h"

// A decoded picture, rows top-down whatever order the file kept them in.
// Palette pictures (1, 4 and 8 bits) keep one index byte per pixel and their colour table;
// the others keep 0x00RRGGBB per pixel (0xAARRGGBB for 32-bit files).
struct cBitmap {
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nBitCount = 0;         // bits per pixel of the file: 1, 4, 8, 16, 24 or 32
  bool m_bBottomUp = true;     // how the file stored its rows
  std::vector<RGBTRIPLE> m_vecColorTable;  // palette pictures only
  std::vector<uint8_t> m_vecIndex;         // palette pictures: width x height indices
  std::vector<uint32_t> m_vecRGB;          // true-colour pictures: width x height colours

  bool HasPalette() const { return m_nBitCount <= 8; }
  // The colour of a pixel as 0x00RRGGBB (an index outside the table reads as black).
  uint32_t ColorAt(int x, int y) const;
  // The colour of a palette index as 0x00RRGGBB (black outside the table).
  uint32_t ColorOfIndex(uint8_t k) const;
};

// Largest picture side and pixel count accepted; larger files are refused as unreadable.
constexpr int BITMAP_MAX_SIDE = 16384;
constexpr size_t BITMAP_MAX_PIXELS = size_t{64} << 20;
// A run-length stream fills at most this many pixels per byte it holds (a stream of a few bytes
// cannot stand for a huge picture); a header that claims more is refused.
constexpr size_t BITMAP_RLE_PIXELS_PER_BYTE = 4096;

// Decodes a BMP file image (plain, bit-field, or run-length 8- and 4-bit); false for anything that
// is not a readable BMP.
bool DecodeBmp(std::span<const uint8_t> bytes, cBitmap& bmp);

// Reads and decodes the picture at a Windows-form path.
bool LoadBitmapFile(const std::string& strWinPath, cBitmap& bmp);

// Encodes a picture as a BMP file image (8-bit with colour table, or 24-bit), bottom-up.
std::vector<uint8_t> EncodeBmp(const cBitmap& bmp);
