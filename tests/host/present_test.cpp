#include "host/present/png_writer.h"
#include "host/present/window_presenter.h"

#include <gtest/gtest.h>

#include <cstring>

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

TEST(Present, SurfacesAreConvertedIntoTwoBuffersThatTakeTurnsAndTheWindowShowsTheLastOne) {
  // An 8x4 32-bit surface, then the same in another colour.
  std::vector<uint8_t> bits(8 * 4 * 4);
  auto fill = [&](uint32_t c) {
    for (size_t i = 0; i < bits.size(); i += 4) std::memcpy(&bits[i], &c, 4);
  };
  fill(0xFF102030);
  HostPresentSurface(8, 4, pix::Fmt::A8R8G8B8, bits.data(), 32, nullptr);
  const uint32_t* pFirst = HostLastFrame().vecPixels.data();
  fill(0x00405060);
  HostPresentSurface(8, 4, pix::Fmt::A8R8G8B8, bits.data(), 32, nullptr);
  const uint32_t* pSecond = HostLastFrame().vecPixels.data();
  EXPECT_NE(pFirst, pSecond);
  EXPECT_EQ(HostLastFrame().vecPixels[31], 0x405060u);
  fill(0x00708090);
  HostPresentSurface(8, 4, pix::Fmt::A8R8G8B8, bits.data(), 32, nullptr);
  EXPECT_EQ(HostLastFrame().vecPixels.data(), pFirst);  // nothing was allocated for the third frame

  auto p = CreateSdlPresenter("test", false);
  ASSERT_TRUE(p);  // the dummy video driver gives a window without a screen
  InstallPresenter(p.get());
  std::vector<uint8_t> screen(640 * 480 * 2);
  for (size_t i = 0; i < screen.size(); i += 2) {
    uint16_t v = static_cast<uint16_t>((31u << 11) | (i / 2 % 640 == 5 ? 63u << 5 : 0u));
    std::memcpy(&screen[i], &v, 2);
  }
  HostPresentSurface(640, 480, pix::Fmt::R5G6B5, screen.data(), 1280, nullptr);
  p->Pump();
  cFrame shown;
  ASSERT_TRUE(p->ReadShown(shown));
  ASSERT_EQ(shown.nWidth, 640);
  EXPECT_EQ(shown.vecPixels[479 * 640 + 4] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shown.vecPixels[479 * 640 + 5] & 0xFFFFFF, 0xFFFF00u);
  InstallPresenter(nullptr);
}

// Every presented frame reaches the frame sink; only one that differs from the frame before it
// reaches the new-frame sink (the window), and the last frame stays the one the window has.
TEST(Present, AFrameEqualToTheOneBeforeIsNotShownAgain) {
  int nAll = 0, nNew = 0;
  HostSetFrameSink([&](const cFrame&) { ++nAll; });
  HostSetNewFrameSink([&](const cFrame&) { ++nNew; });
  std::vector<uint16_t> bits(16 * 3, 0x1234);
  auto present = [&](int w, int h) {
    HostPresentSurface(w, h, pix::Fmt::R5G6B5, reinterpret_cast<const uint8_t*>(bits.data()), 32, nullptr);
  };
  present(16, 3);
  const uint32_t* pShown = HostLastFrame().vecPixels.data();
  present(16, 3);
  EXPECT_EQ(nAll, 2);
  EXPECT_EQ(nNew, 1);
  EXPECT_EQ(HostLastFrame().vecPixels.data(), pShown);
  bits.back() = 0x1235;  // the last pixel of the last row
  present(16, 3);
  EXPECT_EQ(nNew, 2);
  EXPECT_EQ(HostLastFrame().vecPixels.back(), pix::ToU32(pix::Decode(pix::Fmt::R5G6B5, 0x1235)) & 0xFFFFFF);
  present(16, 2);  // the same rows, fewer of them
  present(16, 2);
  EXPECT_EQ(nNew, 3);
  EXPECT_EQ(nAll, 5);
  HostSetNewFrameSink({});
  HostSetFrameSink({});
}

