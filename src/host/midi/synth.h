// The General MIDI synthesiser behind the MIDI stream device: one FluidSynth instance with the
// SoundFont loaded, rendering at the mixer's rate. Used with the mixer's lock held.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace hostmidi {

class cSynth {
 public:
  // The shared synthesiser; null when the SoundFont cannot be loaded (tried again next time).
  static cSynth* Get();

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
