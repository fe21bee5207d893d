// Texture stage 0 of the software Direct3D device as one table per channel.
#pragma once
#include <cstdint>

#include "host/d3d9/quad_rows.h"
#include "host/wintypes.h"

// The stage state a draw is shaded with.
struct STAGESTATE {
  DWORD dwColourOp, dwColourArg1, dwColourArg2, dwAlphaOp, dwAlphaArg1, dwAlphaArg2;
  DWORD dwDiffuse, dwFactor;
  bool operator==(const STAGESTATE&) const = default;
};

// The stage as tables: each shaded channel is a function of the same channel of the texel alone.
struct STAGELUT {
  d3drow::CHANNELLUT lut;
  bool bColourIdentity = false;  // r, g, b come through unchanged
  bool bAlphaIdentity = false;
  bool bColourTexel = false;     // r, g or b depends on the texel at all
  bool bAlphaTexel = false;
  bool bColourModulate = false;  // r, g and b are the texel's times a constant: lut[x] = x*c/255
  bool bAlphaModulate = false;
};
void BuildStageLut(const STAGESTATE& st, STAGELUT& out);
