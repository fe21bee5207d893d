/*
 * Builds texture stage 0 as four 256-entry tables, one per channel: FillChannel evaluates TexOp
 * for every texel value with non-texture arguments fixed to the diffuse or factor channel.
 * BuildStageLut then flags which channels depend on the texel and which tables are plain identity
 * or modulation.
 */
#include "host/d3d9/texture_stage.h"

#include <cstring>

#include "host/d3d9/tex_op.h"

namespace {

// One channel's table: out[x] is the shaded channel for a texel channel of x. Returns whether the
// channel depends on the texel.
bool FillChannel(DWORD op, DWORD arg1, DWORD arg2, uint8_t dif, uint8_t factor, uint8_t* out) {
  // Any argument other than TFACTOR, CURRENT included, takes the diffuse channel.
  auto constant = [&](DWORD arg) -> uint32_t { return (arg & 0xF) == D3DTA_TFACTOR ? factor : dif; };
  // A texture argument counts only if the op reads it: DISABLE reads neither, SELECTARG2 ignores
  // arg1.
  bool bTex1 = (arg1 & 0xF) == D3DTA_TEXTURE && op != D3DTOP_DISABLE && op != D3DTOP_SELECTARG2;
  bool bTex2 = (arg2 & 0xF) == D3DTA_TEXTURE && op != D3DTOP_DISABLE && op != D3DTOP_SELECTARG1;
  uint32_t c1 = constant(arg1), c2 = constant(arg2);
  // Without a texel input every entry is the same value, so one memset fills the table.
  if (!bTex1 && !bTex2) {
    std::memset(out, static_cast<int>(TexOp(op, c1, c2, dif)), 256);
    return false;
  }
  for (uint32_t x = 0; x < 256; ++x) out[x] = static_cast<uint8_t>(TexOp(op, bTex1 ? x : c1, bTex2 ? x : c2, dif));
  return true;
}

bool IsIdentity(const uint8_t* t) {
  for (int x = 0; x < 256; ++x)
    if (t[x] != x) return false;
  return true;
}
// Whether the table is the texel channel modulated by its value at 255.
bool IsModulate(const uint8_t* t) {
  // Checks against t[255] as the constant: with t[255] = 128, each t[x] must equal Modulate(x,
  // 128).
  for (uint32_t x = 0; x < 256; ++x)
    if (t[x] != pix::Modulate(x, t[255])) return false;
  return true;
}

}  // namespace

void BuildStageLut(const STAGESTATE& st, STAGELUT& out) {
  pix::ARGB dif = pix::FromU32(st.dwDiffuse), tf = pix::FromU32(st.dwFactor);
  d3drow::CHANNELLUT& t = out.lut;
  bool bR = FillChannel(st.dwColourOp, st.dwColourArg1, st.dwColourArg2, dif.r, tf.r, t.r);
  bool bG = FillChannel(st.dwColourOp, st.dwColourArg1, st.dwColourArg2, dif.g, tf.g, t.g);
  bool bB = FillChannel(st.dwColourOp, st.dwColourArg1, st.dwColourArg2, dif.b, tf.b, t.b);
  out.bAlphaTexel = FillChannel(st.dwAlphaOp, st.dwAlphaArg1, st.dwAlphaArg2, dif.a, tf.a, t.a);
  out.bColourTexel = bR || bG || bB;
  out.bColourIdentity = IsIdentity(t.r) && IsIdentity(t.g) && IsIdentity(t.b);
  out.bAlphaIdentity = IsIdentity(t.a);
  out.bColourModulate = IsModulate(t.r) && IsModulate(t.g) && IsModulate(t.b);
  out.bAlphaModulate = IsModulate(t.a);
}
