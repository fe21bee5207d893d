// The music manager: one file name per music slot (0 title, 1 world map and its menu, 2 stage
// select, 3 options, 4 stage), the Ogg or the MIDI player chosen by the file's extension, one
// piece playing at a time.
#pragma once
#include <mutex>
#include <vector>

#include "host/wintypes.h"
#include "platform/sound/midi_player.h"
#include "platform/sound/vox.h"

class cBgm {
 public:
  cBgm() = default;
  ~cBgm();
  cBgm(const cBgm&) = delete;
  cBgm& operator=(const cBgm&) = delete;

  int Init(int nChannel, char (*lpOggNames)[260], char (*lpMidNames)[264], int nBgm);
  int SetChannel(int nChannel);
  int SetFile(int nBgm, const char* szFile);
  int Play(int nChannel, int nBgm, BOOL bLoop, BOOL bPauseOther, BOOL bForce);
  void Stop();
  void Release();

  BOOL IsInit() const;
  int GetCurrentBgm() const;
  int GetType(int nBgm) const;

 private:
  // The slot to index the tables with: nBgm, or 0 after a bad slot is reported; -1 without slots.
  int CheckSlot(int nBgm);

  int m_bInit = 0;
  cVox m_Vox;
  char (*m_lpOggNames)[260] = nullptr;
  cMidiSet m_Midi;
  char (*m_lpMidNames)[264] = nullptr;
  int m_nCurrent = -1;
  std::vector<int> m_vecType;
  // Shutdown on the UI thread and the option scene on the game thread may meet here.
  mutable std::recursive_mutex m_mutex;
};

extern cBgm g_Bgm;

// The default file names of the five slots, handed to cBgm::Init by start-up and the options.
constexpr int kBgmSlots = 5;
extern char g_aszOggFile[kBgmSlots][260];
extern char g_aszMidFile[kBgmSlots][264];
