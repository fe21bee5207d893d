// Helpers of the effect and text tests on top of the graphics fixture: small surfaces filled
// pixel by pixel and read back raw.
#pragma once
#include <functional>

#include "gfx_fixture.h"
#include "host/gdi/glyphs.h"
#include "platform/graphics/effects.h"

class EffectsTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    g_Palette[0] = PALETTEENTRY{0, 0, 0, 0};
    SetGlyphMode(eGlyphMode::Box);
  }
  void TearDown() override {
    for (DDSURFACEDATA& sd : m_vecOwned) DDReleaseSurface(&sd);
    m_vecOwned.clear();
    SetGlyphMode(eGlyphMode::FreeType);
    GfxTest::TearDown();
  }
  // Starts a mode with black as the transparent colour.
  bool Start(bool bD3D, int nBpp, int bWindow = 0) {
    if (!Init(bD3D, nBpp, bWindow)) return false;
    DDSetTransmit(0, 0, 0);
    if (!bD3D) g_dwTransmit = 0;
    return true;
  }
  // Any fade left half way by an earlier run is finished, so each fade of a test starts afresh.
  static void SettleFades() {
    while (!DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, 90, g_Palette, 0)) {}
    while (!DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, 90, g_Palette, 0)) {}
  }
  // A surface of the given size (system memory / system texture) with raw pixel values from f.
  DDSURFACEDATA* Make(int w, int h, int bTrans, std::function<uint32_t(int, int)> f, int nDTMem = DTMEMORYTYPE_SYSTEM) {
    m_vecOwned.emplace_back();
    DDSURFACEDATA* sd = &m_vecOwned.back();
    if (!DDCreateSurface(sd, w, h, bTrans, 1, nDTMem, 0, 0)) return nullptr;
    if (f) Fill(sd, 0, 0, w, h, f);
    return sd;
  }
  static void Fill(DDSURFACEDATA* sd, int x0, int y0, int w, int h, std::function<uint32_t(int, int)> f) {
    cSDLock lock;
    DDSURFACEDATA* p = sd;
    ASSERT_TRUE(lock.Lock(p));
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) pix::Store(lock.PixelAt(x, y), lock.m_nBytesPerPixel, f(x - x0, y - y0));
  }
  // The raw colours of row y from x0 for n pixels.
  static std::vector<uint32_t> Row(DDSURFACEDATA* sd, int x0, int y, int n) {
    std::vector<uint32_t> v;
    for (int x = x0; x < x0 + n; ++x) v.push_back(RawAt(sd, x, y));
    return v;
  }
  std::list<DDSURFACEDATA> m_vecOwned;
};
