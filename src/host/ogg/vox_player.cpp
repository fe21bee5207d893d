/*
 * Decodes a whole Ogg Vorbis file held in memory and plays it as a voice in the shared mixer.
 * cDecoder feeds its byte vector to libvorbisfile through memory callbacks. cSource joins the
 * mixer when built, and its public calls take the mixer mutex. Mix resamples to the mixer's rate
 * with a 32.32 fixed-point step between two held frames, and NextFrame refills a stereo block and
 * loops by seeking to sample 0. VoxLoadLibrary hands out the CreateVox factory unless tests marked
 * the library missing.
 */
#include "host/ogg/vox_player.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "host/audio/mixer.h"
#include "host/fs/files.h"

namespace hostogg {

// One opened Ogg Vorbis file, decoded from memory.
struct cDecoder {
  std::vector<uint8_t> vecFile;
  size_t nPos = 0;
  OggVorbis_File vf{};
  bool bOpen = false;

  ~cDecoder() {
    if (bOpen) ov_clear(&vf);
  }

  static size_t ReadCb(void* p, size_t nSize, size_t nCount, void* pUser) {
    auto* d = static_cast<cDecoder*>(pUser);
    if (nSize == 0) return 0;
    const size_t nLeft = d->vecFile.size() - d->nPos;
    // Only whole items are copied: with 10 bytes left and nSize 4, two items (8 bytes) go out and
    // the tail stays for the next call.
    const size_t nItems = std::min(nCount, nLeft / nSize);
    if (nItems == 0) return 0;  // an empty file has no bytes to copy from
    std::memcpy(p, d->vecFile.data() + d->nPos, nItems * nSize);
    d->nPos += nItems * nSize;
    return nItems;
  }
  static int SeekCb(void* pUser, ogg_int64_t nOffset, int nWhence) {
    auto* d = static_cast<cDecoder*>(pUser);
    int64_t nBase = 0;
    if (nWhence == SEEK_CUR) nBase = static_cast<int64_t>(d->nPos);
    else if (nWhence == SEEK_END) nBase = static_cast<int64_t>(d->vecFile.size());
    const int64_t nNew = nBase + nOffset;
    // A position equal to the size is allowed (at the end); anything beyond either end fails
    // without moving.
    if (nNew < 0 || nNew > static_cast<int64_t>(d->vecFile.size())) return -1;
    d->nPos = static_cast<size_t>(nNew);
    return 0;
  }
  static long TellCb(void* pUser) { return static_cast<long>(static_cast<cDecoder*>(pUser)->nPos); }

  bool Open() {
    // The close callback is null because the decoder owns its bytes; ov_clear in the destructor
    // releases the libvorbis state.
    ov_callbacks cb{ReadCb, SeekCb, nullptr, TellCb};
    bOpen = ov_open_callbacks(this, &vf, nullptr, 0, cb) == 0;
    // bOpen stays true when ov_info fails, so a decoder thrown away here still gets ov_clear.
    return bOpen && ov_info(&vf, -1) != nullptr;
  }
};

}  // namespace hostogg

using hostaudio::MixerMutex;

// The player's voice in the mixer: decodes, brings the file's rate to the mixer's by linear
// interpolation, and loops by seeking to the start.
class cVoxPlayer::cSource : public hostaudio::cMixSource {
 public:
  cSource() {
    // The result is kept so the destructor releases the device only if it was acquired.
    m_bDevice = hostaudio::MixerAcquireDevice();
    hostaudio::MixerAddSource(this);
  }
  ~cSource() override {
    hostaudio::MixerRemoveSource(this);
    if (m_bDevice) hostaudio::MixerReleaseDevice();
  }

  void SetDecoder(std::unique_ptr<hostogg::cDecoder> pDec) {
    std::lock_guard lock(MixerMutex());
    m_pDec = std::move(pDec);
    m_bPlaying = false;
    Rewind();
  }
  bool Loaded() {
    std::lock_guard lock(MixerMutex());
    return m_pDec != nullptr;
  }
  void Play() {
    std::lock_guard lock(MixerMutex());
    if (m_pDec) m_bPlaying = true;
  }
  void Stop() {
    std::lock_guard lock(MixerMutex());
    m_bPlaying = false;
    Rewind();
  }
  void SetLoop(int nCount) {
    std::lock_guard lock(MixerMutex());
    m_nLoop = nCount;
  }

  void Mix(float* pMix, int nFrames) override {
    if (!m_bPlaying) return;
    for (int i = 0; i < nFrames && m_bPlaying; ++i) {
      // The low 32 bits of m_qwFrac are the position between m_afPrev and m_afCur, as a fraction
      // in [0,1).
      const float fFrac = static_cast<float>(static_cast<double>(m_qwFrac) / 4294967296.0);
      pMix[2 * i] += m_afPrev[0] + (m_afCur[0] - m_afPrev[0]) * fFrac;
      pMix[2 * i + 1] += m_afPrev[1] + (m_afCur[1] - m_afPrev[1]) * fFrac;
      // For a file at half the mixer's rate the step is 2^31, so a new file frame is fetched every
      // second output frame; faster files fetch several per output frame in the loop below.
      m_qwFrac += m_qwStep;
      while (m_qwFrac >= (uint64_t{1} << 32)) {
        m_qwFrac -= uint64_t{1} << 32;
        m_afPrev[0] = m_afCur[0];
        m_afPrev[1] = m_afCur[1];
        // Past the end the current frame is silence; once the stream has ended the voice stops and
        // rewinds for the next Play.
        if (!NextFrame(m_afCur)) {
          m_afCur[0] = m_afCur[1] = 0.0f;
          if (m_bEnded) {
            m_bPlaying = false;
            Rewind();
            break;
          }
        }
      }
    }
  }

