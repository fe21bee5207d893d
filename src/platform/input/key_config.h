// The key configuration: which keyboard key, joystick button or joystick axis stands for each
// direction and button. Its file "user_data\KeyConfig.dat" is the plain 108-byte block below,
// little-endian, without version or header; the game reads it and never writes it.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/wintypes.h"

static_assert(std::endian::native == std::endian::little);

constexpr int KEYCONFIG_ENTRY_MAX = 12;  // left, right, up, down, buttons 1 to 8
constexpr int KEYCONFIG_ENTRY_MIN = 4;   // the four directions
constexpr int KEYCONFIG_JOY_MAX = 16;
constexpr int32_t KEYCONFIG_KEYBOARD = 8;  // the device number of the keyboard

// Joystick codes of an entry besides button masks: the four ends of the two axes.
constexpr uint16_t JOYAXIS_LEFT = 0x100;   // x <= 10000
constexpr uint16_t JOYAXIS_RIGHT = 0x200;  // x >= 55535
constexpr uint16_t JOYAXIS_UP = 0x400;     // y <= 10000
constexpr uint16_t JOYAXIS_DOWN = 0x800;   // y >= 55535

// One direction or button: device 0..n-1 is a joystick (code: a button mask or an axis code),
// device 8 the keyboard (code: a virtual-key code).
struct KEYCONFIGENTRY {
  int32_t nDevice;
  uint16_t wCode;
  uint16_t wUnused;
};
static_assert(sizeof(KEYCONFIGENTRY) == 8);

struct cKeyConfig {
  KEYCONFIGENTRY aEntry[KEYCONFIG_ENTRY_MAX];
  int32_t nEntryCount;     // the entries after the first four are buttons
  int32_t nJoyCount;       // joysticks 0..nJoyCount-1 are read
  int32_t nKeyConfigMode;  // 0: the fixed keys; otherwise this configuration
};
static_assert(sizeof(cKeyConfig) == 108);

extern cKeyConfig g_KeyConfig;

// The longest key configuration file read; a longer one is treated as unreadable.
constexpr size_t KEYCONFIG_MAX_BYTES = size_t{64} << 10;
// Reads the block from a file (Windows-form path): 1, or 0 when it cannot be opened or is over
// KEYCONFIG_MAX_BYTES (the block is then left alone). A shorter file fills only its length and
// the rest keeps its earlier content.
int LoadKeyConfig(const char* szPath, cKeyConfig* p);
// The same from bytes already in memory.
void KeyConfigFromBytes(std::span<const uint8_t> bytes, cKeyConfig* p);
// The twelve entries on the keyboard (arrows, Z X C V A S D F), 12 entries, 1 joystick, mode 0.
void SetDefaultKeyConfig(cKeyConfig* p);

// The counts as they may be used: entries 4..12, joysticks 0..16.
int KeyConfigEntryCount(const cKeyConfig& kc);
int KeyConfigJoyCount(const cKeyConfig& kc);
