// The byte pattern the drawing benchmarks fill their pictures with, ours and pixman's alike.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

inline void FillPattern(std::span<uint8_t> v) {
  for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint8_t>(i * 131 + (i >> 9));
}
