// The effects' row loops against their per-pixel routines: random cases at 8, 16 and 32 bits on
// both devices, on small surfaces of odd sizes, the back buffer and a surface drawn onto itself,
// must leave identical bytes. And rectangles far larger than any surface finish, drawing what
// their visible part shows.
#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>

#include "effects_fixture.h"
#include "platform/graphics/effect_kernels.h"
#include "platform/graphics/effect_rows.h"
#include "platform/graphics/effects.h"

namespace {

struct MODE {
  bool bD3D;
  int nBpp, bWindow;
};
constexpr MODE kModes[] = {{false, 8, 1}, {false, 16, 1}, {false, 32, 1}, {true, 16, 1}, {true, 16, 0}, {true, 32, 1}};

class EffectKernelsTest : public EffectsTest {
 protected:
  void TearDown() override {
    std::memcpy(g_abHbtTable, m_abOldTable, sizeof m_abOldTable);
    EffectsTest::TearDown();
  }
  void SetUp() override {
    EffectsTest::SetUp();
    std::memcpy(m_abOldTable, g_abHbtTable, sizeof m_abOldTable);
  }

  // Ends a mode so that the next one starts afresh.
  void Stop() {
    for (DDSURFACEDATA& sd : m_vecOwned) DDReleaseSurface(&sd);
    m_vecOwned.clear();
    DDRelease();
    for (DDSURFACEDATA& sd : g_SystemSD) sd = DDSURFACEDATA{};
    g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
    g_bDDInit = 0;
    g_bDDInitOnce = 0;
  }

  // The whole pixel block of a record as the lock sees it.
  static std::vector<uint8_t> Snap(DDSURFACEDATA* sd) {
    cSDLock lock;
    DDSURFACEDATA* p = sd;
    if (!lock.Lock(p)) return {};
    size_t n = static_cast<size_t>(lock.m_nPitch) * static_cast<size_t>(fx::cPairLock::SurfH(p)) *
               static_cast<size_t>(lock.m_nBytesPerPixel);
    return std::vector<uint8_t>(lock.m_pBits, lock.m_pBits + n);
  }
  static void Restore(DDSURFACEDATA* sd, const std::vector<uint8_t>& v) {
    cSDLock lock;
    DDSURFACEDATA* p = sd;
    ASSERT_TRUE(lock.Lock(p));
    std::memcpy(lock.m_pBits, v.data(), v.size());
  }

  // Draws one case through the reference and through the row loops from the same start.
  template <class A>
  void Check(DDSURFACEDATA* dst, DDSURFACEDATA* src, const A& a, void (*ref)(fx::cPairLock&, const A&),
             void (*fast)(fx::cPairLock&, const A&), const std::string& what) {
    std::vector<uint8_t> before = Snap(dst);
    auto run = [&](void (*f)(fx::cPairLock&, const A&)) {
      fx::cPairLock lk;
      DDSURFACEDATA *d = dst, *s = src;
      ASSERT_TRUE(lk.Lock(d, s));
      f(lk, a);
    };
    run(ref);
    std::vector<uint8_t> want = Snap(dst);
    Restore(dst, before);
    run(fast);
    std::vector<uint8_t> got = Snap(dst);
    ASSERT_EQ(want.size(), got.size());
    if (want != got) {
      size_t i = static_cast<size_t>(std::mismatch(want.begin(), want.end(), got.begin()).first - want.begin());
      ADD_FAILURE() << what << ": byte " << i << " want " << int{want[i]} << " got " << int{got[i]};
      ++m_nFailures;
    }
  }

  uint32_t Pixel(std::mt19937& rng, int nBpp) {
    uint32_t v = rng();
    switch (rng() % 8) {
      case 0: return g_dwTransmit;
      case 1: return 0;
      case 2: v &= nBpp == 16 ? 0x5FFFu : 0x00FFFFFFu; break;  // clear in Direct3D
      default: break;
    }
    return nBpp == 8 ? v & 0xFF : nBpp == 16 ? v & 0xFFFF : v;
  }
  DDSURFACEDATA* RandomSurface(std::mt19937& rng, int nBpp, int nMax) {
    int w = 1 + static_cast<int>(rng() % static_cast<unsigned>(nMax)), h = 1 + static_cast<int>(rng() % static_cast<unsigned>(nMax));
    std::vector<uint32_t> v(static_cast<size_t>(w) * h);
    for (uint32_t& p : v) p = Pixel(rng, nBpp);
    return Make(w, h, 1, [&](int x, int y) { return v[static_cast<size_t>(y) * w + x]; });
  }

