#include "host/present/png_writer.h"
#include "host/present/window_presenter.h"

#include <gtest/gtest.h>

TEST(Present, PngHasSignatureChunksAndStoredPixels) {
  cFrame f;
  f.nWidth = 2;
  f.nHeight = 1;
  f.vecPixels = {0xFF0000, 0x00FF80};
  std::vector<uint8_t> png = EncodePng(f);
  ASSERT_GT(png.size(), 8u + 25 + 12);
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  std::string s(png.begin(), png.end());
  size_t idat = s.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  // zlib header, one final stored block of 7 bytes: filter 0 then two RGB pixels
  const uint8_t* z = png.data() + idat + 4;
  EXPECT_EQ(z[2], 1);
  EXPECT_EQ(z[3], 7);
  EXPECT_EQ(z[7], 0);
  EXPECT_EQ(z[8], 0xFF);
  EXPECT_EQ(z[13], 0x80);
  EXPECT_NE(s.find("IEND"), std::string::npos);
}

TEST(Present, FramesReachTheInstalledSinkAndTheDummyWindow) {
  cFrame seen;
  HostSetFrameSink([&](const cFrame& f) { seen = f; });
  cFrame f;
  f.nWidth = 1;
  f.nHeight = 1;
  f.vecPixels = {0x123456};
  HostPresentFrame(std::move(f));
  EXPECT_EQ(seen.vecPixels[0], 0x123456u);
  EXPECT_EQ(HostLastFrame().vecPixels[0], 0x123456u);
  auto p = CreateSdlPresenter("test", false);
  if (p) {  // the dummy video driver gives a window without a screen
    InstallPresenter(p.get());
    cFrame g = HostLastFrame();
    HostPresentFrame(std::move(g));
    p->Pump();
    InstallPresenter(nullptr);
  }
  HostSetFrameSink({});
}
