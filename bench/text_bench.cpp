// pixman doing the work of `Text1000` (effects_bench.cpp) beside it: 1,000 glyph composites,
// a solid colour through a 16x16 glyph mask onto a 640x480 32-bit frame, 25 lines of 40.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "beside_memcpy.h"

#ifdef QM_HAVE_PIXMAN
#include <pixman.h>

namespace {

constexpr int W = 640, H = 480, CELL = 16, GLYPHS = 40;

void Text1000Pixman(benchmark::State& st) {
  std::vector<uint32_t> vecFrame(static_cast<size_t>(W) * H, 0x00203040u);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, W, H, vecFrame.data(), W * 4);
  pixman_color_t white{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  pixman_image_t* ink = pixman_image_create_solid_fill(&white);
  // forty different glyph masks, about a third of each cell inked
  std::vector<std::vector<uint8_t>> vecMasks(GLYPHS, std::vector<uint8_t>(CELL * CELL));
  std::vector<pixman_image_t*> vecGlyphs;
  for (int g = 0; g < GLYPHS; ++g) {
    for (int i = 0; i < CELL * CELL; ++i) vecMasks[g][static_cast<size_t>(i)] = ((i * 7 + g * 13) % 3 == 0) ? 255 : 0;
    vecGlyphs.push_back(pixman_image_create_bits(PIXMAN_a8, CELL, CELL,
                                                 reinterpret_cast<uint32_t*>(vecMasks[g].data()), CELL));
  }
  MeasureBesideMemcpy(st, static_cast<size_t>(W) * H * 4, [&] {
    for (int line = 0; line < 25; ++line)
      for (int g = 0; g < GLYPHS; ++g)
        pixman_image_composite32(PIXMAN_OP_OVER, ink, vecGlyphs[static_cast<size_t>(g)], dst, 0, 0, 0, 0, g * CELL,
                                 line * CELL, CELL, CELL);
  });
  for (pixman_image_t* p : vecGlyphs) pixman_image_unref(p);
  pixman_image_unref(ink);
  pixman_image_unref(dst);
}
BENCHMARK(Text1000Pixman)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
