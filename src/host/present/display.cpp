#include "host/present/display.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "host/dialog/box_clock.h"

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
  FRAMESINK fnNewSink;
  cFrame last;
  std::mutex mtxWork;  // the frame being converted; swapped with the last one when done
  cFrame work;
  uint64_t nFrames = 0;
  uint64_t nFirstFrameMicros = 0;
  uint64_t nLastStamp = 0;  // the stamp of the surface the last frame was made from; 0: none known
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

void HostSetNewFrameSink(FRAMESINK fn) {
  std::lock_guard lock(D().mtx);
  D().fnNewSink = std::move(fn);
}

namespace {

// The new frame becomes the last one (the old one's buffer is kept for the next conversion) and goes
// to the sink, and to the new-frame sink when it differs from the one before. A frame equal to the
// last one leaves the last one in place.
void PublishLocked(cFrame& frame, bool bSwap, bool bChanged) {
  FRAMESINK fn, fnNew;
  {
    std::lock_guard lock(D().mtx);
    if (bChanged && bSwap)
      std::swap(D().last, frame);
    else if (bChanged)
      D().last = std::move(frame);
    if (D().nFrames++ == 0) D().nFirstFrameMicros = RealMicros() - HostBoxOpenMicros();
    fn = D().fnSink;
    if (bChanged) fnNew = D().fnNewSink;
  }
  if (fn) fn(D().last);
  if (fnNew) fnNew(D().last);
}

// Rows are read through a type that may alias the bytes they live in.
using U16A = uint16_t __attribute__((may_alias, aligned(1)));
using U32A = uint32_t __attribute__((may_alias, aligned(1)));

template <int RBITS_SHIFT, int GBITS>
struct cPixel16 {
  uint32_t operator()(const uint8_t* pSrc, int x) const {
    uint32_t v = reinterpret_cast<const U16A*>(pSrc)[x];
    uint32_t r = (v >> RBITS_SHIFT) & 31, g = (v >> 5) & ((1u << GBITS) - 1), b = v & 31;
    uint32_t g8 = GBITS == 6 ? pix::Expand6(g) : pix::Expand5(g);
    return (pix::Expand5(r) << 16) | (g8 << 8) | pix::Expand5(b);
  }
};

// Calls fn with the rule that gives the frame pixel x of a row of the format: the one place where
// the conversion is stated, for converting a row and for comparing it with a frame's row.
template <class FN>
auto WithFramePixel(pix::Fmt fmt, const uint32_t* pPalette, FN fn) {
  switch (fmt) {
    case pix::Fmt::R5G6B5: return fn(cPixel16<11, 6>{});
    case pix::Fmt::X1R5G5B5:
    case pix::Fmt::A1R5G5B5: return fn(cPixel16<10, 5>{});
    case pix::Fmt::P8:
      if (pPalette) return fn([pPalette](const uint8_t* pSrc, int x) { return pPalette[pSrc[x]] & 0xFFFFFFu; });
      return fn([](const uint8_t* pSrc, int x) { return uint32_t{pSrc[x]} * 0x010101u; });
    default: return fn([](const uint8_t* pSrc, int x) { return reinterpret_cast<const U32A*>(pSrc)[x] & 0xFFFFFFu; });
  }
}

// Whether a row of the format converts to the frame row pFrame, read without writing anything.
bool RowMatchesFrame(pix::Fmt fmt, const uint8_t* pSrc, const uint32_t* pFrame, int nWidth, const uint32_t* pPalette) {
  return WithFramePixel(fmt, pPalette, [&](auto pixel) {
    uint32_t dwDiff = 0;
    for (int x = 0; x < nWidth; ++x) dwDiff |= pixel(pSrc, x) ^ pFrame[x];
    return dwDiff == 0;
  });
}

}  // namespace

