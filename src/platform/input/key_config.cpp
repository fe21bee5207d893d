/*
 * Holds the one key configuration, fills it from a file or a byte block by a raw copy into the
 * structure, and sets the keyboard defaults. After each load the two counts are clamped. The count
 * accessors clamp again on every use, so a value changed later still stays in range for indexing.
 */
#include "platform/input/key_config.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/fs/files.h"
#include "host/fs/read_limited.h"
#include "host/input/vk_codes.h"

cKeyConfig g_KeyConfig{};

int KeyConfigEntryCount(const cKeyConfig& kc) {
  return std::clamp<int32_t>(kc.nEntryCount, KEYCONFIG_ENTRY_MIN, KEYCONFIG_ENTRY_MAX);
}

int KeyConfigJoyCount(const cKeyConfig& kc) { return std::clamp<int32_t>(kc.nJoyCount, 0, KEYCONFIG_JOY_MAX); }

void KeyConfigFromBytes(std::span<const uint8_t> bytes, cKeyConfig* p) {
  if (!p) return;
  // Bytes past the structure's size are ignored. Empty input copies nothing, yet the counts are
  // still clamped.
  if (!bytes.empty()) std::memcpy(p, bytes.data(), std::min(bytes.size(), sizeof(cKeyConfig)));
  // The counts index the entries and the joystick results: keep them in range.
  p->nEntryCount = KeyConfigEntryCount(*p);
  p->nJoyCount = KeyConfigJoyCount(*p);
}

int LoadKeyConfig(const char* szPath, cKeyConfig* p) {
  if (!szPath || !p) return 0;
  std::vector<uint8_t> bytes;
  if (!ReadFileLimited(NativePath(szPath), bytes, KEYCONFIG_MAX_BYTES)) return 0;
  KeyConfigFromBytes(bytes, p);
  return 1;
}

void SetDefaultKeyConfig(cKeyConfig* p) {
  if (!p) return;
  static constexpr uint16_t s_awCode[KEYCONFIG_ENTRY_MAX] = {
      VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
  for (int i = 0; i < KEYCONFIG_ENTRY_MAX; ++i) {
    p->aEntry[i].nDevice = KEYCONFIG_KEYBOARD;
    p->aEntry[i].wCode = s_awCode[i];
    p->aEntry[i].wUnused = 0;
  }
  p->nEntryCount = KEYCONFIG_ENTRY_MAX;
  p->nJoyCount = 1;
  // Mode 0 sends polling to Poll's fixed keys instead of these entries.
  p->nKeyConfigMode = 0;
}
