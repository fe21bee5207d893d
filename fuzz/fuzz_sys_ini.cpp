// Reads arbitrary bytes as "System.ini" over the default key table.
#include <cstddef>
#include <cstdint>

#include "base/record.h"
#include "base/sys_ini.h"
#include "data/system_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The system data gets its defaults once and is reused. Each input starts from fresh SYSINI
  // defaults over its key table, and then the bytes are read over them.
  static cSystemData s_sys;
  static const bool s_bReady = [] {
    g_nDataVersion = DATA_VERSION;
    s_sys.SetDefault();
    return true;
  }();
  (void)s_bReady;
  const cSystemData* s_pSys = &s_sys;
  SYSINI ini{};
  SetSysIniDefaults(&ini, s_pSys->m_vecIniKey);
  ReadSysIniBytes(data, size, &ini, s_pSys->m_vecIniKey);
  return 0;
}
