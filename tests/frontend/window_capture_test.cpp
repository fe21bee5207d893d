// The real window against the headless harness: scripts/window_check.sh plays the demo in a window
// on an X server, once drawing with Direct3D (captures in d3d/) and once with DirectDraw (ddraw/),
// drives it with key presses and captures the window (xwd files) on the title after its fade, after
// one Down, and on the world map after NEW GAME, moving the window between the captures, and with
// DirectDraw a few seconds into stage 1 started from the command line (stage/). Each capture must
// equal, pixel for pixel, a frame the harness renders for the same screen on the same drawing path. Skipped unless QM_WINDOW_CAPTURES names the folder of the captures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/path_table.h"
#include "data/data_paths.h"
#include "data/world_map.h"
#include "frontend/title_scene.h"
#include "base/globals.h"
#include "demo/records.h"
#include "program/scene_manager.h"
#include "stage/harness/scene_harness.h"

using namespace qmstage;

namespace {

constexpr int W = 640, H = 480;

struct IMAGE {
  int nWidth = 0, nHeight = 0;
  std::vector<uint32_t> vecPixel;  // 0x00RRGGBB
  uint32_t At(int x, int y) const { return vecPixel[static_cast<size_t>(y * nWidth + x)]; }
};

uint32_t Be32(const std::vector<uint8_t>& d, size_t n) {
  return (uint32_t{d[n]} << 24) | (uint32_t{d[n + 1]} << 16) | (uint32_t{d[n + 2]} << 8) | d[n + 3];
}

int Shift(uint32_t mask) {
  int n = 0;
  while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++n;
  return n;
}

// A window dump in the X window dump format: 32 bits per pixel, direct colour with 8-bit masks.
::testing::AssertionResult ReadXwd(const std::filesystem::path& path, IMAGE& img) {
  std::ifstream f(path, std::ios::binary);
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (d.size() < 100) return ::testing::AssertionFailure() << path << ": no window dump";
  const uint32_t nHeader = Be32(d, 0), nFormat = Be32(d, 8), nWidth = Be32(d, 16), nHeight = Be32(d, 20);
  const uint32_t nByteOrder = Be32(d, 28), nBpp = Be32(d, 44), nLine = Be32(d, 48);
  const uint32_t nRed = Be32(d, 56), nGreen = Be32(d, 60), nBlue = Be32(d, 64), nColours = Be32(d, 76);
  if (nFormat != 2 || nBpp != 32 || nWidth > 4096 || nHeight > 4096 || nLine < nWidth * 4 || nColours > 65536)
    return ::testing::AssertionFailure() << path << ": not a 32-bit direct-colour dump";
  const size_t nStart = size_t{nHeader} + size_t{nColours} * 12;
  if (d.size() < nStart + size_t{nLine} * nHeight) return ::testing::AssertionFailure() << path << ": cut short";
  img.nWidth = static_cast<int>(nWidth);
  img.nHeight = static_cast<int>(nHeight);
  img.vecPixel.assign(size_t{nWidth} * nHeight, 0);
  for (uint32_t y = 0; y < nHeight; ++y) {
    for (uint32_t x = 0; x < nWidth; ++x) {
      const size_t p = nStart + size_t{y} * nLine + size_t{x} * 4;
      const uint32_t v = nByteOrder == 0 ? (uint32_t{d[p + 3]} << 24) | (uint32_t{d[p + 2]} << 16) |
                                               (uint32_t{d[p + 1]} << 8) | d[p]
                                         : Be32(d, p);
      const uint32_t r = (v & nRed) >> Shift(nRed), g = (v & nGreen) >> Shift(nGreen), b = (v & nBlue) >> Shift(nBlue);
      img.vecPixel[size_t{y} * nWidth + x] = (r << 16) | (g << 8) | b;
    }
  }
  return ::testing::AssertionSuccess();
}

IMAGE Frame(const StageHarness& h) {
  IMAGE img{W, H, std::vector<uint32_t>(size_t{W} * H)};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) img.vecPixel[static_cast<size_t>(y * W + x)] = h.Pixel(x, y);
  return img;
}

