// The fast quad of the software Direct3D device against the per-pixel reference: random draws,
// from a fixed seed, must leave identical bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <cstring>
#include <random>
#include <span>
#include <vector>

#include "host/d3d9/quad_rows.h"
#include "host/d3d9/soft_d3d9.h"

namespace {

std::vector<uint8_t> Copy(std::span<const uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// The texture stage's colour and alpha operations and their arguments.
void SetStage(SoftD3D9Device& dev, DWORD cop, DWORD c1, DWORD c2, DWORD aop, DWORD a1, DWORD a2) {
  dev.SetTextureStageState(0, D3DTSS_COLOROP, cop);
  dev.SetTextureStageState(0, D3DTSS_COLORARG1, c1);
  dev.SetTextureStageState(0, D3DTSS_COLORARG2, c2);
  dev.SetTextureStageState(0, D3DTSS_ALPHAOP, aop);
  dev.SetTextureStageState(0, D3DTSS_ALPHAARG1, a1);
  dev.SetTextureStageState(0, D3DTSS_ALPHAARG2, a2);
}

constexpr D3DFORMAT FORMATS[] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5};
constexpr DWORD OPS[] = {D3DTOP_DISABLE, D3DTOP_SELECTARG1, D3DTOP_SELECTARG2, D3DTOP_MODULATE,
                         D3DTOP_MODULATE2X, D3DTOP_MODULATE4X, D3DTOP_ADD, D3DTOP_SUBTRACT};
constexpr DWORD ARGS[] = {D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTA_TFACTOR};
constexpr uint32_t ALPHAS[] = {0, 1, 128, 254, 255};

class cQuadDiff {
 public:
  explicit cQuadDiff(uint32_t nSeed) : m_rng(nSeed) {
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 8;
    pp.BackBufferHeight = 8;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    m_d3d = SoftD3D9::Create(32);
    m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, m_dev);
  }

