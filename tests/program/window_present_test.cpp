// DirectDraw in a window: the window shows every frame the game draws, wherever the window has been
// moved to (the present blits onto the primary at the window's client rectangle on the screen).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/globals.h"
#include "host/ddraw/soft_ddraw7.h"
#include "host/msg/messages.h"
#include "platform/graphics/device.h"
#include "program/main_wnd.h"
#include "stage/harness/scene_harness.h"

using namespace qmstage;

namespace {

constexpr int W = 640, H = 480;

// What the window shows now.
std::vector<uint32_t> Shown(const SceneHarness& h) {
  std::vector<uint32_t> v(size_t{W} * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) v[static_cast<size_t>(y * W + x)] = h.Pixel(x, y);
  return v;
}

// The frame the game drew last, as the window would show it.
std::vector<uint32_t> Drawn() {
  const SoftDDSurface7& back = *g_BackBuffer.lpDDraw->lpDDS;
  std::vector<uint32_t> v(size_t{W} * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) v[static_cast<size_t>(y * W + x)] = back.GetPixel(x, y) & 0xFFFFFF;
  return v;
}

TEST(DirectDrawWindow, TheWindowShowsEveryFrameWhereverItIsMoved) {
  SceneHarness h(eGlyphMode::Box, eDRAW::DirectDrawWindow);
  h.SetPixels(true);
  h.StartTitle();
  h.Run("40");
  ASSERT_EQ(Shown(h), Drawn());
  struct MOVE {
    int x, y;
    const char* szScript;  // moves the title's hand cursor a row
  };
  const MOVE aMove[] = {{0, 0, "1 D, 20"}, {200, 150, "1 U, 20"}, {-100, 300, "1 D, 20"}};
  for (const MOVE& m : aMove) {
    g_MainWnd.Move(m.x, m.y);  // the window tells itself where it now is
    const std::vector<uint32_t> vecBefore = Shown(h);
    h.Run(m.szScript);
    const std::vector<uint32_t> vecAfter = Shown(h);
    EXPECT_NE(vecAfter, vecBefore) << "the picture stood still after a move to " << m.x << ", " << m.y;
    EXPECT_EQ(vecAfter, Drawn()) << "after a move to " << m.x << ", " << m.y;
  }
}

}  // namespace
