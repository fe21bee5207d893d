// SoftD3D9: a software Direct3D 9 device with only the calls the graphics layer makes. Resources
// are shared objects; releasing one is dropping its last reference. Pixels follow host/pixel_rules.h.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/d3d9/texture_stage.h"
#include "host/pixel_rules.h"
#include "host/pixel_store.h"
#include "host/present/display.h"
#include "host/wintypes.h"

using D3DFORMAT = uint32_t;
constexpr D3DFORMAT D3DFMT_UNKNOWN = 0;
constexpr D3DFORMAT D3DFMT_A8R8G8B8 = 21;
constexpr D3DFORMAT D3DFMT_X8R8G8B8 = 22;
constexpr D3DFORMAT D3DFMT_R5G6B5 = 23;
constexpr D3DFORMAT D3DFMT_X1R5G5B5 = 24;
constexpr D3DFORMAT D3DFMT_A1R5G5B5 = 25;
constexpr D3DFORMAT D3DFMT_INDEX16 = 101;

using D3DPOOL = uint32_t;
constexpr D3DPOOL D3DPOOL_DEFAULT = 0;
constexpr D3DPOOL D3DPOOL_MANAGED = 1;
constexpr D3DPOOL D3DPOOL_SYSTEMMEM = 2;

constexpr DWORD D3DUSAGE_RENDERTARGET = 0x1;
constexpr DWORD D3DUSAGE_WRITEONLY = 0x8;
constexpr DWORD D3DUSAGE_DYNAMIC = 0x200;

constexpr HRESULT D3D_OK = 0;
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);

using D3DDEVTYPE = uint32_t;
constexpr D3DDEVTYPE D3DDEVTYPE_HAL = 1;
constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;

constexpr DWORD D3DSWAPEFFECT_DISCARD = 1;
constexpr DWORD D3DSWAPEFFECT_COPY = 3;
constexpr DWORD D3DPRESENT_INTERVAL_DEFAULT = 0;
constexpr DWORD D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;
constexpr DWORD D3DPRESENTFLAG_LOCKABLE_BACKBUFFER = 1;

constexpr DWORD D3DCAPS2_DYNAMICTEXTURES = 0x20000000u;
constexpr DWORD D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD = 0x20;
constexpr DWORD D3DPTEXTURECAPS_POW2 = 0x2;
constexpr DWORD D3DPTEXTURECAPS_SQUAREONLY = 0x20;

constexpr DWORD D3DCLEAR_TARGET = 1;
constexpr DWORD D3DFVF_TLVERTEX = 0x144;
constexpr UINT D3DPT_TRIANGLESTRIP = 5;

// Render states.
constexpr DWORD D3DRS_ZENABLE = 7;
constexpr DWORD D3DRS_SRCBLEND = 19;
constexpr DWORD D3DRS_DESTBLEND = 20;
constexpr DWORD D3DRS_CULLMODE = 22;
constexpr DWORD D3DRS_ALPHABLENDENABLE = 27;
constexpr DWORD D3DRS_TEXTUREFACTOR = 60;
constexpr DWORD D3DRS_COLORVERTEX = 141;
constexpr DWORD D3DRS_DIFFUSEMATERIALSOURCE = 145;
constexpr DWORD D3DCULL_NONE = 1;
constexpr DWORD D3DBLEND_SRCALPHA = 5;
constexpr DWORD D3DBLEND_INVSRCALPHA = 6;
constexpr DWORD D3DMCS_COLOR1 = 1;

// Sampler states.
constexpr DWORD D3DSAMP_ADDRESSU = 1;
constexpr DWORD D3DSAMP_ADDRESSV = 2;
constexpr DWORD D3DSAMP_MAGFILTER = 5;
constexpr DWORD D3DSAMP_MINFILTER = 6;
constexpr DWORD D3DTADDRESS_WRAP = 1;
constexpr DWORD D3DTEXF_POINT = 1;

