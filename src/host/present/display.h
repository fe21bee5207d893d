// The display the software devices show on: its vertical blank, its desktop mode, the cursor, and
// where finished frames go (the window presenter, or a test that reads them back).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "host/pixel_rules.h"
#include "host/wintypes.h"

// The 60 Hz vertical blank, on an injectable microsecond clock so tests never sleep.
class cVBlankClock {
 public:
  using NOWFN = std::function<uint64_t()>;
  using SLEEPFN = std::function<void(uint64_t)>;  // sleep until this time

  static constexpr uint32_t REFRESH_HZ = 60;

  cVBlankClock();
  void SetClock(NOWFN fnNow, SLEEPFN fnSleepUntil);  // empty functions restore the real clock
  uint64_t Now() const;
  // The time of the first blank after now.
  uint64_t NextBlank() const;
  // Blocks until the next blank begins; returns its time.
  uint64_t WaitForBlank();
  // Whether the beam is in the blank now (the first 1/20 of each refresh).
  bool InBlank() const;

 private:
  NOWFN m_fnNow;
  SLEEPFN m_fnSleep;
};

cVBlankClock& HostVBlank();

// A finished picture in 0x00RRGGBB pixels.
struct cFrame {
  int nWidth = 0;
  int nHeight = 0;
  std::vector<uint32_t> vecPixels;
};

using FRAMESINK = std::function<void(const cFrame&)>;
// Where finished frames go; without a sink they are only kept as the last frame.
void HostSetFrameSink(FRAMESINK fn);
// Where the frames go that differ from the one presented before them (the window: a frame that
// did not change needs no upload and no showing).
void HostSetNewFrameSink(FRAMESINK fn);
void HostPresentFrame(cFrame&& frame);
// Converts a finished surface of the format into the next frame and presents it. The frame's pixels
// live in one buffer that is swapped with the last frame's: after the first frame of a size nothing
// is allocated. pPalette holds 256 0x00RRGGBB entries for 8-bit surfaces (null: grey levels).
// nStamp, when not 0, is the surface's stamp (cPixelStore::Stamp): a surface presented again with the
// stamp the last frame was made from is not read again.
void HostPresentSurface(int nWidth, int nHeight, pix::Fmt fmt, const uint8_t* pBits, size_t nPitch,
                        const uint32_t* pPalette, uint64_t nStamp = 0);
// Makes the buffer the next frame of this size is converted into, so that the thread presenting it
// finds its memory ready: the UI thread, idle while the game thread draws the first frame, takes that
// work off the first frame's way. Nothing when the buffer is made already.
void HostPrepareFrame(int nWidth, int nHeight);
// One row of that conversion.
void ConvertRowToFrame(pix::Fmt fmt, const uint8_t* pSrc, uint32_t* pDst, int nWidth, const uint32_t* pPalette);
const cFrame& HostLastFrame();
// Runs fn on the last frame while no new frame can replace it (the window uploads it from there).
void HostWithLastFrame(const std::function<void(const cFrame&)>& fn);
uint64_t HostFrameCount();
// When the first frame was presented, in microseconds of the steady clock (RealMicros) less the time
// boxes and dialogs had stood open by then; 0 before.
uint64_t HostFirstFrameMicros();
uint64_t RealMicros();

// The desktop the window lives on.
struct cDesktopMode {
  int nBpp = 32;
  int nRefresh = 60;         // current refresh rate
  bool bAccepts60 = true;    // whether a change to 60 Hz is accepted
};
cDesktopMode& HostDesktop();

// The cursor display count (shown while not negative), as ShowCursor keeps it.
int HostShowCursor(BOOL bShow);
int HostCursorCount();

// Window visibility requests of the graphics layer (minimise on device loss and the like).
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINNOACTIVE = 7;
void HostShowWindow(HWND hWnd, int nCmdShow);
int HostLastShowCommand();
