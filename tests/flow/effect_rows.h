// A character or screen effect row of a kind with its five parameters.
#pragma once
#include <array>
#include <cstdint>

template <class T>
T EffectRow(int32_t nKind, std::array<int32_t, 5> p) {
  T row;
  row.m_nKind = nKind;
  for (int i = 0; i < 5; ++i) row.m_anParam[i] = p[static_cast<size_t>(i)];
  return row;
}
