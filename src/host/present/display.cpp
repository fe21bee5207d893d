#include "host/present/display.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

uint64_t RealMicros() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

namespace {

uint64_t RealNow() { return RealMicros(); }
void RealSleepUntil(uint64_t t) {
  uint64_t now = RealNow();
  if (t > now) std::this_thread::sleep_for(std::chrono::microseconds(t - now));
}

// The time of blank k.
uint64_t BlankTime(uint64_t k) { return k * 1000000u / cVBlankClock::REFRESH_HZ; }
uint64_t BlankIndexAfter(uint64_t t) {
  uint64_t k = t * cVBlankClock::REFRESH_HZ / 1000000u;
  while (BlankTime(k) <= t) ++k;
  return k;
}

struct cDisplayState {
  std::mutex mtx;
  FRAMESINK fnSink;
  cFrame last;
  std::mutex mtxWork;  // the frame being converted; swapped with the last one when done
  cFrame work;
  uint64_t nFrames = 0;
  uint64_t nFirstFrameMicros = 0;
  cDesktopMode desktop;
  int nCursor = 0;
  int nShow = 0;
};
cDisplayState& D() {
  static cDisplayState* s_p = new cDisplayState;  // lives until process exit; threads may still present
  return *s_p;
}

}  // namespace

cVBlankClock::cVBlankClock() { SetClock({}, {}); }

void cVBlankClock::SetClock(NOWFN fnNow, SLEEPFN fnSleepUntil) {
  m_fnNow = fnNow ? std::move(fnNow) : NOWFN(RealNow);
  m_fnSleep = fnSleepUntil ? std::move(fnSleepUntil) : SLEEPFN(RealSleepUntil);
}
uint64_t cVBlankClock::Now() const { return m_fnNow(); }
uint64_t cVBlankClock::NextBlank() const { return BlankTime(BlankIndexAfter(Now())); }
uint64_t cVBlankClock::WaitForBlank() {
  uint64_t t = NextBlank();
  m_fnSleep(t);
  return t;
}
bool cVBlankClock::InBlank() const {
  uint64_t t = Now();
  uint64_t k = t * REFRESH_HZ / 1000000u;
  return t - BlankTime(k) < 1000000u / REFRESH_HZ / 20;
}

cVBlankClock& HostVBlank() {
  static cVBlankClock s_clock;
  return s_clock;
}

void HostSetFrameSink(FRAMESINK fn) {
  std::lock_guard lock(D().mtx);
  D().fnSink = std::move(fn);
}

namespace {

// The new frame becomes the last one (the old one's buffer is kept for the next conversion) and goes
// to the sink.
void PublishLocked(cFrame& frame, bool bSwap) {
  FRAMESINK fn;
  {
    std::lock_guard lock(D().mtx);
    if (bSwap)
      std::swap(D().last, frame);
    else
      D().last = std::move(frame);
    if (D().nFrames++ == 0) D().nFirstFrameMicros = RealMicros();
    fn = D().fnSink;
  }
  if (fn) fn(D().last);
}

// Rows are read through a type that may alias the bytes they live in.
using U16A = uint16_t __attribute__((may_alias, aligned(1)));
using U32A = uint32_t __attribute__((may_alias, aligned(1)));

template <int RBITS_SHIFT, int GBITS>
void ConvertRow16(const uint8_t* pSrc, uint32_t* __restrict pDst, int nWidth) {
  const U16A* p = reinterpret_cast<const U16A*>(pSrc);
  for (int x = 0; x < nWidth; ++x) {
    uint32_t v = p[x];
    uint32_t r = (v >> RBITS_SHIFT) & 31, g = (v >> 5) & ((1u << GBITS) - 1), b = v & 31;
    uint32_t g8 = GBITS == 6 ? pix::Expand6(g) : pix::Expand5(g);
    pDst[x] = (pix::Expand5(r) << 16) | (g8 << 8) | pix::Expand5(b);
  }
}

}  // namespace

void ConvertRowToFrame(pix::Fmt fmt, const uint8_t* pSrc, uint32_t* pDst, int nWidth, const uint32_t* pPalette) {
  switch (fmt) {
    case pix::Fmt::X8R8G8B8:
    case pix::Fmt::A8R8G8B8: {
      const U32A* p = reinterpret_cast<const U32A*>(pSrc);
      for (int x = 0; x < nWidth; ++x) pDst[x] = p[x] & 0xFFFFFFu;
      break;
    }
    case pix::Fmt::R5G6B5:
      ConvertRow16<11, 6>(pSrc, pDst, nWidth);
      break;
    case pix::Fmt::X1R5G5B5:
    case pix::Fmt::A1R5G5B5:
      ConvertRow16<10, 5>(pSrc, pDst, nWidth);
      break;
    case pix::Fmt::P8:
      if (pPalette)
        for (int x = 0; x < nWidth; ++x) pDst[x] = pPalette[pSrc[x]] & 0xFFFFFFu;
      else
        for (int x = 0; x < nWidth; ++x) pDst[x] = uint32_t{pSrc[x]} * 0x010101u;
      break;
  }
}

void HostPresentSurface(int nWidth, int nHeight, pix::Fmt fmt, const uint8_t* pBits, size_t nPitch,
                        const uint32_t* pPalette) {
  std::lock_guard lockWork(D().mtxWork);
  cFrame& f = D().work;
  f.nWidth = std::max(nWidth, 0);
  f.nHeight = std::max(nHeight, 0);
  f.vecPixels.resize(static_cast<size_t>(f.nWidth) * static_cast<size_t>(f.nHeight));
  for (int y = 0; y < f.nHeight; ++y)
    ConvertRowToFrame(fmt, pBits + static_cast<size_t>(y) * nPitch, f.vecPixels.data() + static_cast<size_t>(y) * f.nWidth,
                      f.nWidth, pPalette);
  PublishLocked(f, true);
}

void HostPresentFrame(cFrame&& frame) { PublishLocked(frame, false); }

const cFrame& HostLastFrame() { return D().last; }
void HostWithLastFrame(const std::function<void(const cFrame&)>& fn) {
  std::lock_guard lock(D().mtx);
  fn(D().last);
}
uint64_t HostFrameCount() { return D().nFrames; }
uint64_t HostFirstFrameMicros() {
  std::lock_guard lock(D().mtx);
  return D().nFirstFrameMicros;
}
cDesktopMode& HostDesktop() { return D().desktop; }

int HostShowCursor(BOOL bShow) { return bShow ? ++D().nCursor : --D().nCursor; }
int HostCursorCount() { return D().nCursor; }

void HostShowWindow(HWND, int nCmdShow) { D().nShow = nCmdShow; }
int HostLastShowCommand() { return D().nShow; }
