// The Ogg player set: the player library's entry point and one player per channel.
#pragma once
#include <memory>
#include <vector>

#include "host/ogg/vox_player.h"
#include "host/wintypes.h"

class cVox {
 public:
  cVox() = default;
  ~cVox() { Release(); }
  cVox(const cVox&) = delete;
  cVox& operator=(const cVox&) = delete;

  int Init();
  int Create(int nPlayer);
  int Play(int nPlayer, const char* szFile, BOOL bLoop);
  void Stop();
  int Release();

  int GetCurrent() const { return m_nCurrent; }

 private:
  cVoxPlayer* PlayerAt(int nPlayer);

  std::vector<std::unique_ptr<cVoxPlayer>> m_vecPlayer;
  int m_nPlayer = 0;
  int m_nCurrent = -1;
  bool m_bModule = false;
  CREATEVOXPROC m_pCreateVox = nullptr;
};
