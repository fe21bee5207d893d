#include "host/gdi/bitmap.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> Tiny24() {
  cBitmap b;
  b.m_nWidth = 3;
  b.m_nHeight = 2;
  b.m_nBitCount = 24;
  b.m_vecRGB = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112};
  return EncodeBmp(b);
}

TEST(BmpDecoder, RoundTripsPaletteAndTrueColourPictures) {
  cBitmap out;
  ASSERT_TRUE(DecodeBmp(Tiny24(), out));
  EXPECT_EQ(out.m_nWidth, 3);
  EXPECT_EQ(out.ColorAt(0, 0), 0x010203u);
  EXPECT_EQ(out.ColorAt(2, 1), 0x101112u);
  cBitmap p;
  p.m_nWidth = 5;
  p.m_nHeight = 1;
  p.m_nBitCount = 8;
  p.m_vecColorTable = {RGBTRIPLE{1, 2, 3}, RGBTRIPLE{4, 5, 6}};
  p.m_vecIndex = {0, 1, 1, 0, 7};
  ASSERT_TRUE(DecodeBmp(EncodeBmp(p), out));
  EXPECT_TRUE(out.HasPalette());
  EXPECT_EQ(out.m_vecIndex, p.m_vecIndex);
  EXPECT_EQ(out.ColorAt(1, 0), 0x060504u);
}

TEST(BmpDecoder, ReadsFourBitTopDownFiles) {
  // 2x2, 4 bits, top-down, two colours
  std::vector<uint8_t> f = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 0xFE, 0xFF, 0xFF,
                            0xFF, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                            /* table */ 0, 0, 0, 0, 255, 255, 255, 0,
                            /* rows */ 0x10, 0, 0, 0, 0x01, 0, 0, 0};
  cBitmap out;
  ASSERT_TRUE(DecodeBmp(f, out));
  EXPECT_FALSE(out.m_bBottomUp);
  EXPECT_EQ(out.m_vecIndex, (std::vector<uint8_t>{1, 0, 0, 1}));
}

TEST(BmpDecoder, RefusesDamagedFiles) {
  std::vector<uint8_t> good = Tiny24();
  cBitmap out;
  struct {
    size_t off;
    uint8_t v;
  } bad[] = {{0, 'X'}, {18, 0}, {22, 0}, {28, 7}, {30, 1}, {21, 0x7F}, {10, 0xFF}};
  for (auto b : bad) {
    std::vector<uint8_t> f = good;
    f[b.off] = b.v;
    EXPECT_FALSE(DecodeBmp(f, out)) << b.off;
  }
  EXPECT_FALSE(DecodeBmp(std::span(good.data(), good.size() - 1), out));
  EXPECT_FALSE(DecodeBmp({}, out));
}

// A run-length BMP file: 40-byte header, four colours, then the stream.
std::vector<uint8_t> RleBmp(int nBits, int32_t nWidth, int32_t nHeight, const std::vector<uint8_t>& stream) {
  std::vector<uint8_t> f = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 70, 0, 0, 0, 40, 0, 0, 0};
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put32(static_cast<uint32_t>(nWidth));
  put32(static_cast<uint32_t>(nHeight));
  f.insert(f.end(), {1, 0, static_cast<uint8_t>(nBits), 0});
  put32(nBits == 8 ? 1 : 2);  // compression
  put32(static_cast<uint32_t>(stream.size()));
  put32(0);
  put32(0);
  put32(4);  // colours used
  put32(0);
  f.insert(f.end(), {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0});
  f.insert(f.end(), stream.begin(), stream.end());
  return f;
}

// 4x3, 8 bits; rows listed from the bottom one, as stored.
const std::vector<uint8_t> kRle8Stream = {
    0, 3, 7, 8, 9, 0,  // absolute run of 3, padded to an even length
    2, 4,              // a run of 2 with one pixel left in the row: clipped, not wrapped
    0, 0,              // end of line
    1, 3, 0, 0,        // one pixel, then end of line: the rest of the row stays 0
    0, 2, 1, 0,        // delta: one pixel right
    4, 6,              // a run of 4 with three pixels left: clipped again
    0, 1,              // end of bitmap
    4, 9};             // after the end: ignored
const std::vector<uint8_t> kRle8Picture = {0, 6, 6, 6,  //
                                           3, 0, 0, 0,  //
                                           7, 8, 9, 4};

// 6x3, 4 bits.
const std::vector<uint8_t> kRle4Stream = {
    0, 5, 0x12, 0x34, 0x50, 0,  // absolute run of 5 nibbles in 3 bytes, padded to 4
    3, 0x67,                    // alternating nibbles, clipped after the first at the row's end
    0, 0,                       // end of line
    0, 2, 4, 1,                 // delta: four right and one row up, skipping the middle row
    3, 0x9A,                    // clipped after two
    0, 0,                       // end of the last line ends the picture
    4, 0xFF};
const std::vector<uint8_t> kRle4Picture = {0, 0, 0, 0, 9, 10,  //
                                           0, 0, 0, 0, 0, 0,  //
                                           1, 2, 3, 4, 5, 6};

