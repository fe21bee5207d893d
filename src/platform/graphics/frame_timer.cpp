/*
 * Keeps each timer as a file-local record that only its own functions read and write, all driven
 * by timeGetTime values held in 64 bits. The stopwatch and the fps counter feed the Direct3D
 * pacer. IsFrameTimeD3D samples StopwatchElapsed(0) and FpsCount(0) into two 16-sample rings, so
 * StopwatchElapsed(1) and FpsCount(1) must run elsewhere for those means to change. The pacer
 * passes every frame until SetFrameTimerD3DHooks has installed a context check that reports one.
 * ResetFrameTimers puts every record back to its default.
 */
#include "platform/graphics/frame_timer.h"

#include <array>
#include <cstdio>

#include "host/msg/clock.h"

namespace {

constexpr int RING = 16;

struct STOPWATCH {
  uint64_t nStart = 0;
  DWORD dwLast = 0;
};

struct FPSCOUNTER {
  bool bStarted = false;
  uint64_t nWindowStart = 0;
  int nCount = 0;
  int nResult = 0;
  uint64_t nLastCall = 0;
};

struct FRAMELIMIT {
  bool bStarted = false;
  uint64_t nDue = 0;
};

// A ring of 16 samples whose mean is taken each time it wraps.
struct SAMPLERING {
  std::array<DWORD, RING> aSample{};
  int nPos = 0;
  DWORD dwMean = 0;
  void Put(DWORD dw) {
    aSample[static_cast<size_t>(nPos)] = dw;
    if (++nPos < RING) return;
    nPos = 0;
    uint64_t nSum = 0;
    for (DWORD s : aSample) nSum += s;
    // Example: sixteen samples of 16 ms sum to 256, and 256 >> 4 gives a mean of 16. The mean
    // changes only when the ring wraps, on every 16th Put.
    dwMean = static_cast<DWORD>(nSum >> 4);
  }
};

struct D3DPACER {
  bool bStarted = false;
  uint64_t nSecondStart = 0;
  UINT nFrame = 0;
  SAMPLERING workTime;
  SAMPLERING frameCount;
  // Starts true so the first drawn frame takes a sample. It is set again only after the text is
  // drawn, so frames the pacer holds back take no extra samples.
  bool bSampleDue = true;
};

STOPWATCH g_Stopwatch;
UINT g_nEveryNCounter = 0;
FPSCOUNTER g_Fps;
FRAMELIMIT g_FrameLimit;
D3DPACER g_D3DPacer;
HASD3DCONTEXT g_pHasD3DContext = nullptr;
SHEETTEXTDRAWER g_pDrawSheetText = nullptr;

}  // namespace

uint64_t StopwatchStart() {
  g_Stopwatch.nStart = timeGetTime();
  return g_Stopwatch.nStart;
}

DWORD StopwatchElapsed(BOOL bMeasure) {
  // The elapsed time is cut to 32 bits; a call without bMeasure returns the last measured value,
  // which is 0 before any measurement.
  if (bMeasure) g_Stopwatch.dwLast = static_cast<DWORD>(timeGetTime() - g_Stopwatch.nStart);
  return g_Stopwatch.dwLast;
}

BOOL EveryNFrames(int nMode, UINT n) {
  if (nMode == 0) {
    g_nEveryNCounter = 0;
    return 0;
  }
  // Mode 2 only reads: it is true right after a reset or right after the counter has reached n.
  if (nMode == 2) return g_nEveryNCounter == 0;
  ++g_nEveryNCounter;
  // Example: with n = 3 the third counting call returns 1 and the counter restarts; with n of 0 or
  // 1 every counting call returns 1.
  if (g_nEveryNCounter >= n) {
    g_nEveryNCounter = 0;
    return 1;
  }
  return 0;
}

int FpsCount(BOOL bCount) {
  // The first call of either kind opens the first one-second window.
  if (!g_Fps.bStarted) {
    g_Fps.bStarted = true;
    g_Fps.nWindowStart = timeGetTime();
  }
  if (!bCount) return g_Fps.nResult;
  uint64_t nNow = timeGetTime();
  g_Fps.nLastCall = nNow;
  // Example: 59 counted calls, then a call 1000 ms after the window opened, give a result of 59;
  // the closing call is not counted, and the new window starts at 0.
  if (nNow - g_Fps.nWindowStart >= 1000) {
    g_Fps.nResult = g_Fps.nCount;
    g_Fps.nWindowStart = nNow;
    g_Fps.nCount = 0;
    return g_Fps.nResult;
  }
  ++g_Fps.nCount;
  return g_Fps.nResult;
}

BOOL IsFrameTime(UINT nFps) {
  uint64_t nNow = timeGetTime();
  if (!g_FrameLimit.bStarted) {
    g_FrameLimit.bStarted = true;
    g_FrameLimit.nDue = nNow;
  }
  // nFps 0 passes at once and leaves the due time where it is.
  if (nFps == 0) return 1;
  if (nNow < g_FrameLimit.nDue) return 0;
  // The next due time is measured from now, not from the old due time, so a late frame pushes
  // every later frame back. At 60 fps the integer division gives 1000 / 60 = 16, so a frame is due
  // every 16 ms.
  g_FrameLimit.nDue = nNow + 1000 / nFps;
  return 1;
}

BOOL IsFrameTimeD3D(UINT nFps, BOOL bShow, DDSURFACEDATA* pSheet) {
  if (!g_pHasD3DContext || !g_pHasD3DContext() || nFps == 0) return 1;
  D3DPACER& p = g_D3DPacer;
  uint64_t nNow = timeGetTime();
  if (!p.bStarted) {
    p.bStarted = true;
    p.nSecondStart = nNow;
  }
  bool bDraw = bShow && pSheet;
  if (bDraw && p.bSampleDue) {
    p.bSampleDue = false;
    p.workTime.Put(StopwatchElapsed(0));
    p.frameCount.Put(static_cast<DWORD>(FpsCount(0)));
  }
  // Example: at 60 fps, frame 30 of the second is due 500 ms after nSecondStart. When nFrame
  // reaches nFps the schedule restarts from now, so lateness in one second does not carry into the
  // next.
  double dDue = 1000.0 / nFps * p.nFrame + static_cast<double>(p.nSecondStart);
  if (dDue > static_cast<double>(nNow)) return 0;
  if (++p.nFrame >= nFps) {
    p.nFrame = 0;
    p.nSecondStart = nNow;
  }
  if (bDraw) {
    char szText[160];
    // The second start and frame count printed here are the values after the update above.
    std::snprintf(szText, sizeof szText, "FPS-Ave %u(%u)\ndwTime_OneSec %u\nnFrameCt_OneSec %u", p.frameCount.dwMean,
                  p.workTime.dwMean, static_cast<unsigned>(p.nSecondStart), p.nFrame);
    if (g_pDrawSheetText) g_pDrawSheetText(pSheet, 0, 16, szText);
    p.bSampleDue = true;
  }
  return 1;
}

void SetFrameTimerD3DHooks(HASD3DCONTEXT pHasContext, SHEETTEXTDRAWER pDrawText) {
  g_pHasD3DContext = pHasContext;
  g_pDrawSheetText = pDrawText;
}

void ResetFrameTimers() {
  g_Stopwatch = {};
  g_nEveryNCounter = 0;
  g_Fps = {};
  g_FrameLimit = {};
  g_D3DPacer = {};
}
