// The FluidSynth functions the synthesiser calls. The library is opened when the synthesiser is
// first loaded, not when the program starts: it brings a dozen libraries of its own.
#pragma once
#include <fluidsynth.h>

namespace hostmidi {

#define QM_FLUID_FUNCTIONS(X)                                                                       \
  X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum) X(fluid_settings_setint)  \
  X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload) X(fluid_set_log_function)          \
  X(fluid_synth_system_reset) X(fluid_synth_noteon) X(fluid_synth_noteoff) X(fluid_synth_key_pressure) \
  X(fluid_synth_cc) X(fluid_synth_program_change) X(fluid_synth_channel_pressure)                   \
  X(fluid_synth_pitch_bend) X(fluid_synth_sysex) X(fluid_synth_all_notes_off)                       \
  X(fluid_synth_all_sounds_off) X(fluid_synth_write_float)

// One pointer per function, named as the function.
struct FLUIDAPI {
#define QM_FLUID_MEMBER(name) decltype(&::name) name = nullptr;
  QM_FLUID_FUNCTIONS(QM_FLUID_MEMBER)
#undef QM_FLUID_MEMBER
  // The OpenMP runtime the library loads its samples with, when it has one: the thread that loads
  // sets its team to itself alone, so no helper threads spin between the loading tasks.
  void (*omp_set_num_threads)(int) = nullptr;
};

// Opens the library (once) and takes its functions; null when it or one of them is missing.
const FLUIDAPI* OpenFluidApi();

}  // namespace hostmidi
