/*
 * Loads the General MIDI synthesiser once per process on a background thread and forwards stream
 * events and mixing to the FluidSynth library. cLoader, reached through Loader(), keeps the load's
 * state under one mutex. Request records the SoundFont path and a loader function. StartLocked
 * starts the thread unless loading is deferred, and the thread then publishes the cSynth and wakes
 * waiters. The static cSynth methods forward to that one loader; the instance methods turn MIDI
 * messages into library calls and add rendered audio into the mixer's buffer.
 */
#include "host/midi/synth.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/audio/mixer.h"
#include "host/midi/fluid_api.h"
#include "host/midi/midi_stream.h"

namespace hostmidi {

// Library function table, its settings and synth, and two scratch channel buffers that Mix refills
// on every call.
struct cSynth::Impl {
  const FLUIDAPI* pApi = nullptr;
  fluid_settings_t* pSettings = nullptr;
  fluid_synth_t* pSynth = nullptr;
  std::vector<float> vecL, vecR;
};

namespace {

// Discards every log line; Load installs it for each level so the library prints nothing.
void QuietLog(int, const char*, void*) {}

bool IsFile(const std::string& strPath) {
  struct stat st {};
  return ::stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The one load of the shared synthesiser. The thread that loads is joined when the process ends,
// so no library is torn down under it.
class cLoader {
 public:
  // IDLE before any request and again once a failure has been reported; LOADING from the request
  // until the thread finishes, including while deferred; the thread sets READY or FAILED.
  enum eSTATE { IDLE, LOADING, READY, FAILED };

  // The thread is moved out under the lock and joined without it, because the loading thread takes
  // m_mtx to publish its result and could not finish otherwise.
  ~cLoader() {
    std::thread th;
    {
      std::lock_guard lock(m_mtx);
      th = std::move(m_thread);
    }
    if (th.joinable()) th.join();
  }

  // A failure is reported to one caller and the state returns to IDLE, so the next call retries
  // and reads the path again: a failed load makes this return FAILED once, and the following call
  // returns LOADING.
  cSynth::eLOAD Request(cSynth* (*pfnLoad)(const std::string&)) {
    std::lock_guard lock(m_mtx);
    switch (m_eState.load()) {
      case READY: return cSynth::eLOAD::READY;
      case LOADING: return cSynth::eLOAD::LOADING;
      case FAILED:
        m_eState = IDLE;
        return cSynth::eLOAD::FAILED;
      default: break;
    }
    const std::string strPath = HostMidiSoundFontPath();
    if (!IsFile(strPath)) return cSynth::eLOAD::FAILED;
    m_eState = LOADING;
    m_pfnLoad = pfnLoad;
    m_strPath = strPath;
    if (!m_bDeferred) StartLocked();
    return cSynth::eLOAD::LOADING;
  }

  // While deferred, a load asked for waits (as loading) and starts when the deferral ends.
  void Defer(bool bDeferred) {
    std::lock_guard lock(m_mtx);
    m_bDeferred = bDeferred;
    // Ending the deferral starts a load queued meanwhile; turning deferral on does not stop a load
    // already running.
    if (!bDeferred && m_pfnLoad) StartLocked();
  }
  bool Running() const {
    std::lock_guard lock(m_mtx);
    // m_pfnLoad still set means a deferred load that has not started, so only LOADING without it
    // counts as running.
    return m_eState.load() == LOADING && !m_pfnLoad;
  }

  cSynth::eLOAD State() const {
    switch (m_eState.load()) {
      case READY: return cSynth::eLOAD::READY;
      case LOADING: return cSynth::eLOAD::LOADING;
      default: return cSynth::eLOAD::FAILED;
    }
  }
  cSynth* Loaded() const { return m_pSynth.load(std::memory_order_acquire); }
  cSynth* Wait() {
    std::unique_lock lock(m_mtx);
    // With nothing requested the state is not LOADING, so the wait ends at once and null comes
    // back.
    if (m_pfnLoad) StartLocked();  // a waiter needs the load now
    m_cv.wait(lock, [this] { return m_eState.load() != LOADING; });
    return Loaded();
  }

 private:
  // Called with m_mtx held. The lambda copies the loader and path, and clearing m_pfnLoad marks
  // the load as started.
  void StartLocked() {
    if (m_thread.joinable()) m_thread.join();  // the failed load before: long finished
    m_thread = std::thread([this, pfnLoad = m_pfnLoad, strPath = m_strPath] {
      // A background load: it gives way to the program's own start and play.
      setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
      cSynth* p = pfnLoad(strPath);
      std::lock_guard lockDone(m_mtx);
      m_pSynth.store(p, std::memory_order_release);
      // Pointer and state change under the mutex, so Wait's predicate cannot miss this notify.
      m_eState = p ? READY : FAILED;
      m_cv.notify_all();
    });
    m_pfnLoad = nullptr;
  }

  mutable std::mutex m_mtx;
  std::condition_variable m_cv;
  // Written only under m_mtx, but atomic so State() can read it without the lock.
  std::atomic<int> m_eState{IDLE};
  std::atomic<cSynth*> m_pSynth{nullptr};
  std::thread m_thread;
  bool m_bDeferred = false;
  cSynth* (*m_pfnLoad)(const std::string&) = nullptr;  // a load asked for and not started yet
  std::string m_strPath;
};

// Function-local static, so its destructor runs at process exit and joins the load thread.
cLoader& Loader() {
  static cLoader s_loader;
  return s_loader;
}

}  // namespace

// Any failure returns false with m_pImpl left null; the unique_ptr frees Impl and any library
// objects already made are deleted.
bool cSynth::Load(const std::string& strPath) {
  const FLUIDAPI* f = OpenFluidApi();
  if (!f) return false;
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    f->fluid_set_log_function(level, QuietLog, nullptr);
  }
  if (f->omp_set_num_threads) f->omp_set_num_threads(1);
  auto pImpl = std::make_unique<Impl>();
  pImpl->pApi = f;
  pImpl->pSettings = f->new_fluid_settings();
  if (!pImpl->pSettings) return false;
  // Renders at the mixer's rate so frames add one for one; the library's own locking is off
  // because callers hold the mixer's lock.
  f->fluid_settings_setnum(pImpl->pSettings, "synth.sample-rate", hostaudio::kMixRate);
  f->fluid_settings_setnum(pImpl->pSettings, "synth.gain", 0.5);
  f->fluid_settings_setint(pImpl->pSettings, "synth.threadsafe-api", 0);
  f->fluid_settings_setint(pImpl->pSettings, "synth.cpu-cores", 1);
  pImpl->pSynth = f->new_fluid_synth(pImpl->pSettings);
  if (!pImpl->pSynth || f->fluid_synth_sfload(pImpl->pSynth, strPath.c_str(), 1) == FLUID_FAILED) {
    if (pImpl->pSynth) f->delete_fluid_synth(pImpl->pSynth);
    f->delete_fluid_settings(pImpl->pSettings);
    return false;
  }
  m_pImpl = pImpl.release();
  return true;
}

cSynth::eLOAD cSynth::Request() {
  return Loader().Request([](const std::string& strPath) -> cSynth* {
    auto p = std::unique_ptr<cSynth>(new cSynth);
    return p->Load(strPath) ? p.release() : nullptr;  // kept for the rest of the process once loaded
  });
}

cSynth::eLOAD cSynth::State() { return Loader().State(); }
cSynth* cSynth::Loaded() { return Loader().Loaded(); }
cSynth* cSynth::Wait() { return Loader().Wait(); }
void cSynth::DeferLoad(bool bDeferred) { Loader().Defer(bDeferred); }
bool cSynth::LoadRunning() { return Loader().Running(); }

void cSynth::Reset() { m_pImpl->pApi->fluid_synth_system_reset(m_pImpl->pSynth); }

// The packed word carries the status in the low byte and two 7-bit data bytes above it: 0x00403C90
// is status 0x90, channel 0, note 60, velocity 64, a note on; 0x00003C90 has velocity 0 and goes
// out as a note off.
void cSynth::ShortMessage(uint32_t dwMsg) {
  const FLUIDAPI& f = *m_pImpl->pApi;
  fluid_synth_t* s = m_pImpl->pSynth;
  const int status = static_cast<int>(dwMsg & 0xFF);
  const int ch = status & 0x0F;
  const int d1 = static_cast<int>((dwMsg >> 8) & 0x7F);
  const int d2 = static_cast<int>((dwMsg >> 16) & 0x7F);
  switch (status & 0xF0) {
    case 0x80: f.fluid_synth_noteoff(s, ch, d1); break;
    case 0x90:
      if (d2 == 0) f.fluid_synth_noteoff(s, ch, d1);
      else f.fluid_synth_noteon(s, ch, d1, d2);
      break;
    case 0xA0: f.fluid_synth_key_pressure(s, ch, d1, d2); break;
    case 0xB0: f.fluid_synth_cc(s, ch, d1, d2); break;
    case 0xC0: f.fluid_synth_program_change(s, ch, d1); break;
    case 0xD0: f.fluid_synth_channel_pressure(s, ch, d1); break;
    // d1 is the low 7 bits and d2 the high 7: d1 0x00 with d2 0x40 gives 8192, the middle of
    // 0..16383.
    case 0xE0: f.fluid_synth_pitch_bend(s, ch, d1 | (d2 << 7)); break;
    default: break;  // system messages (the stream's end marker among them) never reach it
  }
}

// The library takes the body without the leading 0xF0 and the trailing 0xF7: F0 a b c F7 (nLen 5)
// gives n 3 and passes a b c, while F0 F7 gives n 0 and is dropped.
void cSynth::SysEx(const uint8_t* pData, size_t nLen) {
  if (nLen < 2 || pData[0] != 0xF0) return;
  size_t n = nLen - 1;
  if (pData[nLen - 1] == 0xF7) --n;
  if (n == 0) return;
  m_pImpl->pApi->fluid_synth_sysex(m_pImpl->pSynth, reinterpret_cast<const char*>(pData + 1), static_cast<int>(n),
                                   nullptr, nullptr, nullptr, 0);
}

// Channel -1 applies the call to every channel.
void cSynth::NotesOff() { m_pImpl->pApi->fluid_synth_all_notes_off(m_pImpl->pSynth, -1); }

void cSynth::SoundsOff() { m_pImpl->pApi->fluid_synth_all_sounds_off(m_pImpl->pSynth, -1); }

// pMix is interleaved stereo and is added to, not overwritten; both scratch buffers are resized
// and zeroed to nFrames first.
void cSynth::Mix(float* pMix, int nFrames) {
  if (nFrames <= 0) return;
  auto& l = m_pImpl->vecL;
  auto& r = m_pImpl->vecR;
  l.assign(static_cast<size_t>(nFrames), 0.0f);
  r.assign(static_cast<size_t>(nFrames), 0.0f);
  m_pImpl->pApi->fluid_synth_write_float(m_pImpl->pSynth, nFrames, l.data(), 0, 1, r.data(), 0, 1);
  for (int i = 0; i < nFrames; ++i) {
    pMix[2 * i] += l[static_cast<size_t>(i)];
    pMix[2 * i + 1] += r[static_cast<size_t>(i)];
  }
}

}  // namespace hostmidi
