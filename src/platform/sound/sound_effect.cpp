/*
 * Loads PCM wave files into static DirectSound buffers and plays them. DS_Init creates the device
 * and the primary buffer and keeps them in g_ds. DS_LoadSoundTable records the table and fills
 * each empty entry through DS_CreateSound, which makes one buffer from the file and the other
 * copies as duplicates of it. DS_Play rotates through an entry's copies so a sound can overlap
 * itself. While no device exists, the calls that use g_ds return at once, and the creating ones
 * report success.
 */
#include "platform/sound/sound_effect.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

#include "base/guarded.h"
#include "base/report_log.h"
#include "base/report_stderr.h"
#include "host/audio/mixer.h"
#include "host/audio/riff.h"
#include "host/fs/files.h"
#include "host/text/cp932.h"

namespace {

// The process-wide sound state. Every change of a playing buffer holds the mixer's lock, so
// the UI thread's sound requests and the game thread's cursor sounds cannot interleave.
struct SoundState {
  IDirectSound* lpDS = nullptr;
  IDirectSoundBuffer* lpPrimary = nullptr;
  HWND hWnd = nullptr;
  // Holds the table passed to DS_LoadSoundTable; DS_Release and DS_PlayCursorSE use it.
  std::vector<SOUNDDATA>* pSounds = nullptr;
  std::vector<SOUNDINFO>* pInfos = nullptr;
};

SoundState g_ds;

// The mutex is recursive: DS_Release and DS_PlayCursorSE hold it while calling functions that lock
// it again.
std::recursive_mutex& SoundMutex() { return hostaudio::MixerMutex(); }

void CopyName(char (&szDst)[260], const char* szSrc) {
  // The name is cut to 259 characters and always terminated; a null source gives an empty name.
  const size_t n = szSrc ? strnlen(szSrc, sizeof szDst - 1) : 0;
  if (n) std::memcpy(szDst, szSrc, n);
  szDst[n] = '\0';
}

// Releases every buffer of the entry and leaves it without buffers.
void ReleaseBuffers(SOUNDDATA* p) {
  // The duplicates are released from the last one down, and buffer 0, their source, is released
  // after them.
  for (size_t i = p->vecBuffer.size(); i-- > 1;) {
    if (p->vecBuffer[i]) p->vecBuffer[i]->Release();
  }
  if (!p->vecBuffer.empty() && p->vecBuffer[0]) p->vecBuffer[0]->Release();
  p->vecBuffer.clear();
  p->nCount = 0;
  p->nNext = 0;
}

IDirectSoundBuffer* CopyAt(SOUNDDATA* p, int nCopy) {
  // Checks the index against both nCount and the vector, and returns null when it is out of range.
  if (nCopy < 0 || nCopy >= p->nCount || static_cast<size_t>(nCopy) >= p->vecBuffer.size()) return nullptr;
  return p->vecBuffer[static_cast<size_t>(nCopy)];
}

}  // namespace

