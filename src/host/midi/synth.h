// The General MIDI synthesiser behind the MIDI stream device: one FluidSynth instance with the
// SoundFont loaded, rendering at the mixer's rate. The SoundFont loads on a thread of its own, so
// nobody waits for it: a stream that asks for it starts once it is ready, as a device that comes
// up late would. Used with the mixer's lock held.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace hostmidi {

class cSynth {
 public:
  enum class eLOAD { LOADING, READY, FAILED };

  // Starts loading the shared synthesiser unless it is loaded or loading, and says how it stands.
  // A failed load is told to one request; the request after it tries again.
  static eLOAD Request();
  // How the load stands, without starting one; FAILED also when none was asked for. Lock-free.
  static eLOAD State();
  // The loaded synthesiser; null unless State() is READY.
  static cSynth* Loaded();
  // Waits until no load is under way (starting a deferred one); the synthesiser, or null when
  // there is none (tests).
  static cSynth* Wait();
  // While deferred, a load asked for stands as LOADING without starting; it starts when the
  // deferral ends.
  static void DeferLoad(bool bDeferred);
  // Whether a load is running on its thread now.
  static bool LoadRunning();

  void Reset();
  void ShortMessage(uint32_t dwMsg);
  void SysEx(const uint8_t* pData, size_t nLen);
  void NotesOff();
  void SoundsOff();
  // Adds nFrames stereo frames into pMix.
  void Mix(float* pMix, int nFrames);

 private:
  cSynth() = default;
  bool Load(const std::string& strPath);

  struct Impl;
  Impl* m_pImpl = nullptr;  // lives as long as the process: the mixer may render at exit
};

}  // namespace hostmidi
