// A graphics fixture: a fresh folder with a report log, a fake display clock, and DDInit in a chosen
// mode over the system surface table.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/record.h"
#include "base/report_log.h"
#include "host/msg/messages.h"
#include "host/text/cp932.h"
#include <cstring>
#include "host/dialog/message_box.h"
#include "host/fs/files.h"
#include "host/gdi/bitmap.h"
#include "host/present/display.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_lock.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"

// Each test runs inside its own temporary folder and makes it the current directory, so the
// relative picture paths the tests write and load resolve there. TearDown undoes every global that
// SetUp or Init touched, so one test's settings and records never reach the next.
class GfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_old = std::filesystem::current_path();
    // The process id and the test name keep concurrent test processes, and tests within one
    // process, from sharing a folder.
    m_dir = std::filesystem::temp_directory_path() / ("qm_gfx_" + std::to_string(::getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left by an earlier run that had the same process id and test name.
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir / "bmp" / "plt");
    std::filesystem::current_path(m_dir);
    ReportCreate((m_dir / "Report_Game.txt").c_str());
    // The back-end settings are reset because tests change them, for example nMaxTextureWidth = 64
    // or nVideoMemory = 0.
    SoftD3D9Config() = SoftD3D9Settings{};
    SoftDDraw7Config() = SoftDDraw7Settings{};
    HostDesktop() = cDesktopMode{};
    m_nNow = 1000;
    // The clock starts at 1000. The second callback only moves time forward: with m_nNow at 1000,
    // a request for 900 leaves it at 1000, and a request for 1016 sets it to 1016.
    HostVBlank().SetClock([this] { return m_nNow; }, [this](uint64_t t) {
      if (t > m_nNow) m_nNow = t;
    });
    // Instead of showing a dialog, the responder records the box text and answers IDOK, so tests
    // can check m_strLastBox.
    SetMessageBoxResponder([this](const std::string& t, const std::string&, UINT) {
      m_strLastBox = t;
      return IDOK;
    });
    // Entry i is (red i, green 255 - i, blue i / 2), so every index has its own colour. Entry 241,
    // for example, is (241, 14, 120).
    for (int i = 0; i < 256; ++i)
      g_Palette[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
    g_dwTransmit = 0;
  }
  void TearDown() override {
    // The records are blanked after the release so that the next Init starts from empty records,
    // whatever DDRelease leaves in them.
    DDRelease();
    for (DDSURFACEDATA& sd : g_SystemSD) sd = DDSURFACEDATA{};
    g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
    g_bDDInit = 0;
    g_bDDInitOnce = 0;
    // The clock and the responder capture this, so they are cleared before the fixture goes away.
    HostVBlank().SetClock({}, {});
    SetMessageBoxResponder({});
    std::filesystem::current_path(m_old);
    std::filesystem::remove_all(m_dir);
  }

  // Returns DDInit's result for a 640 by 480 display over the system surface table. Only on
  // success are the table's entries linked to their partners.
  bool Init(bool bD3D, int nBpp, int bWindow, int bVSync = 0) {
    bool b = DDInit(bD3D, nullptr, 640, 480, nBpp, bVSync, bWindow, 1, 60, bVSync, g_SystemSD, g_SystemSDInfo,
                    SYSTEM_SD_COUNT, 0);
    if (b) LinkSystemSurfaces();
    return b;
  }

  // Writes an 8-bit picture with the test palette's colours as its table.
  static void WriteBmp8(const std::string& strPath, int w, int h, auto pixelOf) {
    cBitmap bmp;
    bmp.m_nWidth = w;
    bmp.m_nHeight = h;
    bmp.m_nBitCount = 8;
    // RGBTRIPLE stores blue first, so each entry is written in reverse channel order.
    for (int i = 0; i < 256; ++i) bmp.m_vecColorTable.push_back(RGBTRIPLE{g_Palette[i].peBlue, g_Palette[i].peGreen, g_Palette[i].peRed});
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) bmp.m_vecIndex.push_back(static_cast<uint8_t>(pixelOf(x, y)));
    // Tests pass backslash paths, and NativePath is applied before the file is written.
    WriteFileWhole(NativePath(strPath), EncodeBmp(bmp));
  }
  static void WriteBmp24(const std::string& strPath, int w, int h, auto colorOf) {
    cBitmap bmp;
    bmp.m_nWidth = w;
    bmp.m_nHeight = h;
    bmp.m_nBitCount = 24;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) bmp.m_vecRGB.push_back(static_cast<uint32_t>(colorOf(x, y)));
    WriteFileWhole(NativePath(strPath), EncodeBmp(bmp));
  }

  // The colour at a pixel of a record as 0x00RRGGBB.
  static uint32_t ColorAt(DDSURFACEDATA* lpSD, int x, int y) {
    cSDLock lock;
    // 0xDEADBEEF can never be a real result, because every real result has a zero top byte.
    if (!lock.Lock(lpSD)) return 0xDEADBEEF;
    uint32_t v = pix::Load(lock.PixelAt(x, y), lock.m_nBytesPerPixel);
    // At 8 bits the raw value is a palette index, which is turned into a colour through g_Palette.
    if (lock.m_nBpp == 8) {
      const PALETTEENTRY& e = g_Palette[v];
      return (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
    }
    if (lock.m_nBpp == 32) return v & 0xFFFFFF;
    // A DirectDraw surface uses the device's 16-bit format. The Direct3D back buffer uses R5G6B5
    // only when its format is that, and any other record falls back to A1R5G5B5.
    pix::Fmt f = pix::Fmt::A1R5G5B5;
    if (lpSD->lpDDraw) f = g_lpDD->Format16();
    else if (lpSD == &g_BackBuffer) f = g_lpDTCon->fmtBackBuffer == D3DFMT_R5G6B5 ? pix::Fmt::R5G6B5 : pix::Fmt::A1R5G5B5;
    return pix::ToU32(pix::Decode(f, v)) & 0xFFFFFF;
  }
  // Returns the stored value without decoding it, for comparing with raw keys such as
  // g_dwTransmit.
  static uint32_t RawAt(DDSURFACEDATA* lpSD, int x, int y) {
    cSDLock lock;
    if (!lock.Lock(lpSD)) return 0xDEADBEEF;
    return pix::Load(lock.PixelAt(x, y), lock.m_nBytesPerPixel);
  }

  // m_old is the directory to return to in TearDown.
  std::filesystem::path m_old, m_dir;
  uint64_t m_nNow = 0;
  std::string m_strLastBox;
};