  int Rand(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
  template <class T, size_t N>
  T Pick(const T (&a)[N]) { return a[Rand(0, static_cast<int>(N) - 1)]; }

  // A side: mostly small, sometimes up to 700, odd and even alike.
  int Side(bool bLong) { return bLong ? Rand(1, 700) : Rand(1, 24); }

  // Random bytes, with alphas drawn mostly from the edge values.
  void Fill(SoftD3DSurface& s) {
    std::span<uint8_t> v = s.Bits();
    for (uint8_t& b : v) b = static_cast<uint8_t>(m_rng());
    if (s.PixFmt() == pix::Fmt::A8R8G8B8 && Rand(0, 3) != 0) {
      bool bKeyOnly = Rand(0, 1) == 0;
      for (size_t i = 3; i < v.size(); i += 4)
        v[i] = static_cast<uint8_t>(bKeyOnly ? (Rand(0, 1) ? 255 : 0) : Pick(ALPHAS));
    }
  }

  PD3DTEXTURE Texture(int w, int h, D3DFORMAT fmt, bool bTarget) {
    PD3DTEXTURE tex;
    m_dev->CreateTexture(static_cast<UINT>(w), static_cast<UINT>(h), 1, bTarget ? D3DUSAGE_RENDERTARGET : 0, fmt,
                         bTarget ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED, tex);
    Fill(tex->Level0());
    return tex;
  }

  // The texture stage as the graphics layer sets it, or anything at all.
  void Stage() {
    auto set = [&](DWORD cop, DWORD c1, DWORD c2, DWORD aop, DWORD a1, DWORD a2) {
      SetStage(*m_dev, cop, c1, c2, aop, a1, a2);
    };
    switch (Rand(0, 6)) {
      case 0:  // blits: colour operation of the caller, alpha from the texture or switched off
        set(Pick(OPS), D3DTA_TEXTURE, D3DTA_DIFFUSE, Rand(0, 3) ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE, D3DTA_TEXTURE,
            D3DTA_DIFFUSE);
        break;
      case 1: set(D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE); break;
      case 2:  // alpha blit
        set(D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
        break;
      case 3:  // fade
        set(D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_DIFFUSE);
        break;
      case 4:  // batched rectangles
        set(D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
        break;
      case 5:  // colour fill
        set(D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_TFACTOR);
        break;
      default: set(Pick(OPS), Pick(ARGS), Pick(ARGS), Pick(OPS), Pick(ARGS), Pick(ARGS)); break;
    }
    m_dev->SetRenderState(D3DRS_TEXTUREFACTOR, static_cast<DWORD>(m_rng()));
    m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, Rand(0, 4) != 0);
  }

  DWORD Diffuse() {
    uint32_t a = Rand(0, 4) ? Pick(ALPHAS) : static_cast<uint32_t>(Rand(0, 255));
    uint32_t rgb = Rand(0, 2) == 0 ? 0xFFFFFFu : Rand(0, 1) ? static_cast<uint32_t>(m_rng()) & 0xFFFFFF : 0;
    return (a << 24) | rgb;
  }

  // One random draw through both routines; false (with a note) when they differ.
  bool Case(int nCase) {
    bool bLong = Rand(0, 9) == 0;
    int W = Side(bLong && Rand(0, 1)), H = Side(bLong && W <= 24);
    D3DFORMAT fmtDst = Pick(FORMATS);
    PD3DTEXTURE target = Texture(W, H, fmtDst, true);
    PD3DSURFACE rt;
    target->GetSurfaceLevel(0, rt);
    m_dev->SetRenderTarget(0, rt);
    int TW = 1, TH = 1;
    PD3DTEXTURE tex;
    int nTex = Rand(0, 9);
    if (nTex == 0) {
      tex = target;  // drawing from the target onto itself
      TW = W;
      TH = H;
    } else if (nTex > 1) {
      bool bLongTex = Rand(0, 9) == 0;
      TW = Side(bLongTex);
      TH = Side(false);
      tex = Texture(TW, TH, Pick(FORMATS), false);
    }
    m_dev->SetTexture(0, tex);
    Stage();
    DWORD dif = Diffuse();
    // Destination rectangle, clipped anywhere; source rectangle, wrapped, scaled or mirrored.
    int w = Rand(0, 9) == 0 ? -Side(false) : Rand(1, W + 8), h = Rand(0, 9) == 0 ? -Side(false) : Rand(1, H + 8);
    int x = Rand(-std::abs(w) - 2, W + 1), y = Rand(-std::abs(h) - 2, H + 1);
    bool bScale = Rand(0, 2) == 0;
    int sw = bScale ? Rand(1, 2 * TW + 2) : std::abs(w), sh = bScale ? Rand(1, 2 * TH + 2) : std::abs(h);
    if (Rand(0, 5) == 0) sw = -sw;
    if (Rand(0, 5) == 0) sh = -sh;
    int sx = Rand(-TW, 2 * TW), sy = Rand(-TH, 2 * TH);
    float x0 = x - 0.5f, y0 = y - 0.5f, x1 = x + w - 0.5f, y1 = y + h - 0.5f;
    float u0 = float(sx) / TW, v0 = float(sy) / TH, u1 = float(sx + sw) / TW, v1 = float(sy + sh) / TH;
    TLVERTEX q[4] = {{x0, y0, 0, 1, dif, u0, v0}, {x0, y1, 0, 1, dif, u0, v1}, {x1, y0, 0, 1, dif, u1, v0},
                     {x1, y1, 0, 1, dif, u1, v1}};
    if (Rand(0, 19) == 0) {  // a turned quad: a parallelogram
      q[1].x += 0.75f * static_cast<float>(h);
      q[3].x += 0.75f * static_cast<float>(h);
    }
    // Plainly, then under a clear of a colour made from the case's number: there the fast draw
    // clears as it draws, and the reference is a Clear of the pixels whose centres lie within the
    // corners' bounds followed by the plain draw.
    const std::vector<uint8_t> vecBefore = Copy(rt->Bits());
    std::vector<uint8_t> vecFast;
    bool bClearUnder = false;
    // Every other case draws the quad twice in a row, as a stack of copies does.
    const int nDraws = nCase % 2 == 0 ? 1 : 2;
    for (const DWORD dwClear : {DWORD{0}, 0x9E3779B9u * static_cast<DWORD>(nCase + 1)}) {
      bClearUnder = dwClear != 0;
      std::ranges::copy(vecBefore, rt->Bits().begin());
      m_dev->SetClearUnderQuads(bClearUnder, dwClear);
      for (int k = 0; k < nDraws; ++k) m_dev->DrawQuad(q);
      m_dev->SetClearUnderQuads(false, 0);
      vecFast = Copy(rt->Bits());
      std::ranges::copy(vecBefore, rt->Bits().begin());
      for (int k = 0; k < nDraws; ++k) {
        if (bClearUnder) ClearBounds(q, dwClear);
        m_dev->DrawQuadReference(q);
      }
      if (vecFast != Copy(rt->Bits())) break;
    }
    if (vecFast == Copy(rt->Bits())) return true;
    size_t i = 0;
    while (vecFast[i] == rt->Bits()[i]) ++i;
    ADD_FAILURE() << "case " << nCase << (bClearUnder ? " under a clear" : "") << ": target " << W << "x" << H
                  << " fmt " << fmtDst << ", texture "
                  << (tex ? tex->Level0().GetDesc().Format : 0) << " " << TW << "x" << TH << (tex == target ? " (self)" : "")
                  << ", dst " << x << "," << y << " " << w << "x" << h << ", src " << sx << "," << sy << " " << sw << "x"
                  << sh << ", diffuse " << std::hex << dif << ", blend " << m_dev->RenderState(D3DRS_ALPHABLENDENABLE)
                  << std::dec << ", first byte " << i << ": fast " << int(vecFast[i]) << " reference "
                  << int(rt->Bits()[i]);
    return false;
  }

  // Clears the pixels whose centres lie within the bounds of the quad's corners.
  void ClearBounds(const TLVERTEX* q, DWORD dwColor) {
    float fx0 = q[0].x, fy0 = q[0].y, fx1 = q[0].x, fy1 = q[0].y;
    for (int i = 1; i < 4; ++i) {
      fx0 = std::min(fx0, q[i].x);
      fy0 = std::min(fy0, q[i].y);
      fx1 = std::max(fx1, q[i].x);
      fy1 = std::max(fy1, q[i].y);
    }
    auto edge = [](float f) { return static_cast<LONG>(std::ceil(f)); };
    const RECT rc{edge(fx0), edge(fy0), edge(fx1), edge(fy1)};
    m_dev->Clear(1, &rc, D3DCLEAR_TARGET, dwColor, 1.0f, 0);
  }

 private:
  std::mt19937 m_rng;
  std::unique_ptr<SoftD3D9> m_d3d;

 public:
  std::unique_ptr<SoftD3D9Device> m_dev;
};

// A sprite drawn twice at one place with something between the draws: whatever comes between, the
// fast draws leave the reference's bytes (a repeated draw may be left out only when it would change
// nothing).
TEST(QuadDrawDiff, ASpriteDrawnAgainAfterAChangeMatchesReference) {
  cQuadDiff diff(11);
  SoftD3D9Device& dev = *diff.m_dev;
  constexpr int W = 8, H = 8;
  PD3DTEXTURE target = diff.Texture(W, H, D3DFMT_X8R8G8B8, true), other = diff.Texture(W, H, D3DFMT_X8R8G8B8, true);
  PD3DSURFACE rt, rtOther;
  target->GetSurfaceLevel(0, rt);
  other->GetSurfaceLevel(0, rtOther);
  PD3DTEXTURE tex = diff.Texture(4, 4, D3DFMT_A1R5G5B5, false), tex2 = diff.Texture(4, 4, D3DFMT_A1R5G5B5, false);
  PD3DTEXTURE half = diff.Texture(4, 4, D3DFMT_A8R8G8B8, false), keyed = diff.Texture(4, 4, D3DFMT_A8R8G8B8, false);
  for (size_t i = 3; i < half->Level0().Bits().size(); i += 4) {
    half->Level0().Bits()[i] = 128;
    keyed->Level0().Bits()[i] = i % 8 == 3 ? 0 : 255;
  }
  auto quad = [](float x, float y, DWORD dif) {
    return std::array<TLVERTEX, 4>{TLVERTEX{x, y, 0, 1, dif, 0, 0}, {x, y + 4, 0, 1, dif, 0, 1},
                                   {x + 4, y, 0, 1, dif, 1, 0}, {x + 4, y + 4, 0, 1, dif, 1, 1}};
  };
  const auto q = quad(1.5f, 1.5f, 0xFFFFFFFF);
  auto q2 = q;  // the second draw's quad
  D3DLOCKED_RECT locked{};
  auto stage = [&](PD3DTEXTURE t) {
    dev.SetRenderTarget(0, rt);
    dev.SetTexture(0, t);
    SetStage(dev, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    dev.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev.SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF808080);
  };
  using DRAW = void (SoftD3D9Device::*)(const TLVERTEX*);
  struct CASE {
    const char* szName;
    PD3DTEXTURE* pTex;
    std::function<void(DRAW)> between;
    std::function<void()> before = [] {};  // before the first draw
    std::function<void()> after = [] {};   // after the second
  };
  const CASE aCase[] = {
      {"nothing", &tex, [](DRAW) {}},
      {"the texture rewritten", &tex, [&](DRAW) { tex->Level0().Bits()[1] ^= 0x7F; }},
      {"the texture written through a lock",
       &tex,
       [&](DRAW) {
         D3DLOCKED_RECT lr{};
         ASSERT_EQ(tex->Level0().LockRect(&lr, nullptr, 0), D3D_OK);
         static_cast<uint8_t*>(lr.pBits)[0] ^= 0x55;
         tex->Level0().UnlockRect();
       }},
      {"the target cleared under it",
       &tex,
       [&](DRAW) {
         const RECT rc{2, 2, 4, 4};
         dev.Clear(1, &rc, D3DCLEAR_TARGET, 0x00ABCDEF, 1.0f, 0);
       }},
      {"another sprite over it",
       &tex,
       [&](DRAW draw) {
         dev.SetTexture(0, tex2);
         (dev.*draw)(quad(2.5f, 2.5f, 0xFFFFFFFF).data());
         dev.SetTexture(0, tex);
       }},
      {"a draw on another target",
       &tex,
       [&](DRAW draw) {
         dev.SetRenderTarget(0, rtOther);
         (dev.*draw)(q.data());
         dev.SetRenderTarget(0, rt);
       }},
      {"the colour operation changed", &tex,
       [&](DRAW) { dev.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR); }},
      {"blending by a texture of half alpha", &half, [](DRAW) {}},
      {"blending by a texture keyed by its alpha", &keyed, [](DRAW) {}},
      {"blending by a keyed texture given half alpha",
       &keyed,
       [&](DRAW) {
         dev.SetRenderState(D3DRS_TEXTUREFACTOR, 0x80808080);
         dev.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
         dev.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
       }},
      {"another texture given half alpha",
       &tex,
       [&](DRAW) {
         dev.SetTexture(0, half);
         dev.SetRenderState(D3DRS_TEXTUREFACTOR, 0x80808080);
         dev.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
       }},
      {"blending switched off", &tex, [&](DRAW) { dev.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE); }},
      {"the texture factor of a fill changed",
       &tex,
       [&](DRAW) { dev.SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF204060); },
       [&] {
         SetStage(dev, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTOP_SELECTARG2, D3DTA_TEXTURE,
                  D3DTA_TFACTOR);
       }},
      {"the first corner's colour changed", &tex, [&](DRAW) { q2[0].diffuse = 0xFF00FF00; }},
      {"clearing under quads switched on",
       &tex,
       [&](DRAW draw) {
         const RECT rc{2, 2, 6, 6};  // the pixels whose centres lie within the quad's corners
         if (draw == &SoftD3D9Device::DrawQuad) dev.SetClearUnderQuads(true, 0x123456);
         else dev.Clear(1, &rc, D3DCLEAR_TARGET, 0x123456, 1.0f, 0);
       },
       [] {},
       [&] { dev.SetClearUnderQuads(false, 0); }},
      {"the texture written through a lock held over both draws",
       &tex,
       [&](DRAW) { static_cast<uint8_t*>(locked.pBits)[0] ^= 0x55; },
       [&] { ASSERT_EQ(tex->Level0().LockRect(&locked, nullptr, 0), D3D_OK); },
       [&] { tex->Level0().UnlockRect(); }},
  };
  const std::vector<uint8_t> vecBefore = Copy(rt->Bits()), vecOtherBefore = Copy(rtOther->Bits());
  const std::vector<uint8_t> vecTex = Copy(tex->Level0().Bits());
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.szName);
    std::vector<uint8_t> vecFast;
    for (DRAW draw : {&SoftD3D9Device::DrawQuad, &SoftD3D9Device::DrawQuadReference}) {
      std::ranges::copy(vecBefore, rt->Bits().begin());
      std::ranges::copy(vecOtherBefore, rtOther->Bits().begin());
      std::ranges::copy(vecTex, tex->Level0().Bits().begin());
      stage(*c.pTex);
      q2 = q;
      c.before();
      (dev.*draw)(q.data());
      c.between(draw);
      (dev.*draw)(q2.data());
      c.after();
      if (draw == &SoftD3D9Device::DrawQuad) vecFast = Copy(rt->Bits());
    }
    EXPECT_EQ(vecFast, Copy(rt->Bits()));
  }
}

