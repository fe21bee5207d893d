/*
 * Checks the software DirectDraw 7 blitter against itself: each scenario runs one call through Blt
 * on one surface and through BltReference on an identically filled twin, and requires equal return
 * codes and equal bytes. The fixture resets the global config and desktop mode and creates a
 * device in exclusive full-screen mode. Make sets the display depth and 16-bit layout before
 * creating each system-memory surface. Bytes and SetBytes copy pixels in and out through Lock and
 * Unlock. Replacement global allocation operators count allocations while a flag is set, so one
 * test can require that blits and fills allocate nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "../random_pixels.h"
#include "host/ddraw/soft_ddraw7.h"
#include "host/present/display.h"

// Allocations are counted while a test asks for it (the blits must not allocate). The sanitizer
// runtime keeps the allocation functions to itself, so there the count is not taken.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QM_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Clang reports either sanitizer through __has_feature; the GCC macros were checked first above.
#define QM_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef QM_COUNT_ALLOCATIONS
// No sanitizer was found, so the replacement operators below are compiled in.
#define QM_COUNT_ALLOCATIONS 1
#endif

namespace {
// Set only around the calls under test, so allocations made by gtest and by Make are not counted.
std::atomic<bool> g_bCountAllocations{false};
// Allocations seen while the flag was set; the test resets it to zero before turning counting on.
std::atomic<int> g_nAllocations{0};
}  // namespace

#if QM_COUNT_ALLOCATIONS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Every scalar new comes through here. A zero-byte request asks malloc for one byte so that a
// non-null pointer comes back, and failure throws bad_alloc.
void* operator new(size_t n) {
  if (g_bCountAllocations.load(std::memory_order_relaxed)) g_nAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Counts the same way but returns null on failure instead of throwing.
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  if (g_bCountAllocations.load(std::memory_order_relaxed)) g_nAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
// The array forms forward to the scalar ones, so each array allocation is counted once.
void* operator new[](size_t n) { return operator new(n); }
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// Every delete frees with std::free to match the malloc above; the sized and nothrow forms ignore
// their extra argument.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

namespace {

class SoftDDraw7Blit : public ::testing::Test {
 protected:
  // Resets the global config and host desktop before the device is created, so settings left by an
  // earlier test do not reach this one's surfaces.
  void SetUp() override {
    SoftDDraw7Config() = SoftDDraw7Settings{};
    HostDesktop() = cDesktopMode{};
    m_dd = SoftDDraw7::Create();
    // The cooperative level is set once here; Make then changes the display mode on this device
    // for each surface.
    m_dd->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
  }
  void TearDown() override { SoftDDraw7Config() = SoftDDraw7Settings{}; }

  // A system-memory surface in a display depth (and 16-bit layout).
  PDDSURFACE Make(int nBpp, bool b555, int w, int h) {
    // A surface takes its format from the 16-bit layout flag and display depth current when it is
    // created, which is why Make sets both first.
    SoftDDraw7Config().b16Bit555 = b555;
    m_dd->SetDisplayMode(640, 480, static_cast<DWORD>(nBpp), 0, 0);
    DDSURFACEDESC2 d{};
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = static_cast<DWORD>(w);
    d.dwHeight = static_cast<DWORD>(h);
    // No pixel format is given, so the depth comes from the display mode just set.
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    PDDSURFACE p;
    // EXPECT is used here because an ASSERT can only return from a void function.
    EXPECT_EQ(m_dd->CreateSurface(&d, p), DD_OK);
    return p;
  }
  static std::vector<uint8_t> Bytes(SoftDDSurface7& s) {
    DDSURFACEDESC2 d{};
    EXPECT_EQ(s.Lock(nullptr, &d, 0, nullptr), DD_OK);
    auto* p = static_cast<uint8_t*>(d.lpSurface);
    // Copies lPitch times height bytes, row padding included, as one flat buffer.
    std::vector<uint8_t> v(p, p + static_cast<size_t>(d.lPitch) * d.dwHeight);
    s.Unlock(nullptr);
    return v;
  }
  static void SetBytes(SoftDDSurface7& s, const std::vector<uint8_t>& v) {
    DDSURFACEDESC2 d{};
    ASSERT_EQ(s.Lock(nullptr, &d, 0, nullptr), DD_OK);
    // Writes v as one block from the start of the locked memory, without stepping by lPitch.
    std::memcpy(d.lpSurface, v.data(), v.size());
    s.Unlock(nullptr);
  }

  // Owns the device every surface in a test is created from; it is rebuilt in each SetUp.
  std::unique_ptr<SoftDDraw7> m_dd;
};

// A rectangle in a w x h surface: mostly inside, now and then across an edge, turned round, or
// the whole surface (null).
struct RECTPICK {
  RECT rc;
  // When true the rectangle is ignored and the blit gets a null pointer for the whole surface.
  bool bNull;
};
// r.Chance(4) picks the whole surface. Otherwise the nW x nH rectangle is clamped to the surface
// and placed inside it. An nOdd below 6 then swaps left/right or top/bottom, and an nOdd from 6 to
// 13 pushes one edge 1 to 3 pixels past the surface.
RECTPICK PickRect(cRandomPixels& r, int w, int h, int nW, int nH) {
  if (r.Chance(4)) return {RECT{}, true};
  nW = std::min(nW, w);
  nH = std::min(nH, h);
  // After clamping, w - nW and h - nH are not negative, so the start lies inside; for example w =
  // 10 and nW = 4 give x = Int(0, 6).
  int x = r.Int(0, w - nW), y = r.Int(0, h - nH);
  RECT rc{x, y, x + nW, y + nH};
  int nOdd = r.Int(0, 99);
  if (nOdd < 3) std::swap(rc.left, rc.right);
  else if (nOdd < 6) std::swap(rc.top, rc.bottom);
  else if (nOdd < 8) rc.left -= r.Int(1, 3);
  else if (nOdd < 10) rc.top -= r.Int(1, 3);
  else if (nOdd < 12) rc.right += r.Int(1, 3);
  else if (nOdd < 14) rc.bottom += r.Int(1, 3);
  return {rc, false};
}

// Runs 2000 random cases comparing Blt with BltReference. They mix depths and 16-bit layouts,
// separate or shared surfaces, keyed, plain and colour-fill blits, scaled and unscaled copies, and
// spoiled rectangles.
TEST_F(SoftDDraw7Blit, RowKernelsDrawWhatThePerPixelBlitDraws) {
  // The seed is fixed, so a failing case number in strCase always names the same case.
  cRandomPixels r(20261212);
  const int aBpp[3] = {8, 16, 32};
  for (int nCase = 0; nCase < 2000; ++nCase) {
    int nDstBpp = aBpp[r.Int(0, 2)];
    int nSrcBpp = r.Chance(80) ? nDstBpp : aBpp[r.Int(0, 2)];
    bool bDst555 = r.Chance(50), bSrc555 = r.Chance(70) ? bDst555 : !bDst555;
    int w = r.Size(), h = r.Size();
    bool bOneSurface = r.Chance(25);
    int sw = bOneSurface ? w : r.Size(), sh = bOneSurface ? h : r.Size();
    // With one surface the source is the destination, so its depth, layout and size must be the
    // destination's.
    if (bOneSurface) nSrcBpp = nDstBpp, bSrc555 = bDst555;
    // Index 0 of each pair goes through Blt and index 1 through BltReference, both from the same
    // starting bytes.
    PDDSURFACE aDst[2], aSrc[2];
    for (int k = 0; k < 2; ++k) {
      aSrc[k] = bOneSurface ? nullptr : Make(nSrcBpp, bSrc555, sw, sh);
      aDst[k] = Make(nDstBpp, bDst555, w, h);
      if (bOneSurface) aSrc[k] = aDst[k];
    }
    std::vector<uint8_t> vecDst(static_cast<size_t>(w) * h * (nDstBpp / 8));
    std::vector<uint8_t> vecSrc(static_cast<size_t>(sw) * sh * (nSrcBpp / 8));
    // The source is filled from this value set, so a key taken from it matches real source pixels.
    std::vector<uint32_t> vecValues = r.Values(nSrcBpp / 8);
    r.Fill(vecDst.data(), static_cast<size_t>(w) * h, nDstBpp / 8, r.Values(nDstBpp / 8));
    r.Fill(vecSrc.data(), static_cast<size_t>(sw) * sh, nSrcBpp / 8, vecValues);
    // the rectangles: the same size (a plain blit) or any two (scaled)
    int nW = r.Size(), nH = r.Size();
    RECTPICK d = PickRect(r, w, h, nW, nH);
    bool bUnscaled = r.Chance(55);
    // The unscaled size comes from d.rc, so a swapped or null destination gives a negative or zero
    // size here too.
    RECTPICK s = PickRect(r, sw, sh, bUnscaled ? d.rc.right - d.rc.left : r.Size(),
                          bUnscaled ? d.rc.bottom - d.rc.top : r.Size());
    DWORD dwFlags = r.Chance(60) ? DDBLT_KEYSRC : 0;
    // The second member is the fill colour, as the zero-surface test below relies on.
    DDBLTFX fx{sizeof(DDBLTFX), r.Bits()};
    if (r.Chance(10)) dwFlags = DDBLT_COLORFILL;
    // Usually the key is one of the source's own values, so keyed-out pixels actually occur.
    DDCOLORKEY key{r.Chance(75) ? vecValues[static_cast<size_t>(r.Int(0, 5))] : r.Bits(), 0};
    // When false, SetColorKey gets null; both copies receive the same call.
    bool bKey = r.Chance(90);
    HRESULT aHr[2];
    for (int k = 0; k < 2; ++k) {
      SetBytes(*aDst[k], vecDst);
      if (!bOneSurface) SetBytes(*aSrc[k], vecSrc);
      aSrc[k]->SetColorKey(DDCKEY_SRCBLT, bKey ? &key : nullptr);
      const RECT* pd = d.bNull ? nullptr : &d.rc;
      const RECT* ps = s.bNull ? nullptr : &s.rc;
      // Both paths get identical arguments and starting bytes, so even rectangles that a blit
      // rejects must give the same code and leave the same pixels.
      aHr[k] = k == 0 ? aDst[k]->Blt(pd, aSrc[k].get(), ps, dwFlags, &fx)
                      : aDst[k]->BltReference(pd, aSrc[k].get(), ps, dwFlags, &fx);
    }
    std::string strCase = "case " + std::to_string(nCase) + ": " + std::to_string(nSrcBpp) + "->" +
                          std::to_string(nDstBpp) + " bits, " + std::to_string(sw) + "x" + std::to_string(sh) +
                          " -> " + std::to_string(w) + "x" + std::to_string(h) + (bOneSurface ? ", one surface" : "");
    ASSERT_EQ(aHr[0], aHr[1]) << strCase;
    // Compares whole buffers, padding included; ASSERT stops at the first differing case.
    ASSERT_TRUE(Bytes(*aDst[0]) == Bytes(*aDst[1])) << strCase;
  }
}

// Source and destination overlap within one 1500x9 surface, shifted by every dx and dy in -3..3,
// including zero. For both paths to agree, each must read every source pixel before it overwrites
// it.
TEST_F(SoftDDraw7Blit, OverlappingBlitsWithinOneSurfaceReadTheOldPixels) {
  // every direction of a one-pixel and a long shift, keyed and plain, at each depth
  cRandomPixels r(7);
  for (int nBpp : {8, 16, 32})
    for (int dx = -3; dx <= 3; ++dx)
      for (int dy = -3; dy <= 3; ++dy)
        for (DWORD dwFlags : {DWORD{0}, DDBLT_KEYSRC}) {
          // a and b start identical; a is blitted through Blt and b through BltReference.
          PDDSURFACE a = Make(nBpp, false, 1500, 9), b = Make(nBpp, false, 1500, 9);
          std::vector<uint8_t> v(static_cast<size_t>(1500) * 9 * (nBpp / 8));
          std::vector<uint32_t> vecValues = r.Values(nBpp / 8);
          r.Fill(v.data(), 1500 * 9, nBpp / 8, vecValues);
          SetBytes(*a, v);
          SetBytes(*b, v);
          // The key is the first fill value, so keyed pixels occur inside the moved area.
          DDCOLORKEY key{vecValues[0], 0};
          a->SetColorKey(DDCKEY_SRCBLT, &key);
          b->SetColorKey(DDCKEY_SRCBLT, &key);
          // The source stays 3 pixels from every edge, so a shift of up to 3 keeps the destination
          // inside the surface.
          RECT s{3, 3, 1497, 6}, d{3 + dx, 3 + dy, 1497 + dx, 6 + dy};
          ASSERT_EQ(a->Blt(&d, a.get(), &s, dwFlags, nullptr), DD_OK);
          ASSERT_EQ(b->BltReference(&d, b.get(), &s, dwFlags, nullptr), DD_OK);
          ASSERT_TRUE(Bytes(*a) == Bytes(*b)) << nBpp << " bits, shift " << dx << "," << dy;
        }
}

// A new surface reads as zero whichever way it is first reached, also where the memory under it
// held other bytes; only a fill or a plain copy of the whole surface skips writing its zeros.
TEST_F(SoftDDraw7Blit, ANewSurfaceReadsAsZeroUntilItIsWritten) {
  // True when every byte is zero.
  auto zero = [](const std::vector<uint8_t>& v) { return std::all_of(v.begin(), v.end(), [](uint8_t b) { return !b; }); };
  for (int nBpp : {8, 16, 32}) {
    const size_t nBytes = static_cast<size_t>(8 * 8 * (nBpp / 8));
    // Frees a block of 0xA5 bytes of the surface's size just before making the surface, so stale
    // bytes probably lie where it is placed.
    auto fresh = [&] {
      {
        auto p = std::make_unique<uint8_t[]>(nBytes);  // freed garbage where the surface is likely placed
        std::memset(p.get(), 0xA5, nBytes);
      }
      return Make(nBpp, false, 8, 8);
    };
    PDDSURFACE a = fresh();
    // Both a single pixel read and a Lock must see zeros.
    EXPECT_EQ(a->GetPixel(7, 7), 0u) << nBpp;
    EXPECT_TRUE(zero(Bytes(*a))) << nBpp;
    // A keyed blit of the whole surface leaves the keyed pixels as they were: zero.
    PDDSURFACE src = Make(nBpp, false, 8, 8);
    // Fills only the top four rows with 1, so rows 4 to 7 of src stay unwritten and equal the key
    // 0.
    DDBLTFX fx{sizeof(DDBLTFX), 0x01};
    RECT half{0, 0, 8, 4};
    src->Blt(&half, nullptr, nullptr, DDBLT_COLORFILL, &fx);
    DDCOLORKEY key{0, 0};
    src->SetColorKey(DDCKEY_SRCBLT, &key);
    PDDSURFACE b = fresh();
    // Rows 0 to 3 take the 1; keyed rows keep the fresh destination's unwritten zeros.
    ASSERT_EQ(b->Blt(nullptr, src.get(), nullptr, DDBLT_KEYSRC, nullptr), DD_OK);
    EXPECT_EQ(b->GetPixel(0, 0), 1u) << nBpp;
    EXPECT_EQ(b->GetPixel(0, 7), 0u) << nBpp;
    // A plain copy of a surface never written, and a fill of part of one.
    PDDSURFACE c = fresh(), blank = fresh();
    // A plain whole-surface copy from a surface never written must still give zeros.
    ASSERT_EQ(c->Blt(nullptr, blank.get(), nullptr, 0, nullptr), DD_OK);
    EXPECT_TRUE(zero(Bytes(*c))) << nBpp;
    PDDSURFACE d = fresh();
    // Fills rows 0 to 3 of the fresh surface, so row 3 reads 1 and row 4 stays zero.
    d->Blt(&half, nullptr, nullptr, DDBLT_COLORFILL, &fx);
    EXPECT_EQ(d->GetPixel(5, 3), 1u) << nBpp;
    EXPECT_EQ(d->GetPixel(5, 4), 0u) << nBpp;
  }
  // A lost video-memory surface reads as zero again.
  SoftDDraw7Config().b16Bit555 = false;
  DDSURFACEDESC2 desc{};
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  desc.dwWidth = desc.dwHeight = 8;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  PDDSURFACE v;
  ASSERT_EQ(m_dd->CreateSurface(&desc, v), DD_OK);
  DDBLTFX fx{sizeof(DDBLTFX), 0x7F};
  v->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx);
  // After it is lost and restored, the earlier 0x7F fill must be gone.
  v->MarkLost();
  v->Restore();
  EXPECT_TRUE(zero(Bytes(*v)));
}

// At each depth, counts allocations during a keyed BltFast, a plain copy, a keyed stretch, a fill
// and an overlapping copy within one surface.
TEST_F(SoftDDraw7Blit, BlitsAndFillsAllocateNothing) {
  if (!QM_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the sanitizers";
  for (int nBpp : {8, 16, 32}) {
    PDDSURFACE src = Make(nBpp, false, 640, 480), dst = Make(nBpp, false, 640, 480), small = Make(nBpp, false, 320, 240);
    DDCOLORKEY key{0, 0};
    src->SetColorKey(DDCKEY_SRCBLT, &key);
    DDBLTFX fx{sizeof(DDBLTFX), 0x12345678};
    RECT shifted{1, 1, 640, 480}, from{0, 0, 639, 479};
    // Reset before counting starts, so the allocations made by Make are left out.
    g_nAllocations = 0;
    g_bCountAllocations = true;
    dst->BltFast(0, 0, src.get(), nullptr, DDBLTFAST_SRCCOLORKEY);
    dst->Blt(nullptr, src.get(), nullptr, 0, nullptr);
    // The 320x240 source is stretched over the whole 640x480 destination, which exercises the
    // scaled path.
    dst->Blt(nullptr, small.get(), nullptr, DDBLT_KEYSRC, nullptr);
    dst->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx);
    // Copies dst onto itself, one pixel right and down, so the areas overlap.
    dst->Blt(&shifted, dst.get(), &from, 0, nullptr);
    g_bCountAllocations = false;
    EXPECT_EQ(g_nAllocations.load(), 0) << nBpp << " bits";
  }
}

}  // namespace
