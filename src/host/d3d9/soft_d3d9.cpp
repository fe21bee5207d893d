/*
 * The Direct3D 9 object, device, surfaces, textures and buffers of a software renderer, with all
 * pixels held in memory. Surfaces keep packed rows in a pixel store whose stamp changes as it is
 * written; the device binds a render target, one texture and one vertex stream, and each draw
 * reads exactly four vertices of a triangle strip into a quad. Objects created in the default pool
 * are tracked by weak reference against the configured video-memory budget, and Reset succeeds
 * only once every one of them has been released. The device state (OK, LOST, NOTRESET) decides
 * whether clears, draws, copies and presents touch any pixels.
 */
#include "host/d3d9/soft_d3d9.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/d3d9/quad_geometry.h"
#include "host/d3d9/quad_rows.h"
#include "host/d3d9/tex_op.h"
#include "host/present/display.h"

namespace {

// Any format other than the four named ones maps to X8R8G8B8, so callers run KnownFormat first
// wherever a format comes from the application.
pix::Fmt ToPix(D3DFORMAT f) {
  switch (f) {
    case D3DFMT_A8R8G8B8: return pix::Fmt::A8R8G8B8;
    case D3DFMT_R5G6B5: return pix::Fmt::R5G6B5;
    case D3DFMT_X1R5G5B5: return pix::Fmt::X1R5G5B5;
    case D3DFMT_A1R5G5B5: return pix::Fmt::A1R5G5B5;
    default: return pix::Fmt::X8R8G8B8;
  }
}

// These five are the formats that ToPix and the row kernels handle.
bool KnownFormat(D3DFORMAT f) {
  return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8 || f == D3DFMT_R5G6B5 || f == D3DFMT_X1R5G5B5 ||
         f == D3DFMT_A1R5G5B5;
}

}  // namespace

// One settings object for the whole process, built on first use; every query below reads it when
// called.
SoftD3D9Settings& SoftD3D9Config() {
  static SoftD3D9Settings s_settings;
  return s_settings;
}

// ------------------------------------------------------------------------------------ surfaces

SoftD3DSurface::SoftD3DSurface(UINT w, UINT h, D3DFORMAT fmt, D3DPOOL pool, DWORD usage)
    : m_desc{fmt, usage, pool, w, h}, m_fmt(ToPix(fmt)), m_nPitch(static_cast<int>(w) * pix::BytesOf(ToPix(fmt))) {
  // Rows are packed, with pitch = width × bytes per pixel, so the store holds exactly pitch ×
  // height bytes.
  m_bits.Reset(static_cast<size_t>(m_nPitch) * h);
}

// Only A8R8G8B8 can hold an alpha between 0 and 255; a 1-bit or absent alpha always reads as 0 or
// 255, so other formats answer true without scanning.
bool SoftD3DSurface::AlphaIsKey() const {
  if (m_fmt != pix::Fmt::A8R8G8B8) return true;
  const uint64_t nStamp = m_bits.Stamp();
  // The scan result is cached against the store's stamp and reused until the stamp changes.
  if (m_bKeyKnown && m_nKeyStamp == nStamp) return m_bAlphaKey;
  bool bKey = true;
  const size_t nRow = static_cast<size_t>(m_desc.Width) * 4;
  for (UINT y = 0; y < m_desc.Height && bKey; ++y) {
    const uint8_t* p = Row(static_cast<int>(y));
    uint32_t nMid = 0;  // alphas other than 0 and 255 make it non-zero
    // As a byte, alpha + 1 wraps 255 to 0 and turns 0 into 1, so only middle alphas come out above
    // 1 (128 gives 129). The scan stops after the first row that holds one.
    for (size_t i = 3; i < nRow; i += 4) nMid |= static_cast<uint32_t>(static_cast<uint8_t>(p[i] + 1) > 1);
    bKey = nMid == 0;
  }
  m_bAlphaKey = bKey;
  m_nKeyStamp = nStamp;
  m_bKeyKnown = true;
  return bKey;
}