// A surface presented again with the stamp the last frame was made from is that frame: it is not
// read again (here its bytes changed behind the stamp's back, which no surface lets happen, to show
// it). Another stamp, a palette, or a frame presented from elsewhere in between reads it again.
TEST(Present, ASurfaceWithTheStampOfTheLastFrameIsNotReadAgain) {
  int nAll = 0, nNew = 0;
  HostSetFrameSink([&](const cFrame&) { ++nAll; });
  HostSetNewFrameSink([&](const cFrame&) { ++nNew; });
  std::vector<uint32_t> bits(4 * 2, 0x00102030);
  auto present = [&](uint64_t nStamp, const uint32_t* pPalette = nullptr) {
    HostPresentSurface(4, 2, pix::Fmt::X8R8G8B8, reinterpret_cast<const uint8_t*>(bits.data()), 16, pPalette, nStamp);
    return HostLastFrame().vecPixels[0];
  };
  EXPECT_EQ(present(7), 0x102030u);
  bits[0] = 0x00405060;
  EXPECT_EQ(present(7), 0x102030u);  // the same stamp: the frame as it was, counted, not shown again
  EXPECT_EQ(nAll, 2);
  EXPECT_EQ(nNew, 1);
  EXPECT_EQ(present(8), 0x405060u);  // a new stamp: read and shown
  EXPECT_EQ(nNew, 2);
  bits[0] = 0x00708090;
  EXPECT_EQ(present(0), 0x708090u);  // no stamp: read
  bits[0] = 0x00102030;
  EXPECT_EQ(present(0), 0x102030u);  // and a stamp of 0 is never taken as the last one's
  uint32_t aPal[256] = {};
  present(9);
  bits[0] = 0x00000001;
  EXPECT_EQ(present(9, aPal), 0x000001u);  // with a palette the stamp does not say enough: read
  present(10);
  cFrame other;
  other.nWidth = 4;
  other.nHeight = 2;
  other.vecPixels.assign(8, 0x00ABCDEF);
  HostPresentFrame(std::move(other));
  bits[0] = 0x00112233;
  EXPECT_EQ(present(10), 0x112233u);  // the last frame came from elsewhere since
  HostSetNewFrameSink({});
  HostSetFrameSink({});
}

// A frame buffer made ahead (by the UI thread before the first frame) takes the next frame of its
// size, which comes out whole; a buffer of that size already there is left as it is.
TEST(Present, AFrameBufferMadeAheadTakesTheNextFrame) {
  std::vector<uint32_t> bits(6 * 5, 0x00A0B0C0);
  auto present = [&](int w, int h) {
    HostPresentSurface(w, h, pix::Fmt::X8R8G8B8, reinterpret_cast<const uint8_t*>(bits.data()), 24, nullptr);
    return HostLastFrame().vecPixels.data();
  };
  present(3, 2);  // a frame of another size before
  HostPrepareFrame(6, 5);
  const uint32_t* pFirst = present(6, 5);
  ASSERT_EQ(HostLastFrame().vecPixels.size(), 30u);
  EXPECT_EQ(HostLastFrame().vecPixels[0], 0xA0B0C0u);
  EXPECT_EQ(HostLastFrame().vecPixels[29], 0xA0B0C0u);
  bits[29] = 0x00010203;
  present(6, 5);
  HostPrepareFrame(6, 5);  // the first frame's buffer is there, of this size
  bits[29] = 0x00040506;
  EXPECT_EQ(present(6, 5), pFirst);
  EXPECT_EQ(HostLastFrame().vecPixels[29], 0x040506u);
}

TEST(Present, RowConversionWidensEverySixteenBitValueAndLooksUpPalettes) {
  std::vector<uint8_t> row(65536 * 2);
  for (uint32_t v = 0; v < 65536; ++v) {
    row[2 * v] = static_cast<uint8_t>(v);
    row[2 * v + 1] = static_cast<uint8_t>(v >> 8);
  }
  std::vector<uint32_t> out(65536);
  for (pix::Fmt f : {pix::Fmt::R5G6B5, pix::Fmt::X1R5G5B5, pix::Fmt::A1R5G5B5}) {
    ConvertRowToFrame(f, row.data(), out.data(), 65536, nullptr);
    for (uint32_t v = 0; v < 65536; ++v)
      ASSERT_EQ(out[v], pix::ToU32(pix::Decode(f, v)) & 0xFFFFFF) << static_cast<int>(f) << " " << v;
  }
  uint8_t idx[3] = {0, 7, 255};
  uint32_t pal[256] = {};
  pal[7] = 0xFF123456;
  ConvertRowToFrame(pix::Fmt::P8, idx, out.data(), 3, pal);
  EXPECT_EQ(out[1], 0x123456u);
  ConvertRowToFrame(pix::Fmt::P8, idx, out.data(), 3, nullptr);
  EXPECT_EQ(out[2], 0xFFFFFFu);
}

// The depth the game sees of the desktop the window system reports: what start-up holds a window's
// depth to.
TEST(DesktopDepth, FollowsTheWindowSystemsPixelSize) {
  const int aCase[][2] = {{8, 8}, {15, 16}, {16, 16}, {24, 32}, {32, 32}};
  for (const auto& c : aCase) EXPECT_EQ(DesktopDepthOf(c[0]), c[1]) << c[0];
}