BOOL DS_Init(HWND hWnd, int nSamplesPerSec, int nBitsPerSample, int nChannels) {
  IDirectSound* lpDS = nullptr;
  if (DirectSoundCreate(nullptr, &lpDS, nullptr) != DS_OK) {
    ECLogPrintf("DIRECTSOUNDCREATE_ERR!");
    return FALSE;
  }
  std::string strWhy;
  if (hostaudio::MixerTakeSilentNotice(strWhy))
    ReportPrintfStderr("no sound device: playing without sound%s%s%s", strWhy.empty() ? "" : " (", strWhy.c_str(),
                       strWhy.empty() ? "" : ")");
  // Priority level lets the primary buffer take the format set below.
  if (lpDS->SetCooperativeLevel(hWnd, DSSCL_PRIORITY) != DS_OK) {
    ECLogPrintf("SETCOOPERATIVELEVEL_ERR!");
    lpDS->Release();
    return FALSE;
  }
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
  IDirectSoundBuffer* lpPrimary = nullptr;
  if (lpDS->CreateSoundBuffer(&desc, &lpPrimary, nullptr) != DS_OK) {
    ECLogPrintf("CREATESOUNDBUFFER_ERR!");
    lpDS->Release();
    return FALSE;
  }
  WAVEFORMATEX wfx{};
  wfx.wFormatTag = WAVE_FORMAT_PCM;
  wfx.nChannels = static_cast<WORD>(nChannels);
  wfx.nSamplesPerSec = static_cast<DWORD>(nSamplesPerSec);
  // For example, 16-bit stereo at 44100 gives nBlockAlign 4 and 176400 bytes per second. A failure
  // of SetFormat is ignored.
  wfx.nBlockAlign = static_cast<WORD>((nBitsPerSample / 8) * nChannels);
  wfx.nAvgBytesPerSec = static_cast<DWORD>(nSamplesPerSec) * wfx.nBlockAlign;
  wfx.wBitsPerSample = static_cast<WORD>(nBitsPerSample);
  lpPrimary->SetFormat(&wfx);

  std::lock_guard lock(SoundMutex());
  g_ds.lpDS = lpDS;
  g_ds.lpPrimary = lpPrimary;
  g_ds.hWnd = hWnd;
  // The table is cleared, so it must be loaded again after each DS_Init.
  g_ds.pSounds = nullptr;
  g_ds.pInfos = nullptr;
  return TRUE;
}

void DS_Release() {
  IDirectSound* lpDS;
  IDirectSoundBuffer* lpPrimary;
  {
    std::lock_guard lock(SoundMutex());
    if (!g_ds.lpDS) return;
    if (g_ds.pSounds) {
      // Each sound of the recorded table is released while the lock is held.
      for (SOUNDDATA& sd : *g_ds.pSounds) DS_ReleaseSound(&sd);
    }
    lpDS = g_ds.lpDS;
    lpPrimary = g_ds.lpPrimary;
    g_ds = SoundState{};
  }
  // Closing the device waits for the mixer, so the lock is not held here.
  if (lpPrimary) lpPrimary->Release();
  lpDS->Release();
}

int DS_LoadSoundTable(std::vector<SOUNDDATA>* pSounds, std::vector<SOUNDINFO>* pInfos, int nVolume) {
  // Without a device the table is not recorded, yet 1 is returned.
  if (!g_ds.lpDS) return 1;
  g_ds.pSounds = pSounds;
  g_ds.pInfos = pInfos;
  if (!pSounds || !pInfos) return 1;
  for (int i = 0; static_cast<size_t>(i) < pSounds->size(); ++i) {
    SOUNDDATA& sd = VecAt(*pSounds, i);
    // Entries that already have buffers are kept as they are; each empty entry is loaded from the
    // row with the same index.
    if (!sd.vecBuffer.empty()) continue;
    if (pInfos->empty()) break;
    const SOUNDINFO& info = VecAt(*pInfos, i);
    // A non-zero table-wide volume replaces each row's own volume.
    DS_CreateSound(&sd, info.szName, info.nCopies, nVolume != 0 ? nVolume : info.nVolume);
  }
  return 1;
}

BOOL DS_CreateSound(SOUNDDATA* p, const char* szName, int nCopies, int nVolume) {
  if (!g_ds.lpDS) return TRUE;
  // The old buffers are released before the entry is reset, so reloading an entry does not leak
  // them.
  ReleaseBuffers(p);
  *p = SOUNDDATA{};
  try {
    // A count below 1 is reported in the same way as a failed allocation.
    if (nCopies < 1) throw std::bad_alloc();
    p->vecBuffer.assign(static_cast<size_t>(nCopies), nullptr);
  } catch (const std::bad_alloc&) {
    ECLogPrintf(SJC("%sのメモリ確保失敗！"), szName);
    return FALSE;
  }
  if (!DS_CreateBuffer(&p->vecBuffer[0], szName)) {
    p->vecBuffer.clear();
    return FALSE;
  }
  for (size_t i = 1; i < p->vecBuffer.size(); ++i) {
    if (!DS_DuplicateBuffer(&p->vecBuffer[i], p->vecBuffer[0])) {
      ECLogPrintf(SJC("%sのメモリ共用バッファの生成失敗！"), szName);
      // A sound left half made would send the rotation past its copies: none of it stays.
      ReleaseBuffers(p);
      return FALSE;
    }
  }
  // nCount is set only after every copy exists, so DS_Play never rotates onto a missing buffer.
  p->nCount = nCopies;
  CopyName(p->szName, szName);
  p->nNext = 0;
  // Volume 0 leaves each copy at its initial volume.
  if (nVolume != 0) {
    for (int i = 0; i < nCopies; ++i) DS_SetVolume(p, i, nVolume, FALSE);
  }
  return TRUE;
}

