// Feeds arbitrary bytes as a key configuration and polls with it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/input/fake_joystick.h"
#include "host/input/key_state.h"
#include "host/input/vk_codes.h"
#include "platform/input/input.h"
#include "platform/input/key_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  // Built once, with fake pads attached at slots 0 and 3 in fixed states.
  static cFakeJoySource s_joy = [] {
    cFakeJoySource j;
    j.Attach(0, JOYSTATE{0, 65535, 0xFFFF});
    j.Attach(3, JOYSTATE{65535, 0, 0x00FF});
    return j;
  }();
  HostSetJoySource(&s_joy);
  HostClearKeys();
  // The same four keys are held for every input, so only the configuration bytes vary.
  for (int vk : {VK_LEFT, VK_UP, int{'Z'}, int{'Q'}}) HostSetKey(vk, true);

  SetDefaultKeyConfig(&g_KeyConfig);
  KeyConfigFromBytes(std::span<const uint8_t>(pData, nSize), &g_KeyConfig);
  cInput in;
  in.InitJoyButtons();
  in.SetRepeat(18, 6);
  for (int f = 0; f < 3; ++f) {
    // When PollKeyConfig returns false, Poll reads the input instead. Three frames let the repeat
    // and history steps see consecutive states.
    if (!in.PollKeyConfig(1, 60)) in.Poll(0, 3, 60);
    in.RepeatDir();
    in.TriggerButtons(0);
    in.RecordHistory();
    in.UpdateKeyLogs();
  }
  (void)in.GetPastState(0, 2);
  // The static source is detached after each input and set again at the top of the next.
  HostSetJoySource(nullptr);
  return 0;
}
