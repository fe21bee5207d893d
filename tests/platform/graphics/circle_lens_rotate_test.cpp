#include "effects_fixture.h"
#include "platform/graphics/effects.h"

namespace {

// Columns of row y that hold a non-zero pixel: first and one past the last.
std::pair<int, int> Span(DDSURFACEDATA* sd, int y) {
  int a = -1, b = -1;
  cSDLock lock;
  if (!lock.Lock(sd)) return {a, b};
  for (int x = 0; x < 640; ++x)
    if (pix::Load(lock.PixelAt(x, y), lock.m_nBytesPerPixel) != 0) {
      if (a < 0) a = x;
      b = x + 1;
    }
  return {a, b};
}

TEST_F(EffectsTest, CircleCopiesRowsOfTheDisc) {
  ASSERT_TRUE(Start(false, 32));
  DDSURFACEDATA* pic = Make(64, 64, 0, [](int, int) { return 1u; });
  DDClearColor(&g_BackBuffer, 0);
  EXPECT_EQ(DDCircleBlt(&g_BackBuffer, 100, 100, 32, 32, 10, 1, pic, 32, 32, 0), 1);
  EXPECT_EQ(Span(&g_BackBuffer, 100), std::make_pair(91, 109));  // 18 wide, not 20
  EXPECT_EQ(Span(&g_BackBuffer, 90), std::make_pair(-1, -1));    // offset -10: width 0
  EXPECT_EQ(Span(&g_BackBuffer, 110), std::make_pair(-1, -1));   // rows run from r - 1
  // A half-height limit cuts a band; a half-width limit cuts the spans.
  DDClearColor(&g_BackBuffer, 0);
  DDCircleBlt(&g_BackBuffer, 100, 100, 4, 3, 10, 1, pic, 32, 32, 0);
  EXPECT_EQ(Span(&g_BackBuffer, 102), std::make_pair(96, 104));
  EXPECT_EQ(Span(&g_BackBuffer, 103), std::make_pair(-1, -1));
  EXPECT_EQ(Span(&g_BackBuffer, 97), std::make_pair(96, 104));
  EXPECT_EQ(Span(&g_BackBuffer, 96), std::make_pair(-1, -1));
  // Bands of 4 rows take the span of their middle row.
  DDClearColor(&g_BackBuffer, 0);
  DDCircleBlt(&g_BackBuffer, 100, 100, 32, 32, 10, 4, pic, 32, 32, 0);
  EXPECT_EQ(Span(&g_BackBuffer, 96), Span(&g_BackBuffer, 99));
  EXPECT_EQ(Span(&g_BackBuffer, 98), std::make_pair(91, 109));
  DDClearColor(&g_BackBuffer, 0);
  EXPECT_EQ(DDCircleBlt(&g_BackBuffer, 100, 100, 32, 32, 1, 1, pic, 32, 32, 0), 1);
  EXPECT_EQ(DDCircleBlt(&g_BackBuffer, 100, 100, 32, 32, 0, 1, pic, 32, 32, 0), 0);
  EXPECT_EQ(DDCircleBlt(&g_BackBuffer, 100, 100, 32, 32, 5, 0, pic, 32, 32, 0), 0);
  EXPECT_EQ(Span(&g_BackBuffer, 100), std::make_pair(-1, -1));
}

TEST_F(EffectsTest, LensMagnifiesTheCentre) {
  ASSERT_TRUE(Start(false, 32));
  DDSURFACEDATA* pic = Make(400, 400, 0, [](int x, int y) { return static_cast<uint32_t>(x << 12 | y) + 1; });
  EXPECT_FALSE(DDLensBlt(&g_BackBuffer, 200, 200, 0, 10, pic, 200, 200, 0, 0));
  EXPECT_FALSE(DDLensBlt(&g_BackBuffer, 200, 200, 1, 10, pic, 200, 200, 0, 0));
  EXPECT_FALSE(DDLensBlt(&g_BackBuffer, 200, 200, 5, -1, pic, 200, 200, 0, 0));
  DDClearColor(&g_BackBuffer, 0);
  ASSERT_TRUE(DDLensBlt(&g_BackBuffer, 200, 200, 100, 10, pic, 200, 200, 0, 0));
  // S = 100: ten times at the centre; offset 5 reads offset 1 (0.5 + 0.5), offset 4 reads 0.
  EXPECT_EQ(RawAt(&g_BackBuffer, 205, 200), (201u << 12 | 200u) + 1);
  EXPECT_EQ(RawAt(&g_BackBuffer, 204, 200), (200u << 12 | 200u) + 1);
  EXPECT_EQ(RawAt(&g_BackBuffer, 200, 300), (200u << 12 | 300u) + 1);  // the rim joins its surroundings
  EXPECT_EQ(RawAt(&g_BackBuffer, 300, 300), 0u);                      // outside the circle
  ASSERT_TRUE(DDLensBlt(&g_BackBuffer, 200, 200, 100, 1000, pic, 200, 200, 0, 0));
  EXPECT_EQ(RawAt(&g_BackBuffer, 250, 200), (250u << 12 | 200u) + 1);  // 1004 / 1000: hardly magnified
  // A lens reaching past the destination's edges is cut, not written outside.
  ASSERT_TRUE(DDLensBlt(&g_BackBuffer, 5, 5, 100, 10, pic, 200, 200, 0, 0));
}

TEST_F(EffectsTest, LensClearsOutsideInThirtyTwoBitDirect3D) {
  ASSERT_TRUE(Start(true, 32));
  DDSURFACEDATA* pic = Make(64, 64, 1, [](int x, int) { return x < 32 ? 0xFF102030u : 0u; });
  DDSURFACEDATA* dst = Make(64, 64, 1, [](int, int) { return 0xFFFFFFFFu; });
  ASSERT_TRUE(DDLensBlt(dst, 32, 32, 20, 100, pic, 32, 32, 0, 1));
  EXPECT_EQ(RawAt(dst, 14, 14), 0u);    // inside the square, outside the circle
  EXPECT_EQ(RawAt(dst, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(RawAt(dst, 20, 32), 0xFF102030u);
  EXPECT_EQ(RawAt(dst, 40, 32), 0u);  // transparent source pixel cleared
}

TEST_F(EffectsTest, RotationTurnsAboutThePivot) {
  ASSERT_TRUE(Start(false, 32));
  DDSURFACEDATA* pic = Make(8, 6, 1, [](int x, int y) { return x == 0 && y == 0 ? 0u : static_cast<uint32_t>(y * 8 + x + 1); });
  DDClearColor(&g_BackBuffer, 0x999999);
  ASSERT_TRUE(DDRotateBlt(&g_BackBuffer, 100, 100, 8, 6, 4, 3, 0, pic, 0, 0, 0));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(RawAt(&g_BackBuffer, 96 + x, 97 + y), RawAt(pic, x, y)) << x << "," << y;
  EXPECT_EQ(RawAt(&g_BackBuffer, 95, 97), 0x999999u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 104, 103), 0x999999u);
  DDClearColor(&g_BackBuffer, 0x999999);
  ASSERT_TRUE(DDRotateBlt(&g_BackBuffer, 100, 100, 8, 6, 4, 3, 180, pic, 0, 0, 1));
  EXPECT_EQ(RawAt(&g_BackBuffer, 96 + 7 + 1, 97 + 5 + 1), 0x999999u);  // the clear corner, kept in mode 1
  EXPECT_EQ(RawAt(&g_BackBuffer, 96 + 1, 97 + 1), 48u);                // picture (7, 5) upside down
  EXPECT_EQ(RawAt(&g_BackBuffer, 96 + 7, 97 + 1), 42u);                // picture (1, 5)
}

// On Direct3D, the lock path into the 16-bit full-screen back buffer knows transparent texels by
// their alpha bit and writes 5-6-5 pixels.
TEST_F(EffectsTest, RotationLockPathInDirect3D16) {
  ASSERT_TRUE(Start(true, 16));
  DDSURFACEDATA* pic = Make(2, 1, 1, [](int x, int) { return x == 0 ? 0x8000u | (31u << 5) : 0x0000u | (5u << 5); });
  DDFillRectColor(&g_BackBuffer, 0, 0, 8, 8, 0xFFFF0000);
  ASSERT_TRUE(DDRotateBlt(&g_BackBuffer, 1, 0, 2, 1, 1, 0, 0, pic, 0, 0, 1));
  EXPECT_EQ(RawAt(&g_BackBuffer, 0, 0), 62u << 5);
  EXPECT_EQ(RawAt(&g_BackBuffer, 1, 0), 31u << 11);
  EXPECT_TRUE(DDRotateBlt(nullptr, 1, 0, 2, 1, 1, 0, 0, pic, 0, 0, 1));
}

TEST_F(EffectsTest, RotationQuadOnARenderTarget) {
  ASSERT_TRUE(Start(true, 32));
  DDSURFACEDATA* pic = Make(4, 2, 0, [](int x, int) { return x < 2 ? 0xFF0000FFu : 0xFFFF0000u; }, DTMEMORYTYPE_VIDEO_RT);
  DDClearColor(&g_BackBuffer, 0xFF000000);
  ASSERT_TRUE(DDRotateBlt(&g_BackBuffer, 100, 100, 4, 2, 2, 1, 90, pic, 0, 0, 0));
  // Turned a quarter clockwise on screen: the left (blue) half now lies on top.
  EXPECT_EQ(ColorAt(&g_BackBuffer, 99, 98), 0x0000FFu);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 99, 101), 0xFF0000u);
}

}  // namespace
