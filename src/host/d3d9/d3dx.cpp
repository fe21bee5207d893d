#include "host/d3d9/d3dx.h"

#include <algorithm>

#include "host/gdi/bitmap.h"

HRESULT D3DXCreateTexture(SoftD3D9Device* pDevice, UINT w, UINT h, UINT nLevels, DWORD dwUsage, D3DFORMAT fmt,
                          D3DPOOL pool, PD3DTEXTURE& out) {
  if (!pDevice) return D3DERR_INVALIDCALL;
  return pDevice->CreateTexture(w, h, nLevels, dwUsage, fmt, pool, out);
}

HRESULT D3DXCreateTextureFromFileEx(SoftD3D9Device* pDevice, const std::string& strWinPath, UINT w, UINT h, UINT,
                                    DWORD dwUsage, D3DFORMAT fmt, D3DPOOL pool, DWORD, DWORD, DWORD dwColorKey, void*,
                                    void*, PD3DTEXTURE& out) {
  out.reset();
  if (!pDevice) return D3DERR_INVALIDCALL;
  cBitmap bmp;
  if (!LoadBitmapFile(strWinPath, bmp)) return D3DXERR_INVALIDDATA;
  if (w == 0 || w == D3DX_DEFAULT) w = static_cast<UINT>(bmp.m_nWidth);
  if (h == 0 || h == D3DX_DEFAULT) h = static_cast<UINT>(bmp.m_nHeight);
  HRESULT hr = pDevice->CreateTexture(w, h, 1, dwUsage, fmt, pool, out);
  if (FAILED(hr)) return hr;
  SoftD3DSurface& s = out->Level0();
  int nW = std::min(bmp.m_nWidth, static_cast<int>(w)), nH = std::min(bmp.m_nHeight, static_cast<int>(h));
  for (int y = 0; y < nH; ++y)
    for (int x = 0; x < nW; ++x) {
      uint32_t c = 0xFF000000u | bmp.ColorAt(x, y);
      s.SetPixel(x, y, (dwColorKey != 0 && c == dwColorKey) ? 0u : pix::Encode(s.PixFmt(), pix::FromU32(c)));
    }
  return D3D_OK;
}