 private:
  void Rewind() {
    m_nBlockPos = m_nBlockLen = 0;
    m_qwFrac = 0;
    m_afPrev[0] = m_afPrev[1] = m_afCur[0] = m_afCur[1] = 0.0f;
    m_bEnded = false;
    m_qwSinceLoop = 0;
    if (m_pDec) {
      // A rewind restarts decoding at sample 0 and takes the rate of the last link as the first
      // guess.
      ov_pcm_seek(&m_pDec->vf, 0);
      const vorbis_info* vi = ov_info(&m_pDec->vf, -1);
      SetRate(vi ? vi->rate : hostaudio::kMixRate);
    }
  }
  void SetRate(long nRate) {
    if (nRate <= 0) nRate = hostaudio::kMixRate;
    // The step is the file rate over the mix rate in 32.32 fixed point; a rate of zero or less
    // falls back to the mixer's own rate.
    m_qwStep = (static_cast<uint64_t>(nRate) << 32) / static_cast<uint64_t>(hostaudio::kMixRate);
  }

  // The next frame of the file at its own rate; false at the end (m_bEnded) or on a decode error.
  bool NextFrame(float* pOut) {
    while (m_nBlockPos >= m_nBlockLen) {
      float** ppPcm = nullptr;
      int nLink = 0;
      const long n = ov_read_float(&m_pDec->vf, &ppPcm, 1024, &nLink);
      // A gap in the stream is skipped, not treated as an error.
      if (n == OV_HOLE) continue;
      if (n < 0) {
        m_bEnded = true;
        return false;
      }
      if (n == 0) {
        // A file that gave no frame since the last loop ends instead of seeking back forever.
        if (m_nLoop == 0 || m_qwSinceLoop == 0) {
          m_bEnded = true;
          return false;
        }
        // 0x7FFFFFFF is never counted down, so it loops without end.
        if (m_nLoop != 0x7FFFFFFF) --m_nLoop;
        m_qwSinceLoop = 0;
        if (ov_pcm_seek(&m_pDec->vf, 0) != 0) {
          m_bEnded = true;
          return false;
        }
        continue;
      }
      const vorbis_info* vi = ov_info(&m_pDec->vf, nLink);
      const int nCh = vi ? vi->channels : 1;
      // Chained files may change rate between links, so the step follows each block's link.
      if (vi) SetRate(vi->rate);
      m_vecBlock.resize(static_cast<size_t>(n) * 2);
      for (long i = 0; i < n; ++i) {
        const float l = ppPcm[0][i];
        // Mono is copied to both sides; channels after the second are dropped.
        const float r = nCh >= 2 ? ppPcm[1][i] : l;
        m_vecBlock[static_cast<size_t>(2 * i)] = l;
        m_vecBlock[static_cast<size_t>(2 * i + 1)] = r;
      }
      m_nBlockLen = static_cast<size_t>(n);
      m_nBlockPos = 0;
    }
    pOut[0] = m_vecBlock[2 * m_nBlockPos];
    pOut[1] = m_vecBlock[2 * m_nBlockPos + 1];
    ++m_nBlockPos;
    ++m_qwSinceLoop;
    return true;
  }

  bool m_bDevice = false;
  std::unique_ptr<hostogg::cDecoder> m_pDec;
  bool m_bPlaying = false;
  bool m_bEnded = false;
  int m_nLoop = 0;
  uint64_t m_qwSinceLoop = 0;
  std::vector<float> m_vecBlock;
  size_t m_nBlockPos = 0, m_nBlockLen = 0;
  uint64_t m_qwStep = uint64_t{1} << 32;
  uint64_t m_qwFrac = 0;
  float m_afPrev[2] = {0, 0};
  float m_afCur[2] = {0, 0};
};

// The source is built with the player, so it stays in the mixer for the player's whole life.
cVoxPlayer::cVoxPlayer() : m_pSource(std::make_unique<cSource>()) {}
cVoxPlayer::~cVoxPlayer() = default;

unsigned char cVoxPlayer::Load(const char* szFile) {
  if (!szFile || !*szFile) return 0;
  std::vector<uint8_t> vecFile;
  if (!ReadFileWhole(NativePath(szFile), vecFile)) return 0;
  return LoadBytes(std::move(vecFile));
}

unsigned char cVoxPlayer::LoadBytes(std::vector<uint8_t> vecFile) {
  auto pDec = std::make_unique<hostogg::cDecoder>();
  pDec->vecFile = std::move(vecFile);
  if (!pDec->Open()) return 0;
  m_pSource->SetDecoder(std::move(pDec));
  return 1;
}

void cVoxPlayer::Play() { m_pSource->Play(); }
void cVoxPlayer::Stop() { m_pSource->Stop(); }
// With no decoder, Rewind does no seek and Play does nothing until the next Load.
void cVoxPlayer::Reset() { m_pSource->SetDecoder(nullptr); }
void cVoxPlayer::SetLoop(int nCount) { m_pSource->SetLoop(nCount); }

std::unique_ptr<cVoxPlayer> CreateVox() { return std::make_unique<cVoxPlayer>(); }

namespace {
std::atomic<bool> g_bVoxMissing{false};
}

CREATEVOXPROC VoxLoadLibrary() { return g_bVoxMissing ? nullptr : &CreateVox; }
void HostVoxSetMissing(bool bMissing) { g_bVoxMissing = bMissing; }
