// Ogg Vorbis music from any bytes: loaded into a player, played twice over (looping once) and
// rendered through the mixer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/audio/mixer.h"
#include "host/ogg/vox_player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static const bool s_bOffline = [] {
    hostaudio::MixerSetOffline(true);
    return true;
  }();
  (void)s_bOffline;
  cVoxPlayer player;
  if (!player.LoadBytes(std::vector<uint8_t>(pData, pData + nSize))) return 0;
  player.SetLoop(1);
  player.Play();
  int16_t out[2 * 1024];
  for (int i = 0; i < 64; ++i) hostaudio::MixerRender(out, 1024);
  player.Stop();
  return 0;
}
