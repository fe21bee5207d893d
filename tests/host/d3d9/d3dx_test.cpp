// Textures made from picture files: every texel is the picture's colour in the texture's format,
// opaque, or clear where it is the colour key; texels the picture does not reach read as zero.
#include "host/d3d9/d3dx.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/d3d9/soft_d3d9.h"
#include "host/fs/scoped_temp_folder.h"
#include "host/gdi/bitmap.h"

namespace {

std::unique_ptr<SoftD3D9Device> Device() {
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = 8;
  pp.BackBufferHeight = 8;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.Windowed = TRUE;
  std::unique_ptr<SoftD3D9Device> dev;
  SoftD3D9::Create(32)->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, dev);
  return dev;
}

// A 5x3 picture: palette pictures use index x + 3y (index 14 lies beyond a table of 12 colours).
cBitmap Picture(bool bPalette) {
  cBitmap bmp;
  bmp.m_nWidth = 5;
  bmp.m_nHeight = 3;
  bmp.m_nBitCount = bPalette ? 8 : 24;
  for (int i = 0; i < 15; ++i) {
    if (bPalette) {
      bmp.m_vecIndex.push_back(static_cast<uint8_t>(i));
      if (i < 12) bmp.m_vecColorTable.push_back(RGBTRIPLE{static_cast<BYTE>(i * 20), static_cast<BYTE>(255 - i), 0x80});
    } else {
      bmp.m_vecRGB.push_back(0x00102030u * static_cast<uint32_t>(i + 1) & 0xFFFFFFu);
    }
  }
  return bmp;
}

TEST(D3DXTexture, FromAPictureTexelByTexel) {
  cScopedTempFolder tmp;
  auto dev = Device();
  struct CASE {
    bool bPalette;
    D3DFORMAT fmt;
    UINT w, h;  // texture size (D3DX_DEFAULT: the picture's)
  } cases[] = {{true, D3DFMT_A8R8G8B8, D3DX_DEFAULT, D3DX_DEFAULT}, {false, D3DFMT_A8R8G8B8, 8, 4},
               {true, D3DFMT_R5G6B5, 4, 2},  {false, D3DFMT_A1R5G5B5, D3DX_DEFAULT, D3DX_DEFAULT},
               {false, D3DFMT_X1R5G5B5, 8, 8}};
  for (const CASE& c : cases) {
    const cBitmap bmp = Picture(c.bPalette);
    std::vector<uint8_t> file = EncodeBmp(bmp);
    std::ofstream("pic.bmp", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                    static_cast<std::streamsize>(file.size()));
    // The key is the colour of the picture's second pixel.
    const DWORD dwKey = 0xFF000000u | bmp.ColorAt(1, 0);
    PD3DTEXTURE tex;
    ASSERT_EQ(D3DXCreateTextureFromFileEx(dev.get(), "pic.bmp", c.w, c.h, 1, 0, c.fmt, D3DPOOL_MANAGED, 0, 0, dwKey,
                                          nullptr, nullptr, tex),
              D3D_OK);
    SoftD3DSurface& s = tex->Level0();
    const int W = static_cast<int>(s.GetDesc().Width), H = static_cast<int>(s.GetDesc().Height);
    EXPECT_EQ(W, c.w == D3DX_DEFAULT ? 5 : static_cast<int>(c.w));
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        uint32_t want = 0;
        if (x < 5 && y < 3) {
          uint32_t argb = 0xFF000000u | bmp.ColorAt(x, y);
          want = argb == dwKey ? 0 : pix::Encode(s.PixFmt(), pix::FromU32(argb));
        }
        EXPECT_EQ(s.GetPixel(x, y), want) << "format " << c.fmt << " at " << x << "," << y;
      }
  }
}

}  // namespace
