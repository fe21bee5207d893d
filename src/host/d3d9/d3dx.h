// The texture helpers of the extension library, over SoftD3D9 and our BMP decoder.
#pragma once
#include <string>

#include "host/d3d9/soft_d3d9.h"

struct cBitmap;

constexpr HRESULT D3DXERR_INVALIDDATA = static_cast<HRESULT>(0x88760B59u);
constexpr DWORD D3DX_FILTER_NONE = 1;
constexpr DWORD D3DX_DEFAULT = 0xFFFFFFFFu;

HRESULT D3DXCreateTexture(SoftD3D9Device* pDevice, UINT w, UINT h, UINT nLevels, DWORD dwUsage, D3DFORMAT fmt,
                          D3DPOOL pool, PD3DTEXTURE& out);

// Loads a BMP picture into a new texture of the given size (the picture at the top left, the
// rest transparent black, no scaling). Pixels whose opaque colour equals dwColorKey (when it is
// not 0) become transparent black.
HRESULT D3DXCreateTextureFromFileEx(SoftD3D9Device* pDevice, const std::string& strWinPath, UINT w, UINT h,
                                    UINT nLevels, DWORD dwUsage, D3DFORMAT fmt, D3DPOOL pool, DWORD dwFilter,
                                    DWORD dwMipFilter, DWORD dwColorKey, void* pInfo, void* pPalette,
                                    PD3DTEXTURE& out);

// The same for a picture already decoded, so that a caller who read it itself does not read it again.
HRESULT D3DXCreateTextureFromBitmap(SoftD3D9Device* pDevice, const cBitmap& bmp, UINT w, UINT h, DWORD dwUsage,
                                    D3DFORMAT fmt, D3DPOOL pool, DWORD dwColorKey, PD3DTEXTURE& out);
