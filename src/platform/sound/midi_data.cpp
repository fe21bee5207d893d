/*
 * Reads a standard MIDI file of format 0 or 1 and rebuilds it as a single-track format-0 image.
 * Each track is parsed into events that point into the file's bytes, and the tracks are merged by
 * absolute time. The events are then written out again with fresh delta times, one end-of-track at
 * the latest track end, and the track length filled in last. Any refusal is reported and leaves an
 * empty image.
 */
#include "platform/sound/midi_data.h"

#include <algorithm>
#include <cstring>
#include <queue>

#include "base/report_log.h"
#include "host/fs/files.h"
#include "host/text/cp932.h"

// Reads big-endian groups of 7 bits, where a set high bit means more bytes follow: 0x81 0x00 gives
// 128 and returns 2. Returns 0 when all four bytes carry the high bit; p must have four readable
// bytes.
BYTE ReadVarLen(const BYTE* p, DWORD* pValue) {
  DWORD dwValue = 0;
  for (BYTE n = 0; n < 4; ++n) {
    dwValue = (dwValue << 7) | (p[n] & 0x7F);
    if (!(p[n] & 0x80)) {
      *pValue = dwValue;
      return static_cast<BYTE>(n + 1);
    }
  }
  *pValue = dwValue;
  return 0;
}

// Also returns 0 when pEnd comes before the last byte of the value.
BYTE ReadVarLen(const BYTE* p, const BYTE* pEnd, DWORD* pValue) {
  DWORD dwValue = 0;
  for (BYTE n = 0; n < 4; ++n) {
    if (p + n >= pEnd) break;
    dwValue = (dwValue << 7) | (p[n] & 0x7F);
    if (!(p[n] & 0x80)) {
      *pValue = dwValue;
      return static_cast<BYTE>(n + 1);
    }
  }
  *pValue = dwValue;
  return 0;
}

// Writes up to four bytes, so the largest value is 0x0FFFFFFF; larger values write nothing and
// return 0. For example, 200 gives 0x81 0x48.
BYTE WriteVarLen(BYTE* pOut, DWORD dwValue) {
  BYTE n;
  if (dwValue < 0x80) n = 1;
  else if (dwValue < 0x4000) n = 2;
  else if (dwValue < 0x200000) n = 3;
  else if (dwValue < 0x10000000) n = 4;
  else return 0;
  for (BYTE i = 0; i < n; ++i) {
    BYTE b = static_cast<BYTE>((dwValue >> (7 * (n - 1 - i))) & 0x7F);
    if (i + 1 < n) b |= 0x80;
    pOut[i] = b;
  }
  return n;
}

