/*
 * Plays one piece at a time from numbered slots. Each slot has an Ogg and a MIDI file name, held
 * in tables owned by the caller, and a type set by SetFile: 0 unknown, 1 Ogg, 2 MIDI. Init must
 * come first; until then, and after Release, the other calls return at once. Every public method
 * takes the recursive mutex, which lets Init call SetChannel while holding it.
 */
#include "platform/sound/bgm.h"

#include <cstring>
#include <string>

#include "base/guarded.h"
#include "base/report_log.h"
#include "base/util.h"
#include "host/text/cp932.h"

cBgm g_Bgm;
char g_aszOggFile[kBgmSlots][260] = {"bgm\\Title.ogg", "bgm\\WorldMap.ogg", "bgm\\Challenge.ogg", "bgm\\Option.ogg",
                                     "bgm\\Stage.ogg"};
char g_aszMidFile[kBgmSlots][264] = {"bgm\\Title.mid", "bgm\\WorldMap.mid", "bgm\\Challenge.mid", "bgm\\Option.mid",
                                     "bgm\\Stage.mid"};

namespace {

// Copies at most N - 1 characters and always ends the name: a 300-character name in a 260-byte row
// keeps 259 characters.
template <size_t N>
void CopyName(char (&szDst)[N], const std::string& strSrc) {
  const size_t n = std::min(strSrc.size(), N - 1);
  std::memcpy(szDst, strSrc.data(), n);
  szDst[n] = '\0';
}

}  // namespace

cBgm::~cBgm() { Release(); }

int cBgm::Init(int nChannel, char (*lpOggNames)[260], char (*lpMidNames)[264], int nBgm) {
  std::lock_guard lock(m_mutex);
  // Set first, because SetChannel does nothing until it is set.
  m_bInit = 1;
  m_Midi.m_vecMidi.clear();
  const int bVox = m_Vox.Init();
  if (!bVox) ECLogPrintf("%s", SJC("m_Vox.Init失敗！"));
  // Without the Ogg player the channels and slots are still set up, so MIDI music plays.
  SetChannel(nChannel);
  m_lpOggNames = lpOggNames;
  m_lpMidNames = lpMidNames;
  // A slot count of 0 or less leaves no slots, so SetFile and Play then fail.
  m_vecType.assign(static_cast<size_t>(nBgm > 0 ? nBgm : 0), 0);
  return bVox ? 1 : 0;
}

int cBgm::SetChannel(int nChannel) {
  std::lock_guard lock(m_mutex);
  if (!m_bInit) return 1;
  if (nChannel < 0) nChannel = 0;
  // One MIDI player per channel; a negative count gives none.
  m_Midi.m_vecMidi.resize(static_cast<size_t>(nChannel));
  m_Vox.Create(nChannel);
  return 1;
}

int cBgm::CheckSlot(int nBgm) {
  if (m_vecType.empty() || !m_lpOggNames || !m_lpMidNames) return -1;
  VecAt(m_vecType, nBgm);  // reports a bad slot
  // A bad slot goes on as slot 0, so a SetFile with a bad slot overwrites slot 0's names.
  return (nBgm >= 0 && static_cast<size_t>(nBgm) < m_vecType.size()) ? nBgm : 0;
}

int cBgm::SetFile(int nBgm, const char* szFile) {
  std::lock_guard lock(m_mutex);
  if (!m_bInit) return 1;
  const int n = CheckSlot(nBgm);
  if (n < 0) return 0;
  const std::string strFile = szFile ? szFile : "";
  std::string strExt;
  // A name too long for the tables counts as missing, like a name without an extension.
  if (strFile.size() >= MAX_PATH || !GetExtension(strExt, strFile)) {
    m_lpOggNames[n][0] = '\0';
    m_lpMidNames[n][0] = '\0';
    m_vecType[static_cast<size_t>(n)] = 0;
    return 0;
  }
  // Only all-lower or all-upper extensions match; any other spelling lands in the unknown case
  // below. The Ogg row keeps its earlier name.
  if (strExt == "mid" || strExt == "MID") {
    std::string strMid;
    ChangeExtension(strMid, strFile, "mid");
    CopyName(m_lpMidNames[n], strMid);
    m_vecType[static_cast<size_t>(n)] = 2;
    return 1;
  }
  if (strExt == "ogg" || strExt == "OGG") {
    CopyName(m_lpOggNames[n], strFile);
    m_vecType[static_cast<size_t>(n)] = 1;
    return 1;
  }
  // An unknown extension goes into both rows with type 0, so Play tries it as Ogg and then as
  // MIDI; this call still reports 0.
  CopyName(m_lpOggNames[n], strFile);
  CopyName(m_lpMidNames[n], strFile);
  m_vecType[static_cast<size_t>(n)] = 0;
  return 0;
}

int cBgm::Play(int nChannel, int nBgm, BOOL bLoop, BOOL bPauseOther, BOOL bForce) {
  std::lock_guard lock(m_mutex);
  if (!m_bInit) return 1;
  // Asking again for the current slot does nothing unless forced, even if that piece has since
  // stopped.
  if (nBgm == m_nCurrent && !bForce) return 1;
  m_nCurrent = nBgm;
  const int n = CheckSlot(nBgm);
  // Without slots the type is -1, which falls through to the failure path.
  const int nType = n < 0 ? -1 : m_vecType[static_cast<size_t>(n)];
  switch (nType) {
    case 0:
      if (m_Vox.Play(nChannel, m_lpOggNames[n], bLoop)) {
        // Type 0 passes bPauseOther on to the MIDI stop, while type 1 always passes 0.
        m_Midi.Stop(bPauseOther);
        return 1;
      }
      if (m_Midi.Play(nChannel, m_lpMidNames[n], bLoop)) {
        m_Vox.Stop();
        return 1;
      }
      break;
    case 1:
      if (m_Vox.Play(nChannel, m_lpOggNames[n], bLoop)) {
        m_Midi.Stop(0);
        return 1;
      }
      break;
    case 2:
      if (m_Midi.Play(nChannel, m_lpMidNames[n], bLoop)) {
        m_Vox.Stop();
        return 1;
      }
      break;
    default:
      break;
  }
  // On failure both players are stopped and no piece counts as current, so the next request for
  // any slot is tried.
  m_nCurrent = -1;
  m_Vox.Stop();
  m_Midi.Stop(0);
  return 0;
}

void cBgm::Stop() {
  std::lock_guard lock(m_mutex);
  if (!m_bInit) return;
  m_Midi.Stop(0);
  m_Vox.Stop();
}

void cBgm::Release() {
  std::lock_guard lock(m_mutex);
  if (!m_bInit) return;
  m_Vox.Release();
  m_Midi.m_vecMidi.clear();
  m_bInit = 0;
}

BOOL cBgm::IsInit() const {
  std::lock_guard lock(m_mutex);
  return m_bInit;
}

int cBgm::GetCurrentBgm() const {
  std::lock_guard lock(m_mutex);
  return m_nCurrent;
}

int cBgm::GetType(int nBgm) const {
  std::lock_guard lock(m_mutex);
  // Unlike CheckSlot, a bad slot here reports nothing and gives type 0.
  if (nBgm < 0 || static_cast<size_t>(nBgm) >= m_vecType.size()) return 0;
  return m_vecType[static_cast<size_t>(nBgm)];
}
