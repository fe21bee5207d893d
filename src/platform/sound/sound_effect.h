// Sound effects: PCM wave files in static DirectSound buffers, several copies of each sound
// played in turn so that a sound can overlap itself. Volumes are hundredths of a decibel,
// -10000 (silent) to 0 (full).
#pragma once
#include <cstdint>
#include <vector>

#include "host/audio/dsound.h"
#include "host/wintypes.h"

class cRiffReader;

// A wave file in memory.
struct WAVEDATA {
  WAVEFORMATEX wfx;
  std::vector<BYTE> vecData;  // the sample bytes
  DWORD dwSize;               // number of sample bytes
};

// One loaded sound.
struct SOUNDDATA {
  char szName[260];                            // the file it was loaded from
  std::vector<IDirectSoundBuffer*> vecBuffer;  // one per copy; empty until loaded
  int32_t nCount;                              // number of copies
  int32_t nNext;                               // the copy the next play uses
};

// One row of what to load, parallel to the sound table.
struct SOUNDINFO {
  char szName[260];  // the wave file; empty for a sound without a file
  int32_t nCopies;   // buffers to make
  int32_t nVolume;   // volume of every copy when no table-wide volume is given
  int32_t bEnable;   // 1 for every row start-up fills
};
static_assert(sizeof(SOUNDINFO) == 272);

BOOL DS_Init(HWND hWnd, int nSamplesPerSec, int nBitsPerSample, int nChannels);
void DS_Release();
int DS_LoadSoundTable(std::vector<SOUNDDATA>* pSounds, std::vector<SOUNDINFO>* pInfos, int nVolume);
inline int DS_LoadSoundTable(std::vector<SOUNDDATA>& vecSounds, std::vector<SOUNDINFO>& vecInfos, int nVolume) {
  return DS_LoadSoundTable(&vecSounds, &vecInfos, nVolume);
}
BOOL DS_CreateSound(SOUNDDATA* p, const char* szName, int nCopies, int nVolume);
void DS_ReleaseSound(SOUNDDATA* p);
BOOL DS_CreateBuffer(IDirectSoundBuffer** pp, const char* szName);
BOOL DS_DuplicateBuffer(IDirectSoundBuffer** pp, IDirectSoundBuffer* pSrc);
BOOL DS_LoadWave(const char* szName, WAVEDATA* p);
// The steps of DS_LoadWave after the file is open (also for wave bytes already in memory).
BOOL DS_ReadWave(cRiffReader& rd, const char* szName, WAVEDATA* p);
void DS_FreeWave(WAVEDATA* p);
void DS_Play(SOUNDDATA* p, DWORD dwFlags);
int DS_SetVolume(SOUNDDATA* p, int nCopy, int nVolume, BOOL bRelative);
int DS_GetVolume(SOUNDDATA* p, int nCopy);
// The menus' cursor sound: axis bit 1 with left or right, axis bit 2 with up or down.
void DS_PlayCursorSE(const WORD* pDir, int nAxis, int nSound);