// Texture stage states, operations and arguments.
constexpr DWORD D3DTSS_COLOROP = 1;
constexpr DWORD D3DTSS_COLORARG1 = 2;
constexpr DWORD D3DTSS_COLORARG2 = 3;
constexpr DWORD D3DTSS_ALPHAOP = 4;
constexpr DWORD D3DTSS_ALPHAARG1 = 5;
constexpr DWORD D3DTSS_ALPHAARG2 = 6;
constexpr DWORD D3DTOP_DISABLE = 1;
constexpr DWORD D3DTOP_SELECTARG1 = 2;
constexpr DWORD D3DTOP_SELECTARG2 = 3;
constexpr DWORD D3DTOP_MODULATE = 4;
constexpr DWORD D3DTOP_MODULATE2X = 5;
constexpr DWORD D3DTOP_MODULATE4X = 6;
constexpr DWORD D3DTOP_ADD = 7;
constexpr DWORD D3DTOP_SUBTRACT = 10;
constexpr DWORD D3DTA_DIFFUSE = 0;
constexpr DWORD D3DTA_CURRENT = 1;
constexpr DWORD D3DTA_TEXTURE = 2;
constexpr DWORD D3DTA_TFACTOR = 3;

// A pre-transformed, lit, textured vertex (x, y, z, rhw, diffuse, u, v): 28 bytes.
struct TLVERTEX {
  float x, y, z, rhw;
  DWORD diffuse;
  float u, v;
};
static_assert(sizeof(TLVERTEX) == 28);

struct D3DLOCKED_RECT {
  int Pitch;
  void* pBits;
};

struct D3DSURFACE_DESC {
  D3DFORMAT Format;
  DWORD Usage;
  D3DPOOL Pool;
  UINT Width;
  UINT Height;
};

struct D3DDISPLAYMODE {
  UINT Width;
  UINT Height;
  UINT RefreshRate;
  D3DFORMAT Format;
};

struct D3DPRESENT_PARAMETERS {
  UINT BackBufferWidth;
  UINT BackBufferHeight;
  D3DFORMAT BackBufferFormat;
  UINT BackBufferCount;
  DWORD MultiSampleType;
  DWORD SwapEffect;
  HWND hDeviceWindow;
  BOOL Windowed;
  BOOL EnableAutoDepthStencil;
  D3DFORMAT AutoDepthStencilFormat;
  DWORD Flags;
  UINT FullScreen_RefreshRateInHz;
  UINT PresentationInterval;
};

// The capabilities the graphics layer reads.
struct D3DCAPS9 {
  D3DDEVTYPE DeviceType;
  UINT AdapterOrdinal;
  DWORD Caps2;
  DWORD Caps3;
  DWORD TextureCaps;
  DWORD MaxTextureWidth;
  DWORD MaxTextureHeight;
  DWORD MaxTextureBlendStages;
  DWORD MaxSimultaneousTextures;
};

struct D3DADAPTER_IDENTIFIER9 {
  char Driver[512];
  char Description[512];
  uint64_t DriverVersion;
};

// What the machine under the software device is like; tests change it to exercise fallbacks.
struct SoftD3D9Settings {
  bool bAvailable = true;          // Direct3D 9 can be created at all
  int nDDIVersion = 9;             // driver interface version the diagnostics report
  bool bPow2 = false;              // textures must have power-of-two sides
  bool bSquareOnly = false;        // textures must be square
  bool bDynamicTextures = true;
  bool bAlphaFullscreenFlip = true;
  DWORD nMaxTextureWidth = 4096;
  DWORD nMaxTextureHeight = 4096;
  uint64_t nVideoMemory = 256u << 20;  // budget of default-pool textures and surfaces
  bool bHardwareVertexProcessing = true;
  bool bSoftwareVertexProcessing = true;
  int nClientWidth = 640;          // window client size (back buffer of a windowed device)
  int nClientHeight = 480;
  int nKeyedGroup = 16;            // the most pixels a keyed row tests at once (16, 8; less: one by one),
                                   // as far as the processor allows
};
SoftD3D9Settings& SoftD3D9Config();

class SoftD3D9Device;

// A 2-D pixel array: a texture level, an off-screen surface or the back buffer.
class SoftD3DSurface {
 public:
  SoftD3DSurface(UINT w, UINT h, D3DFORMAT fmt, D3DPOOL pool, DWORD usage);
  HRESULT LockRect(D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD dwFlags);
  HRESULT UnlockRect();
  D3DSURFACE_DESC GetDesc() const { return m_desc; }
  bool IsLocked() const { return m_bLocked; }

