// The Ogg Vorbis player the music manager loads as a library: a player object made by
// CreateVox, used through its operations, decoding inside the mixer.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace hostogg {
struct cDecoder;
}

class cVoxPlayer {
 public:
  cVoxPlayer();
  ~cVoxPlayer();
  cVoxPlayer(const cVoxPlayer&) = delete;
  cVoxPlayer& operator=(const cVoxPlayer&) = delete;

  // Loads the named Ogg file (Windows form); 0 when it cannot be read or decoded.
  unsigned char Load(const char* szFile);
  // The same from the bytes of a file already in memory.
  unsigned char LoadBytes(std::vector<uint8_t> vecFile);
  void Play();
  void Stop();
  // Stops and forgets the loaded file, ready for the next Load.
  void Reset();
  // 0x7FFFFFFF repeats without end, 0 plays once, n plays n more times after the first.
  void SetLoop(int nCount);

 private:
  class cSource;
  std::unique_ptr<cSource> m_pSource;
};

using CREATEVOXPROC = std::unique_ptr<cVoxPlayer> (*)();
std::unique_ptr<cVoxPlayer> CreateVox();

// The library as the program loads it: the entry point, or null when the library is missing.
// Tests can make it missing.
CREATEVOXPROC VoxLoadLibrary();
void HostVoxSetMissing(bool bMissing);