// Only one lock at a time. A rectangle moves the pointer by top rows and left pixels, but Pitch
// stays the full row pitch so the caller can step between rows.
HRESULT SoftD3DSurface::LockRect(D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD) {
  if (m_bLocked || !pLocked) return D3DERR_INVALIDCALL;
  uint8_t* p = m_bits.data();
  if (pRect) p += static_cast<size_t>(pRect->top) * m_nPitch + static_cast<size_t>(pRect->left) * Bpp();
  pLocked->pBits = p;
  pLocked->Pitch = m_nPitch;
  m_bLocked = true;
  return D3D_OK;
}

HRESULT SoftD3DSurface::UnlockRect() {
  if (!m_bLocked) return D3DERR_INVALIDCALL;
  m_bLocked = false;
  m_bits.MarkWritten();  // through the bytes the lock handed out
  return D3D_OK;
}

uint32_t SoftD3DSurface::GetPixel(int x, int y) const {
  // While a whole-surface fill is pending, every pixel reads as the pending value without the
  // bytes being touched.
  if (m_bits.FillPending()) return m_bits.PendingValue();
  return pix::Load(m_bits.data() + static_cast<size_t>(y) * m_nPitch + static_cast<size_t>(x) * Bpp(), Bpp());
}
void SoftD3DSurface::SetPixel(int x, int y, uint32_t v) {
  pix::Store(m_bits.data() + static_cast<size_t>(y) * m_nPitch + static_cast<size_t>(x) * Bpp(), Bpp(), v);
}

HRESULT SoftD3DTexture::GetSurfaceLevel(UINT nLevel, std::shared_ptr<SoftD3DSurface>& out) {
  // Textures have a single level, because CreateTexture rejects more than one.
  if (nLevel != 0) return D3DERR_INVALIDCALL;
  out = m_level0;
  return D3D_OK;
}
HRESULT SoftD3DTexture::GetLevelDesc(UINT nLevel, D3DSURFACE_DESC* pDesc) {
  if (nLevel != 0 || !pDesc) return D3DERR_INVALIDCALL;
  *pDesc = m_level0->GetDesc();
  return D3D_OK;
}

HRESULT SoftD3DBuffer::Lock(UINT nOffset, UINT nSize, void** ppData, DWORD) {
  // The range is checked as offset ≤ size and then nSize ≤ size − offset, so offset + nSize can
  // never wrap. With 64 bytes, offset 60 and size 8 fail because 8 > 4.
  if (!ppData || nOffset > m_vecBytes.size() || nSize > m_vecBytes.size() - nOffset) return D3DERR_INVALIDCALL;
  *ppData = m_vecBytes.data() + nOffset;
  return D3D_OK;
}

// ------------------------------------------------------------------------------ Direct3D object

std::unique_ptr<SoftD3D9> SoftD3D9::Create(UINT) {
  // No object at all when the settings mark the device as unavailable.
  if (!SoftD3D9Config().bAvailable) return nullptr;
  return std::make_unique<SoftD3D9>();
}

HRESULT SoftD3D9::GetDeviceCaps(UINT nAdapter, D3DDEVTYPE type, D3DCAPS9* pCaps) const {
  if (nAdapter != 0 || !pCaps) return D3DERR_INVALIDCALL;
  const SoftD3D9Settings& s = SoftD3D9Config();
  *pCaps = D3DCAPS9{};
  pCaps->DeviceType = type;
  pCaps->Caps2 = s.bDynamicTextures ? D3DCAPS2_DYNAMICTEXTURES : 0;
  pCaps->Caps3 = s.bAlphaFullscreenFlip ? D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD : 0;
  pCaps->TextureCaps = (s.bPow2 ? D3DPTEXTURECAPS_POW2 : 0) | (s.bSquareOnly ? D3DPTEXTURECAPS_SQUAREONLY : 0);
  pCaps->MaxTextureWidth = s.nMaxTextureWidth;
  pCaps->MaxTextureHeight = s.nMaxTextureHeight;
  pCaps->MaxTextureBlendStages = 8;
  pCaps->MaxSimultaneousTextures = 8;
  return D3D_OK;
}

