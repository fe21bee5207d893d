/*
 * Drives a render function from its own thread at a device's pace. On each wake it renders the
 * blocks due since Start, then sleeps until the next block is due or Stop is called.
 */
#include "host/audio/silent_output.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace hostaudio {

namespace {
constexpr int64_t MAX_BURST_BLOCKS = 8;
}

cSilentOutput::PACE cSilentOutput::Pace(double dElapsed, int64_t nDone, int nRate, int nBlockFrames) {
  if (dElapsed < 0 || nRate <= 0 || nBlockFrames <= 0) return PACE{0, nDone};
  // Blocks due, counting the one at time 0: 0.1 s at 44100 Hz with 1024-frame blocks gives
  // floor(4.3) + 1 = 5.
  const int64_t nReached = static_cast<int64_t>(std::floor(dElapsed * nRate / nBlockFrames)) + 1;
  // Rendering never falls more than 8 blocks behind. After a 10 s stall, 431 blocks are due, but
  // rendering resumes from 423.
  const int64_t nFrom = std::max(nDone, nReached - MAX_BURST_BLOCKS);
  const int64_t nTake = std::max<int64_t>(nReached - nFrom, 0);
  return PACE{nTake, nFrom + nTake};
}

void cSilentOutput::Start(RENDERFN fnRender, int nRate, int nBlockFrames) {
  Stop();
  m_bStop = false;
  m_thread = std::thread(&cSilentOutput::Run, this, std::move(fnRender), nRate, nBlockFrames);
}

void cSilentOutput::Stop() {
  if (!m_thread.joinable()) return;
  {
    std::lock_guard lock(m_mtx);
    m_bStop = true;
  }
  m_cv.notify_all();
  m_thread.join();
}

void cSilentOutput::Run(RENDERFN fnRender, int nRate, int nBlockFrames) {
  using clock = std::chrono::steady_clock;
  // Two samples per frame, for stereo.
  std::vector<int16_t> vecBlock(static_cast<size_t>(nBlockFrames) * 2);
  const auto tStart = clock::now();
  const auto tBlock = std::chrono::duration<double>(static_cast<double>(nBlockFrames) / nRate);
  int64_t nDone = 0;
  std::unique_lock lock(m_mtx);
  while (!m_bStop) {
    const PACE pace = Pace(std::chrono::duration<double>(clock::now() - tStart).count(), nDone, nRate, nBlockFrames);
    // Renders without the lock, so Stop can set the flag meanwhile.
    lock.unlock();
    for (int64_t i = 0; i < pace.nTake; ++i) fnRender(vecBlock.data(), nBlockFrames);
    lock.lock();
    nDone = pace.nDone;
    const auto tNext = tStart + std::chrono::duration_cast<clock::duration>(tBlock * static_cast<double>(nDone));
    // Wakes when the next block is due, or at once when Stop sets the flag.
    m_cv.wait_until(lock, tNext, [this] { return m_bStop; });
  }
}

}  // namespace hostaudio
