// Every back end draws the picture Direct3D draws: the demo played from one script (the title, the
// world map with the walker on a stage tile, the three stages with their hero, enemies, coins,
// shots, sword, messages, effects, pause menu and clear result, and the options) in Direct3D at 32
// and 16 bits and in DirectDraw at 32 and 16 bits in a window and full screen and at 8 bits full
// screen; each checkpoint's frame is held to Direct3D's at 32 bits, pixel by pixel, within what
// the depth can hold of a colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/title_scene.h"
#include "platform/graphics/device.h"
#include "program/scene_manager.h"
#include "stage/harness/scene_harness.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr int W = 640, H = 480;

using FRAME = std::vector<uint32_t>;  // 0x00RRGGBB, row by row

FRAME Capture(const SceneHarness& h) {
  FRAME f(static_cast<size_t>(W) * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) f[static_cast<size_t>(y) * W + x] = h.Pixel(x, y);
  return f;
}

constexpr int PLAY = cStageScene::STATE_PLAY, PAUSE = cStageScene::STATE_PAUSE, CLEAR = cStageScene::STATE_CLEAR;
constexpr int MENU = 1, ANY = -3;

// One leg of the script: its keys, the scene and state it ends in (checked in the reference play,
// so that the script shows what it names), and the name of the checkpoint (none: no capture),
// captured at its end or, inside a wait that holds the game, nAt frames into the leg.
struct LEG {
  const char* szKeys;
  int nScene, nState;
  const char* szCheck;
  int nAt = 0;
};

// The title, the map and the story's three stages, then the options. Stage 1's run is cut into
// pieces so that the hero, the enemies, the coins, a shot, a hit's spark and burst each stand in a
// captured frame; the pause menu stops play without moving anything on.
const LEG g_aScript[] = {
    {"40", SCENE_TITLE, MENU, "title"},
    {"1 Z, 40", SCENE_WORLDMAP, MENU, "world map"},
    {"1 R, 1, 1 R, 1, 1 R, 1, 5", SCENE_WORLDMAP, MENU, "the walker on stage 1's tile"},
    {"1 Z, 5", SCENE_WORLDMAP, ANY, "the stage question"},
    {"1 U, 1, 1 Z, 60", SCENE_STAGE, ANY, "stage 1's card"},
    {"120", SCENE_STAGE, PLAY, "stage 1: the start"},
    {"1 Space, 10", SCENE_STAGE, PAUSE, "stage 1: the pause menu"},
    {"1 Z, 10", SCENE_STAGE, PLAY, nullptr},
    {"154 R, 12 R Z, 30 R", SCENE_STAGE, PLAY, "stage 1: over the gap"},
    {"36 R, 12 R Z, 30 R, 20 R Z, 28 R", SCENE_STAGE, PLAY, "stage 1: the wall"},
    {"20 R Z, 2 R X, 6 R", SCENE_STAGE, PLAY, "stage 1: a shot"},
    {"2 R X, 6 R, 2 R X, 6 R, 2 R X", SCENE_STAGE, ANY, "stage 1: the hunter hit"},
    {"40 R", SCENE_STAGE, CLEAR, "stage 1: the clear"},
    {"60", SCENE_STAGE, CLEAR, "stage 1: the clear result"},
    {"1 Z, 60", SCENE_WORLDMAP, MENU, nullptr},
    {"1 R, 1, 1 R, 1, 1 R, 1, 1 R, 1, 5", SCENE_WORLDMAP, 2, nullptr},
    {"1 U, 1, 1 Z, 180", SCENE_STAGE, PLAY, "stage 2"},
    {"2 C, 4", SCENE_STAGE, PLAY, "stage 2: the sword"},
    {"120 R", SCENE_STAGE, PLAY, "stage 2: on the way"},
    {"150 R", SCENE_STAGE, CLEAR, nullptr},
    {"60, 1 Z, 181", SCENE_STAGE, PLAY, "stage 2, part 2"},
    {"85 R, 12 R Z, 200 R", SCENE_STAGE, CLEAR, nullptr},
    {"60, 1 Z, 60", SCENE_WORLDMAP, MENU, nullptr},
    {"1 R, 1, 1 R, 1, 1 R, 1, 1 R, 1, 5", SCENE_WORLDMAP, 2, nullptr},
    {"1 U, 1, 1 Z, 180", SCENE_STAGE, PLAY, "stage 3: the boss"},
    {"4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R", SCENE_STAGE, PLAY, "stage 3: shots"},
    {"4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, "
     "4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 4 R X, 4 R, 60, 1 Z, 60",
     SCENE_STAGE, CLEAR, "stage 3: the ending's message", 11 * 8 + 50},
    {"1", SCENE_STAGE, CLEAR, "stage 3: the clear"},
    {"60, 1 Z, 40", SCENE_TITLE, MENU, nullptr},
    {"1 D, 1, 1 D, 1, 1 D, 1, 1 D, 1, 1 D, 1, 1 Z, 30", SCENE_OPTION, MENU, "the options"},
    {nullptr, 0, 0, nullptr},
};

// The checkpoints' frames of one play in a drawing mode.
struct RUN {
  std::vector<std::string> vecName;
  std::vector<FRAME> vecFrame;
  uint32_t uKey = 0;  // the transparent colour (0x00RRGGBB)
};