HRESULT SoftD3D9::GetAdapterDisplayMode(UINT nAdapter, D3DDISPLAYMODE* pMode) const {
  if (nAdapter != 0 || !pMode) return D3DERR_INVALIDCALL;
  // The mode's size is the configured client size rather than the desktop's; only the refresh rate
  // and depth come from the desktop, with a 16-bit desktop reported as R5G6B5.
  const cDesktopMode& d = HostDesktop();
  *pMode = D3DDISPLAYMODE{static_cast<UINT>(SoftD3D9Config().nClientWidth),
                          static_cast<UINT>(SoftD3D9Config().nClientHeight), static_cast<UINT>(d.nRefresh),
                          d.nBpp == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8};
  return D3D_OK;
}

HRESULT SoftD3D9::GetAdapterIdentifier(UINT nAdapter, DWORD, D3DADAPTER_IDENTIFIER9* pId) const {
  if (nAdapter != 0 || !pId) return D3DERR_INVALIDCALL;
  *pId = D3DADAPTER_IDENTIFIER9{};
  std::snprintf(pId->Driver, sizeof pId->Driver, "softd3d9");
  std::snprintf(pId->Description, sizeof pId->Description, "Software device");
  int v = SoftD3D9Config().nDDIVersion;
  // The version packs 6 into the top 16 bits, the DDI version + 5 into the next 16 bits and 1 into
  // the low word. A DDI version of 4 gives 0x0006000900000001.
  pId->DriverVersion = (uint64_t{6} << 48) | (uint64_t(static_cast<uint16_t>(v + 5)) << 32) | 1;
  return D3D_OK;
}

HRESULT SoftD3D9::CheckDeviceFormat(UINT nAdapter, D3DDEVTYPE, D3DFORMAT, DWORD dwUsage, DWORD, D3DFORMAT fmt) const {
  if (nAdapter != 0) return D3DERR_INVALIDCALL;
  if (!KnownFormat(fmt)) return D3DERR_NOTAVAILABLE;
  constexpr DWORD kSupported = D3DUSAGE_RENDERTARGET | D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY;
  // Any usage bit other than these three makes the format unavailable; the adapter format is
  // ignored.
  return (dwUsage & ~kSupported) ? D3DERR_NOTAVAILABLE : D3D_OK;
}

HRESULT SoftD3D9::CreateDevice(UINT nAdapter, D3DDEVTYPE type, HWND, DWORD dwBehaviour, D3DPRESENT_PARAMETERS* pParams,
                               std::unique_ptr<SoftD3D9Device>& out) {
  const SoftD3D9Settings& s = SoftD3D9Config();
  // Only a HAL device type is accepted, and each vertex-processing flag must be allowed by the
  // settings.
  if (nAdapter != 0 || type != D3DDEVTYPE_HAL || !pParams) return D3DERR_INVALIDCALL;
  if ((dwBehaviour & D3DCREATE_HARDWARE_VERTEXPROCESSING) && !s.bHardwareVertexProcessing) return D3DERR_NOTAVAILABLE;
  if ((dwBehaviour & D3DCREATE_SOFTWARE_VERTEXPROCESSING) && !s.bSoftwareVertexProcessing) return D3DERR_NOTAVAILABLE;
  if (!KnownFormat(pParams->BackBufferFormat)) return D3DERR_NOTAVAILABLE;
  // A windowed device with a zero size takes the client size. This is written back into the
  // caller's parameters before the device copies them.
  if (pParams->Windowed && pParams->BackBufferWidth == 0) pParams->BackBufferWidth = static_cast<UINT>(s.nClientWidth);
  if (pParams->Windowed && pParams->BackBufferHeight == 0)
    pParams->BackBufferHeight = static_cast<UINT>(s.nClientHeight);
  out = std::make_unique<SoftD3D9Device>(*pParams);
  return D3D_OK;
}

// -------------------------------------------------------------------------------------- device

