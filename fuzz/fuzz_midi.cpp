// Standard MIDI files from any bytes: read and merged, then turned into stream buffers to the end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound/midi_player.h"

namespace {
struct Reader : cMidiData {
  Reader() : cMidiData(nullptr) {}
  std::vector<BYTE> Read(const uint8_t* p, size_t n) { return Init(p, n); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  Reader r;
  std::vector<BYTE> img = r.Read(pData, nSize);
  if (img.empty()) return 0;
  std::vector<BYTE> buf(24000);
  size_t nOffset = kMidiImageEvents;
  DWORD dwCarry = 0;
  for (int i = 0; i < 10000 && nOffset < img.size(); ++i) {
    const size_t nBefore = nOffset;
    FillMidiBuffer(img, nOffset, dwCarry, buf.data(), static_cast<DWORD>(buf.size()));
    if (nOffset == nBefore) __builtin_trap();  // a buffer that takes nothing would stall the song
  }
  return 0;
}