// The pixels where two images differ, as a bounding box; empty (nRight < nLeft) when equal.
struct BOX {
  int nLeft = W, nTop = H, nRight = -1, nBottom = -1, nCount = 0;
};
BOX Difference(const IMAGE& a, const IMAGE& b) {
  BOX box;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (a.At(x, y) == b.At(x, y)) continue;
      box.nLeft = std::min(box.nLeft, x), box.nRight = std::max(box.nRight, x);
      box.nTop = std::min(box.nTop, y), box.nBottom = std::max(box.nBottom, y);
      ++box.nCount;
    }
  }
  return box;
}

::testing::AssertionResult SameAs(const IMAGE& capture, const IMAGE& frame) {
  if (capture.nWidth != W || capture.nHeight != H)
    return ::testing::AssertionFailure() << "the window is " << capture.nWidth << " x " << capture.nHeight;
  const BOX box = Difference(capture, frame);
  if (box.nCount == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << box.nCount << " pixels differ within (" << box.nLeft << ", " << box.nTop
                                       << ") - (" << box.nRight << ", " << box.nBottom << ")";
}

// Leaves the harness's frame beside the captures (as a binary PPM), to look at after a failure.
void WritePpm(const std::filesystem::path& path, const IMAGE& img) {
  std::ofstream f(path, std::ios::binary);
  f << "P6\n" << img.nWidth << " " << img.nHeight << "\n255\n";
  for (uint32_t v : img.vecPixel) {
    const char rgb[3] = {static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
    f.write(rgb, 3);
  }
}

// The three captures of one drawing path against the harness drawing the same way.
void ExpectTheHarnessFrames(const std::filesystem::path& dir, eDRAW draw) {
  IMAGE title, titleDown, map;
  ASSERT_TRUE(ReadXwd(dir / "title.xwd", title));
  ASSERT_TRUE(ReadXwd(dir / "title_down.xwd", titleDown));
  ASSERT_TRUE(ReadXwd(dir / "map.xwd", map));

  SceneHarness h(eGlyphMode::FreeType, draw);  // text in the game's own faces, as the window shows it
  // The world map, as start-up loads it (the harness itself starts without one).
  const cWorldMapData mapSaved = g_WorldMapData;
  struct RESTORE {
    const cWorldMapData& map;
    ~RESTORE() { g_WorldMapData = map; }
  } restore{mapSaved};
  ASSERT_TRUE(g_WorldMapData.Load(g_astrPath[PATH_WORLDMAP]));
  h.SetPixels(true);
  h.StartTitle();
  h.Run("40");
  const IMAGE frameTitle = Frame(h);
  EXPECT_TRUE(SameAs(title, frameTitle)) << "title";
  if (::testing::Test::HasFailure()) WritePpm(dir / "title.harness.ppm", frameTitle);
  h.Run("1 D, 20");
  const IMAGE frameDown = Frame(h);
  EXPECT_TRUE(SameAs(titleDown, frameDown)) << "title after Down (the window moved before it)";
  if (::testing::Test::HasFailure()) WritePpm(dir / "title_down.harness.ppm", frameDown);

  // One Down moves only the hand cursor, from row 0 to row 1 of the menu layer, left of it.
  const TITLELAYOUT& layout = TitleLayout();
  const BOX moved = Difference(title, titleDown);
  EXPECT_GT(moved.nCount, 0);
  EXPECT_LT(moved.nRight, layout.nMenuX + 32) << "something right of the cursor column changed";
  EXPECT_GE(moved.nTop, layout.nMenuY - 16);
  EXPECT_LT(moved.nBottom, layout.nMenuY + 64) << "the cursor left rows 0 and 1";

  // NEW GAME: up to row 0 and confirm; the world map fades in. Its walker takes turns between two
  // pictures, so the capture must equal one of the frames of a whole turn.
  h.Run("1 U, 10, 1 Z, 60");
  std::vector<IMAGE> vecMap;
  bool bFound = false;
  for (int i = 0; i < 90; ++i) {  // a whole turn is 80 frames
    h.Run("1");
    vecMap.push_back(Frame(h));
    bFound = bFound || Difference(map, vecMap.back()).nCount == 0;
  }
  if (!bFound) WritePpm(dir / "map.harness.ppm", vecMap.back());
  EXPECT_TRUE(bFound) << "no frame of the world map equals the capture: "
                      << ::testing::PrintToString(SameAs(map, vecMap.back()).message());
  // The walker stands at (288, 224): the two pictures differ inside its 32 x 32 cell only.
  BOX walker;
  for (const IMAGE& f : vecMap) {
    const BOX b = Difference(vecMap.front(), f);
    if (b.nCount != 0) walker = b;
  }
  ASSERT_GT(walker.nCount, 0) << "the walker never changed its picture";
  EXPECT_GE(walker.nLeft, 288);
  EXPECT_GE(walker.nTop, 224);
  EXPECT_LT(walker.nRight, 288 + 32);
  EXPECT_LT(walker.nBottom, 224 + 32);
}

// Stage 1 started from the command line with DirectDraw in a window: each capture, taken a few
// seconds into play, is one of the frames the harness renders of the same start.
void ExpectTheStageFrames(const std::filesystem::path& dir) {
  std::vector<IMAGE> vecCapture;
  for (const char* szName : {"play1.xwd", "play2.xwd", "play3.xwd"}) {
    IMAGE img;
    ASSERT_TRUE(ReadXwd(dir / szName, img));
    vecCapture.push_back(std::move(img));
  }
  StageHarness h(eGlyphMode::FreeType, eDRAW::DirectDrawWindow);
  h.SetPixels(true, false);
  h.UseStageFile(demo::kStageFile);
  h.Start(eSTART::COMMAND_LINE);
  std::vector<int> vecFound(vecCapture.size(), -1);
  for (int n = 1; n <= 60 * 20; ++n) {
    h.Run("1");
    IMAGE frame;
    for (size_t i = 0; i < vecCapture.size(); ++i) {
      if (vecFound[i] >= 0) continue;
      if (frame.vecPixel.empty()) frame = Frame(h);
      if (Difference(vecCapture[i], frame).nCount == 0) vecFound[i] = n;
    }
    if (std::find(vecFound.begin(), vecFound.end(), -1) == vecFound.end()) break;
  }
  for (size_t i = 0; i < vecCapture.size(); ++i) {
    EXPECT_GE(vecFound[i], 0) << "no frame of the first twenty seconds equals capture " << i + 1;
    if (vecFound[i] < 0) WritePpm(dir / ("play" + std::to_string(i + 1) + ".last.ppm"), Frame(h));
  }
  // The captures were taken a moment apart, in play.
  if (vecFound[0] >= 0 && vecFound[2] >= 0) EXPECT_LT(vecFound[0], vecFound[2]);
}

}  // namespace

TEST(WindowCapture, TheWindowShowsTheFramesTheHarnessRenders) {
  const char* szDir = std::getenv("QM_WINDOW_CAPTURES");
  if (szDir == nullptr || *szDir == 0) GTEST_SKIP() << "no window captures (scripts/window_check.sh makes them)";
  const std::filesystem::path dir(szDir);
  {
    SCOPED_TRACE("Direct3D");
    ExpectTheHarnessFrames(dir / "d3d", eDRAW::Direct3D);
  }
  {
    SCOPED_TRACE("DirectDraw");
    ExpectTheHarnessFrames(dir / "ddraw", eDRAW::DirectDrawWindow);
  }
  {
    SCOPED_TRACE("DirectDraw, stage 1");
    ExpectTheStageFrames(dir / "stage");
  }
}