SoftD3D9Device::SoftD3D9Device(const D3DPRESENT_PARAMETERS& params) : m_params(params) {
  MakeBackBuffer();
  // The default stages modulate the texture colour by the second argument and take alpha from the
  // texture. ShadePixel reads D3DTA_CURRENT as the diffuse colour.
  m_adwTSS[D3DTSS_COLOROP] = D3DTOP_MODULATE;
  m_adwTSS[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
  m_adwTSS[D3DTSS_COLORARG2] = D3DTA_CURRENT;
  m_adwTSS[D3DTSS_ALPHAOP] = D3DTOP_SELECTARG1;
  m_adwTSS[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
  m_adwTSS[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
}

void SoftD3D9Device::MakeBackBuffer() {
  m_backBuffer = std::make_shared<SoftD3DSurface>(m_params.BackBufferWidth, m_params.BackBufferHeight,
                                                  m_params.BackBufferFormat, D3DPOOL_DEFAULT, D3DUSAGE_RENDERTARGET);
  m_target = m_backBuffer;
}

bool SoftD3D9Device::Reserve(uint64_t nBytes) {
  uint64_t nUsed = 0;
  // Only objects still alive count toward the budget, so released objects give their bytes back
  // without any explicit free.
  for (const cTracked& t : m_vecDefaultPool)
    if (!t.p.expired()) nUsed += t.nBytes;
  return nUsed + nBytes <= SoftD3D9Config().nVideoMemory;
}

void SoftD3D9Device::Track(const std::shared_ptr<void>& p, uint64_t nBytes) {
  // Expired entries are pruned before each insert, which keeps the list from growing with dead
  // objects.
  std::erase_if(m_vecDefaultPool, [](const cTracked& t) { return t.p.expired(); });
  m_vecDefaultPool.push_back(cTracked{p, nBytes});
}

int SoftD3D9Device::LiveDefaultPoolObjects() const {
  int n = 0;
  for (const cTracked& t : m_vecDefaultPool) n += t.p.expired() ? 0 : 1;
  return n;
}

UINT SoftD3D9Device::GetAvailableTextureMem() const {
  uint64_t nUsed = 0;
  for (const cTracked& t : m_vecDefaultPool)
    if (!t.p.expired()) nUsed += t.nBytes;
  uint64_t nBudget = SoftD3D9Config().nVideoMemory;
  uint64_t nFree = nUsed >= nBudget ? 0 : nBudget - nUsed;
  // The free amount is clamped to the largest value a UINT can hold.
  return static_cast<UINT>(std::min<uint64_t>(nFree, 0xFFFFFFFFu));
}

HRESULT SoftD3D9Device::CreateTexture(UINT w, UINT h, UINT nLevels, DWORD dwUsage, D3DFORMAT fmt, D3DPOOL pool,
                                      PD3DTEXTURE& out) {
  out.reset();
  const SoftD3D9Settings& s = SoftD3D9Config();
  // A level count of 0 passes this check, and a single level is always built.
  if (w == 0 || h == 0 || nLevels > 1 || !KnownFormat(fmt)) return D3DERR_INVALIDCALL;
  if (w > s.nMaxTextureWidth || h > s.nMaxTextureHeight) return D3DERR_INVALIDCALL;
  if ((dwUsage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
  // The size is computed in 64 bits, so width × height × 4 cannot wrap even at the largest UINT
  // sizes.
  uint64_t nBytes = uint64_t{w} * h * static_cast<uint64_t>(pix::BytesOf(ToPix(fmt)));
  if (pool == D3DPOOL_DEFAULT && !Reserve(nBytes)) return D3DERR_OUTOFVIDEOMEMORY;
  out = std::make_shared<SoftD3DTexture>(std::make_shared<SoftD3DSurface>(w, h, fmt, pool, dwUsage));
  // Only default-pool objects are charged to the budget and must be released before a Reset.
  if (pool == D3DPOOL_DEFAULT) Track(out, nBytes);
  return D3D_OK;
}

HRESULT SoftD3D9Device::CreateOffscreenPlainSurface(UINT w, UINT h, D3DFORMAT fmt, D3DPOOL pool, PD3DSURFACE& out) {
  out.reset();
  if (w == 0 || h == 0 || !KnownFormat(fmt)) return D3DERR_INVALIDCALL;
  uint64_t nBytes = uint64_t{w} * h * static_cast<uint64_t>(pix::BytesOf(ToPix(fmt)));
  if (pool == D3DPOOL_DEFAULT && !Reserve(nBytes)) return D3DERR_OUTOFVIDEOMEMORY;
  out = std::make_shared<SoftD3DSurface>(w, h, fmt, pool, 0);
  if (pool == D3DPOOL_DEFAULT) Track(out, nBytes);
  return D3D_OK;
}

HRESULT SoftD3D9Device::CreateVertexBuffer(UINT nBytes, DWORD, DWORD, D3DPOOL, PD3DVB& out) {
  if (nBytes == 0) return D3DERR_INVALIDCALL;
  // Vertex and index buffers are not charged to the budget and do not hold back a Reset.
  out = std::make_shared<SoftD3DVertexBuffer>(nBytes);
  return D3D_OK;
}

HRESULT SoftD3D9Device::CreateIndexBuffer(UINT nBytes, DWORD, D3DFORMAT, D3DPOOL, PD3DIB& out) {
  if (nBytes == 0) return D3DERR_INVALIDCALL;
  out = std::make_shared<SoftD3DIndexBuffer>(nBytes);
  return D3D_OK;
}

HRESULT SoftD3D9Device::GetBackBuffer(UINT, UINT nIndex, UINT, PD3DSURFACE& out) {
  if (nIndex != 0) return D3DERR_INVALIDCALL;
  out = m_backBuffer;
  return D3D_OK;
}

HRESULT SoftD3D9Device::Clear(DWORD nCount, const RECT* pRects, DWORD dwFlags, DWORD dwColor, float, DWORD) {
  // Only the colour target is cleared; depth and stencil flags are ignored, and a lost device
  // returns success without clearing.
  if (!m_target || !(dwFlags & D3DCLEAR_TARGET)) return D3D_OK;
  if (m_state != eState::OK) return D3D_OK;
  SoftD3DSurface& t = *m_target;
  int W = static_cast<int>(t.GetDesc().Width), H = static_cast<int>(t.GetDesc().Height);
  // The colour is encoded once into the target's format and then written as raw pixels.
  uint32_t v = pix::Encode(t.PixFmt(), pix::FromU32(dwColor));
  RECT whole{0, 0, W, H};
  DWORD n = pRects ? nCount : 1;
  for (DWORD k = 0; k < n; ++k) {
    const RECT& r = pRects ? pRects[k] : whole;
    int x0 = std::max<int>(0, r.left), y0 = std::max<int>(0, r.top);
    int x1 = std::min<int>(W, r.right), y1 = std::min<int>(H, r.bottom);
    // Only the x range is tested here; an empty y range simply runs the row loop zero times.
    if (x1 <= x0) continue;
    if (x0 == 0 && y0 == 0 && x1 == W && y1 == H) {
      t.Store().FillLater(v, t.Bpp());  // written when the target is next reached
      continue;
    }
    // WithFmt turns the runtime format into a compile-time constant, and f() yields that Fmt, so
    // FillRow becomes a loop specialised to the pixel size.
    d3drow::WithFmt(t.PixFmt(), [&](auto f) {
      for (int y = y0; y < y1; ++y) d3drow::FillRow<f()>(t.Row(y) + static_cast<size_t>(x0) * t.Bpp(), v, x1 - x0);
    });
  }
  return D3D_OK;
}

HRESULT SoftD3D9Device::BeginScene() {
  // The scene flag only checks that begin and end calls pair up; drawing does not depend on it.
  if (m_bInScene) return D3DERR_INVALIDCALL;
  m_bInScene = true;
  return D3D_OK;
}
HRESULT SoftD3D9Device::EndScene() {
  if (!m_bInScene) return D3DERR_INVALIDCALL;
  m_bInScene = false;
  return D3D_OK;
}

HRESULT SoftD3D9Device::DrawPrimitive(UINT nType, UINT nStart, UINT nCount) {
  // Only a strip of two triangles is drawn, which always means exactly four vertices.
  if (nType != D3DPT_TRIANGLESTRIP || nCount != 2 || !m_stream || m_nStride < sizeof(TLVERTEX))
    return D3DERR_INVALIDCALL;
  size_t off = m_nStreamOffset + static_cast<size_t>(nStart) * m_nStride;
  // The last vertex starts three strides past off and needs a whole TLVERTEX after it. The
  // vertices are copied with memcpy because the stride need not keep them aligned.
  if (off + 3 * size_t{m_nStride} + sizeof(TLVERTEX) > m_stream->Bytes().size()) return D3DERR_INVALIDCALL;
  TLVERTEX v[4];
  for (int i = 0; i < 4; ++i) std::memcpy(&v[i], m_stream->Bytes().data() + off + i * size_t{m_nStride}, sizeof(TLVERTEX));
  // A lost device validates the call but draws nothing, and still reports success.
  if (m_state == eState::OK) DrawQuad(v);
  return D3D_OK;
}

HRESULT SoftD3D9Device::DrawIndexedPrimitive(UINT nType, int nBase, UINT, UINT, UINT nStartIndex, UINT nCount) {
  if (nType != D3DPT_TRIANGLESTRIP || nCount != 2 || !m_stream || !m_indices || m_nStride < sizeof(TLVERTEX))
    return D3DERR_INVALIDCALL;
  const std::vector<uint8_t>& ib = m_indices->Bytes();
  // Four 16-bit indices must fit after the start index.
  if ((size_t{nStartIndex} + 4) * 2 > ib.size()) return D3DERR_INVALIDCALL;
  TLVERTEX v[4];
  for (int i = 0; i < 4; ++i) {
    size_t p = (size_t{nStartIndex} + i) * 2;
    // Indices are little-endian 16-bit values. The base is added in 64 bits, so a negative base
    // that drives an index below 0 is caught below instead of wrapping.
    int64_t idx = int64_t{ib[p] | (ib[p + 1] << 8)} + nBase;
    size_t off = m_nStreamOffset + static_cast<size_t>(idx) * m_nStride;
    // A bad index returns before anything is drawn, because all four vertices are read first.
    if (idx < 0 || off + sizeof(TLVERTEX) > m_stream->Bytes().size()) return D3DERR_INVALIDCALL;
    std::memcpy(&v[i], m_stream->Bytes().data() + off, sizeof(TLVERTEX));
  }
  if (m_state == eState::OK) DrawQuad(v);
  return D3D_OK;
}

[[gnu::always_inline]] inline uint32_t SoftD3D9Device::ShadePixel(const pix::ARGB& tex, bool bHaveTex, DWORD dwDiffuse, pix::ARGB dst,
                                    bool& bWrite) const {
  pix::ARGB dif = pix::FromU32(dwDiffuse);
  pix::ARGB tf = pix::FromU32(m_adwRS[D3DRS_TEXTUREFACTOR]);
  // Without a texture, a texture argument reads as opaque black.
  pix::ARGB t = bHaveTex ? tex : pix::ARGB{255, 0, 0, 0};
  auto arg = [&](DWORD a) -> const pix::ARGB& {
    // Only the low four bits pick the argument. Texture and texture factor are matched; every
    // other source, including D3DTA_CURRENT, reads as the diffuse colour.
    switch (a & 0xF) {
      case D3DTA_TEXTURE: return t;
      case D3DTA_TFACTOR: return tf;
      default: return dif;
    }
  };
  const pix::ARGB& c1 = arg(m_adwTSS[D3DTSS_COLORARG1]);
  const pix::ARGB& c2 = arg(m_adwTSS[D3DTSS_COLORARG2]);
  const pix::ARGB& a1 = arg(m_adwTSS[D3DTSS_ALPHAARG1]);
  const pix::ARGB& a2 = arg(m_adwTSS[D3DTSS_ALPHAARG2]);
  DWORD cop = m_adwTSS[D3DTSS_COLOROP], aop = m_adwTSS[D3DTSS_ALPHAOP];
  pix::ARGB s;
  // The three colour channels go through the colour op and alpha goes through the alpha op; each
  // TexOp call also gets the diffuse channel.
  s.r = static_cast<uint8_t>(TexOp(cop, c1.r, c2.r, dif.r));
  s.g = static_cast<uint8_t>(TexOp(cop, c1.g, c2.g, dif.g));
  s.b = static_cast<uint8_t>(TexOp(cop, c1.b, c2.b, dif.b));
  s.a = static_cast<uint8_t>(TexOp(aop, a1.a, a2.a, dif.a));
  bWrite = true;
  // With blending on, an alpha of 0 leaves the pixel untouched and any other alpha is blended over
  // the destination. Without blending, the shaded colour, alpha included, replaces the pixel.
  if (m_adwRS[D3DRS_ALPHABLENDENABLE]) {
    if (s.a == 0) { bWrite = false; return 0; }
    return pix::ToU32(pix::BlendOver(s, dst));
  }
  return pix::ToU32(s);
}

void SoftD3D9Device::PlotPixel(SoftD3DSurface& t, const SoftD3DSurface* pTex, DWORD dwDiffuse, int x, int y, int tx,
                               int ty) const {
  // This is the per-pixel path: the texel and the destination are decoded to ARGB, shaded, then
  // encoded back into the target's format.
  const int nTexBytes = pTex ? pTex->Bpp() : 0, nDstBytes = t.Bpp();
  pix::ARGB tex{};
  if (pTex) tex = pix::Decode(pTex->PixFmt(), pix::Load(pTex->Row(ty) + static_cast<size_t>(tx) * nTexBytes, nTexBytes));
  uint8_t* pDst = t.Row(y) + static_cast<size_t>(x) * nDstBytes;
  pix::ARGB dst = pix::Decode(t.PixFmt(), pix::Load(pDst, nDstBytes));
  bool bWrite = false;
  uint32_t c = ShadePixel(tex, pTex != nullptr, dwDiffuse, dst, bWrite);
  if (bWrite) pix::Store(pDst, nDstBytes, pix::Encode(t.PixFmt(), pix::FromU32(c)));
}

void SoftD3D9Device::DrawQuadReference(const TLVERTEX* v) {
  if (!m_target) return;
  SoftD3DSurface& t = *m_target;
  int W = static_cast<int>(t.GetDesc().Width), H = static_cast<int>(t.GetDesc().Height);
  SoftD3DSurface* pTex = m_texture ? &m_texture->Level0() : nullptr;
  // Without a texture the size is taken as 1 × 1, so texel coordinates stay defined and wrap to 0.
  int TW = pTex ? static_cast<int>(pTex->GetDesc().Width) : 1, TH = pTex ? static_cast<int>(pTex->GetDesc().Height) : 1;
  // The whole quad uses vertex 0's diffuse colour; nothing is interpolated.
  DWORD dwDiffuse = v[0].diffuse;
  // Texel coordinates come wrapped into the texture.
  auto plot = [&](int x, int y, int tx, int ty) { PlotPixel(t, pTex, dwDiffuse, x, y, tx, ty); };
  AXISQUAD q;
  if (AxisQuad(v, TW, TH, q)) {
    // An axis-aligned quad on whole pixels: exact integer sampling.
    auto [X0, Y0, w, h, U0, U1, V0, V1] = q;
    if (w <= 0 || h <= 0) return;
    // Columns are clipped to the target. For X0 = −3, w = 10 and W = 5, i0 = 3 and i1 = 8, which
    // draws x 0 through 4.
    int64_t i0 = std::max<int64_t>(0, -X0), i1 = std::min<int64_t>(w, W - X0);
    if (i1 <= i0) return;
    for (int64_t j = std::max<int64_t>(0, -Y0); j < h && Y0 + j < H; ++j) {
      // The texel row depends only on j, so it is computed once per row.
      int ty = WrapTexel(V0 + pix::SampleOffset(j, V1 - V0, h), TH);
      for (int64_t i = i0; i < i1; ++i)
        plot(static_cast<int>(X0 + i), static_cast<int>(Y0 + j), WrapTexel(U0 + pix::SampleOffset(i, U1 - U0, w), TW),
             ty);
    }
    return;
  }
  // Any other quad is taken as a parallelogram.
  PARALLELOGRAM g;
  // A quad with no area draws nothing.
  if (!Parallelogram(v, W, H, g)) return;
  int tx = 0, ty = 0;
  // Every pixel of the clipped bounding box is tested, and ParallelogramTexel rejects those that
  // fall outside the quad.
  for (int y = g.y0; y <= g.y1; ++y)
    for (int x = g.x0; x <= g.x1; ++x)
      if (ParallelogramTexel(v, g, x, y, TW, TH, tx, ty)) plot(x, y, tx, ty);
}

HRESULT SoftD3D9Device::Present(const RECT*, const RECT*, HWND, const void*) {
  if (m_state != eState::OK) return D3DERR_DEVICELOST;
  // The first frame has no frame on the screen before it to tear: it is shown at once.
  if (m_params.PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE && m_nPresents > 0) HostVBlank().WaitForBlank();
  // The back buffer is always shown, even when another surface is bound as the render target;
  // source and destination rectangles and the window are ignored.
  SoftD3DSurface& b = *m_backBuffer;
  const cPixelStore& bits = b.Store();  // read only: the stamp stays
  HostPresentSurface(static_cast<int>(b.GetDesc().Width), static_cast<int>(b.GetDesc().Height), b.PixFmt(),
                     bits.data(), static_cast<size_t>(b.Pitch()), nullptr, bits.Stamp());
  ++m_nPresents;
  return D3D_OK;
}

HRESULT SoftD3D9Device::TestCooperativeLevel() const {
  switch (m_state) {
    case eState::LOST: return D3DERR_DEVICELOST;
    case eState::NOTRESET: return D3DERR_DEVICENOTRESET;
    default: return D3D_OK;
  }
}

HRESULT SoftD3D9Device::Reset(D3DPRESENT_PARAMETERS* pParams) {
  // A lost device must first reach NOTRESET through SimulateDeviceReady; only NOTRESET or OK can
  // be reset.
  if (!pParams || m_state == eState::LOST) return D3DERR_DEVICELOST;
  // The device's own bindings do not keep a texture alive through a reset.
  m_target.reset();
  m_lastTarget.reset();
  m_texture.reset();
  // The device drops its own references before counting, so only the application's copies can
  // block the reset. A failed reset leaves the target and texture unbound.
  if (LiveDefaultPoolObjects() > 0) return D3DERR_INVALIDCALL;  // default-pool objects must go first
  m_backBuffer.reset();
  m_params = *pParams;
  MakeBackBuffer();
  // All render states return to 0, which turns blending off and zeroes the texture factor; texture
  // stage states are kept.
  m_adwRS.fill(0);
  m_bInScene = false;
  m_state = eState::OK;
  return D3D_OK;
}

HRESULT SoftD3D9Device::GetRenderTargetData(const PD3DSURFACE& rt, const PD3DSURFACE& sys) {
  // The destination must be in system memory and match the source's size and format exactly; the
  // whole store is copied.
  if (!rt || !sys || sys->GetDesc().Pool != D3DPOOL_SYSTEMMEM) return D3DERR_INVALIDCALL;
  if (rt->GetDesc().Width != sys->GetDesc().Width || rt->GetDesc().Height != sys->GetDesc().Height ||
      rt->GetDesc().Format != sys->GetDesc().Format)
    return D3DERR_INVALIDCALL;
  if (m_state != eState::OK) return D3DERR_DEVICELOST;
  sys->Store().CopyFrom(rt->Store());
  return D3D_OK;
}

HRESULT SoftD3D9Device::UpdateSurface(const PD3DSURFACE& src, const RECT*, const PD3DSURFACE& dst, const void*) {
  if (!src || !dst || src->GetDesc().Pool != D3DPOOL_SYSTEMMEM || dst->GetDesc().Pool != D3DPOOL_DEFAULT)
    return D3DERR_INVALIDCALL;
  if (src->GetDesc().Width != dst->GetDesc().Width || src->GetDesc().Height != dst->GetDesc().Height ||
      src->GetDesc().Format != dst->GetDesc().Format)
    return D3DERR_INVALIDCALL;
  // Source rectangles and points are ignored, so the whole surface is always copied. A lost device
  // validates the call, copies nothing and reports success.
  if (m_state != eState::OK) return D3D_OK;
  dst->Store().CopyFrom(src->Store());
  return D3D_OK;
}

HRESULT SoftD3D9Device::SetDialogBoxMode(BOOL bOn) {
  // Dialog mode can only be set on a fullscreen device.
  if (m_params.Windowed) return D3DERR_INVALIDCALL;
  m_bDialog = bOn != 0;
  return D3D_OK;
}

// Test hooks: LOST, then NOTRESET after SimulateDeviceReady, then OK again once Reset succeeds.
void SoftD3D9Device::SimulateDeviceLost() { m_state = eState::LOST; }
void SoftD3D9Device::SimulateDeviceReady() {
  if (m_state == eState::LOST) m_state = eState::NOTRESET;
}
