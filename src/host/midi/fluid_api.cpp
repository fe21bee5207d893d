/*
 * Loads FluidSynth at run time with dlopen and fills the FLUIDAPI table by symbol name through
 * QM_FLUID_FUNCTIONS; OpenFluidApi does this once per process.
 */
#include "host/midi/fluid_api.h"

#include <dlfcn.h>

#include <mutex>

namespace hostmidi {

namespace {

void* OpenLibrary() {
  // Tries the names in this order and keeps the first that opens.
  for (const char* szName : {"libfluidsynth.so.3", "libfluidsynth.so.2", "libfluidsynth.so"}) {
    if (void* h = dlopen(szName, RTLD_NOW | RTLD_LOCAL)) return h;
  }
  return nullptr;
}

const FLUIDAPI* Load() {
  void* hLib = OpenLibrary();
  if (!hLib) return nullptr;
  // Static, so the returned pointer stays valid for the life of the process.
  static FLUIDAPI s_api;
  bool bAll = true;
#define QM_FLUID_TAKE(name)                                                \
  s_api.name = reinterpret_cast<decltype(s_api.name)>(dlsym(hLib, #name)); \
  bAll = bAll && s_api.name != nullptr;
  QM_FLUID_FUNCTIONS(QM_FLUID_TAKE)
#undef QM_FLUID_TAKE
  if (!bAll) return nullptr;  // the library stays open: unloading what it started is not safe
  // Optional: when the symbol is absent the pointer stays null and the table is still returned.
  s_api.omp_set_num_threads = reinterpret_cast<void (*)(int)>(dlsym(hLib, "omp_set_num_threads"));
  return &s_api;
}

}  // namespace

const FLUIDAPI* OpenFluidApi() {
  static std::once_flag s_once;
  static const FLUIDAPI* s_pApi = nullptr;
  // A failed load is remembered too: later calls get null without trying again.
  std::call_once(s_once, [] { s_pApi = Load(); });
  return s_pApi;
}

}  // namespace hostmidi
