// Fuzzes the database loader, from memory. The first byte chooses which of the ten files the rest
// of the input becomes; the other nine hold two default rows each. A successful load then builds
// the patterns and prepared effect states and plays every animation pattern a little.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/path_table.h"
#include "base/record.h"
#include "data/database.h"
#include "flow/chara_effect_inst.h"
#include "flow/scr_effect_inst.h"
#include "host/dialog/message_box.h"
#include "host/msg/messages.h"
#include "stage/anime_sequencer.h"

namespace {

// The ten files in load order, at the path table's entries 15, 17, ... 33.
constexpr int FIRST_DB_PATH = 15;

template <class T>
std::vector<uint8_t> DefaultFile() {
  RECFILE fp = cRecFile::Writer();
  fp->WriteU32(DATA_VERSION);
  std::vector<T> v(2);
  WriteVector(*fp, v);
  return fp->Bytes();
}

std::vector<uint8_t> s_aDefault[DB_LIST_COUNT];

bool Setup() {
  g_nDataVersion = DATA_VERSION;
  g_bStripCR = 1;
  SetMessageBoxResponder([](const std::string&, const std::string&, UINT) { return 1; });
  s_aDefault[DB_ANIMESET] = DefaultFile<cEdAnimeSet>();
  s_aDefault[DB_ANIME] = DefaultFile<cEdAnime>();
  s_aDefault[DB_BMPCHARAEXC] = DefaultFile<cEdBmpCharaExc>();
  s_aDefault[DB_SWORDTYPE] = DefaultFile<cEdSwordType>();
  s_aDefault[DB_EFFECT] = DefaultFile<cEdEffect>();
  s_aDefault[DB_CHARAEFFECT] = DefaultFile<cEdCharaEffect>();
  s_aDefault[DB_SCREFFECT] = DefaultFile<cEdScrEffect>();
  s_aDefault[DB_PICTURE] = DefaultFile<cEdPicture>();
  s_aDefault[DB_SOUND] = DefaultFile<cEdSound>();
  s_aDefault[DB_BGM] = DefaultFile<cEdBgm>();
  return true;
}

void PlayPatterns(const std::vector<ANIMPATTERN>& vPattern) {
  for (const ANIMPATTERN& p : vPattern) {
    cAnimeSequencer seq;
    seq.m_vecPattern.assign(1, p);
    seq.SetPattern(0, TRUE);
    for (int i = 0; i < 16; ++i)
      if (seq.Update() == ANIM_END) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool s_bReady = Setup();
  (void)s_bReady;
  if (size < 1) return 0;
  const int nList = data[0] % DB_LIST_COUNT;
  const std::vector<uint8_t> input(data + 1, data + size);
  auto open = [&](const char* szPath) -> RECFILE {
    for (int i = 0; i < DB_LIST_COUNT; ++i)
      if (g_astrPath[FIRST_DB_PATH + 2 * i] == szPath)
        return RecFileOpenReadBytes(i == nList ? input : s_aDefault[i]);
    return nullptr;
  };
  g_Database.SetDefault();
  if (InitDatabase(open)) {
    InitCharaEffectWork(g_vecCharaEffectFwd, g_vecCharaEffectRev);
    InitScrEffectWork(g_vecScrEffectFwd, g_vecScrEffectRev);
    PlayPatterns(g_vAnimePattern);
    PlayPatterns(g_vEffectPattern);
  }
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  return 0;
}
