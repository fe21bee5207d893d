// Fuzzes the database loader. The first byte chooses which of the ten files the rest of the
// input becomes; the other nine hold two default rows each. A successful load then builds the
// patterns and prepared effect states and plays every animation pattern a little.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/record.h"
#include "data/database.h"
#include "platform/graphics/anime_sequencer.h"
#include "host/dialog/message_box.h"
#include "host/msg/messages.h"

namespace {

const char* const s_aszFile[DB_LIST_COUNT] = {"AnimeSet.dat", "Anime.dat",       "Bmp_CharaExc.dat", "SwordType.dat",
                                              "Effect.dat",   "CharaEffect.dat", "ScrEffect.dat",    "Picture.dat",
                                              "Sound.dat",    "Bgm.dat"};

template <class T>
std::vector<uint8_t> DefaultFile() {
  RECFILE fp = cRecFile::Writer();
  fp->WriteU32(DATA_VERSION);
  std::vector<T> v(2);
  WriteVector(*fp, v);
  return fp->Bytes();
}

std::vector<uint8_t> s_aDefault[DB_LIST_COUNT];
std::filesystem::path s_projectDir;

void WriteFile(int nList, const uint8_t* p, size_t n) {
  std::ofstream f(s_projectDir / "data" / "database" / s_aszFile[nList], std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(p), static_cast<std::streamsize>(n));
}

bool Setup() {
  g_nDataVersion = DATA_VERSION;
  g_bStripCR = 1;
  SetMessageBoxResponder([](const std::string&, const std::string&, UINT) { return 1; });
  char tmpl[] = "/tmp/qm_fuzz_db_XXXXXX";
  if (!mkdtemp(tmpl)) std::abort();
  s_projectDir = tmpl;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(s_projectDir, ec);
  });
  std::filesystem::create_directories(s_projectDir / "data" / "database");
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
  for (int i = 0; i < DB_LIST_COUNT; ++i) WriteFile(i, s_aDefault[i].data(), s_aDefault[i].size());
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
  int nList = data[0] % DB_LIST_COUNT;
  WriteFile(nList, data + 1, size - 1);
  // The loader reads from the working folder; libFuzzer's own paths are relative to the caller's.
  std::filesystem::path oldDir = std::filesystem::current_path();
  std::filesystem::current_path(s_projectDir);
  g_Database.SetDefault();
  if (InitDatabase()) {
    PlayPatterns(g_vAnimePattern);
    PlayPatterns(g_vEffectPattern);
  }
  std::filesystem::current_path(oldDir);
  WriteFile(nList, s_aDefault[nList].data(), s_aDefault[nList].size());
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  return 0;
}