void DS_ReleaseSound(SOUNDDATA* p) {
  if (!g_ds.lpDS || !p) return;
  std::lock_guard lock(SoundMutex());
  ReleaseBuffers(p);
}

BOOL DS_CreateBuffer(IDirectSoundBuffer** pp, const char* szName) {
  if (!g_ds.lpDS) return TRUE;
  WAVEDATA wave{};
  if (!DS_LoadWave(szName, &wave)) {
    ReportPrintfEC(SJC("%s の読み込みに失敗しました！"), szName);
    return FALSE;
  }
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                 DSBCAPS_GETCURRENTPOSITION2;
  // The buffer is exactly the size of the samples that were read.
  desc.dwBufferBytes = wave.dwSize;
  desc.lpwfxFormat = &wave.wfx;
  if (g_ds.lpDS->CreateSoundBuffer(&desc, pp, nullptr) != DS_OK) {
    ECLogPrintf(SJC("%s生成失敗！"), szName);
    DS_FreeWave(&wave);
    return FALSE;
  }
  void* pv1 = nullptr;
  void* pv2 = nullptr;
  DWORD dw1 = 0, dw2 = 0;
  // If Lock fails, the buffer is kept but stays unfilled, and TRUE is still returned.
  if ((*pp)->Lock(0, 0, &pv1, &dw1, &pv2, &dw2, DSBLOCK_ENTIREBUFFER) == DS_OK) {
    std::memcpy(pv1, wave.vecData.data(), std::min<size_t>(dw1, wave.vecData.size()));
    (*pp)->Unlock(pv1, dw1, pv2, dw2);
  }
  DS_FreeWave(&wave);
  return TRUE;
}

BOOL DS_DuplicateBuffer(IDirectSoundBuffer** pp, IDirectSoundBuffer* pSrc) {
  if (!g_ds.lpDS) return TRUE;
  return g_ds.lpDS->DuplicateSoundBuffer(pSrc, pp) == DS_OK;
}

BOOL DS_LoadWave(const char* szName, WAVEDATA* p) {
  cRiffReader rd;
  if (!szName || !rd.OpenFile(NativePath(szName))) return FALSE;
  return DS_ReadWave(rd, szName, p);
}