RUN Play(const DRAWMODE& mode) {
  RUN run;
  SceneHarness h(eGlyphMode::FreeType);  // text in the game's own faces, as the window shows it
  h.UseDrawMode(mode);
  EXPECT_EQ(g_nBpp, mode.nBpp);
  EXPECT_EQ(g_lpDTCon != nullptr, mode.bD3D);
  EXPECT_EQ(g_lpDDrawCon != nullptr, !mode.bD3D);
  if (g_lpDTCon) {
    const RGBTRIPLE& k = g_lpDTCon->rgbTransmit;
    run.uKey = (uint32_t{k.rgbtRed} << 16) | (uint32_t{k.rgbtGreen} << 8) | k.rgbtBlue;
  }
  h.SetPixels(true, false);
  h.StartTitle(TITLE_NEW);
  for (const LEG* leg = g_aScript; leg->szKeys; ++leg) {
    SCOPED_TRACE(leg->szKeys);
    if (leg->szCheck) {
      run.vecName.emplace_back(leg->szCheck);
      run.vecFrame.emplace_back();
    }
    if (leg->szCheck && leg->nAt > 0)
      h.Before(h.ScriptFrames() + leg->nAt, [&h, &run] { run.vecFrame.back() = Capture(h); });
    h.Run(leg->szKeys);
    EXPECT_EQ(g_SceneManager.m_nScene, leg->nScene);
    if (leg->nState != ANY) EXPECT_EQ(SceneHarness::State(), leg->nState);
    if (leg->szCheck && leg->nAt == 0) run.vecFrame.back() = Capture(h);
  }
  return run;
}

struct MODE {
  const char* szName;
  DRAWMODE mode;
  int nTolerance;  // per channel
};

// Leaves a frame as a binary PPM in QM_PARITY_FRAMES, to look at after a failure.
void Keep(const std::string& strName, const FRAME& f) {
  const char* szDir = std::getenv("QM_PARITY_FRAMES");
  if (!szDir || !*szDir) return;
  std::string strFile = strName;
  for (char& c : strFile)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  std::ofstream o(std::filesystem::path(szDir) / (strFile + ".ppm"), std::ios::binary);
  o << "P6\n" << W << " " << H << "\n255\n";
  for (uint32_t v : f) {
    const char rgb[3] = {static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
    o.write(rgb, 3);
  }
}

int ChannelDistance(uint32_t a, uint32_t b) {
  int n = 0;
  for (int s : {0, 8, 16}) n = std::max(n, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
  return n;
}

}  // namespace

TEST(DrawParity, EveryBackEndDrawsWhatDirect3DDraws) {
  const RUN ref = Play(DRAWMODE{true, 32, true});
  const MODE aMode[] = {
      {"Direct3D 16", DRAWMODE{true, 16, true}, 8},
      {"DirectDraw 32 window", DRAWMODE{false, 32, true}, 0},
      {"DirectDraw 32 full screen", DRAWMODE{false, 32, false}, 0},
      {"DirectDraw 16 window", DRAWMODE{false, 16, true}, 8},
      {"DirectDraw 16 full screen", DRAWMODE{false, 16, false}, 8},
      {"DirectDraw 8 full screen", DRAWMODE{false, 8, false}, 0},
  };
  for (size_t i = 0; i < ref.vecFrame.size(); ++i) Keep("ref " + ref.vecName[i], ref.vecFrame[i]);
  for (const MODE& m : aMode) {
    // Under the sanitizers (many times slower) one DirectDraw mode of each depth is enough to look for
    // memory faults; the plain build compares every mode.
    const bool bOnePerDepth = m.mode.nBpp == 8 || (m.mode.nBpp == 32 && m.mode.bWindow) ||
                              (m.mode.nBpp == 16 && !m.mode.bWindow && !m.mode.bD3D);
    if (kSanitized && !bOnePerDepth) continue;
    SCOPED_TRACE(m.szName);
    const RUN run = Play(m.mode);
    ASSERT_EQ(run.vecFrame.size(), ref.vecFrame.size());
    for (size_t i = 0; i < ref.vecFrame.size(); ++i) {
      SCOPED_TRACE(ref.vecName[i]);
      const FRAME& a = ref.vecFrame[i];
      const FRAME& b = run.vecFrame[i];
      int nDiffer = 0, nMax = 0, nFirst = -1, nKey = 0;
      for (size_t p = 0; p < a.size(); ++p) {
        // The transparent colour must never show where Direct3D shows a picture.
        if (ChannelDistance(b[p], ref.uKey) <= m.nTolerance && ChannelDistance(a[p], ref.uKey) > m.nTolerance) ++nKey;
        const int d = ChannelDistance(a[p], b[p]);
        nMax = std::max(nMax, d);
        if (d > m.nTolerance) {
          if (nFirst < 0) nFirst = static_cast<int>(p);
          ++nDiffer;
        }
      }
      if (nDiffer || nKey) Keep(std::string(m.szName) + " " + ref.vecName[i], b);
      EXPECT_EQ(nKey, 0) << "pixels of the transparent colour";
      EXPECT_EQ(nDiffer, 0) << "the largest difference " << nMax << "; the first at (" << nFirst % W << ", "
                            << nFirst / W << ")";
    }
  }
}
