#include "host/midi/synth.h"

#include <fluidsynth.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "host/audio/mixer.h"
#include "host/midi/midi_stream.h"

namespace hostmidi {

struct cSynth::Impl {
  fluid_settings_t* pSettings = nullptr;
  fluid_synth_t* pSynth = nullptr;
  std::vector<float> vecL, vecR;
};

namespace {

void QuietLog(int, const char*, void*) {}

}  // namespace

bool cSynth::Load(const std::string& strPath) {
  struct stat st {};
  if (::stat(strPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid_set_log_function(level, QuietLog, nullptr);
  }
  auto pImpl = std::make_unique<Impl>();
  pImpl->pSettings = new_fluid_settings();
  if (!pImpl->pSettings) return false;
  fluid_settings_setnum(pImpl->pSettings, "synth.sample-rate", hostaudio::kMixRate);
  fluid_settings_setnum(pImpl->pSettings, "synth.gain", 0.5);
  fluid_settings_setint(pImpl->pSettings, "synth.threadsafe-api", 0);
  fluid_settings_setint(pImpl->pSettings, "synth.cpu-cores", 1);
  pImpl->pSynth = new_fluid_synth(pImpl->pSettings);
  if (!pImpl->pSynth || fluid_synth_sfload(pImpl->pSynth, strPath.c_str(), 1) == FLUID_FAILED) {
    if (pImpl->pSynth) delete_fluid_synth(pImpl->pSynth);
    delete_fluid_settings(pImpl->pSettings);
    return false;
  }
  m_pImpl = pImpl.release();
  return true;
}

cSynth* cSynth::Get() {
  static cSynth* s_pSynth = nullptr;  // kept for the rest of the process once loaded
  if (s_pSynth) return s_pSynth;
  auto p = std::unique_ptr<cSynth>(new cSynth);
  if (!p->Load(HostMidiSoundFontPath())) return nullptr;
  s_pSynth = p.release();
  return s_pSynth;
}

void cSynth::Reset() { fluid_synth_system_reset(m_pImpl->pSynth); }

void cSynth::ShortMessage(uint32_t dwMsg) {
  fluid_synth_t* s = m_pImpl->pSynth;
  const int status = static_cast<int>(dwMsg & 0xFF);
  const int ch = status & 0x0F;
  const int d1 = static_cast<int>((dwMsg >> 8) & 0x7F);
  const int d2 = static_cast<int>((dwMsg >> 16) & 0x7F);
  switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(s, ch, d1); break;
    case 0x90:
      if (d2 == 0) fluid_synth_noteoff(s, ch, d1);
      else fluid_synth_noteon(s, ch, d1, d2);
      break;
    case 0xA0: fluid_synth_key_pressure(s, ch, d1, d2); break;
    case 0xB0: fluid_synth_cc(s, ch, d1, d2); break;
    case 0xC0: fluid_synth_program_change(s, ch, d1); break;
    case 0xD0: fluid_synth_channel_pressure(s, ch, d1); break;
    case 0xE0: fluid_synth_pitch_bend(s, ch, d1 | (d2 << 7)); break;
    default: break;  // system messages (the stream's end marker among them) never reach it
  }
}

void cSynth::SysEx(const uint8_t* pData, size_t nLen) {
  if (nLen < 2 || pData[0] != 0xF0) return;
  size_t n = nLen - 1;
  if (pData[nLen - 1] == 0xF7) --n;
  if (n == 0) return;
  fluid_synth_sysex(m_pImpl->pSynth, reinterpret_cast<const char*>(pData + 1), static_cast<int>(n), nullptr,
                    nullptr, nullptr, 0);
}

void cSynth::NotesOff() { fluid_synth_all_notes_off(m_pImpl->pSynth, -1); }

void cSynth::SoundsOff() { fluid_synth_all_sounds_off(m_pImpl->pSynth, -1); }

void cSynth::Mix(float* pMix, int nFrames) {
  if (nFrames <= 0) return;
  auto& l = m_pImpl->vecL;
  auto& r = m_pImpl->vecR;
  l.assign(static_cast<size_t>(nFrames), 0.0f);
  r.assign(static_cast<size_t>(nFrames), 0.0f);
  fluid_synth_write_float(m_pImpl->pSynth, nFrames, l.data(), 0, 1, r.data(), 0, 1);
  for (int i = 0; i < nFrames; ++i) {
    pMix[2 * i] += l[static_cast<size_t>(i)];
    pMix[2 * i + 1] += r[static_cast<size_t>(i)];
  }
}

}  // namespace hostmidi
