// 50 two-line message windows drawn per frame with their text unchanged, beside blitting their 50
// surfaces alone: the text is rendered once, so a frame costs little more than the copies.
#include <benchmark/benchmark.h>

#include <list>

#include "beside_memcpy.h"
#include "flow/msg_window.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/font.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"

namespace {

constexpr int W = 640, H = 480, WINDOWS = 50;

// A DirectDraw 32-bit display, the message font, and 50 windows on a grid of screen blocks.
struct cWindows {
  std::list<cMsgWindow> lst;
  cWindows() {
    DDInit(false, nullptr, W, H, 32, 0, 0, 1, 60, 0, g_SystemSD, g_SystemSDInfo, SYSTEM_SD_COUNT, 0);
    for (int i = 0; i < 256; ++i) g_Palette[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(i * 3), 80, 0};
    DDSetTransmit(0, 0, 0);
    Font16.Init(SJC("ＭＳ ゴシック"), 0, 16, 8, 16, 200, nullptr, 1, 240, nullptr, 1);
    for (int i = 0; i < WINDOWS; ++i)
      lst.emplace_back().Init(cMsgWindow::KIND_TEXT, "Coins 123\nLives 4", 0, 0, 0, 7, (i % 10) * 2, (i / 10) * 3, 0,
                              0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0);
  }
  ~cWindows() {
    lst.clear();
    DDReleaseSurfaceList(Off_Msg);
    Off_Msg.clear();
    g_lstMsgSurfInfo.clear();
    Font16.Release();
    DDRelease();
    for (DDSURFACEDATA& sd : g_SystemSD) sd = DDSURFACEDATA{};
    g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  }
};

void MsgWindows(benchmark::State& st) {
  cWindows s;
  MeasureBesideMemcpy(st, static_cast<size_t>(W) * H * 4, [&] {
    for (cMsgWindow& w : s.lst) w.Draw(&g_BackBuffer, 0);
  });
}
BENCHMARK(MsgWindows)->Unit(benchmark::kMicrosecond);

void MsgWindowSurfacesBlitOnly(benchmark::State& st) {
  cWindows s;
  MeasureBesideMemcpy(st, static_cast<size_t>(W) * H * 4, [&] {
    int i = 0;
    for (cMsgWindow& w : s.lst) {
      DDBlt(&g_BackBuffer, (i % 10) * 64, (i / 10) * 96, w.m_nWidth, w.m_nHeight, w.m_pSurface, 0, 0, 1);
      ++i;
    }
  });
}
BENCHMARK(MsgWindowSurfacesBlitOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
