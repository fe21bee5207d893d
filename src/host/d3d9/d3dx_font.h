// The extension library's font and sprite objects over SoftD3D9: the font draws monochrome glyphs
// of the GDI rasterisers straight into the surface the sprite is drawing into.
#pragma once
#include <memory>

#include "host/d3d9/soft_d3d9.h"
#include "host/gdi/glyphs.h"

constexpr DWORD DT_NOCLIP = 0x100;
constexpr DWORD DT_CALCRECT = 0x400;
constexpr DWORD D3DXSPRITE_ALPHABLEND = 0x10;
constexpr DWORD D3DXSPRITE_SORT_TEXTURE = 0x20;

struct D3DXFONT_DESC {
  int Height;
  UINT Width;
  UINT Weight;
  UINT MipLevels;
  BOOL Italic;
  BYTE CharSet;
  BYTE OutputPrecision;
  BYTE Quality;
  BYTE PitchAndFamily;
  char FaceName[32];
};

class SoftD3DXSprite {
 public:
  HRESULT Begin(DWORD dwFlags);
  HRESULT End();
  // A lost device takes the sprite's hold on its target with it.
  HRESULT OnLostDevice() {
    m_target.reset();
    return D3D_OK;
  }
  HRESULT OnResetDevice() { return D3D_OK; }
  // The surface the sprite draws into: the render target the caller set before Begin.
  void SetTarget(PD3DSURFACE target) { m_target = std::move(target); }
  const PD3DSURFACE& Target() const { return m_target; }
  bool InBatch() const { return m_bBegun; }

 private:
  PD3DSURFACE m_target;
  bool m_bBegun = false;
};

class SoftD3DXFont {
 public:
  explicit SoftD3DXFont(const D3DXFONT_DESC& desc);
  // Draws (or with DT_CALCRECT measures) a CP932 text of nCount bytes (-1: up to the NUL) at the
  // rectangle's top left; returns the text height.
  int DrawTextA(SoftD3DXSprite* pSprite, const char* szText, int nCount, RECT* pRect, DWORD dwFormat, DWORD dwColor);
  HRESULT OnLostDevice() { return D3D_OK; }
  HRESULT OnResetDevice() { return D3D_OK; }
  const D3DXFONT_DESC& Desc() const { return m_desc; }

 private:
  D3DXFONT_DESC m_desc;
  std::unique_ptr<cGlyphSource> m_lpGlyphs;
};

using PD3DXFONT = std::shared_ptr<SoftD3DXFont>;
using PD3DXSPRITE = std::shared_ptr<SoftD3DXSprite>;

HRESULT D3DXCreateFontIndirect(SoftD3D9Device* pDevice, const D3DXFONT_DESC* pDesc, PD3DXFONT& out);
HRESULT D3DXCreateSprite(SoftD3D9Device* pDevice, PD3DXSPRITE& out);
