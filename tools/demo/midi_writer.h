// A standard MIDI file writer (format 0, one track) for the demo's title tune.
#pragma once
#include <cstdint>
#include <vector>

namespace demo {

struct MIDINOTE {
  uint32_t nStart;   // ticks
  uint32_t nLength;  // ticks
  uint8_t nChannel;
  uint8_t nKey;
  uint8_t nVelocity;
};

inline void PutBE(std::vector<uint8_t>& v, uint32_t x, int nBytes) {
  for (int i = nBytes - 1; i >= 0; --i) v.push_back(static_cast<uint8_t>((x >> (8 * i)) & 0xFF));
}
inline void PutVarLen(std::vector<uint8_t>& v, uint32_t x) {
  uint8_t a[4];
  int n = 0;
  do {
    a[n++] = static_cast<uint8_t>(x & 0x7F);
    x >>= 7;
  } while (x && n < 4);
  while (n > 1) v.push_back(static_cast<uint8_t>(a[--n] | 0x80));
  v.push_back(a[0]);
}

// A format-0 file: tempo, one program per channel used, the notes (every status byte written
// out), end of track.
inline std::vector<uint8_t> EncodeMidi(uint16_t nDivision, uint32_t nTempo, const std::vector<uint8_t>& vecProgram,
                                       const std::vector<MIDINOTE>& vecNote) {
  struct EV {
    uint32_t nTick;
    int nOrder;  // note-offs before note-ons at the same tick
    uint8_t a, b, c;
  };
  std::vector<EV> ev;
  for (const MIDINOTE& n : vecNote) {
    ev.push_back({n.nStart, 1, static_cast<uint8_t>(0x90 | n.nChannel), n.nKey, n.nVelocity});
    ev.push_back({n.nStart + n.nLength, 0, static_cast<uint8_t>(0x80 | n.nChannel), n.nKey, 0});
  }
  // A stable insertion sort keeps the writer free of library ordering differences.
  for (size_t i = 1; i < ev.size(); ++i)
    for (size_t j = i; j > 0; --j) {
      const EV& p = ev[j - 1];
      const EV& q = ev[j];
      if (p.nTick < q.nTick || (p.nTick == q.nTick && p.nOrder <= q.nOrder)) break;
      std::swap(ev[j - 1], ev[j]);
    }

  std::vector<uint8_t> trk;
  PutVarLen(trk, 0);
  trk.insert(trk.end(), {0xFF, 0x51, 0x03});
  PutBE(trk, nTempo, 3);
  for (size_t ch = 0; ch < vecProgram.size(); ++ch) {
    PutVarLen(trk, 0);
    trk.push_back(static_cast<uint8_t>(0xC0 | ch));
    trk.push_back(vecProgram[ch]);
  }
  uint32_t nLast = 0;
  for (const EV& e : ev) {
    PutVarLen(trk, e.nTick - nLast);
    nLast = e.nTick;
    trk.insert(trk.end(), {e.a, e.b, e.c});
  }
  PutVarLen(trk, 0);
  trk.insert(trk.end(), {0xFF, 0x2F, 0x00});

  std::vector<uint8_t> v = {'M', 'T', 'h', 'd'};
  PutBE(v, 6, 4);
  PutBE(v, 0, 2);  // format 0
  PutBE(v, 1, 2);  // one track
  PutBE(v, nDivision, 2);
  v.insert(v.end(), {'M', 'T', 'r', 'k'});
  PutBE(v, static_cast<uint32_t>(trk.size()), 4);
  v.insert(v.end(), trk.begin(), trk.end());
  return v;
}

}  // namespace demo
