// Clear and Present of the software Direct3D device, per back-buffer format, against the pixel rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <span>

#include "host/d3d9/soft_d3d9.h"
#include "host/present/display.h"

namespace {

constexpr D3DFORMAT FORMATS[] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5};

std::unique_ptr<SoftD3D9Device> Device(D3DFORMAT fmt, UINT w, UINT h) {
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = w;
  pp.BackBufferHeight = h;
  pp.BackBufferFormat = fmt;
  pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  std::unique_ptr<SoftD3D9Device> dev;
  SoftD3D9::Create(32)->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, dev);
  return dev;
}

void Scribble(SoftD3DSurface& s, std::mt19937& rng) {
  for (uint8_t& b : s.Bits()) b = static_cast<uint8_t>(rng());
}

TEST(SoftD3D9Clear, FillsTheClippedRectanglesWithTheEncodedColour) {
  std::mt19937 rng(7);
  for (D3DFORMAT fmt : FORMATS) {
    auto dev = Device(fmt, 13, 9);
    SoftD3DSurface& b = *dev->BackBuffer();
    Scribble(b, rng);
    RECT rects[] = {{-5, -3, 4, 2}, {10, 6, 40, 40}, {3, 4, 3, 8}, {6, 1, 2, 5}, {2, 7, 11, 8}};
    DWORD dwColour = 0x8A3C5FE1;
    SoftD3DSurface before = b;
    ASSERT_EQ(dev->Clear(5, rects, D3DCLEAR_TARGET, dwColour, 1.0f, 0), D3D_OK);
    uint32_t v = pix::Encode(b.PixFmt(), pix::FromU32(dwColour));
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 13; ++x) {
        bool bIn = false;
        for (const RECT& r : rects) bIn |= x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        EXPECT_EQ(b.GetPixel(x, y), bIn ? v : before.GetPixel(x, y)) << "format " << fmt << " at " << x << "," << y;
      }
  }
}

// Leaves bytes of a surface's size behind in freed memory, where the next surface is likely placed.
void LeaveGarbage(size_t nBytes) {
  auto p = std::make_unique<uint8_t[]>(nBytes);
  std::memset(p.get(), 0xA5, nBytes);
}

