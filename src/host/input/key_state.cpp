/*
 * Keeps one atomic byte per virtual-key code, written by HostSetKey and read by HostKeyDown;
 * GetAsyncKeyState turns that into the bit-15 form.
 */
#include "host/input/key_state.h"

#include <array>
#include <atomic>

#include "host/input/vk_codes.h"

namespace {

std::array<std::atomic<uint8_t>, 256> s_abKey{};

// Relaxed order is enough because each key is read on its own, with no other data tied to it.
bool Raw(int nVK) { return s_abKey[static_cast<size_t>(nVK)].load(std::memory_order_relaxed) != 0; }

}  // namespace

void HostSetKey(int nVK, bool bDown) {
  if (nVK < 1 || nVK > 255) return;
  s_abKey[static_cast<size_t>(nVK)].store(bDown ? 1 : 0, std::memory_order_relaxed);
}

void HostClearKeys() {
  for (auto& b : s_abKey) b.store(0, std::memory_order_relaxed);
}

bool HostKeyDown(int nVK) {
  if (nVK < 1 || nVK > 255) return false;
  // A generic modifier counts as held when its own code or either side's code is set.
  if (nVK == VK_SHIFT) return Raw(VK_SHIFT) || Raw(VK_LSHIFT) || Raw(VK_RSHIFT);
  if (nVK == VK_CONTROL) return Raw(VK_CONTROL) || Raw(VK_LCONTROL) || Raw(VK_RCONTROL);
  if (nVK == VK_MENU) return Raw(VK_MENU) || Raw(VK_LMENU) || Raw(VK_RMENU);
  return Raw(nVK);
}

int16_t GetAsyncKeyState(int nVK) { return HostKeyDown(nVK) ? static_cast<int16_t>(-0x8000) : 0; }
