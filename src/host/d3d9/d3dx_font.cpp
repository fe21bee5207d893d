/*
 * A sprite only tracks whether it is between Begin and End and which surface it draws into. A font
 * keeps its description and builds a glyph source from the face name, height and width. DrawTextA
 * either measures one line or draws its glyphs straight into the sprite's target surface.
 */
#include "host/d3d9/d3dx_font.h"

#include <cstring>

#include "host/gdi/gdi_text.h"

HRESULT SoftD3DXSprite::Begin(DWORD) {
  // A second Begin without End fails.
  if (m_bBegun) return D3DERR_INVALIDCALL;
  m_bBegun = true;
  return D3D_OK;
}

HRESULT SoftD3DXSprite::End() {
  if (!m_bBegun) return D3DERR_INVALIDCALL;
  m_bBegun = false;
  return D3D_OK;
}

SoftD3DXFont::SoftD3DXFont(const D3DXFONT_DESC& desc) : m_desc(desc) {
  // The face name is forced to end in NUL before it reaches MakeGlyphSource.
  m_desc.FaceName[sizeof m_desc.FaceName - 1] = 0;
  m_lpGlyphs = MakeGlyphSource(m_desc.FaceName, desc.Height, static_cast<int>(desc.Width));
}

int SoftD3DXFont::DrawTextA(SoftD3DXSprite* pSprite, const char* szText, int nCount, RECT* pRect, DWORD dwFormat,
                            DWORD dwColor) {
  // Without text or a rectangle the result is 0; every other path returns the cell height, even
  // when nothing is drawn.
  if (!szText || !pRect) return 0;
  int n = nCount < 0 ? static_cast<int>(std::strlen(szText)) : nCount;
  int h = m_lpGlyphs->CellHeight();
  // Measuring sets only right and bottom, for a single line, and draws nothing.
  if (dwFormat & DT_CALCRECT) {
    pRect->right = pRect->left + MeasureGlyphRun(*m_lpGlyphs, szText, n);
    pRect->bottom = pRect->top + h;
    return h;
  }
  // Glyph pixels are fully covered, so the sprite's alpha blending writes the colour as it is.
  if (!pSprite || !pSprite->Target() || (dwColor >> 24) == 0) return h;
  SoftD3DSurface& s = *pSprite->Target();
  D3DSURFACE_DESC d = s.GetDesc();
  // The colour is encoded once into the target's pixel format and then written for every glyph
  // pixel.
  uint32_t v = pix::Encode(s.PixFmt(), pix::FromU32(dwColor));
  DrawGlyphRun(*m_lpGlyphs, s.Row(0), s.Pitch(), static_cast<int>(d.Width), static_cast<int>(d.Height), s.Bpp(),
               pRect->left, pRect->top, szText, n, v);
  return h;
}

HRESULT D3DXCreateFontIndirect(SoftD3D9Device* pDevice, const D3DXFONT_DESC* pDesc, PD3DXFONT& out) {
  if (!pDevice || !pDesc) return D3DERR_INVALIDCALL;
  out = std::make_shared<SoftD3DXFont>(*pDesc);
  return D3D_OK;
}

HRESULT D3DXCreateSprite(SoftD3D9Device* pDevice, PD3DXSPRITE& out) {
  if (!pDevice) return D3DERR_INVALIDCALL;
  out = std::make_shared<SoftD3DXSprite>();
  return D3D_OK;
}
