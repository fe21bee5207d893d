// Small sound files made in code (wave, standard MIDI, Ogg Vorbis), a fresh temporary folder,
// and the mixer rendered offline.
#pragma once
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/report_log.h"
#include "host/audio/mixer.h"

namespace sndtest {

using Bytes = std::vector<uint8_t>;

// Appends the low 16 bits of v low byte first, so 0x1234 becomes 34 12; the casts drop any bits
// above bit 15.
inline void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// Writes v as four little-endian bytes through two Put16 calls, low half first, which is the byte
// order of RIFF sizes and rates.
inline void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Copies exactly four characters of id and no terminator, so id must have at least four readable
// characters.
inline void PutId(Bytes& b, const char* id) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(id[i]));
}

// A RIFF WAVE file: a "fmt " chunk of fmtSize bytes (16 for plain PCM) and a data chunk whose
// header may claim more bytes than follow.
struct WaveShape {
  uint16_t wTag = 1;
  uint16_t nChannels = 1;
  uint32_t nRate = 22050;
  uint16_t wBits = 8;
  // The fmt body is padded with zeros or cut down to this size after its fields are written: 18
  // adds two zero bytes, while a value below 16 drops trailing fields.
  uint32_t nFmtSize = 16;
  Bytes data;
  int64_t nClaimedData = -1;  // -1: the real size
  // Inserted byte for byte right after the WAVE id and ahead of the fmt chunk; no pad byte is
  // added for an odd length.
  Bytes extraChunkBeforeFmt;  // a whole chunk (id, size, bytes)
};

// Builds the fmt body first, then the body that follows the RIFF header (WAVE id, optional extra
// chunk, fmt chunk, data chunk), and finally prefixes RIFF with the real body length, so the RIFF
// size never follows nClaimedData.
inline Bytes MakeWave(const WaveShape& s) {
  Bytes fmt;
  Put16(fmt, s.wTag);
  Put16(fmt, s.nChannels);
  Put32(fmt, s.nRate);
  // Block align is channels times whole bytes per sample: 2 channels of 16 bits give 4, and at
  // 22050 Hz the byte rate is 88200; wBits below 8 gives 0 by integer division.
  const uint16_t wAlign = static_cast<uint16_t>(s.nChannels * (s.wBits / 8));
  Put32(fmt, s.nRate * wAlign);
  Put16(fmt, wAlign);
  Put16(fmt, s.wBits);
  fmt.resize(s.nFmtSize, 0);
  Bytes body;
  PutId(body, "WAVE");
  body.insert(body.end(), s.extraChunkBeforeFmt.begin(), s.extraChunkBeforeFmt.end());
  PutId(body, "fmt ");
  Put32(body, static_cast<uint32_t>(fmt.size()));
  body.insert(body.end(), fmt.begin(), fmt.end());
  // An odd fmt size gets one pad byte after the chunk that its size field does not count, keeping
  // the next chunk on an even offset.
  if (fmt.size() & 1) body.push_back(0);
  PutId(body, "data");
  // A claimed size of zero or more is written as is, even when fewer bytes follow; no pad byte is
  // written after odd-sized data.
  Put32(body, s.nClaimedData >= 0 ? static_cast<uint32_t>(s.nClaimedData) : static_cast<uint32_t>(s.data.size()));
  body.insert(body.end(), s.data.begin(), s.data.end());
  Bytes out;
  PutId(out, "RIFF");
  Put32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A standard MIDI file; each track is given as its event bytes without the end-of-track event,
// which is added (FF 2F 00 after endDelta) unless bNoEnd.
inline void PutVar(Bytes& b, uint32_t v) {
  // Encodes v as a MIDI variable-length number: 7 bits per byte, least significant group first
  // into tmp, then pushed in reverse with the high bit set on every byte but the last; 200 becomes
  // tmp 48 81 and is written 81 48. Five bytes cover 32 bits.
  uint8_t tmp[5];
  int n = 0;
  tmp[n++] = v & 0x7F;
  while (v >>= 7) tmp[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
  while (n) b.push_back(tmp[--n]);
}

struct Track {
  Bytes events;
  uint32_t nEndDelta = 0;
  bool bNoEnd = false;
};

// The header is MThd, length 6, then format, track count and division as big-endian 16-bit values;
// a non-negative nTrackCount replaces only the count written, while every given track is still
// written.
inline Bytes MakeSmf(uint16_t nFormat, uint16_t nDivision, const std::vector<Track>& tracks, int nTrackCount = -1) {
  Bytes out;
  PutId(out, "MThd");
  out.insert(out.end(), {0, 0, 0, 6});
  out.push_back(static_cast<uint8_t>(nFormat >> 8));
  out.push_back(static_cast<uint8_t>(nFormat));
  const uint16_t n = static_cast<uint16_t>(nTrackCount >= 0 ? nTrackCount : static_cast<int>(tracks.size()));
  out.push_back(static_cast<uint8_t>(n >> 8));
  out.push_back(static_cast<uint8_t>(n));
  out.push_back(static_cast<uint8_t>(nDivision >> 8));
  out.push_back(static_cast<uint8_t>(nDivision));
  for (const Track& t : tracks) {
    // A copy, so the end-of-track event is added without changing the caller's track.
    Bytes ev = t.events;
    if (!t.bNoEnd) {
      PutVar(ev, t.nEndDelta);
      ev.insert(ev.end(), {0xFF, 0x2F, 0x00});
    }
    PutId(out, "MTrk");
    // The track length is big-endian and counts the appended end-of-track event.
    out.push_back(static_cast<uint8_t>(ev.size() >> 24));
    out.push_back(static_cast<uint8_t>(ev.size() >> 16));
    out.push_back(static_cast<uint8_t>(ev.size() >> 8));
    out.push_back(static_cast<uint8_t>(ev.size()));
    out.insert(out.end(), ev.begin(), ev.end());
  }
  return out;
}

// Events: delta then the bytes.
inline void Ev(Bytes& b, uint32_t nDelta, std::initializer_list<uint8_t> bytes) {
  // The delta goes in as a variable-length number and the event bytes follow verbatim.
  PutVar(b, nDelta);
  b.insert(b.end(), bytes);
}

// An Ogg Vorbis file of a sine tone.
inline Bytes MakeOgg(int nRate, int nChannels, double dSeconds, double dFreq = 440.0, double dAmp = 0.5) {
  // Sets up a libvorbis VBR encoder at quality 0.4 and an Ogg stream with serial 1; the three
  // header packets are flushed onto their own pages before any audio.
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, nChannels, nRate, 0.4f);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  Bytes out;
  auto flushPage = [&](ogg_page& og) {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };
  ogg_packet hdr, hdrComm, hdrCode;
  vorbis_analysis_headerout(&vd, &vc, &hdr, &hdrComm, &hdrCode);
  ogg_stream_packetin(&os, &hdr);
  ogg_stream_packetin(&os, &hdrComm);
  ogg_stream_packetin(&os, &hdrCode);
  ogg_page og;
  while (ogg_stream_flush(&os, &og)) flushPage(og);
  // The frame count is truncated: 22050 Hz for 0.5 s gives 11025 frames, fed as ten blocks of 1024
  // and one of 785.
  const int nTotal = static_cast<int>(nRate * dSeconds);
  int nDone = 0;
  bool bEos = false;
  // Each pass feeds up to 1024 frames; after the last frame, each pass passes a zero count to mark
  // the end of input, and the loop stops once a page carrying the end-of-stream flag has been
  // appended.
  while (!bEos) {
    const int n = std::min(1024, nTotal - nDone);
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, n);
      for (int i = 0; i < n; ++i) {
        // Each channel gets the same sample, and the phase comes from the absolute frame index, so
        // consecutive blocks join without a break in the tone.
        const float v = static_cast<float>(dAmp * std::sin(2.0 * M_PI * dFreq * (nDone + i) / nRate));
        for (int c = 0; c < nChannels; ++c) buf[c][i] = v;
      }
      vorbis_analysis_wrote(&vd, n);
      nDone += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          flushPage(og);
          if (ogg_page_eos(&og)) bEos = true;
        }
      }
    }
    // Once input has ended, forcing out partly filled pages makes sure the end-of-stream page is
    // reached even when pageout would still hold it back.
    if (n <= 0 && !bEos) {
      while (ogg_stream_flush(&os, &og)) {
        flushPage(og);
        if (ogg_page_eos(&og)) bEos = true;
      }
    }
  }
  // The encoder state is released in reverse order of its setup.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// Creates the parent folders (or ".", when the path has no folder part), then writes the bytes in