  // Direct access for the device and tests.
  pix::Fmt PixFmt() const { return m_fmt; }
  int Bpp() const { return pix::BytesOf(m_fmt); }
  int Pitch() const { return m_nPitch; }
  uint8_t* Row(int y) { return m_bits.data() + static_cast<size_t>(y) * static_cast<size_t>(m_nPitch); }
  // A row for reading only: the stamp stays.
  const uint8_t* Row(int y) const { return m_bits.data() + static_cast<size_t>(y) * static_cast<size_t>(m_nPitch); }
  uint32_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t v);
  std::span<uint8_t> Bits() { return m_bits.Span(); }
  // The pixel bytes themselves: a new surface reads as zero without having been filled.
  cPixelStore& Store() { return m_bits; }
  // Changes whenever the pixels may have been written (cPixelStore::Stamp).
  uint64_t Stamp() const { return m_bits.Stamp(); }
  // Whether every pixel's alpha is 0 or 255 (a format without alpha, or of one bit, always);
  // looked at again only after the pixels may have been written.
  bool AlphaIsKey() const;

 private:
  D3DSURFACE_DESC m_desc;
  pix::Fmt m_fmt;
  int m_nPitch;
  cPixelStore m_bits;
  bool m_bLocked = false;
  mutable bool m_bKeyKnown = false;
  mutable bool m_bAlphaKey = false;
  mutable uint64_t m_nKeyStamp = 0;
};

class SoftD3DTexture {
 public:
  explicit SoftD3DTexture(std::shared_ptr<SoftD3DSurface> level0) : m_level0(std::move(level0)) {}
  HRESULT GetSurfaceLevel(UINT nLevel, std::shared_ptr<SoftD3DSurface>& out);
  HRESULT GetLevelDesc(UINT nLevel, D3DSURFACE_DESC* pDesc);
  SoftD3DSurface& Level0() { return *m_level0; }

 private:
  std::shared_ptr<SoftD3DSurface> m_level0;
};

// Vertex and index buffers are plain bytes.
class SoftD3DBuffer {
 public:
  explicit SoftD3DBuffer(UINT nBytes) : m_vecBytes(nBytes) {}
  HRESULT Lock(UINT nOffset, UINT nSize, void** ppData, DWORD dwFlags);
  HRESULT Unlock() { return D3D_OK; }
  const std::vector<uint8_t>& Bytes() const { return m_vecBytes; }

 private:
  std::vector<uint8_t> m_vecBytes;
};
using SoftD3DVertexBuffer = SoftD3DBuffer;
using SoftD3DIndexBuffer = SoftD3DBuffer;

using PD3DSURFACE = std::shared_ptr<SoftD3DSurface>;
using PD3DTEXTURE = std::shared_ptr<SoftD3DTexture>;
using PD3DVB = std::shared_ptr<SoftD3DVertexBuffer>;
using PD3DIB = std::shared_ptr<SoftD3DIndexBuffer>;

// The Direct3D object: adapter queries and device creation.
class SoftD3D9 {
 public:
  static std::unique_ptr<SoftD3D9> Create(UINT nSdkVersion);  // null when Direct3D is not available
  HRESULT GetDeviceCaps(UINT nAdapter, D3DDEVTYPE type, D3DCAPS9* pCaps) const;
  HRESULT GetAdapterDisplayMode(UINT nAdapter, D3DDISPLAYMODE* pMode) const;
  HRESULT GetAdapterIdentifier(UINT nAdapter, DWORD dwFlags, D3DADAPTER_IDENTIFIER9* pId) const;
  HRESULT CheckDeviceFormat(UINT nAdapter, D3DDEVTYPE type, D3DFORMAT fmtAdapter, DWORD dwUsage, DWORD dwResType,
                            D3DFORMAT fmtCheck) const;
  UINT GetAdapterCount() const { return 1; }
  HRESULT CreateDevice(UINT nAdapter, D3DDEVTYPE type, HWND hWnd, DWORD dwBehaviour, D3DPRESENT_PARAMETERS* pParams,
                       std::unique_ptr<SoftD3D9Device>& out);
};

class SoftD3D9Device {
 public:
  explicit SoftD3D9Device(const D3DPRESENT_PARAMETERS& params);

