/*
 * Pins the pixel rules to fixed numbers: 5- and 6-bit channels widened to 8 bits and narrowed
 * back, the rounded blend, nearest-texel offsets for scaled and mirrored spans, and conversion
 * between 32-bit colour and the 16- and 32-bit formats.
 */
#include "host/pixel_rules.h"

#include <gtest/gtest.h>

TEST(PixelRules, ExpansionNarrowingAndBlend) {
  EXPECT_EQ(pix::Expand5(31), 255u);
  EXPECT_EQ(pix::Expand5(1), 8u);
  EXPECT_EQ(pix::Expand6(63), 255u);
  EXPECT_EQ(pix::Expand6(1), 4u);
  // Narrowing must undo widening for every channel value, so a 5- or 6-bit value survives a round
  // trip through 8 bits unchanged.
  for (uint32_t v = 0; v < 32; ++v) EXPECT_EQ(pix::Narrow5(pix::Expand5(v)), v);
  for (uint32_t v = 0; v < 64; ++v) EXPECT_EQ(pix::Narrow6(pix::Expand6(v)), v);
  EXPECT_EQ(pix::Blend(200, 100, 255), 200u);
  EXPECT_EQ(pix::Blend(200, 100, 0), 100u);
  EXPECT_EQ(pix::Blend(255, 0, 128), 128u);  // (255*128 + 127) / 255
  EXPECT_EQ(pix::Blend(0, 255, 128), 127u);
}

TEST(PixelRules, NearestTexelOffsets) {
  // same size, halving, doubling and running backwards
  EXPECT_EQ(pix::SampleOffset(5, 32, 32), 5);
  EXPECT_EQ(pix::SampleOffset(3, 64, 32), 7);
  EXPECT_EQ(pix::SampleOffset(3, 16, 32), 1);
  EXPECT_EQ(pix::SampleOffset(0, -32, 32), -1);
  EXPECT_EQ(pix::SampleOffset(31, -32, 32), -32);
}

TEST(PixelRules, FormatsRoundTrip) {
  using pix::Fmt;
  EXPECT_EQ(pix::Encode(Fmt::R5G6B5, pix::FromU32(0xFFFF0000)), 0xF800u);
  EXPECT_EQ(pix::Encode(Fmt::A1R5G5B5, pix::FromU32(0xFF00FF00)), 0x83E0u);
  EXPECT_EQ(pix::Encode(Fmt::A1R5G5B5, pix::FromU32(0x0000FF00)), 0x03E0u);
  EXPECT_EQ(pix::ToU32(pix::Decode(Fmt::X1R5G5B5, 0x7FFF)), 0xFFFFFFFFu);
  EXPECT_EQ(pix::Decode(Fmt::A1R5G5B5, 0x7FFF).a, 0);
  EXPECT_EQ(pix::ToU32(pix::Decode(Fmt::X8R8G8B8, 0x00123456)), 0xFF123456u);
  // Truncation drops low bits instead of rounding: 0x0F keeps 1 in five bits and 3 in six.
  EXPECT_EQ(pix::EncodeTruncate(Fmt::R5G6B5, pix::FromU32(0xFF0F0F0F)), (1u << 11) | (3u << 5) | 1u);
}