// binary mode, replacing any existing file.
inline void WriteFile(const std::string& strPath, const Bytes& b) {
  std::filesystem::create_directories(std::filesystem::path(strPath).parent_path().empty()
                                          ? std::filesystem::path(".")
                                          : std::filesystem::path(strPath).parent_path());
  std::ofstream f(strPath, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A fresh temporary folder as the current folder, with a report log in it; the mixer offline.
class SoundFolder {
 public:
  // Saves the current folder, lets mkdtemp replace the XXXXXX of the template with a unique name
  // and create that folder, then makes it current so the relative report log is created inside it;
  // the mixer is switched to offline rendering.
  SoundFolder() {
    m_old = std::filesystem::current_path();
    char tmpl[] = "/tmp/qm_sound_XXXXXX";
    m_dir = mkdtemp(tmpl);
    std::filesystem::current_path(m_dir);
    ReportCreate("Report_Game.txt");
    hostaudio::MixerSetOffline(true);
  }
  // The old folder is restored before the temporary one is removed; removal errors go into ec and
  // are ignored.
  ~SoundFolder() {
    std::filesystem::current_path(m_old);
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  // Reads the whole report log and removes carriage returns, so tests can compare against text
  // with plain line feeds.
  std::string Report() const {
    std::ifstream f(m_dir / "Report_Game.txt", std::ios::binary);
    std::string s(std::istreambuf_iterator<char>(f), {});
    std::erase(s, '\r');
    return s;
  }

 private:
  std::filesystem::path m_old, m_dir;
};

// Allocates two int16 values per frame, with left samples at even indices as Peak reads them, and
// lets the mixer fill nFrames frames.
inline std::vector<int16_t> Render(int nFrames) {
  std::vector<int16_t> v(static_cast<size_t>(nFrames) * 2);
  hostaudio::MixerRender(v.data(), nFrames);
  return v;
}

// Peak of the left channel over frames [a, b).
inline int Peak(const std::vector<int16_t>& v, size_t a, size_t b) {
  int m = 0;
  // The 2 * i < v.size() bound stops at the end of the buffer, so b may run past the rendered
  // length; abs of -32768 fits in an int.
  for (size_t i = a; i < b && 2 * i < v.size(); ++i) m = std::max(m, std::abs(static_cast<int>(v[2 * i])));
  return m;
}

// Waits for another thread to reach a state (never for a length of time).
inline bool WaitUntil(const std::function<bool()>& pred, int nSeconds = 20) {
  // Spins, yielding between checks, until pred holds (true) or the deadline has passed (false);
  // pred is checked before the clock, so a predicate that already holds returns at once.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace sndtest
