// Clear and Present of the software Direct3D device, per back-buffer format, against the pixel rules.
#include <gtest/gtest.h>

#include <random>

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

}  // namespace