void ConvertRowToFrame(pix::Fmt fmt, const uint8_t* pSrc, uint32_t* pDst, int nWidth, const uint32_t* pPalette) {
  WithFramePixel(fmt, pPalette, [&](auto pixel) {
    for (int x = 0; x < nWidth; ++x) pDst[x] = pixel(pSrc, x);
    return 0;
  });
}

void HostPresentSurface(int nWidth, int nHeight, pix::Fmt fmt, const uint8_t* pBits, size_t nPitch,
                        const uint32_t* pPalette, uint64_t nStamp) {
  std::lock_guard lockWork(D().mtxWork);
  const int w = std::max(nWidth, 0), h = std::max(nHeight, 0);
  const size_t nRow = static_cast<size_t>(w);
  auto src = [&](int y) { return pBits + static_cast<size_t>(y) * nPitch; };
  // The last frame is replaced only under the work lock held here, so it is read without its own.
  // A surface not written since the last frame was made from it is that frame again: it is not read
  // at all. Another frame is first compared with the last one, reading only; the rows it shares with
  // it from the top are then copied, and the rest converted. A palette is no part of the stamp.
  const cFrame& last = D().last;
  const uint64_t nKnown = pPalette ? 0 : nStamp;
  const bool bSameSize = last.nWidth == w && last.nHeight == h && D().nFrames > 0;
  if (nKnown != 0 && bSameSize && D().nLastStamp == nKnown) {
    PublishLocked(D().work, true, false);
    return;
  }
  D().nLastStamp = nKnown;
  int nSameRows = 0;
  if (bSameSize) {
    while (nSameRows < h &&
           RowMatchesFrame(fmt, src(nSameRows), last.vecPixels.data() + static_cast<size_t>(nSameRows) * nRow, w,
                           pPalette))
      ++nSameRows;
  }
  cFrame& f = D().work;
  const bool bChanged = nSameRows < h || D().nFrames == 0 || last.nWidth != w || last.nHeight != h;
  if (bChanged) {
    f.nWidth = w;
    f.nHeight = h;
    f.vecPixels.resize(nRow * static_cast<size_t>(h));
    if (nSameRows > 0) std::memcpy(f.vecPixels.data(), last.vecPixels.data(), static_cast<size_t>(nSameRows) * nRow * 4);
    for (int y = nSameRows; y < h; ++y)
      ConvertRowToFrame(fmt, src(y), f.vecPixels.data() + static_cast<size_t>(y) * nRow, w, pPalette);
  }
  PublishLocked(f, true, bChanged);
}

void HostPrepareFrame(int nWidth, int nHeight) {
  std::lock_guard lockWork(D().mtxWork);
  const size_t nPixels = static_cast<size_t>(std::max(nWidth, 0)) * static_cast<size_t>(std::max(nHeight, 0));
  std::vector<uint32_t>& vec = D().work.vecPixels;
  if (vec.size() != nPixels) vec.assign(nPixels, 0);  // written here, so its pages are in place
}

void HostPresentFrame(cFrame&& frame) {
  std::lock_guard lockWork(D().mtxWork);
  D().nLastStamp = 0;
  PublishLocked(frame, false, true);
}

const cFrame& HostLastFrame() { return D().last; }
void HostWithLastFrame(const std::function<void(const cFrame&)>& fn) {
  std::lock_guard lock(D().mtx);
  fn(D().last);
}
uint64_t HostFrameCount() {
  std::lock_guard lock(D().mtx);
  return D().nFrames;
}
uint64_t HostFirstFrameMicros() {
  std::lock_guard lock(D().mtx);
  return D().nFirstFrameMicros;
}
cDesktopMode& HostDesktop() { return D().desktop; }

int HostShowCursor(BOOL bShow) { return bShow ? ++D().nCursor : --D().nCursor; }
int HostCursorCount() { return D().nCursor; }

void HostShowWindow(HWND, int nCmdShow) { D().nShow = nCmdShow; }
int HostLastShowCommand() { return D().nShow; }