TEST(BmpDecoder, ReadsRunLengthPictures) {
  cBitmap out;
  ASSERT_TRUE(DecodeBmp(RleBmp(8, 4, 3, kRle8Stream), out));
  EXPECT_EQ(out.m_nBitCount, 8);
  EXPECT_TRUE(out.m_bBottomUp);
  EXPECT_EQ(out.m_vecIndex, kRle8Picture);
  EXPECT_EQ(out.ColorAt(0, 1), 0x0000FFu);  // index 3 through the colour table
  ASSERT_TRUE(DecodeBmp(RleBmp(4, 6, 3, kRle4Stream), out));
  EXPECT_EQ(out.m_nBitCount, 4);
  EXPECT_EQ(out.m_vecColorTable.size(), 4u);
  EXPECT_EQ(out.m_vecIndex, kRle4Picture);
}

TEST(BmpDecoder, CutRunLengthStreamsEndThePicture) {
  // Every cut keeps what was decoded before it and leaves the rest at index 0.
  struct {
    int nBits, nWidth;
    const std::vector<uint8_t>& stream;
    const std::vector<uint8_t>& picture;
  } cases[] = {{8, 4, kRle8Stream, kRle8Picture}, {4, 6, kRle4Stream, kRle4Picture}};
  for (const auto& c : cases) {
    for (size_t n = 0; n <= c.stream.size(); ++n) {
      cBitmap out;
      std::vector<uint8_t> cut(c.stream.begin(), c.stream.begin() + static_cast<std::ptrdiff_t>(n));
      ASSERT_TRUE(DecodeBmp(RleBmp(c.nBits, c.nWidth, 3, cut), out)) << n;
      ASSERT_EQ(out.m_vecIndex.size(), c.picture.size());
      for (size_t i = 0; i < c.picture.size(); ++i)
        EXPECT_TRUE(out.m_vecIndex[i] == 0 || out.m_vecIndex[i] == c.picture[i]) << c.nBits << " " << n << " " << i;
    }
  }
  // an absolute run cut short keeps the pixels that are there
  cBitmap out;
  ASSERT_TRUE(DecodeBmp(RleBmp(8, 4, 3, {0, 3, 7}), out));
  EXPECT_EQ(out.m_vecIndex, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}));
  ASSERT_TRUE(DecodeBmp(RleBmp(4, 6, 3, {0, 5, 0x12}), out));
  EXPECT_EQ(std::vector<uint8_t>(out.m_vecIndex.end() - 6, out.m_vecIndex.end()),
            (std::vector<uint8_t>{1, 2, 0, 0, 0, 0}));
}

TEST(BmpDecoder, RefusesBadRunLengthHeaders) {
  cBitmap out;
  EXPECT_FALSE(DecodeBmp(RleBmp(8, 4, -3, kRle8Stream), out));  // top-down
  EXPECT_FALSE(DecodeBmp(RleBmp(4, 6, -3, kRle4Stream), out));
  std::vector<uint8_t> f = RleBmp(8, 4, 3, kRle8Stream);
  f[30] = 2;  // 4-bit runs in an 8-bit picture
  EXPECT_FALSE(DecodeBmp(f, out));
  f = RleBmp(4, 6, 3, kRle4Stream);
  f[30] = 1;
  EXPECT_FALSE(DecodeBmp(f, out));
  f = RleBmp(8, 4, 3, {});
  f[10] = 71;  // pixels start past the end of the file
  EXPECT_FALSE(DecodeBmp(f, out));
}

// A few bytes may not claim a huge picture: a run-length stream fills at most 4096 pixels a byte
// (an empty one counts as one byte), and no picture has more than 64 Mi pixels.
TEST(BmpDecoder, RefusesPicturesTheFileCannotHold) {
  struct {
    int nBits;
    int32_t nWidth, nHeight;
    size_t nStream;
    bool bRead;
  } cases[] = {
      {8, 4096, 1, 0, true},     {8, 4097, 1, 0, false},     {8, 4096, 1, 1, true},
      {4, 4096, 2, 2, true},     {4, 4096, 3, 2, false},     {8, 16384, 16384, 64, false},
      {8, 16384, 4097, 16400, false},  // stream enough for the pixels, but over 64 Mi of them
  };
  for (const auto& c : cases) {
    cBitmap out;
    EXPECT_EQ(DecodeBmp(RleBmp(c.nBits, c.nWidth, c.nHeight, std::vector<uint8_t>(c.nStream, 0)), out), c.bRead)
        << c.nWidth << "x" << c.nHeight << " from " << c.nStream;
    if (!c.bRead) EXPECT_TRUE(out.m_vecIndex.empty());
  }
  // The same limit holds for plain pictures: a 1-bit file of 16384 x 4097 holds all its rows.
  std::vector<uint8_t> f = RleBmp(1, 16384, 4097, {});
  f[30] = 0;  // not compressed
  f.resize(f.size() + 2048 * 4097);
  cBitmap out;
  EXPECT_FALSE(DecodeBmp(f, out));
  EXPECT_TRUE(out.m_vecIndex.empty());
}

}  // namespace