  HRESULT CreateTexture(UINT w, UINT h, UINT nLevels, DWORD dwUsage, D3DFORMAT fmt, D3DPOOL pool, PD3DTEXTURE& out);
  HRESULT CreateOffscreenPlainSurface(UINT w, UINT h, D3DFORMAT fmt, D3DPOOL pool, PD3DSURFACE& out);
  HRESULT CreateVertexBuffer(UINT nBytes, DWORD dwUsage, DWORD dwFVF, D3DPOOL pool, PD3DVB& out);
  HRESULT CreateIndexBuffer(UINT nBytes, DWORD dwUsage, D3DFORMAT fmt, D3DPOOL pool, PD3DIB& out);
  HRESULT GetBackBuffer(UINT nSwapChain, UINT nIndex, UINT nType, PD3DSURFACE& out);
  // The state setters are called for every blit, mostly with what is already set: that costs no
  // reference count.
  HRESULT SetRenderTarget(DWORD nIndex, const PD3DSURFACE& surface) {
    if (nIndex != 0 || !surface) return D3DERR_INVALIDCALL;
    if (!(surface->GetDesc().Usage & D3DUSAGE_RENDERTARGET)) return D3DERR_INVALIDCALL;
    if (m_target == surface) return D3D_OK;
    // Blits into another surface set it and then set the usual target again: the two trade places.
    if (m_lastTarget == surface) {
      m_target.swap(m_lastTarget);
    } else {
      m_lastTarget = std::move(m_target);
      m_target = surface;
    }
    return D3D_OK;
  }
  HRESULT Clear(DWORD nCount, const RECT* pRects, DWORD dwFlags, DWORD dwColor, float fZ, DWORD dwStencil);
  HRESULT BeginScene();
  HRESULT EndScene();
  HRESULT SetRenderState(DWORD dwState, DWORD dwValue) {
    if (dwState >= m_adwRS.size()) return D3DERR_INVALIDCALL;
    m_adwRS[dwState] = dwValue;
    return D3D_OK;
  }
  HRESULT SetSamplerState(DWORD, DWORD, DWORD) { return D3D_OK; }
  HRESULT SetTextureStageState(DWORD nStage, DWORD dwType, DWORD dwValue) {
    if (nStage != 0) return D3D_OK;
    if (dwType >= m_adwTSS.size()) return D3DERR_INVALIDCALL;
    m_adwTSS[dwType] = dwValue;
    return D3D_OK;
  }
  HRESULT SetTexture(DWORD nStage, const PD3DTEXTURE& texture) {
    if (nStage == 0 && m_texture != texture) m_texture = texture;
    return D3D_OK;
  }
  HRESULT SetStreamSource(UINT, const PD3DVB& vb, UINT nOffset, UINT nStride) {
    if (m_stream != vb) m_stream = vb;
    m_nStreamOffset = nOffset;
    m_nStride = nStride;
    return D3D_OK;
  }
  HRESULT SetIndices(const PD3DIB& ib) {
    if (m_indices != ib) m_indices = ib;
    return D3D_OK;
  }
  HRESULT SetFVF(DWORD) { return D3D_OK; }
  HRESULT DrawPrimitive(UINT nType, UINT nStart, UINT nCount);
  HRESULT DrawIndexedPrimitive(UINT nType, int nBase, UINT nMinIndex, UINT nVertices, UINT nStartIndex, UINT nCount);
  HRESULT Present(const RECT*, const RECT*, HWND, const void*);
  HRESULT TestCooperativeLevel() const;
  HRESULT Reset(D3DPRESENT_PARAMETERS* pParams);
  HRESULT GetRenderTargetData(const PD3DSURFACE& rt, const PD3DSURFACE& sys);
  HRESULT UpdateSurface(const PD3DSURFACE& src, const RECT* pSrcRect, const PD3DSURFACE& dst, const void* pPoint);
  HRESULT SetDialogBoxMode(BOOL bOn);
  UINT GetAvailableTextureMem() const;

  // Simulated device loss: lost until Ready, then not reset until Reset.
  void SimulateDeviceLost();
  void SimulateDeviceReady();