bool AllZero(std::span<const uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

// A new surface reads as zero whichever way it is first read, also where the memory under it held
// other bytes. Its zeros are written only when it is reached, and not at all under a fill of the
// whole surface or a copy of a surface that was never written.
TEST(SoftD3D9Surface, ANewSurfaceReadsAsZeroUntilItIsWritten) {
  for (D3DFORMAT fmt : FORMATS) {
    auto dev = Device(fmt, 8, 8);
    const size_t nBytes = dev->BackBuffer()->Bits().size();
    auto fresh = [&](D3DPOOL pool, DWORD dwUsage) {
      LeaveGarbage(nBytes);
      PD3DTEXTURE t;
      EXPECT_EQ(dev->CreateTexture(8, 8, 1, dwUsage, fmt, pool, t), D3D_OK);
      return t;
    };
    PD3DTEXTURE t = fresh(D3DPOOL_SYSTEMMEM, D3DUSAGE_DYNAMIC);
    EXPECT_EQ(t->Level0().GetPixel(7, 7), 0u) << fmt;
    EXPECT_TRUE(t->Level0().Store().FillPending());  // reading one pixel wrote nothing
    t = fresh(D3DPOOL_SYSTEMMEM, D3DUSAGE_DYNAMIC);
    D3DLOCKED_RECT lr{};
    ASSERT_EQ(t->Level0().LockRect(&lr, nullptr, 0), D3D_OK);
    EXPECT_TRUE(AllZero({static_cast<const uint8_t*>(lr.pBits), nBytes})) << fmt;
    t->Level0().UnlockRect();

    // A render target cleared in part reads as zero beside the cleared part; cleared whole, it was
    // never filled with zeros first.
    PD3DTEXTURE rt = fresh(D3DPOOL_DEFAULT, D3DUSAGE_RENDERTARGET);
    PD3DSURFACE pRt;
    rt->GetSurfaceLevel(0, pRt);
    dev->SetRenderTarget(0, pRt);
    RECT r{0, 0, 8, 4};
    dev->Clear(1, &r, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    EXPECT_EQ(pRt->GetPixel(3, 4), 0u) << fmt;
    EXPECT_NE(pRt->GetPixel(3, 3), 0u) << fmt;
    rt = fresh(D3DPOOL_DEFAULT, D3DUSAGE_RENDERTARGET);
    rt->GetSurfaceLevel(0, pRt);
    dev->SetRenderTarget(0, pRt);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF808080, 1.0f, 0);
    EXPECT_EQ(pRt->GetPixel(5, 6), pix::Encode(pRt->PixFmt(), pix::FromU32(0xFF808080))) << fmt;

    // The system copy of a target nobody drew on takes its zeros without a byte being copied.
    rt = fresh(D3DPOOL_DEFAULT, D3DUSAGE_RENDERTARGET);
    rt->GetSurfaceLevel(0, pRt);
    PD3DSURFACE sys;
    LeaveGarbage(nBytes);
    ASSERT_EQ(dev->CreateOffscreenPlainSurface(8, 8, fmt, D3DPOOL_SYSTEMMEM, sys), D3D_OK);
    ASSERT_EQ(dev->GetRenderTargetData(pRt, sys), D3D_OK);
    EXPECT_TRUE(sys->Store().FillPending());
    EXPECT_TRUE(AllZero(sys->Bits())) << fmt;
  }
  // A back buffer presented before anything was drawn shows black.
  LeaveGarbage(8 * 8 * 4);
  auto dev = Device(D3DFMT_X8R8G8B8, 8, 8);
  ASSERT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  const cFrame& f = HostLastFrame();
  EXPECT_TRUE(std::all_of(f.vecPixels.begin(), f.vecPixels.end(), [](uint32_t v) { return v == 0; }));
}

TEST(SoftD3D9Present, ShowsEachFrameAsDrawnInRgb) {
  std::mt19937 rng(11);
  for (D3DFORMAT fmt : FORMATS) {
    auto dev = Device(fmt, 7, 5);
    SoftD3DSurface& b = *dev->BackBuffer();
    for (int nPresent = 0; nPresent < 2; ++nPresent) {
      Scribble(b, rng);
      ASSERT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
      const cFrame& f = HostLastFrame();
      ASSERT_EQ(f.nWidth, 7);
      ASSERT_EQ(f.nHeight, 5);
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
          EXPECT_EQ(f.vecPixels[static_cast<size_t>(y) * 7 + x],
                    pix::ToU32(pix::Decode(b.PixFmt(), b.GetPixel(x, y))) & 0xFFFFFFu)
              << "format " << fmt << " present " << nPresent << " at " << x << "," << y;
    }
  }
}

// Every way the back buffer is written shows in the next frame, though a back buffer presented
// again unwritten is not read again.
TEST(SoftD3D9Present, EveryWriteToTheBackBufferShowsInTheNextFrame) {
  struct Case {
    const char* name;
    std::function<void(SoftD3D9Device&, SoftD3DSurface&)> fn;
    uint32_t dwShown;  // at (1, 1)
  } cases[] = {
      {"cleared whole", [](SoftD3D9Device& d, SoftD3DSurface&) { d.Clear(0, nullptr, D3DCLEAR_TARGET, 0x112233, 1, 0); },
       0x112233},
      {"cleared in part",
       [](SoftD3D9Device& d, SoftD3DSurface&) {
         RECT r{1, 1, 2, 2};
         d.Clear(1, &r, D3DCLEAR_TARGET, 0x445566, 1, 0);
       },
       0x445566},
      {"locked and written",
       [](SoftD3D9Device&, SoftD3DSurface& b) {
         D3DLOCKED_RECT lr{};
         ASSERT_EQ(b.LockRect(&lr, nullptr, 0), D3D_OK);
         pix::Store(static_cast<uint8_t*>(lr.pBits) + lr.Pitch + 4, 4, 0x778899);
         b.UnlockRect();
       },
       0x778899},
      {"a pixel set", [](SoftD3D9Device&, SoftD3DSurface& b) { b.SetPixel(1, 1, 0xAABBCC); }, 0xAABBCC},
      {"a surface copied in",
       [](SoftD3D9Device& d, SoftD3DSurface&) {
         PD3DSURFACE src;
         ASSERT_EQ(d.CreateOffscreenPlainSurface(4, 4, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, src), D3D_OK);
         src->SetPixel(1, 1, 0x0D0E0F);
         d.UpdateSurface(src, nullptr, d.BackBuffer(), nullptr);
       },
       0x0D0E0F},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto dev = Device(D3DFMT_X8R8G8B8, 4, 4);
    SoftD3DSurface& b = *dev->BackBuffer();
    b.SetPixel(1, 1, 0x010203);
    ASSERT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    ASSERT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(HostLastFrame().vecPixels[5], 0x010203u);
    k.fn(*dev, b);
    ASSERT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(HostLastFrame().vecPixels[5], k.dwShown);
  }
}

// A device that waits for the blank before each frame shows its first frame at once: there is no
// frame on the screen yet that the new one could tear.
TEST(SoftD3D9Present, TheFirstFrameDoesNotWaitForTheBlank) {
  uint64_t nNow = 1000;
  int nWaits = 0;
  HostVBlank().SetClock([&] { return nNow; }, [&](uint64_t t) {
    ++nWaits;
    nNow = std::max(nNow, t);
  });
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = 4;
  pp.BackBufferHeight = 4;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;  // waits for the blank
  std::unique_ptr<SoftD3D9Device> dev;
  SoftD3D9::Create(32)->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, dev);
  ASSERT_TRUE(dev);
  const uint64_t nShown = HostFrameCount();
  ASSERT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(nWaits, 0);
  ASSERT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(nWaits, 1);
  EXPECT_EQ(HostFrameCount(), nShown + 2);
  HostVBlank().SetClock({}, {});
}

}  // namespace