namespace {

// One event of a track: absolute time, status, and where its data bytes lie in the file.
struct EVENTNODE {
  // nData is the offset of the first byte after the status byte. nLen counts the bytes from there,
  // including a meta event's type byte.
  uint64_t qwTime;
  BYTE byStatus;
  size_t nData;
  size_t nLen;
};

uint32_t BE32(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// A value too large for four bytes appends nothing; the writer keeps every gap below that limit.
void PutVarLen(std::vector<BYTE>& out, DWORD dwValue) {
  BYTE ab[4];
  BYTE n = WriteVarLen(ab, dwValue);
  out.insert(out.end(), ab, ab + n);
}

}  // namespace

cMidiData::cMidiData(const char* szFile) { Create(szFile); }

// Cleared first, so a failed read leaves no image.
void cMidiData::Create(const char* szFile) {
  m_vecImage.clear();
  m_strFile = szFile ? szFile : "";
  std::vector<BYTE> vecFile;
  if (!szFile || !ReadFileWhole(NativePath(szFile), vecFile)) {
    ReportPrintfEC(SJC("Midi %s Create ファイルが開けません"), m_strFile.c_str());
    return;
  }
  m_vecImage = Init(vecFile.data(), vecFile.size());
}

std::vector<BYTE> cMidiData::Init(const BYTE* p, size_t nSize) {
  const char* szName = m_strFile.c_str();
  auto refuse = [&](const char* szFormat) {
    ReportPrintfEC(szFormat, szName);
    return std::vector<BYTE>{};
  };
  const char* szNotSmf4 = SJC("Midi %s Init 標準MIDIでない(4)");
  if (nSize < 8 || std::memcmp(p, "MThd", 4) != 0) return refuse(szNotSmf4);
  if (BE32(p + 4) != 6) return refuse(SJC("Midi %s Init 標準MIDIでない(6)"));
  if (nSize < 14) return refuse(szNotSmf4);
  const int nFormat = p[8] << 8 | p[9];
  if (nFormat == 2) return refuse(SJC("Midi %s Init 対応フォーマットが2でない"));
  if (nFormat > 2) return refuse(SJC("Midi %s Init 対応フォーマットが0または1でない"));
  // The first track chunk must follow the 14-byte header directly.
  if (nSize < 18 || std::memcmp(p + 14, "MTrk", 4) != 0) return refuse(szNotSmf4);
  const int nTracks = p[10] << 8 | p[11];
  if (nTracks == 0) return refuse(szNotSmf4);

  // Reading the tracks. The chunk lengths are not used: a track ends at its end-of-track event,
  // and every read stays inside the file.
  const BYTE* pEnd = p + nSize;
  std::vector<std::vector<EVENTNODE>> vecTrack(static_cast<size_t>(nTracks));
  uint64_t qwLatestEnd = 0;
  size_t nPos = 14;
  for (auto& track : vecTrack) {
    if (nPos + 8 > nSize) return refuse(szNotSmf4);
    // Skips the track chunk's ID and length.
    nPos += 8;
    uint64_t qwTime = 0;
    BYTE byRunning = 0;
    for (;;) {
      DWORD dwDelta;
      BYTE n = ReadVarLen(p + nPos, pEnd, &dwDelta);
      if (n == 0) return refuse(szNotSmf4);
      nPos += n;
      qwTime += dwDelta;
      if (nPos >= nSize) return refuse(szNotSmf4);
      BYTE byStatus = byRunning;
      // A data byte here keeps the previous status (running status).
      if (p[nPos] & 0x80) byStatus = p[nPos++];
      byRunning = byStatus;
      // The end-of-track event becomes no node; only the latest one across all tracks is kept for
      // the merged end.
      if (byStatus == 0xFF && nPos + 2 <= nSize && p[nPos] == 0x2F && p[nPos + 1] == 0x00) {
        qwLatestEnd = std::max(qwLatestEnd, qwTime);
        nPos += 2;
        break;
      }
      size_t nLen;
      DWORD dwValue = 0;
      // Program change and channel pressure take one data byte. SysEx and meta events carry a
      // length, and nLen includes the length's own bytes.
      if (byStatus >= 0xC0 && byStatus <= 0xDF) {
        nLen = 1;
      } else if (byStatus == 0xF0 || byStatus == 0xF7) {
        n = ReadVarLen(p + nPos, pEnd, &dwValue);
        if (n == 0) return refuse(szNotSmf4);
        nLen = n + size_t{dwValue};
      } else if (byStatus == 0xFF) {
        if (nPos + 1 >= nSize) return refuse(szNotSmf4);
        n = ReadVarLen(p + nPos + 1, pEnd, &dwValue);
        if (n == 0) return refuse(szNotSmf4);
        nLen = 1 + n + size_t{dwValue};
      } else {
        nLen = 2;  // every other status, the system's common and real-time ones included
      }
      // The whole event must lie inside the file.
      if (nLen > nSize - nPos) return refuse(szNotSmf4);
      if ((byStatus == 0xF0 || byStatus == 0xF7) && dwValue + 1 > kMidiMaxSysEx) {
        // Too long for any stream buffer: the song would end here. Dropped, with its time kept.
        ReportPrintfEC(SJC("Midi %s Init 長すぎるシステムエクスクルーシブを省きました(%u)"), szName, dwValue + 1);
      } else {
        track.push_back(EVENTNODE{qwTime, byStatus, nPos, nLen});
      }
      nPos += nLen;
    }
  }
  static const BYTE s_abEnd[2] = {0x2F, 0x00};

  // Merging: the earliest event first; at equal times the track that comes first in the file.
  using KEY = std::pair<uint64_t, size_t>;
  // A min-heap on (time, track) holds one entry per track, so each track keeps its own order and
  // ties go to the lower track number.
  std::priority_queue<KEY, std::vector<KEY>, std::greater<KEY>> heap;
  std::vector<size_t> vecCursor(vecTrack.size(), 0);
  for (size_t t = 0; t < vecTrack.size(); ++t) {
    if (!vecTrack[t].empty()) heap.push({vecTrack[t][0].qwTime, t});
  }

  // Writing the image. Every gap between two events that reach the stream stays below
  // 0x10000000 ticks: a longer one gets tempo events that repeat the tempo in force.
  std::vector<BYTE> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, p[12], p[13], 'M', 'T', 'r', 'k', 0, 0, 0, 0};
  uint64_t qwPrev = 0, qwLastStream = 0;
  // The tempo that filler events repeat, replaced by each tempo event as it is written.
  BYTE abTempo[3] = {0x07, 0xA1, 0x20};
  auto emit = [&](uint64_t qwTime, BYTE byStatus, const BYTE* pData, size_t nLen, bool bStream) {
    // Say the last stream event is at 0 and the next at 0x18000000: one tempo event goes in at
    // 0x0FFFFFFF and leaves a gap of 0x08000001. qwPrev never lies before qwLastStream, so every
    // written delta fits in four bytes.
    while (qwTime - qwLastStream >= 0x10000000) {
      const uint64_t qwAt = qwLastStream + 0x0FFFFFFF;
      PutVarLen(out, static_cast<DWORD>(qwAt - qwPrev));
      out.insert(out.end(), {0xFF, 0x51, 0x03, abTempo[0], abTempo[1], abTempo[2]});
      qwPrev = qwLastStream = qwAt;
    }
    PutVarLen(out, static_cast<DWORD>(qwTime - qwPrev));
    out.push_back(byStatus);
    out.insert(out.end(), pData, pData + nLen);
    qwPrev = qwTime;
    // Skipped meta events still move qwPrev, but they do not reset the stream's gap count.
    if (bStream) qwLastStream = qwTime;
  };
  while (!heap.empty()) {
    const size_t t = heap.top().second;
    heap.pop();
    const EVENTNODE& e = vecTrack[t][vecCursor[t]];
    // The track's next event joins the heap only after this one has left it.
    if (++vecCursor[t] < vecTrack[t].size()) heap.push({vecTrack[t][vecCursor[t]].qwTime, t});
    const BYTE* pData = p + e.nData;
    // Meta events other than a tempo event are skipped by the stream.
    bool bStream = e.byStatus != 0xFF;
    // A tempo event with at least 3 data bytes sets the tempo for the fillers; a shorter one stays
    // skipped by the stream.
    if (e.byStatus == 0xFF && pData[0] == 0x51) {
      DWORD dwLen = 0;
      const BYTE n = ReadVarLen(pData + 1, pData + e.nLen, &dwLen);
      if (n != 0 && dwLen >= 3) {
        std::memcpy(abTempo, pData + 1 + n, 3);
        bStream = true;
      }
    }
    emit(e.qwTime, e.byStatus, pData, e.nLen, bStream);
  }
  // Every event lies no later than its own track's end, so qwLatestEnd always gives a delta of
  // zero or more.
  emit(qwLatestEnd, 0xFF, s_abEnd, 2, true);

  const size_t nTrackLen = out.size() - kMidiImageEvents;
  // Refused when the length would not fit the 4-byte length field.
  if (nTrackLen > 0xFFFFFFF0u) return refuse(szNotSmf4);
  out[18] = static_cast<BYTE>(nTrackLen >> 24);
  out[19] = static_cast<BYTE>(nTrackLen >> 16);
  out[20] = static_cast<BYTE>(nTrackLen >> 8);
  out[21] = static_cast<BYTE>(nTrackLen);
  return out;
}