// Each width of keyed group the processor allows: sixteen, eight, one by one.
constexpr int KEYED_GROUPS[] = {16, 8, 1};

struct KEYEDGROUP {
  explicit KEYEDGROUP(int n) { SoftD3D9Config().nKeyedGroup = n; }
  ~KEYEDGROUP() { SoftD3D9Config().nKeyedGroup = 16; }
};

TEST(QuadDrawDiff, FastDrawMatchesReferenceOnRandomCases) {
  for (int nGroup : KEYED_GROUPS) {
    SCOPED_TRACE(testing::Message() << "keyed group " << nGroup);
    KEYEDGROUP group(nGroup);
    cQuadDiff diff(20261212);
    int nFailed = 0;
    for (int k = 0; k < 4000 && nFailed < 5; ++k) nFailed += diff.Case(k) ? 0 : 1;
    EXPECT_EQ(nFailed, 0);
  }
}

}  // namespace

namespace {

// Wide keyed quads blending by their texels' own alpha: rows whose alphas are all 0 or 255 are keyed
// straight from the texture, a row with one alpha between them is blended, and both must give the
// reference's bytes, on every target format, also for rows longer than a chunk, wherever in the
// row the blended texel lies (first texel, last of a group of eight, first of the next, middle,
// last drawn).
TEST(QuadDrawDiff, KeyedRowsBesideOneBlendedRowMatchReference) {
  cQuadDiff diff(7);
  SoftD3D9Device& dev = *diff.m_dev;
  constexpr int W = 300, H = 6;
  struct MID {
    int nRow, nColumn;  // row -1: none
  };
  constexpr MID kMids[] = {{-1, 0}, {0, W / 2}, {3, W / 2}, {H - 2, W / 2}, {1, 0}, {2, 7}, {2, 8}, {4, W - 2}};
  for (int nGroup : KEYED_GROUPS) {
    SCOPED_TRACE(testing::Message() << "keyed group " << nGroup);
    KEYEDGROUP group(nGroup);
    for (D3DFORMAT fmtDst : FORMATS) {
      for (const MID& mid : kMids) {  // row H - 1 and column W - 1 are cut off
        const int nMidRow = mid.nRow;
        PD3DTEXTURE target = diff.Texture(W, H, fmtDst, true), tex = diff.Texture(W, H, D3DFMT_A8R8G8B8, false);
        std::span<uint8_t> vecTex = tex->Level0().Bits();
        for (size_t i = 3; i < vecTex.size(); i += 4) vecTex[i] = (i / 4) % 3 == 0 ? 0 : 255;
        if (nMidRow >= 0) vecTex[static_cast<size_t>(nMidRow * W + mid.nColumn) * 4 + 3] = 128;
        PD3DSURFACE rt;
        target->GetSurfaceLevel(0, rt);
        dev.SetRenderTarget(0, rt);
        dev.SetTexture(0, tex);
        dev.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        dev.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        dev.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        dev.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        dev.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        // Placed one pixel in, so the quad is cut at its right and bottom edges.
        const float x0 = 0.5f, y0 = 0.5f, x1 = W + 0.5f, y1 = H + 0.5f;
        TLVERTEX q[4] = {{x0, y0, 0, 1, 0xFFFFFFFF, 0, 0}, {x0, y1, 0, 1, 0xFFFFFFFF, 0, 1},
                         {x1, y0, 0, 1, 0xFFFFFFFF, 1, 0}, {x1, y1, 0, 1, 0xFFFFFFFF, 1, 1}};
        const std::vector<uint8_t> vecBefore = Copy(rt->Bits());
        for (const bool bClearUnder : {false, true}) {
          std::ranges::copy(vecBefore, rt->Bits().begin());
          dev.SetClearUnderQuads(bClearUnder, 0x123456);
          dev.DrawQuad(q);
          dev.SetClearUnderQuads(false, 0);
          std::vector<uint8_t> vecFast = Copy(rt->Bits());
          std::ranges::copy(vecBefore, rt->Bits().begin());
          if (bClearUnder) diff.ClearBounds(q, 0x123456);
          dev.DrawQuadReference(q);
          EXPECT_EQ(vecFast, Copy(rt->Bits())) << "target format " << fmtDst << ", blended texel " << nMidRow << ", "
                                         << mid.nColumn << (bClearUnder ? ", under a clear" : "");
          EXPECT_NE(vecFast, vecBefore);
        }
      }
    }
  }
}

}  // namespace

// The 16-bit division the 16-bit rows blend and narrow with: the exact quotient for every value a
// blend (at most 255 * 255 + 127) or a narrowing to 5 or 6 bits can give it.
TEST(QuadDrawDiff, SixteenBitDivisionIsExactOverItsInputs) {
  for (uint32_t x = 0; x <= 255 * 255 + 127; ++x)
    ASSERT_EQ(d3drow::Div255x16(static_cast<uint16_t>(x)), x / 255) << x;
}
