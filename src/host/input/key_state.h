// The key-state snapshot: one entry per virtual-key code. The UI thread sets and clears keys as
// its window events arrive; any thread reads them. Tests set keys directly.
#pragma once
#include <cstdint>

// Marks a key held or released. Codes outside 1..255 are ignored.
void HostSetKey(int nVK, bool bDown);
// Releases every key (the window lost the focus, so no release would ever arrive).
void HostClearKeys();
// Whether a key is held. VK_SHIFT, VK_CONTROL and VK_MENU (Alt) are held when either of their two keys is.
bool HostKeyDown(int nVK);

// The keyboard poll the system's code uses: bit 15 (0x8000) set while the key is held;
// 0 for unknown codes.
int16_t GetAsyncKeyState(int nVK);