  std::string Where(const MODE& m, int nCase) {
    std::ostringstream o;
    o << (m.bD3D ? "D3D" : "DD") << m.nBpp << (m.bWindow ? "w" : "f") << " case " << nCase;
    return o.str();
  }

  BYTE m_abOldTable[HBT_TABLE_SIZE];
  int m_nFailures = 0;
};

// The rotation with the processor's widest vectors, with 256-bit ones, and kept to the base
// instruction set.
void RotateWide(fx::cPairLock& lk, const fx::ROTATE_ARGS& a) { fx::Rotate(lk, a); }
void RotateAvx2(fx::cPairLock& lk, const fx::ROTATE_ARGS& a) { fx::Rotate(lk, a, fx::eVectors::Avx2); }
void RotateBase(fx::cPairLock& lk, const fx::ROTATE_ARGS& a) { fx::Rotate(lk, a, fx::eVectors::Base); }

int Rand(std::mt19937& rng, int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); }

TEST_F(EffectKernelsTest, RowLoopsDrawWhatThePerPixelRoutinesDraw) {
  std::mt19937 rng(2024);
  for (const MODE& m : kModes) {
    ASSERT_TRUE(Start(m.bD3D, m.nBpp, m.bWindow)) << Where(m, 0);
    for (BYTE& b : g_abHbtTable) b = static_cast<BYTE>(rng());
    Fill(&g_BackBuffer, 0, 0, 640, 480, [&](int, int) { return Pixel(rng, m.nBpp); });
    for (int nCase = 0; nCase < 400 && m_nFailures < 5; ++nCase) {
      if (!m.bD3D) g_dwTransmit = rng() % 2 ? 0u : Pixel(rng, m.nBpp);
      // Now and then the whole back buffer is the source: large blocks, long rows.
      bool bBigSource = rng() % 12 == 0;
      DDSURFACEDATA* src = bBigSource ? &g_BackBuffer : RandomSurface(rng, m.nBpp, 37);
      int nDst = bBigSource ? 2 : Rand(rng, 0, 9);
      DDSURFACEDATA* dst = nDst == 0 ? &g_BackBuffer : nDst == 1 ? src : RandomSurface(rng, m.nBpp, 37);
      int DW = fx::cPairLock::SurfW(dst), DH = fx::cPairLock::SurfH(dst);
      int SW = fx::cPairLock::SurfW(src), SH = fx::cPairLock::SurfH(src);
      int x = Rand(rng, -20, std::min(DW, 60) + 4), y = Rand(rng, -20, std::min(DH, 60) + 4);
      int nMax = bBigSource ? 400 : 45;
      int w = Rand(rng, 1, nMax), h = Rand(rng, 1, nMax);
      int sx = Rand(rng, -12, std::min(SW, 300) + 3), sy = Rand(rng, -12, std::min(SH, 300) + 3), nMode = Rand(rng, 0, 1);
      std::string what = Where(m, nCase);
      switch (nCase % 7) {
        case 0:
          if (m.nBpp != 8)
            Check(dst, src, fx::BLUR_ARGS{x, y, w, h, Rand(rng, 1, 12), Rand(rng, 1, 12), sx, sy, nMode}, fx::ref::Blur,
                  fx::Blur, what + " blur");
          break;
        case 1:
          Check(dst, src, fx::MOSAIC_ARGS{x, y, w, h, bBigSource ? Rand(rng, 1, 320) : Rand(rng, 1, 11), sx, sy, nMode},
                fx::ref::Mosaic, fx::Mosaic,
                what + " mosaic");
          break;
        case 2: {
          int R = Rand(rng, 0, 30), H = Rand(rng, 0, 40);
          int64_t S = static_cast<int64_t>(std::sqrt(static_cast<double>(R * R + H * H)));
          if (S > H)
            Check(dst, src, fx::LENS_ARGS{x, y, R, H, Rand(rng, -5, SW + 5), Rand(rng, -5, SH + 5), nMode, Rand(rng, 0, 1)},
                  fx::ref::Lens, fx::Lens, what + " lens");
          break;
        }
        case 3: {
          fx::ROTATE_ARGS a{x, y, Rand(rng, -3, nMax), Rand(rng, -3, nMax), Rand(rng, -30, 50), Rand(rng, -30, 50),
                            Rand(rng, -400, 800), sx, sy, nMode};
          Check(dst, src, a, fx::ref::Rotate, RotateWide, what + " rotate");
          Check(dst, src, a, fx::ref::Rotate, RotateAvx2, what + " rotate, 256-bit vectors");
          Check(dst, src, a, fx::ref::Rotate, RotateBase, what + " rotate, base vectors");
          break;
        }
        case 4:
          Check(dst, src, fx::HALF_ARGS{x, y, w, h, sx, sy, Rand(rng, 0, 1), rng() % 4 ? g_abHbtTable : nullptr},
                fx::ref::Half, fx::Half, what + " half");
          break;
        case 5: {
          PALETTEENTRY pe{static_cast<BYTE>(rng()), static_cast<BYTE>(rng()), static_cast<BYTE>(rng()), 0};
          int nLevel = m.bD3D ? Rand(rng, 1, 7) : rng() % 8 ? Rand(rng, -2, 20) : Rand(rng, 20, 1100);
          Check(dst, src, fx::TINT_ARGS{x, y, w, h, sx, sy, Rand(rng, 0, 1), pe, Rand(rng, -5, 260), nLevel},
                fx::ref::Tint, fx::Tint, what + " tint");
          break;
        }
        case 6:
          if (!m.bD3D && dst != &g_BackBuffer)
            Check(dst, src, fx::FADE_ARGS{Rand(rng, -10, 300), static_cast<BYTE>(rng()), static_cast<BYTE>(rng()),
                                          static_cast<BYTE>(rng())},
                  fx::ref::Fade, fx::Fade, what + " fade");
          break;
      }
    }
    Stop();
  }
}

