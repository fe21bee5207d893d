#include "host/gdi/bmp_rle.h"

#include <algorithm>

namespace {

// Where the stream writes next; pixels outside the picture are dropped.
class cRleCursor {
 public:
  cRleCursor(int nWidth, int nHeight, std::vector<uint8_t>& vecIndex)
      : m_nWidth(static_cast<size_t>(nWidth)), m_nHeight(static_cast<size_t>(nHeight)), m_vecIndex(vecIndex) {}
  bool Done() const { return m_nRow >= m_nHeight; }
  void Put(uint8_t k) {
    if (m_nX < m_nWidth && !Done()) {
      m_vecIndex[(m_nHeight - 1 - m_nRow) * m_nWidth + m_nX] = k;
      ++m_nX;
    }
  }
  void EndLine() { m_nX = 0; ++m_nRow; }
  void Move(size_t dx, size_t dy) {
    m_nX = std::min(m_nX + dx, m_nWidth);
    m_nRow = std::min(m_nRow + dy, m_nHeight);
  }

 private:
  size_t m_nWidth, m_nHeight;
  size_t m_nX = 0, m_nRow = 0;  // rows counted from the bottom
  std::vector<uint8_t>& m_vecIndex;
};

// Pixel i of a run packed two to a byte: the high nibble first.
uint8_t Nibble(uint8_t v, size_t i) { return (i % 2) ? (v & 15) : (v >> 4); }

}  // namespace

void DecodeBmpRle(std::span<const uint8_t> stream, int nBitCount, int nWidth, int nHeight,
                  std::vector<uint8_t>& vecIndex) {
  cRleCursor cur(nWidth, nHeight, vecIndex);
  bool b4 = nBitCount == 4;
  size_t p = 0;
  auto left = [&] { return stream.size() - p; };
  while (!cur.Done() && left() >= 2) {
    size_t n = stream[p];
    uint8_t c = stream[p + 1];
    p += 2;
    if (n > 0) {  // encoded run: one index, or two alternating nibbles
      for (size_t i = 0; i < n; ++i) cur.Put(b4 ? Nibble(c, i) : c);
    } else if (c == 0) {
      cur.EndLine();
    } else if (c == 1) {
      break;
    } else if (c == 2) {
      if (left() < 2) break;
      cur.Move(stream[p], stream[p + 1]);
      p += 2;
    } else {  // absolute run of c pixels, padded to a 16-bit boundary
      size_t nBytes = b4 ? (c + 1) / 2 : c;
      size_t nHave = std::min(nBytes, left());
      for (size_t i = 0; i < c && (b4 ? i / 2 : i) < nHave; ++i)
        cur.Put(b4 ? Nibble(stream[p + i / 2], i) : stream[p + i]);
      if (nHave < nBytes) break;
      p += std::min(nBytes + (nBytes & 1), left());
    }
  }
}
