/*
 * Manages players from a library loaded by VoxLoadLibrary. Init gets the player factory, Create
 * builds a fixed set of players, and Play and Stop keep at most one of them current in m_nCurrent.
 */
#include "platform/sound/vox.h"

#include <new>

#include "base/util.h"
#include "host/text/cp932.h"

int cVox::Init() {
  m_pCreateVox = VoxLoadLibrary();
  m_bModule = m_pCreateVox != nullptr;
  if (!m_pCreateVox) {
    ErrorBoxf("%s", SJC("oggの初期化に失敗！"));
    return 0;
  }
  return 1;
}

int cVox::Create(int nPlayer) {
  // A negative count becomes 0, and any earlier players are dropped.
  m_nPlayer = nPlayer > 0 ? nPlayer : 0;
  m_vecPlayer.clear();
  m_nCurrent = -1;
  if (!m_pCreateVox) return 0;  // without the library there is nothing to create
  try {
    for (int i = 0; i < m_nPlayer; ++i) {
      std::unique_ptr<cVoxPlayer> p = m_pCreateVox();
      // A null player is treated as an allocation failure, and every player made so far is
      // dropped.
      if (!p) throw std::bad_alloc();
      m_vecPlayer.push_back(std::move(p));
    }
  } catch (const std::bad_alloc&) {
    m_vecPlayer.clear();
    OutOfMemory();
    return 0;
  }
  return 1;
}

cVoxPlayer* cVox::PlayerAt(int nPlayer) {
  if (nPlayer < 0 || static_cast<size_t>(nPlayer) >= m_vecPlayer.size()) return nullptr;
  return m_vecPlayer[static_cast<size_t>(nPlayer)].get();
}

int cVox::Play(int nPlayer, const char* szFile, BOOL bLoop) {
  if (!szFile || !*szFile) return 0;
  // The current player is stopped first, even when nPlayer turns out to be invalid.
  Stop();
  cVoxPlayer* p = PlayerAt(nPlayer);
  if (!p) return 0;
  p->Reset();
  if (!p->Load(szFile)) {
    m_nCurrent = -1;
    return 0;
  }
  // Looping is passed as 0x7FFFFFFF, and a single play as 0.
  p->SetLoop(bLoop ? 0x7FFFFFFF : 0);
  p->Play();
  m_nCurrent = nPlayer;
  return 1;
}

void cVox::Stop() {
  if (m_nCurrent != -1) {
    if (cVoxPlayer* p = PlayerAt(m_nCurrent)) p->Stop();
  }
  m_nCurrent = -1;
}

int cVox::Release() {
  m_vecPlayer.clear();
  m_nCurrent = -1;
  // Returns 1 only if Init found the library. The players are destroyed before the factory pointer
  // is cleared.
  if (m_bModule) {
    m_bModule = false;
    m_pCreateVox = nullptr;
    return 1;
  }
  return 0;
}
