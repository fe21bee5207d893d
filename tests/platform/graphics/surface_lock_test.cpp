#include "platform/graphics/surface_lock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "gfx_fixture.h"
#include "host/d3d9/soft_d3d9.h"

// A render-target texture is locked in place: the lock sees what the device drew, what it writes is
// what the device draws from next, and its system copy is neither read nor written on the way.
TEST_F(GfxTest, RenderTargetLockWorksOnTheTargetsOwnPixels) {
  ASSERT_TRUE(Init(true, 32, 0));
  DDSURFACEDATA rt;
  ASSERT_TRUE(DDCreateSurface(&rt, 8, 8, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  ASSERT_EQ(rt.lpDT->bRenderTarget, 1);
  std::span<uint8_t> sys = rt.lpDT->lpSystemSurface->Bits();
  std::fill(sys.begin(), sys.end(), uint8_t{0x5A});
  const std::vector<uint8_t> sysBefore(sys.begin(), sys.end());

  DDFillRectColor(&rt, 2, 2, 3, 3, 0xFF102030);
  {
    DDSURFACEDATA* p = &rt;
    cSDLock lock;
    ASSERT_TRUE(lock.Lock(p));
    EXPECT_EQ(pix::Load(lock.PixelAt(2, 2), 4), 0xFF102030u);
    pix::Store(lock.PixelAt(0, 0), 4, 0xFF405060u);
  }
  EXPECT_TRUE(std::ranges::equal(sys, sysBefore));
  DDSetAlphaOp(1);
  DDBlt(&g_BackBuffer, 0, 0, 8, 8, &rt, 0, 0, 0);
  DDResetAlphaOp();
  EXPECT_EQ(RawAt(&g_BackBuffer, 0, 0) & 0xFFFFFFu, 0x405060u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 3, 3) & 0xFFFFFFu, 0x102030u);

  // While the device is lost the lock is refused, as the read-back it stands for would be.
  g_lpDevice->SimulateDeviceLost();
  {
    DDSURFACEDATA* p = &rt;
    cSDLock lock;
    EXPECT_FALSE(lock.Lock(p));
  }
  g_lpDevice->SimulateDeviceReady();
  DDReleaseSurface(&rt);
}
