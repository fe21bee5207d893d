/*
 * Builds quads turned about a centre, gets their bounds from Parallelogram on a 640x480 target,
 * and runs ParallelogramRow twice over each sampled row, once without and once with its trailing
 * true argument. Both runs must agree on which pixels are in and, for pixels in, on texel column
 * and row; texels of pixels out are not compared. Six fixed quads come first, then 300 random ones
 * from a fixed seed, so any failure repeats.
 */
#include "host/d3d9/parallelogram_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// A quad turned by dAngle degrees about (cx, cy) and stretched, sampling [u0, u1) x [v0, v1).
struct TURNED {
  double dAngle, cx, cy, w, h;
  float u0, u1, v0, v1;
};

void MakeTurned(const TURNED& t, TLVERTEX* q) {
  // The constant is pi/180, turning degrees into radians for the rotation by c and s.
  const double a = t.dAngle * 0.017453292519943278, c = std::cos(a), s = std::sin(a);
  auto corner = [&](double dx, double dy, float u, float v) {
    return TLVERTEX{static_cast<float>(t.cx - 0.5 + dx * c - dy * s), static_cast<float>(t.cy - 0.5 + dx * s + dy * c),
                    0, 1, 0xFFFFFFFF, u, v};
  };
  const double hw = t.w / 2, hh = t.h / 2;
  // Before turning, the corners go top-left, bottom-left, top-right, bottom-right, each with its
  // own u and v.
  q[0] = corner(-hw, -hh, t.u0, t.v0);
  q[1] = corner(-hw, hh, t.u0, t.v1);
  q[2] = corner(hw, -hh, t.u1, t.v0);
  q[3] = corner(hw, hh, t.u1, t.v1);
}

}  // namespace

// Rows of turned quads give the same coverage and texels four pixels at a time as one at a time:
// angles all round, odd sizes, textures sampled inside, mirrored and wrapping, rows cut anywhere.
TEST(ParallelogramRow, VectorRowsMatchThePixelByPixelRule) {
  std::mt19937 rng(20261213);
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto side = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const TURNED fixed[] = {
      {15, 320, 240, 640, 480, 0, 1, 0, 1},    {30, 320, 240, 640, 480, 0, 1, 0, 1},
      {90, 100, 50, 33, 7, 1, 0, 0, 1},        {-45, 7, 9, 5, 5, -1, 2, 0.5f, -0.25f},
      {179.5, 60, 60, 101, 3, 0, 0.5f, 2, 3},  {0.001, 40, 40, 31, 17, 0, 1, 0, 1},
  };
  std::vector<TURNED> cases(std::begin(fixed), std::end(fixed));
  for (int i = 0; i < 300; ++i)
    cases.push_back(TURNED{real(-360, 360), real(-50, 700), real(-50, 500), real(0.5, 900), real(0.5, 700),
                           static_cast<float>(real(-2, 2)), static_cast<float>(real(-2, 2)),
                           static_cast<float>(real(-2, 2)), static_cast<float>(real(-2, 2))});
  int nFailures = 0;
  // The run stops after five failures, and the break below reports at most one pixel per row.
  for (size_t c = 0; c < cases.size() && nFailures < 5; ++c) {
    TLVERTEX q[4];
    MakeTurned(cases[c], q);
    PARALLELOGRAM g{};
    // A false return skips the case, so only quads Parallelogram accepts are compared.
    if (!Parallelogram(q, 640, 480, g)) continue;
    const int TW = c < std::size(fixed) ? 64 : side(1, 300), TH = c < std::size(fixed) ? 48 : side(1, 300);
    // The step 1 + c % 7 samples rows: case 3 checks every fourth row, case 6 every row.
    for (int y = g.y0; y <= g.y1; y += 1 + static_cast<int>(c % 7)) {
      // Widening by up to three pixels each side tests pixels beyond the bounds; for g.x0 = 10,
      // g.x1 = 20 and draws 2 and 1, x0 = 8 and n = 14.
      const int x0 = g.x0 - side(0, 3), n = g.x1 + side(0, 3) - x0 + 1;
      if (n <= 0) continue;
      std::vector<uint8_t> in1(static_cast<size_t>(n)), in2(static_cast<size_t>(n));
      std::vector<int> tx1(static_cast<size_t>(n)), ty1(static_cast<size_t>(n)), tx2(static_cast<size_t>(n)),
          ty2(static_cast<size_t>(n));
      ParallelogramRow(q, g, y, x0, n, TW, TH, in1.data(), tx1.data(), ty1.data());
      ParallelogramRow(q, g, y, x0, n, TW, TH, in2.data(), tx2.data(), ty2.data(), true);
      for (int k = 0; k < n; ++k) {
        const size_t i = static_cast<size_t>(k);
        if (in1[i] == in2[i] && (!in1[i] || (tx1[i] == tx2[i] && ty1[i] == ty2[i]))) continue;
        ADD_FAILURE() << "case " << c << " row " << y << " pixel " << x0 + k << ": in " << int(in1[i]) << "/"
                      << int(in2[i]) << " texel " << tx1[i] << "," << ty1[i] << " / " << tx2[i] << "," << ty2[i];
        ++nFailures;
        break;
      }
    }
  }
}
