// The output that stands in for an audio device that cannot be opened: a thread takes the mix in
// blocks at the device's rate and pace and lets the samples go, so sound effects end, music moves
// on and every player's clock keeps the time it would keep on a device.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace hostaudio {

class cSilentOutput {
 public:
  using RENDERFN = std::function<void(int16_t* pOut, int nFrames)>;

  cSilentOutput() = default;
  cSilentOutput(const cSilentOutput&) = delete;
  cSilentOutput& operator=(const cSilentOutput&) = delete;
  ~cSilentOutput() { Stop(); }

  // Starts taking nBlockFrames stereo frames at nRate frames a second through fnRender.
  void Start(RENDERFN fnRender, int nRate, int nBlockFrames);
  // Stops and waits for the thread; the render function is not called after this returns.
  void Stop();
  bool Running() const { return m_thread.joinable(); }

  // The pace: after dElapsed seconds, with nDone blocks taken, how many to take now (the blocks a
  // device would have asked for by then, each as the one before starts to play) and the count
  // taken afterwards. After a stall the output moves on from the present with a short burst, as a
  // device does, rather than catching up on all it missed.
  struct PACE {
    int64_t nTake;
    int64_t nDone;
  };
  static PACE Pace(double dElapsed, int64_t nDone, int nRate, int nBlockFrames);

 private:
  void Run(RENDERFN fnRender, int nRate, int nBlockFrames);

  std::thread m_thread;
  std::mutex m_mtx;
  std::condition_variable m_cv;
  bool m_bStop = false;
};

}  // namespace hostaudio
