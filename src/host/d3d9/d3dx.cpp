/*
 * Creates textures on the software device. A plain texture goes straight to the device. A file is
 * decoded as a BMP and handed to the bitmap path. The bitmap path makes a one-level texture and
 * writes the picture into its top-left corner texel by texel, with the format encoding and colour
 * key applied. The filter, mip, info and palette arguments are accepted but not used.
 */
#include "host/d3d9/d3dx.h"

#include <algorithm>
#include <array>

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
  // A file that does not decode yields D3DXERR_INVALIDDATA with out left empty.
  if (!LoadBitmapFile(strWinPath, bmp)) return D3DXERR_INVALIDDATA;
  return D3DXCreateTextureFromBitmap(pDevice, bmp, w, h, dwUsage, fmt, pool, dwColorKey, out);
}

HRESULT D3DXCreateTextureFromBitmap(SoftD3D9Device* pDevice, const cBitmap& bmp, UINT w, UINT h, DWORD dwUsage,
                                    D3DFORMAT fmt, D3DPOOL pool, DWORD dwColorKey, PD3DTEXTURE& out) {
  out.reset();
  if (!pDevice) return D3DERR_INVALIDCALL;
  // A size of 0 or D3DX_DEFAULT takes the picture's own size.
  if (w == 0 || w == D3DX_DEFAULT) w = static_cast<UINT>(bmp.m_nWidth);
  if (h == 0 || h == D3DX_DEFAULT) h = static_cast<UINT>(bmp.m_nHeight);
  HRESULT hr = pDevice->CreateTexture(w, h, 1, dwUsage, fmt, pool, out);
  if (FAILED(hr)) return hr;
  SoftD3DSurface& s = out->Level0();
  // Only the overlap is written: a 100x50 picture in a 64x64 texture writes 64 columns of 50 rows.
  int nW = std::min(bmp.m_nWidth, static_cast<int>(w)), nH = std::min(bmp.m_nHeight, static_cast<int>(h));
  // Only when the copy spans every texel of the texture.
  if (nW == static_cast<int>(w) && nH == static_cast<int>(h)) s.Store().Overwrite();  // the picture covers it
  // The texel of a picture colour: opaque, or clear where it is the colour key.
  auto texel = [&](uint32_t dwRGB) {
    uint32_t c = 0xFF000000u | dwRGB;
    // The key is compared with the colour after its alpha is forced to 0xFF, so only a key whose
    // alpha byte is FF can match.
    return (dwColorKey != 0 && c == dwColorKey) ? 0u : pix::Encode(s.PixFmt(), pix::FromU32(c));
  };
  // For a paletted picture, all 256 index texels are encoded once, so each pixel costs one table
  // lookup.
  std::array<uint32_t, 256> aIndexTexel{};
  if (bmp.HasPalette())
    for (size_t k = 0; k < aIndexTexel.size(); ++k) aIndexTexel[k] = texel(bmp.ColorOfIndex(static_cast<uint8_t>(k)));
  const int nBytes = s.Bpp();
  for (int y = 0; y < nH; ++y) {
    uint8_t* pRow = s.Row(y);
    // Picture rows are m_nWidth long, not nW, so the offset steps by the picture's width.
    const size_t nFirst = static_cast<size_t>(y) * static_cast<size_t>(bmp.m_nWidth);
    auto put = [&](auto value) {
      // Any target other than 4 bytes a texel is written as 2 bytes a texel.
      if (nBytes == 4)
        for (int x = 0; x < nW; ++x) pix::Store(pRow + static_cast<size_t>(x) * 4, 4, value(x));
      else
        for (int x = 0; x < nW; ++x) pix::Store(pRow + static_cast<size_t>(x) * 2, 2, value(x));
    };
    if (bmp.HasPalette())
      put([&](int x) { return aIndexTexel[bmp.m_vecIndex[nFirst + static_cast<size_t>(x)]]; });
    else
      put([&](int x) { return texel(bmp.m_vecRGB[nFirst + static_cast<size_t>(x)]); });
  }
  return D3D_OK;
}