  // For tests and the presenter.
  const PD3DSURFACE& BackBuffer() const { return m_backBuffer; }
  const D3DPRESENT_PARAMETERS& Params() const { return m_params; }
  DWORD RenderState(DWORD dwState) const { return dwState < m_adwRS.size() ? m_adwRS[dwState] : 0; }
  int PresentCount() const { return m_nPresents; }
  bool InDialogMode() const { return m_bDialog; }
  int LiveDefaultPoolObjects() const;

  // Draws the quad of a triangle strip with the current state: the fast routine the draw calls
  // use, and the per-pixel routine that states the rules (the reference the fast one must match).
  void DrawQuad(const TLVERTEX* v);
  void DrawQuadReference(const TLVERTEX* v);
  // While on, every quad drawn first clears the pixels it covers to dwColor, as Clear would: those
  // whose centres lie within the bounds of its corners. The rows of an axis-aligned quad are cleared
  // and drawn in one pass. Only this device has it (the caller's quads must not overlap, or a
  // later one would clear what an earlier one drew).
  void SetClearUnderQuads(bool bOn, DWORD dwColor) {
    m_bClearUnder = bOn;
    m_dwClearUnder = dwColor;
  }

 private:
  enum class eState { OK, LOST, NOTRESET };
  bool Reserve(uint64_t nBytes);
  void Track(const std::shared_ptr<void>& p, uint64_t nBytes);
  void MakeBackBuffer();
  void PlotPixel(SoftD3DSurface& t, const SoftD3DSurface* pTex, DWORD dwDiffuse, int x, int y, int tx, int ty) const;
  uint32_t ShadePixel(const pix::ARGB& tex, bool bHaveTex, DWORD dwDiffuse, pix::ARGB dst, bool& bWrite) const;

  D3DPRESENT_PARAMETERS m_params;
  eState m_state = eState::OK;
  PD3DSURFACE m_backBuffer;
  PD3DSURFACE m_target;
  PD3DSURFACE m_lastTarget;  // the target set before it, held until another is set
  PD3DTEXTURE m_texture;
  PD3DVB m_stream;
  UINT m_nStreamOffset = 0;
  UINT m_nStride = 0;
  PD3DIB m_indices;
  bool m_bInScene = false;
  bool m_bDialog = false;
  int m_nPresents = 0;
  std::array<DWORD, 256> m_adwRS{};
  std::array<DWORD, 8> m_adwTSS{};
  struct cTracked {
    std::weak_ptr<void> p;
    uint64_t nBytes;
  };
  std::vector<cTracked> m_vecDefaultPool;
  std::vector<int> m_vecColumns;  // texel column of each pixel of a scaled or mirrored quad
  std::vector<const uint8_t*> m_vecTexRows;  // texture row of each pixel row of a quad
  STAGESTATE m_stageKey{};        // the stage state of the last draw
  STAGELUT m_stageLut;             // and its tables
  bool m_bStageLut = false;        // whether they are made
  bool m_bClearUnder = false;      // SetClearUnderQuads
  DWORD m_dwClearUnder = 0;
  // The last quad DrawQuad drew with a landing that does not read its target (a copy, or a key by
  // the alpha bit), with what it read and its target's stamp after it: the same quad drawn again
  // over pixels that nothing has written since leaves every pixel as it is.
  struct LASTQUAD {
    bool bValid = false;
    std::array<TLVERTEX, 4> v{};
    const SoftD3DSurface* pTarget = nullptr;
    uint64_t nTargetStamp = 0;
    const SoftD3DSurface* pTex = nullptr;
    uint64_t nTexStamp = 0;
    std::array<DWORD, 8> adwTSS{};
    DWORD dwFactor = 0, dwBlend = 0;
    bool bKeyCheck = false;  // blended by the texels' alpha: only while the texture's alpha is a key
  };
  LASTQUAD m_lastQuad;
  bool RepeatsLastQuad(const TLVERTEX* v, const SoftD3DSurface& t, const SoftD3DSurface* pTex) const;
  void NoteLastQuad(const TLVERTEX* v, const SoftD3DSurface& t, const SoftD3DSurface* pTex, bool bKeyCheck);
  // Clears the pixels of a quad as SetClearUnderQuads says.
  void ClearUnderQuad(const TLVERTEX* v);
};
