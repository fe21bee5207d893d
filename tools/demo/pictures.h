// The demo's pictures: the palette picture and the system pictures that start-up, the title, the
// world map and stage play load, drawn simply in the demo palette.
#pragma once
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace demo {

// Small figures drawn into 32 x 32 cells.
inline void DrawHero(cCanvas& c, int x, int y, int nFrame, uint8_t nBody = COL_BLUE) {
  const int nStep = (nFrame % 4 == 1) ? 3 : (nFrame % 4 == 3) ? -3 : 0;
  c.Disc(x + 16, y + 8, 6, COL_ORANGE);                 // head
  c.Fill(x + 10, y + 3, 12, 3, COL_RED);               // cap
  c.Put(x + 18, y + 8, COL_BLACK);                     // eye
  c.Fill(x + 11, y + 14, 10, 9, nBody);                // body
  c.Fill(x + 7, y + 15, 4, 6, COL_ORANGE);             // arms
  c.Fill(x + 21, y + 15, 4, 6, COL_ORANGE);
  c.Fill(x + 12 + nStep, y + 23, 3, 8, COL_NAVY);      // legs
  c.Fill(x + 17 - nStep, y + 23, 3, 8, COL_NAVY);
  c.Frame(x + 11, y + 14, 10, 9, COL_BLACK);
}

inline void DrawSlime(cCanvas& c, int x, int y, int nFrame) {
  const int h = 12 + (nFrame % 2) * 2;
  c.Disc(x + 16, y + 31 - h / 2, h / 2 + 5, COL_GRASS + 10);
  c.Fill(x + 4, y + 31, 24, 1, COL_GRASS + 4);
  c.Fill(x + 11, y + 22, 3, 3, COL_BLACK);
  c.Fill(x + 19, y + 22, 3, 3, COL_BLACK);
}

inline void DrawFlag(cCanvas& c, int x, int y, int nWave) {
  c.Fill(x + 6, y + 2, 3, 29, COL_LIGHTGREY);
  c.Disc(x + 7, y + 2, 2, COL_GOLD + 12);
  for (int j = 0; j < 12; ++j) {
    int w = 18 - j / 2;
    int dx = ((j / 3 + nWave) % 2) ? 1 : 0;
    c.Fill(x + 9 + dx, y + 4 + j, w, 1, COL_RED);
  }
  c.Fill(x + 2, y + 29, 12, 3, COL_DARKGREY);
}

inline void DrawCoin(cCanvas& c, int x, int y, int r, int nFrame) {
  const int w = nFrame % 2 ? r / 2 : r;
  for (int j = -r; j <= r; ++j)
    for (int i = -w; i <= w; ++i)
      if (i * i * r * r <= w * w * (r * r - j * j)) c.Put(x + i, y + j, COL_GOLD + 12);
  c.Fill(x - 1, y - r / 2, 2, r, COL_GOLD + 6);
}

// The palette picture: the transparent colour at the top left, the 256 colours in the 16 x 16
// block of rows 8..23.
inline cCanvas PalettePicture() {
  cCanvas c(16, 24);
  for (int i = 0; i < 256; ++i) c.Put(i % 16, 8 + i / 16, static_cast<uint8_t>(i));
  return c;
}

// A sheet of 16-pixel cells for the codes 0..127, as a debug font.
inline cCanvas DebugPicture() {
  cCanvas c(256, 128);
  for (int code = 32; code < 128; ++code) {
    char s[2] = {static_cast<char>(code), 0};
    c.Text((code % 16) * 16 + 5, (code / 16) * 16 + 4, s, COL_WHITE);
  }
  return c;
}

// Blocks: cell a at ((a / 15) * 32, (a % 15) * 32); cell 0 is no block.
inline cCanvas BlockPicture() {
  cCanvas c(160, 480);
  auto cell = [&](int a, auto fn) { fn((a / 15) * 32, (a % 15) * 32); };
  cell(1, [&](int x, int y) {  // ground
    c.Fill(x, y, 32, 32, COL_EARTH + 8);
    c.Fill(x, y, 32, 7, COL_GRASS + 10);
    c.Fill(x, y + 7, 32, 1, COL_GRASS + 4);
    for (int i = 0; i < 6; ++i) c.Fill(x + (i * 11) % 29, y + 12 + (i * 7) % 17, 3, 2, COL_EARTH + 4);
  });
  cell(2, [&](int x, int y) {  // brick
    c.Fill(x, y, 32, 32, COL_FIRE + 8);
    for (int r = 0; r < 4; ++r) {
      c.Fill(x, y + r * 8 + 7, 32, 1, COL_LIGHTGREY);
      int off = (r % 2) * 8;
      for (int k = 0; k < 3; ++k) c.Fill(x + off + k * 16, y + r * 8, 1, 7, COL_LIGHTGREY);
    }
  });
  cell(3, [&](int x, int y) {  // stone
    c.Fill(x, y, 32, 32, COL_GREYS + 8);
    c.Frame(x, y, 32, 32, COL_GREYS + 3);
    c.Fill(x + 1, y + 1, 30, 2, COL_GREYS + 13);
  });
  cell(4, [&](int x, int y) {  // question block
    c.Fill(x, y, 32, 32, COL_GOLD + 11);
    c.Frame(x, y, 32, 32, COL_BROWN);
    c.Text(x + 11, y + 9, "?", COL_BROWN, 2);
  });
  cell(5, [&](int x, int y) {  // ice
    c.Fill(x, y, 32, 32, COL_SKY + 13);
    c.Line(x + 4, y + 26, x + 26, y + 4, COL_WHITE);
    c.Frame(x, y, 32, 32, COL_SKY + 8);
  });
  cell(6, [&](int x, int y) {  // spikes
    for (int k = 0; k < 4; ++k)
      for (int j = 0; j < 16; ++j) c.Fill(x + k * 8 + j / 4, y + 16 + j, 8 - (j / 4) * 2, 1, COL_LIGHTGREY);
  });
  return c;
}

// Character sheet 1: row a % 15 of sheet a / 15, one frame per 32-pixel column: columns 0..3
// walking, 4..7 the same while invincible, 8..15 the alternative cells.
inline cCanvas CharacterPicture() {
  cCanvas c(512, 480);
  for (int f = 0; f < 16; ++f) {
    const uint8_t nBody = f >= 8 ? COL_GREEN : (f & 4) ? COL_WHITE : COL_BLUE;
    DrawHero(c, f * 32, 1 * 32, f, nBody);
    DrawSlime(c, f * 32, 2 * 32, f);
  }
  return c;
}

// Shots: 16-pixel cells, 8 per row, 30 rows.
inline cCanvas ShotPicture() {
  cCanvas c(128, 480);
  const uint8_t col[8] = {COL_YELLOW, COL_RED, COL_CYAN, COL_GREEN, COL_PINK, COL_WHITE, COL_ORANGE, COL_PURPLE + 12};
  for (int i = 0; i < 8; ++i) {
    c.Disc(i * 16 + 8, 8, 5, col[i]);
    c.Disc(i * 16 + 7, 7, 2, COL_WHITE);
    c.Fill(i * 16 + 2, 16 + 6, 12, 4, col[i]);  // row 1: beams
  }
  return c;
}

// The sword's three 24 x 8 frames side by side, blade pointing left (1) or right (2).
inline cCanvas SwordPicture(bool bRight) {
  cCanvas c(72, 8);
  for (int i = 0; i < 3; ++i) {
    c.Fill(i * 24 + (bRight ? 0 : 6), 3, 18, 2, COL_WHITE);
    c.Fill(i * 24 + (bRight ? 18 : 0), 1, 6, 6, COL_ORANGE);
  }
  return c;
}

// Items: x = (a / 15) * 64 (+ 32 for the second frame), y = (a % 15) * 32.
inline cCanvas ItemPicture() {
  cCanvas c(128, 480);
  for (int f = 0; f < 2; ++f) {
    DrawFlag(c, f * 32, 32, f);
    DrawCoin(c, f * 32 + 16, 64 + 16, 10, f);
    c.Disc(f * 32 + 16, 96 + 16, 9 - f, COL_RED);  // heart-ish life item
    c.Disc(f * 32 + 12, 96 + 12, 2, COL_WHITE);
    c.Fill(f * 32 + 15, 128 + 18, 3, 13, COL_BROWN);  // a sign on its post
    c.Fill(f * 32 + 4, 128 + 4, 25, 14, COL_BROWN);
    c.Fill(f * 32 + 8, 128 + 8 + f, 17, 2, COL_WHITE);
  }
  return c;
}

constexpr const char* kSparkPicture = "bmp\\Spark.bmp";
constexpr const char* kBurstPicture = "bmp\\Burst.bmp";

// The hit spark: a star growing over three 16-dot frames.
inline cCanvas SparkPicture() {
  cCanvas c(48, 16);
  for (int f = 0; f < 3; ++f) {
    const int r = 2 + f * 2;
    c.Fill(f * 16 + 8 - r, 7, 2 * r, 2, COL_YELLOW);
    c.Fill(f * 16 + 7, 8 - r, 2, 2 * r, COL_YELLOW);
    c.Fill(f * 16 + 7, 7, 2, 2, COL_WHITE);
  }
  return c;
}

// The burst: a ring of fire widening over four 32-dot frames.
inline cCanvas BurstPicture() {
  cCanvas c(128, 32);
  for (int f = 0; f < 4; ++f) {
    c.Disc(f * 32 + 16, 16, 5 + f * 3, COL_ORANGE);
    c.Disc(f * 32 + 16, 16, 2 + f * 3, f < 3 ? COL_YELLOW : COL_KEY);
  }
  return c;
}

constexpr const char* kStage1Picture = "bmp\\Stage1.bmp";

// The card stage 1 opens with: "STAGE 1" in large letters with a shadow on a framed band.
inline cCanvas Stage1Picture() {
  cCanvas c(160, 40, COL_NAVY);
  c.Frame(0, 0, 160, 40, COL_WHITE);
  c.TextCentred(0, 0, 160, 40, "STAGE 1", COL_WHITE, 3, COL_BLACK);
  return c;
}

inline cCanvas ItemMiniPicture() {
  cCanvas c(64, 240);
  c.Fill(6, 16 + 2, 2, 13, COL_LIGHTGREY);
  c.Fill(8, 16 + 3, 8, 5, COL_RED);
  DrawCoin(c, 8, 32 + 8, 6, 0);
  c.Disc(8, 48 + 8, 5, COL_RED);
  return c;
}

// Icons: 15 per column of 32-pixel cells.
inline cCanvas MarkPicture() {
  cCanvas c(64, 480);
  for (int n = 1; n < 30; ++n) {
    int x = (n / 15) * 32, y = (n % 15) * 32;
    c.Disc(x + 16, y + 16, 11, static_cast<uint8_t>(COL_SKY + (n * 5) % 16));
    std::string s = std::to_string(n);
    c.TextCentred(x, y, 32, 32, s, COL_WHITE, 2, COL_BLACK);
  }
  return c;
}

// Boxes show the top-left of this picture at their own size, so it covers the whole screen: a
// gradient every 64 rows.
inline cCanvas WindowPicture() {
  cCanvas c(640, 480);
  for (int j = 0; j < 480; ++j)
    for (int i = 0; i < 640; ++i) c.Put(i, j, static_cast<uint8_t>(COL_SKY + (15 - (j % 64) * 16 / 64) / 2 + 1));
  return c;
}

inline cCanvas StatusWindowPicture() {
  cCanvas c(640, 32);
  c.Fill(0, 0, 640, 20, COL_NAVY);
  c.Fill(0, 19, 640, 1, COL_SKY + 12);
  return c;
}

// A text drawn into a picture, centred in its box, with a shadow unless that is the key colour. The
// box is what the text is read against.
struct PICTURETEXT {
  int x, y, w, h;
  const char* sz;
  uint8_t col;
  int scale;
  uint8_t shadow;
};

inline void DrawTexts(cCanvas& c, std::span<const PICTURETEXT> texts) {
  for (const PICTURETEXT& t : texts) c.TextCentred(t.x, t.y, t.w, t.h, t.sz, t.col, t.scale, t.shadow);
}

// The title's words over a sky that darkens upwards, and the keys on the ground left of the menu
// (which the title puts at x 176..432, y 240..466).
inline constexpr PICTURETEXT kTitleTexts[] = {
    {0, 40, 640, 60, "QUILLMARSH", COL_GOLD + 14, 8, COL_NAVY},
    {0, 104, 640, 30, "DEMO PROJECT", COL_WHITE, 4, COL_NAVY},
    {8, 420, 136, 20, "Z: DECIDE", COL_WHITE, 2, COL_BLACK},
    {8, 444, 136, 20, "X: CANCEL", COL_WHITE, 2, COL_BLACK},
};

inline cCanvas TitlePicture() {
  cCanvas c(640, 480);
  c.Gradient(0, 0, 640, 400, COL_SKY, true);
  // Hills and ground.
  for (int x = 0; x < 640; ++x) {
    int h = 330 + ((x * 7) % 97 < 48 ? (x * 7) % 97 : 96 - (x * 7) % 97) / 2;
    c.Fill(x, h, 1, 400 - h, COL_GRASS + 6);
  }
  c.Fill(0, 400, 640, 80, COL_EARTH + 7);
  c.Fill(0, 400, 640, 8, COL_GRASS + 11);
  c.Disc(560, 230, 36, COL_GOLD + 14);
  // Clouds between the words and the menu.
  for (int k = 0; k < 3; ++k) {
    const int x = 40 + k * 190, y = 190 + (k % 2) * 10;
    c.Disc(x, y, 20, COL_WHITE);
    c.Disc(x + 25, y - 5, 26, COL_WHITE);
    c.Disc(x + 52, y + 2, 18, COL_WHITE);
  }
  DrawTexts(c, kTitleTexts);
  DrawHero(c, 80, 368, 1);
  DrawFlag(c, 560, 368, 0);
  return c;
}

inline const char* const kModeNames[7] = {"NEW GAME", "CONTINUE", "CHALLENGE", "FREE PLAY", "REPLAY", "OPTIONS", "EXIT"};

// One 32-pixel row per title menu mode.
inline cCanvas GameModePicture() {
  cCanvas c(224, 224);
  for (int m = 0; m < 7; ++m) {
    c.Fill(2, m * 32 + 2, 220, 28, COL_NAVY);
    c.Frame(2, m * 32 + 2, 220, 28, COL_SKY + 12);
    c.TextCentred(2, m * 32 + 2, 220, 28, kModeNames[m], COL_WHITE, 3, COL_BLACK);
  }
  return c;
}

// Cursors, small icons and the gauges.
inline cCanvas AccessoryPicture() {
  cCanvas c(128, 192);
  for (int j = 0; j < 24; ++j) c.Fill(4, 4 + j, (j < 12 ? j : 24 - j) + 1, 1, COL_GOLD + 13);  // hand: an arrow
  c.Fill(4, 14, 22, 5, COL_GOLD + 13);
  c.Frame(64, 0, 16, 16, COL_WHITE);  // small cursor
  for (int j = 0; j < 10; ++j) c.Fill(67, 3 + j, (j < 5 ? j : 9 - j) + 1, 1, COL_YELLOW);
  c.Disc(8, 56, 6, COL_RED);          // icon at (0, 48)
  c.Disc(24, 56, 6, COL_YELLOW);
  DrawHero(c, 32, 32, 0);
  // The world map's walker, two steps a facing: down (0, 64), up (64, 64), left (64, 96), right (0, 96).
  for (auto [x, y] : {std::pair{0, 64}, std::pair{64, 64}, std::pair{64, 96}, std::pair{0, 96}})
    for (int f = 0; f < 2; ++f) DrawHero(c, x + 32 * f, y, 1 + 2 * f);
  // Gauges: frames at y 128, fills at 144 (normal) and 160 (warning); HP at x 0, SP at x 64.
  for (int g = 0; g < 2; ++g) {
    int x = g * 64;
    c.Fill(x, 128, 50, 16, COL_BLACK);
    c.Frame(x, 128, 50, 16, COL_WHITE);
    c.Fill(x, 144, 50, 16, g == 0 ? static_cast<uint8_t>(COL_GRASS + 11) : static_cast<uint8_t>(COL_SKY + 11));
    c.Fill(x, 160, 50, 16, COL_FIRE + 12);
  }
  return c;
}

inline cCanvas SymbolPicture() {
  cCanvas c(320, 64);
  for (int d = 0; d < 10; ++d) {
    std::string s(1, static_cast<char>('0' + d));
    c.TextCentred(d * 32, 0, 32, 32, s, COL_WHITE, 3, COL_BLACK);
  }
  const char* sym[] = {"x", "+", "-", "/", ":", "!", "?", ".", "*", "P"};
  for (int k = 0; k < 10; ++k) c.TextCentred(k * 32, 32, 32, 32, sym[k], COL_YELLOW, 3, COL_BLACK);
  return c;
}

// The stage's words where the stage scene takes them: the stage, replay and clear words in 128 x 32
// cells down the left, the game-over word in 144 x 32, the start word in 80 x 32 at (160, 0), the
// part-number digits in 32-pixel cells from (0, 128) and the time digits from (0, 160). Each sits on
// a navy plate, so it reads over any part of a stage.
inline std::vector<PICTURETEXT> WordTexts() {
  std::vector<PICTURETEXT> v = {{0, 0, 128, 32, "STAGE", COL_GOLD + 14, 3, COL_BLACK},
                                {0, 32, 128, 32, "REPLAY", COL_GOLD + 14, 3, COL_BLACK},
                                {0, 64, 128, 32, "CLEAR!", COL_GOLD + 14, 3, COL_BLACK},
                                {0, 96, 144, 32, "GAME OVER", COL_WHITE, 2, COL_BLACK},
                                {160, 0, 80, 32, "GO!", COL_WHITE, 3, COL_BLACK}};
  static const char* const kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  for (int d = 0; d < 10; ++d) {
    v.push_back({d * 32, 128, 32, 32, kDigits[d], COL_GOLD + 14, 4, COL_BLACK});
    v.push_back({d * 32, 160, 32, 32, kDigits[d], COL_WHITE, 4, COL_BLACK});
  }
  return v;
}

inline cCanvas WordPicture() {
  cCanvas c(320, 192);
  const std::vector<PICTURETEXT> texts = WordTexts();
  for (const PICTURETEXT& t : texts) c.Fill(t.x, t.y, t.w, t.h, COL_NAVY);
  DrawTexts(c, texts);
  return c;
}

// World-map chips, 5 per row: 0 water, 1 mountain, 2 forest, 3 rock, 4 wall (blocked);
// 5 grass, 6 path, 7 sand, 8 bridge, 9 flowers (open).
inline cCanvas WorldMapChipPicture() {
  cCanvas c(160, 64);
  for (int n = 0; n < 10; ++n) {
    int x = (n % 5) * 32, y = (n / 5) * 32;
    switch (n) {
      case 0:
        c.Fill(x, y, 32, 32, COL_SEA + 8);
        c.Fill(x + 4, y + 10, 8, 1, COL_SEA + 14);
        c.Fill(x + 18, y + 22, 8, 1, COL_SEA + 14);
        break;
      case 1:
        c.Fill(x, y, 32, 32, COL_GRASS + 9);
        for (int j = 0; j < 24; ++j) c.Fill(x + 16 - j / 2 - 2, y + 6 + j, j + 4, 1, COL_EARTH + 6);
        c.Fill(x + 13, y + 6, 6, 4, COL_WHITE);
        break;
      case 2:
        c.Fill(x, y, 32, 32, COL_GRASS + 9);
        c.Disc(x + 10, y + 12, 7, COL_GRASS + 3);
        c.Disc(x + 22, y + 18, 7, COL_GRASS + 3);
        break;
      case 3:
        c.Fill(x, y, 32, 32, COL_GRASS + 9);
        c.Disc(x + 16, y + 18, 10, COL_GREYS + 7);
        break;
      case 4:
        c.Fill(x, y, 32, 32, COL_GREYS + 5);
        for (int r = 0; r < 4; ++r) c.Fill(x, y + r * 8 + 7, 32, 1, COL_GREYS + 2);
        break;
      case 5: c.Fill(x, y, 32, 32, COL_GRASS + 9); break;
      case 6:
        c.Fill(x, y, 32, 32, COL_GRASS + 9);
        c.Fill(x, y + 10, 32, 12, COL_EARTH + 11);
        c.Fill(x + 10, y, 12, 32, COL_EARTH + 11);
        break;
      case 7: c.Fill(x, y, 32, 32, COL_GOLD + 9); break;
      case 8:
        c.Fill(x, y, 32, 32, COL_SEA + 8);
        c.Fill(x, y + 8, 32, 16, COL_EARTH + 9);
        for (int k = 0; k < 4; ++k) c.Fill(x + k * 8, y + 8, 1, 16, COL_EARTH + 4);
        break;
      default:
        c.Fill(x, y, 32, 32, COL_GRASS + 9);
        for (int k = 0; k < 5; ++k) c.Disc(x + 5 + (k * 13) % 24, y + 5 + (k * 7) % 22, 2, k % 2 ? COL_PINK : COL_YELLOW);
        break;
    }
  }
  return c;
}

// Event icons: row = icon number, column 0 not cleared, column 1 cleared. Rows 0..3 are numbered
// discs; row 4 is a closed gate, row 5 an open one.
inline cCanvas WorldEventPicture() {
  cCanvas c(64, 192);
  for (int k = 0; k < 2; ++k) {
    const int x = k * 32;
    c.Fill(x + 2, 4 * 32 + 6, 28, 24, COL_EARTH + 5);  // closed: posts with bars across
    for (int j = 0; j < 4; ++j) c.Fill(x + 4 + j * 7, 4 * 32 + 8, 3, 20, COL_GREYS + 12);
    c.Fill(x + 2, 5 * 32 + 6, 5, 24, COL_EARTH + 5);  // open: the posts only
    c.Fill(x + 25, 5 * 32 + 6, 5, 24, COL_EARTH + 5);
  }
  for (int r = 0; r < 4; ++r) {
    const uint8_t col = r == 0 ? COL_RED : r == 1 ? COL_PURPLE + 10 : r == 2 ? COL_ORANGE : COL_BLUE;
    for (int k = 0; k < 2; ++k) {
      int x = k * 32, y = r * 32;
      c.Disc(x + 16, y + 16, 12, COL_BLACK);
      c.Disc(x + 16, y + 16, 10, k ? static_cast<uint8_t>(COL_GRASS + 12) : col);
      std::string s = k ? "*" : std::to_string(r + 1);
      c.TextCentred(x, y, 32, 32, s, COL_WHITE, 2);
    }
  }
  return c;
}

// The stage's background layer.
inline cCanvas SkyPicture() {
  cCanvas c(320, 480);
  c.Gradient(0, 0, 320, 480, COL_SKY, false);
  c.Disc(60, 90, 16, COL_WHITE);
  c.Disc(82, 84, 22, COL_WHITE);
  c.Disc(106, 92, 15, COL_WHITE);
  c.Disc(230, 200, 14, COL_WHITE);
  c.Disc(250, 194, 18, COL_WHITE);
  return c;
}

// Keyed layers around the sky: rolling hills behind the stage, grass tufts in front of it.
inline cCanvas HillsPicture() {
  cCanvas c(320, 480);
  for (int x = 0; x < 320; ++x) {
    const int t = (x * 5) % 160;
    const int h = 330 + (t < 80 ? t : 160 - t) / 2;
    c.Fill(x, h, 1, 480 - h, COL_GRASS + 5);
    c.Fill(x, h, 1, 3, COL_GRASS + 9);
  }
  return c;
}

inline cCanvas ForegroundPicture() {
  cCanvas c(320, 480);
  for (int x = 0; x < 320; x += 40)
    for (int j = 0; j < 12; ++j) c.Fill(x + j / 2, 468 + j, 12 - j, 1, COL_DARKGREEN);
  return c;
}

// Every picture of the demo with its path in the project folder.
inline std::vector<std::pair<std::string, cCanvas>> DemoPictures() {
  std::vector<std::pair<std::string, cCanvas>> v;
  v.emplace_back("bmp\\plt\\Palette.bmp", PalettePicture());
  v.emplace_back("bmp\\Debug.bmp", DebugPicture());
  v.emplace_back("bmp\\Block.bmp", BlockPicture());
  v.emplace_back("bmp\\Character1.bmp", CharacterPicture());
  // Sheets 2 to 8, which the system loads with sheet 1: every character of the demo is drawn from
  // sheet 1, so these hold one empty cell each.
  for (int n = 2; n <= 8; ++n) v.emplace_back("bmp\\Character" + std::to_string(n) + ".bmp", cCanvas(32, 32));
  v.emplace_back("bmp\\Shot.bmp", ShotPicture());
  v.emplace_back("bmp\\Sword1.bmp", SwordPicture(false));
  v.emplace_back("bmp\\Sword2.bmp", SwordPicture(true));
  v.emplace_back("bmp\\Item.bmp", ItemPicture());
  v.emplace_back(kSparkPicture, SparkPicture());
  v.emplace_back(kBurstPicture, BurstPicture());
  v.emplace_back(kStage1Picture, Stage1Picture());
  v.emplace_back("bmp\\Item_Mini.bmp", ItemMiniPicture());
  v.emplace_back("bmp\\Mark.bmp", MarkPicture());
  v.emplace_back("bmp\\Window.bmp", WindowPicture());
  v.emplace_back("bmp\\StatusWindow.bmp", StatusWindowPicture());
  v.emplace_back("bmp\\Title.bmp", TitlePicture());
  v.emplace_back("bmp\\GameMode.bmp", GameModePicture());
  v.emplace_back("bmp\\Accessory.bmp", AccessoryPicture());
  v.emplace_back("bmp\\Symbol.bmp", SymbolPicture());
  v.emplace_back("bmp\\Word.bmp", WordPicture());
  v.emplace_back("bmp\\WorldMapChip.bmp", WorldMapChipPicture());
  v.emplace_back("bmp\\WorldEvent.bmp", WorldEventPicture());
  v.emplace_back("bmp\\back\\Sky.bmp", SkyPicture());
  v.emplace_back("bmp\\back\\Hills.bmp", HillsPicture());
  v.emplace_back("bmp\\back\\Grass.bmp", ForegroundPicture());
  return v;
}

}  // namespace demo
