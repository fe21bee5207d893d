// Where an axis-aligned quad of the software Direct3D device lands, in whole pixels and texels.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "host/d3d9/soft_d3d9.h"

// A texel coordinate wrapped into a texture side of n; one already inside takes no division.
inline int WrapTexel(int64_t t, int n) {
  if (t >= 0 && t < n) return static_cast<int>(t);
  int64_t m = t % n;
  return static_cast<int>(m < 0 ? m + n : m);
}

// floor(d) as an integer, for d within the range of int64_t, without a call into the math library.
inline int64_t FloorToInt(double d) {
  int64_t t = static_cast<int64_t>(d);
  return static_cast<double>(t) > d ? t - 1 : t;
}

// An axis-aligned quad on whole pixels: pixels [X0, X0+w) x [Y0, Y0+h), sampling texel columns
// from U0 towards U1 and rows from V0 towards V1 (either may run backwards).
struct AXISQUAD {
  int64_t X0, Y0, w, h, U0, U1, V0, V1;
};

// An integer when the value is one within float rounding. Where it is, d + 0.5 lies far from the
// next integer, so its floor is the nearest integer without a call into the math library; values
// beyond 2^51 (and those that are no number) take the library's rounding. A value beyond 2^62 is no
// position a quad can be drawn at: none.
[[gnu::always_inline]] inline bool NearInt(double d, int64_t& out) {
  const double r = std::fabs(d) < 0x1p51 ? static_cast<double>(FloorToInt(d + 0.5)) : std::nearbyint(d);
  if (!(std::fabs(d - r) <= 1e-3) || !(std::fabs(r) < 0x1p62)) return false;
  out = static_cast<int64_t>(r);
  return true;
}

// Whether the strip v is an axis-aligned quad on whole pixels and texels of a TW x TH texture.
inline bool AxisQuad(const TLVERTEX* v, int TW, int TH, AXISQUAD& q) {
  bool bAxis = v[0].x == v[1].x && v[2].x == v[3].x && v[0].y == v[2].y && v[1].y == v[3].y && v[0].u == v[1].u &&
               v[2].u == v[3].u && v[0].v == v[2].v && v[1].v == v[3].v;
  int64_t X0, X1, Y0, Y1, U0, U1, V0, V1;
  if (!bAxis || !NearInt(v[0].x + 0.5, X0) || !NearInt(v[2].x + 0.5, X1) || !NearInt(v[0].y + 0.5, Y0) ||
      !NearInt(v[1].y + 0.5, Y1) || !NearInt(double(v[0].u) * TW, U0) || !NearInt(double(v[2].u) * TW, U1) ||
      !NearInt(double(v[0].v) * TH, V0) || !NearInt(double(v[1].v) * TH, V1))
    return false;
  if (X1 < X0) { std::swap(X0, X1); std::swap(U0, U1); }
  if (Y1 < Y0) { std::swap(Y0, Y1); std::swap(V0, V1); }
  q = AXISQUAD{X0, Y0, X1 - X0, Y1 - Y0, U0, U1, V0, V1};
  return true;
}

// Any other quad is taken as a parallelogram from corner 0 along edges 0-2 and 0-1; x0..x1 and
// y0..y1 (inclusive, inside a W x H target) hold every pixel it may cover.
struct PARALLELOGRAM {
  double ex, ey, fx, fy, det;
  int x0, x1, y0, y1;
};

// False when the quad has no area.
inline bool Parallelogram(const TLVERTEX* v, int W, int H, PARALLELOGRAM& g) {
  g.ex = v[2].x - v[0].x, g.ey = v[2].y - v[0].y, g.fx = v[1].x - v[0].x, g.fy = v[1].y - v[0].y;
  g.det = g.ex * g.fy - g.ey * g.fx;
  if (g.det == 0) return false;
  double xs[4] = {v[0].x, v[1].x, v[2].x, v[3].x}, ys[4] = {v[0].y, v[1].y, v[2].y, v[3].y};
  g.x0 = std::max(0, static_cast<int>(std::floor(*std::min_element(xs, xs + 4))));
  g.x1 = std::min(W - 1, static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))));
  g.y0 = std::max(0, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))));
  g.y1 = std::min(H - 1, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))));
  return true;
}

// Whether pixel (x, y) lies inside, and the texel of a TW x TH texture it samples.
inline bool ParallelogramTexel(const TLVERTEX* v, const PARALLELOGRAM& g, int x, int y, int TW, int TH, int& tx,
                               int& ty) {
  double px = x - v[0].x, py = y - v[0].y;
  double a = (px * g.fy - py * g.fx) / g.det, b = (g.ex * py - g.ey * px) / g.det;
  if (a < 0 || a >= 1 || b < 0 || b >= 1) return false;
  double u = v[0].u + a * (v[2].u - v[0].u) + b * (v[1].u - v[0].u);
  double vv = v[0].v + a * (v[2].v - v[0].v) + b * (v[1].v - v[0].v);
  tx = WrapTexel(FloorToInt(u * TW), TW);
  ty = WrapTexel(FloorToInt(vv * TH), TH);
  return true;
}
