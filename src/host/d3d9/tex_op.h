// What one channel of texture stage 0 of the software Direct3D device does with its arguments.
#pragma once
#include <algorithm>
#include <cstdint>

#include "host/d3d9/soft_d3d9.h"
#include "host/pixel_rules.h"

// What one channel of the stage does with its arguments (cur is the diffuse channel).
[[gnu::always_inline]] inline uint32_t TexOp(DWORD op, uint32_t a1, uint32_t a2, uint32_t cur) {
  switch (op) {
    case D3DTOP_DISABLE: return cur;
    case D3DTOP_SELECTARG1: return a1;
    case D3DTOP_SELECTARG2: return a2;
    case D3DTOP_MODULATE2X: return std::min<uint32_t>(255, 2 * pix::Modulate(a1, a2));
    case D3DTOP_MODULATE4X: return std::min<uint32_t>(255, 4 * pix::Modulate(a1, a2));
    case D3DTOP_ADD: return std::min<uint32_t>(255, a1 + a2);
    case D3DTOP_SUBTRACT: return a1 > a2 ? a1 - a2 : 0;
    default: return pix::Modulate(a1, a2);
  }
}
