/*
 * Encodes a cFrame as an 8-bit RGB PNG with uncompressed deflate, and saves it through the file
 * layer. EncodePng lays out the rows, wraps them in stored blocks with an Adler-32 trailer, then
 * puts together the signature, IHDR, IDAT and IEND with Chunk, which closes each with Crc32.
 */
#include "host/present/png_writer.h"

#include <algorithm>
#include <array>

#include "host/fs/files.h"

uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  // Inverting on entry and exit lets a call continue an earlier result: passing the CRC of a as
  // crc gives the CRC of a followed by these bytes, and the default 0 starts from all ones.
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

namespace {

void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
}

void Chunk(std::vector<uint8_t>& out, const char* szType, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), szType, szType + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and the data but not the length written in front of them.
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<uint8_t> EncodePng(const cFrame& frame) {
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(frame.nHeight) * (1 + 3 * static_cast<size_t>(frame.nWidth)));
  for (int y = 0; y < frame.nHeight; ++y) {
    // Each row starts with filter type 0, so its pixel bytes are stored as they are.
    raw.push_back(0);
    for (int x = 0; x < frame.nWidth; ++x) {
      uint32_t c = frame.vecPixels[static_cast<size_t>(y) * frame.nWidth + x];
      raw.push_back(static_cast<uint8_t>(c >> 16));
      raw.push_back(static_cast<uint8_t>(c >> 8));
      raw.push_back(static_cast<uint8_t>(c));
    }
  }
  // zlib stream of stored blocks, then the Adler-32 of the raw bytes
  std::vector<uint8_t> z{0x78, 0x01};
  size_t pos = 0;
  // Stored blocks hold at most 65535 bytes: a 640x480 frame's 922080 raw bytes take 14 full blocks
  // and one of 4590. An empty frame still gets one final empty block, which is why the loop runs
  // at least once.
  do {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool bLast = pos + n == raw.size();
    z.push_back(bLast ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
  } while (pos < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);
  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Put32(ihdr, static_cast<uint32_t>(frame.nWidth));
  Put32(ihdr, static_cast<uint32_t>(frame.nHeight));
  // Bit depth 8, colour type 2 (RGB), standard compression and filter, no interlace.
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

bool SaveFramePng(const std::string& strNativePath, const cFrame& frame) {
  return WriteFileWhole(strNativePath, EncodePng(frame));
}