BOOL DS_ReadWave(cRiffReader& rd, const char* szName, WAVEDATA* p) {
  MMCKINFO ckRiff{};
  ckRiff.fccType = MakeFourCC('W', 'A', 'V', 'E');
  if (rd.Descend(&ckRiff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR) {
    ReportPrintfEC(SJC("%s の読み込みに失敗しました…\n不正なファイルです。"), szName);
    return FALSE;
  }
  MMCKINFO ckFmt{};
  ckFmt.ckid = MakeFourCC('f', 'm', 't', ' ');
  if (rd.Descend(&ckFmt, &ckRiff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) return FALSE;
  p->wfx = WAVEFORMATEX{};
  // A format shorter than the 16 bytes of a PCM format would leave the sample size unset.
  if (ckFmt.cksize > sizeof(WAVEFORMATEX) || ckFmt.cksize < 16 || rd.Read(&p->wfx, ckFmt.cksize) != ckFmt.cksize) {
    ReportPrintfEC(SJC("%s の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。\n"
                       "本ソフトではPCM形式のみ再生できます。"),
                   szName);
    return FALSE;
  }
  if (p->wfx.wFormatTag != WAVE_FORMAT_PCM) {
    ReportPrintfEC(SJC("%s の読み込みに失敗しました…\nPCM形式以外の形式です。\n本ソフトではPCM形式のみ再生できます。"),
                   szName);
    return FALSE;
  }
  // Ascending out of fmt lets the data search run from the RIFF chunk.
  rd.Ascend(&ckFmt);
  MMCKINFO ckData{};
  ckData.ckid = MakeFourCC('d', 'a', 't', 'a');
  if (rd.Descend(&ckData, &ckRiff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR || ckData.cksize == 0) return FALSE;
  // A data chunk that claims more than the file holds keeps only the bytes that are there.
  std::vector<BYTE> vecData(static_cast<size_t>(std::min<uint64_t>(ckData.cksize, rd.BytesLeft())));
  const DWORD dwRead = rd.Read(vecData.data(), static_cast<DWORD>(vecData.size()));
  if (dwRead == 0) return FALSE;
  p->vecData = std::move(vecData);
  // dwSize is what Read returned, which can be less than the vector's size.
  p->dwSize = dwRead;
  return TRUE;
}

void DS_FreeWave(WAVEDATA* p) {
  p->vecData.clear();
  // Asks the vector to give its memory back, not just to empty.
  p->vecData.shrink_to_fit();
  p->dwSize = 0;
}

void DS_Play(SOUNDDATA* p, DWORD dwFlags) {
  if (!g_ds.lpDS || !p) return;
  std::lock_guard lock(SoundMutex());
  // Takes the copy whose turn it is, stops and rewinds it, then plays it. With 3 copies,
  // successive calls use 0, 1, 2, 0. A missing copy leaves nNext unchanged.
  IDirectSoundBuffer* lpBuf = CopyAt(p, p->nNext);
  if (!lpBuf) return;
  lpBuf->Stop();
  lpBuf->SetCurrentPosition(0);
  lpBuf->Play(0, 0, dwFlags);
  if (++p->nNext >= p->nCount) p->nNext = 0;
}

int DS_SetVolume(SOUNDDATA* p, int nCopy, int nVolume, BOOL bRelative) {
  if (!g_ds.lpDS || !p) return 0;
  std::lock_guard lock(SoundMutex());
  IDirectSoundBuffer* lpBuf = CopyAt(p, nCopy);
  if (!lpBuf) return 0;
  // The sum is formed in 64 bits before clamping to -10000..0. For example, a current volume of
  // -500 with a relative -800 gives -1300.
  int64_t nNew = nVolume;
  if (bRelative) {
    LONG lNow = 0;
    lpBuf->GetVolume(&lNow);
    nNew += lNow;
  }
  nNew = std::clamp<int64_t>(nNew, DSBVOLUME_MIN, DSBVOLUME_MAX);
  lpBuf->SetVolume(static_cast<LONG>(nNew));
  // Returns the volume that was set, and 0 when no copy exists.
  return static_cast<int>(nNew);
}

int DS_GetVolume(SOUNDDATA* p, int nCopy) {
  if (!g_ds.lpDS || !p) return 0;
  std::lock_guard lock(SoundMutex());
  IDirectSoundBuffer* lpBuf = CopyAt(p, nCopy);
  if (!lpBuf) return 0;
  LONG lNow = 0;
  lpBuf->GetVolume(&lNow);
  return lNow;
}

void DS_PlayCursorSE(const WORD* pDir, int nAxis, int nSound) {
  if (!g_ds.lpDS || !pDir) return;
  std::lock_guard lock(SoundMutex());
  if (!g_ds.pSounds || g_ds.pSounds->empty()) return;
  SOUNDDATA& sd = VecAt(*g_ds.pSounds, nSound);
  // Bits 1 and 2 of *pDir count for the first axis, and bits 4 and 8 for the second. With nAxis 3
  // and *pDir 5, both tests pass and two copies play.
  if ((nAxis & 1) && (*pDir & 3)) DS_Play(&sd, 0);
  if ((nAxis & 2) && (*pDir & 12)) DS_Play(&sd, 0);
}
