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

}  // namespace