// The averages the row loops take without dividing: exact at every count, at the edges of each
// quotient and at the largest sums.
TEST(EffectRowsTest, AveragesAreExactQuotients) {
  std::vector<uint64_t> vecCounts;
  for (uint64_t n = 1; n <= 2000; ++n) vecCounts.push_back(n);
  for (uint64_t n : {4095ull, 4096ull, 65535ull, 65536ull, 65537ull, 1000003ull, 16'000'000ull, 4'294'967'295ull})
    vecCounts.push_back(n);
  fx::AVERAGER avg;
  fx::DIVIDER div;
  for (uint64_t n : vecCounts) {
    avg.Set(n);
    div.Set(n);
    for (uint64_t q : {0ull, 1ull, 2ull, 127ull, 128ull, 254ull, 255ull})
      for (uint64_t a : {q * n, q * n + n / 2, q * n + n - 1}) {
        if (a > 255 * n) continue;
        ASSERT_EQ(avg(a), a / n) << a << " / " << n;
        ASSERT_EQ(div(a), a / n) << a << " / " << n;
      }
  }
  div.Set(3);
  EXPECT_EQ(div((uint64_t{1} << 51) + 1), ((uint64_t{1} << 51) + 1) / 3);
}

// Two surfaces each drawn onto itself at once: each lock reads its own copy.
TEST_F(EffectKernelsTest, NestedSelfLocksKeepTheirOwnCopies) {
  ASSERT_TRUE(Start(false, 32));
  DDSURFACEDATA* a = Make(5, 3, 1, [](int, int) { return 0x111111u; });
  DDSURFACEDATA* b = Make(7, 4, 1, [](int, int) { return 0x222222u; });
  fx::cPairLock la, lb;
  DDSURFACEDATA *a1 = a, *a2 = a, *b1 = b, *b2 = b;
  ASSERT_TRUE(la.Lock(a1, a2));
  la.Put(0, 0, 0x333333u);
  ASSERT_TRUE(lb.Lock(b1, b2));
  EXPECT_EQ(la.Src(0, 0), 0x111111u);
  EXPECT_EQ(la.Src(4, 2), 0x111111u);
  EXPECT_EQ(lb.Src(6, 3), 0x222222u);
  EXPECT_EQ(la.Dst(0, 0), 0x333333u);
}

// The whole back buffer faded from the frozen copy, at both depths of DirectDraw.
TEST_F(EffectKernelsTest, FullScreenFadeMatchesThePerPixelRoutine) {
  std::mt19937 rng(7);
  for (int nBpp : {16, 32}) {
    ASSERT_TRUE(Start(false, nBpp));
    Fill(&g_ScreenCopySD, 0, 0, 640, 480, [&](int, int) { return Pixel(rng, nBpp); });
    Fill(&g_BackBuffer, 0, 0, 640, 480, [&](int, int) { return Pixel(rng, nBpp); });
    for (int nLevel : {0, 1, 128, 255, 256})
      Check(&g_BackBuffer, &g_ScreenCopySD, fx::FADE_ARGS{nLevel, 10, 200, 77}, fx::ref::Fade, fx::Fade,
            "fade " + std::to_string(nBpp) + " level " + std::to_string(nLevel));
    Stop();
  }
}

// Screen-sized mosaics and rotations from a picture of the same size, at both depths of
// DirectDraw: bands of many rows, blocks cut at the edges, and runs as long as a screen row.
TEST_F(EffectKernelsTest, ScreenSizedMosaicsAndRotationsMatchThePerPixelRoutines) {
  std::mt19937 rng(11);
  for (int nBpp : {16, 32}) {
    ASSERT_TRUE(Start(false, nBpp));
    g_dwTransmit = 0;
    DDSURFACEDATA* pic = Make(640, 480, 1, [&](int, int) { return Pixel(rng, nBpp); });
    Fill(&g_BackBuffer, 0, 0, 640, 480, [&](int, int) { return Pixel(rng, nBpp); });
    const std::string what = "DD" + std::to_string(nBpp);
    for (fx::MOSAIC_ARGS a : {fx::MOSAIC_ARGS{0, 0, 640, 480, 8, 0, 0, 0}, fx::MOSAIC_ARGS{-3, 5, 640, 480, 7, 2, -4, 0},
                              fx::MOSAIC_ARGS{0, 0, 640, 480, 16, 0, 0, 1}})
      Check(&g_BackBuffer, pic, a, fx::ref::Mosaic, fx::Mosaic, what + " mosaic " + std::to_string(a.nSize));
    for (fx::ROTATE_ARGS a : {fx::ROTATE_ARGS{320, 240, 640, 480, 320, 240, 15, 0, 0, 0},
                              fx::ROTATE_ARGS{300, 250, 640, 480, 320, 240, 200, 0, 0, 1},
                              fx::ROTATE_ARGS{320, 240, 640, 480, 100, 60, -75, 3, 2, 0},
                              fx::ROTATE_ARGS{317, 243, 640, 480, 320, 240, 180, 0, 0, 1},
                              fx::ROTATE_ARGS{320, 240, 640, 480, 320, 240, -19, 5, 0, 1}})
      for (auto f : {RotateWide, RotateAvx2, RotateBase})
        Check(&g_BackBuffer, pic, a, fx::ref::Rotate, f, what + " rotate " + std::to_string(a.nAngle));
    Stop();
  }
}

// The tinted quad laid straight onto Direct3D surfaces: textures of both kinds, the back buffer
// and a render target, scaled, mirrored and wrapping.
TEST_F(EffectKernelsTest, TintedQuadRowsDrawWhatThePerPixelRoutineDraws) {
  std::mt19937 rng(99);
  for (const MODE& m : kModes) {
    if (!m.bD3D) continue;
    ASSERT_TRUE(Start(true, m.nBpp, m.bWindow));
    for (int nCase = 0; nCase < 150 && m_nFailures < 5; ++nCase) {
      int nMem = rng() % 2 ? DTMEMORYTYPE_VIDEO_RT : DTMEMORYTYPE_VIDEO_NORT;
      int tw = Rand(rng, 1, 33), th = Rand(rng, 1, 33);
      std::vector<uint32_t> v(static_cast<size_t>(tw) * th);
      for (uint32_t& p : v) p = Pixel(rng, m.nBpp);
      DDSURFACEDATA* pic = Make(tw, th, 1, [&](int x, int y) { return v[static_cast<size_t>(y) * tw + x]; }, nMem);
      ASSERT_TRUE(pic && pic->lpDT && pic->lpDT->lpTexture) << Where(m, nCase);
      DDSURFACEDATA* dst = &g_BackBuffer;
      if (rng() % 2) {
        dst = Make(Rand(rng, 1, 40), Rand(rng, 1, 40), 1, [&](int, int) { return Pixel(rng, m.nBpp); },
                   DTMEMORYTYPE_VIDEO_RT);
        ASSERT_TRUE(dst && dst->lpDT && dst->lpDT->lpSurface) << Where(m, nCase);
      }
      SoftD3DSurface& d = *dst->lpDT->lpSurface;
      SoftD3DSurface& t = pic->lpDT->lpTexture->Level0();
      int w = Rand(rng, 1, 45), h = Rand(rng, 1, 45);
      fx::QUAD_TINT_ARGS a{Rand(rng, -20, 50), Rand(rng, -20, 50), w, h, Rand(rng, -40, 40), Rand(rng, -40, 40),
                           Rand(rng, -45, 45), Rand(rng, -45, 45),
                           PALETTEENTRY{static_cast<BYTE>(rng()), static_cast<BYTE>(rng()), static_cast<BYTE>(rng()), 0},
                           rng() % 2 ? static_cast<uint32_t>(Rand(rng, 0, 255)) : 128u};
      const std::vector<uint8_t> before(d.Bits().begin(), d.Bits().end());
      fx::ref::TintQuad(d, t, a);
      const std::vector<uint8_t> want(d.Bits().begin(), d.Bits().end());
      std::ranges::copy(before, d.Bits().begin());
      fx::TintQuad(d, t, a);
      if (!std::ranges::equal(d.Bits(), want)) {
        ADD_FAILURE() << Where(m, nCase) << " tinted quad";
        ++m_nFailures;
      }
    }
    Stop();
  }
}

// A rotation and a blur over a rectangle of about 2^31 pixels a side: only the visible part is
// visited, and that part shows the picture as a small rectangle would.
TEST_F(EffectKernelsTest, HugeRectanglesDrawOnlyTheirVisiblePart) {
  ASSERT_TRUE(Start(false, 32));
  DDSURFACEDATA* pic = Make(8, 6, 1, [](int x, int y) { return static_cast<uint32_t>(0x10000 * (y + 1) + x + 1); });
  DDSURFACEDATA* dst = Make(20, 16, 1, [](int, int) { return 0x00999999u; });
  const int kBig = 1 << 30;
  // Turned by 0 degrees about a pivot 2^29 in: the picture lands 3 pixels right and down.
  ASSERT_TRUE(DDRotateBlt(dst, kBig / 2 + 3, kBig / 2 + 3, kBig, kBig, kBig / 2, kBig / 2, 0, pic, 0, 0, 0));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x) {
      bool bIn = x >= 3 && x < 11 && y >= 3 && y < 9;
      ASSERT_EQ(RawAt(dst, x, y), bIn ? static_cast<uint32_t>(0x10000 * (y - 2) + x - 2) : 0x00999999u) << x << "," << y;
    }
  // Any angle finishes too.
  ASSERT_TRUE(DDRotateBlt(dst, 5, 5, kBig, kBig, kBig / 3, kBig / 5, 33, pic, 0, 0, 0));
  ASSERT_TRUE(DDRotateBlt(dst, 5, 5, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX, 210, pic, 0, 0, 1));

  // A blur whose rectangle reaches 2^30 pixels past the destination on every side shows what a
  // rectangle reaching just past the blur's radius shows.
  DDSURFACEDATA* src = Make(24, 20, 1, [](int x, int y) { return static_cast<uint32_t>((x * 37 + y * 91) * 0x010305); });
  Fill(dst, 0, 0, 20, 16, [](int, int) { return 0x00999999u; });
  ASSERT_TRUE(DDBlur(dst, -5, -5, 30, 26, 3, 2, src, -5, -5, 0));
  std::vector<uint8_t> want = Snap(dst);
  Fill(dst, 0, 0, 20, 16, [](int, int) { return 0x00999999u; });
  ASSERT_TRUE(DDBlur(dst, -kBig, -kBig, INT32_MAX, INT32_MAX, 3, 2, src, -kBig, -kBig, 0));
  EXPECT_EQ(Snap(dst), want);
  // So does a mosaic of one-pixel blocks.
  ASSERT_TRUE(DDMosaic(dst, -kBig, -kBig, INT32_MAX, INT32_MAX, 1, src, -kBig, -kBig, 0));
  EXPECT_EQ(RawAt(dst, 4, 7) & 0xFFFFFFu, RawAt(src, 4, 7) & 0xFFFFFFu);
}

}  // namespace
