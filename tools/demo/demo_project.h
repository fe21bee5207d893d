// Writes the demo project folder: settings file, project data (and its factory copy), pictures,
// sound effects, the title tune and the blend tables of 8-bit mode. The same folder comes out byte
// for byte on every run.
#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "base/path_table.h"
#include "base/record.h"
#include "blend_tables.h"
#include "data/common_palette.h"
#include "host/fs/files.h"
#include "host/gdi/bitmap.h"
#include "midi_writer.h"
#include "pictures.h"
#include "records.h"
#include "stage2.h"
#include "stage3.h"
#include "wave_writer.h"

namespace demo {

// "System.ini": Direct3D in a 32-bit window, so no start dialog is shown; the game opens on its title.
inline std::string SystemIniText() {
  return "Direct3D=1\n"
         "WindowMode=1\n"
         "Bpp=32\n"
         "VSync=2\n"
         "D3D_FontCache=0\n"
         "DD_FontCache=1\n"
         "DD_VideoStretch=0\n"
         "ShowFps=0\n"
         "English=0\n"
         "Exit\n";
}

// The 17 system sounds, distinct by pitch and shape.
inline std::vector<uint8_t> SystemSoundSamples(int n) {
  const uint32_t base = 300 + static_cast<uint32_t>(n) * 90;
  switch (n % 4) {
    case 0: return SynthTones({{base * 2, base * 2, 60, false, 70}});
    case 1: return SynthTones({{base, base * 3 / 2, 80, false, 80}, {base * 2, base * 2, 80, false, 70}});
    case 2: return SynthTones({{base * 2, base / 2, 150, true, 100}});
    default: return SynthTones({{base, base, 70, true, 90}, {base * 5 / 4, base * 5 / 4, 70, true, 90},
                                {base * 3 / 2, base * 3 / 2, 120, true, 90}});
  }
}

inline std::vector<uint8_t> CoinSamples() {
  return SynthTones({{988, 988, 60, false, 70}, {1319, 1319, 200, false, 70}});
}

// A short tune for the title: a melody over a bass line, eight bars at 120 beats per minute.
inline std::vector<uint8_t> TitleTune() {
  constexpr uint32_t Q = 96;  // ticks per quarter note
  const uint8_t melody[] = {72, 76, 79, 76, 77, 74, 71, 74, 72, 76, 79, 84, 83, 79, 74, 72};
  const uint8_t bass[] = {48, 53, 55, 48, 48, 53, 55, 48};
  std::vector<MIDINOTE> notes;
  for (uint32_t i = 0; i < 16; ++i) notes.push_back({i * 2 * Q, 2 * Q - 8, 0, melody[i], 100});
  for (uint32_t i = 0; i < 8; ++i) notes.push_back({i * 4 * Q, 4 * Q - 8, 1, bass[i], 80});
  return EncodeMidi(static_cast<uint16_t>(Q), 500000, {0, 32}, notes);
}

inline bool WriteWhole(const std::string& strWinPath, std::span<const uint8_t> bytes) {
  return WriteFileWhole(NativePath(strWinPath), bytes);
}

// A database list file: the version header, then the rows.
template <class T>
bool SaveRowList(const std::string& strPath, std::vector<T>& vecRow) {
  RECFILE fp = RecFileOpenWrite(strPath);
  if (!fp) return false;
  WriteVector(*fp, vecRow);
  return RecFileClose(fp) == 1;
}

// The stage files of the story, in the order they are played.
inline std::vector<std::pair<std::string, cEdStage>> DemoStageFiles() {
  return {{kStageFile, DemoStage()},
          {kStage2File1, DemoStage2Part1()},
          {kStage2File2, DemoStage2Part2()},
          {kStage3File, DemoStage3()}};
}

// The project records under data\ (written with the current folder at the project folder).
inline bool WriteProjectData() {
  cDatabase db = DemoDatabase();
  AddEndingPictureRow(db);
  cEdPalette common = DemoCommonPalette();
  // The stage and palette writers check their references against the loaded project.
  const cDatabase oldDb = g_Database;
  const cEdPalette oldCommon = g_CommonPalette;
  g_Database = db;
  g_CommonPalette = common;

  bool bOk = true;
  cSystemData sd = DemoSystemData();
  bOk = bOk && sd.Save(g_astrPath[35]) == 1;
  bOk = bOk && SaveRowList(g_astrPath[15], db.m_vecAnimeSet) && SaveRowList(g_astrPath[17], db.m_vecAnime) &&
        SaveRowList(g_astrPath[19], db.m_vecBmpCharaExc) && SaveRowList(g_astrPath[21], db.m_vecSwordType) &&
        SaveRowList(g_astrPath[23], db.m_vecEffect) && SaveRowList(g_astrPath[25], db.m_vecCharaEffect) &&
        SaveRowList(g_astrPath[27], db.m_vecScrEffect) && SaveRowList(g_astrPath[29], db.m_vecPicture) &&
        SaveRowList(g_astrPath[31], db.m_vecSound) && SaveRowList(g_astrPath[33], db.m_vecBgm);
  cWorldMapData wm = DemoWorldMap();
  bOk = bOk && wm.Save(g_astrPath[13]) == 1;
  bOk = bOk && common.Save(g_astrPath[7]) == 1;
  for (auto& [strPath, stage] : DemoStageFiles()) bOk = bOk && stage.Save(strPath) == 1;

  g_Database = oldDb;
  g_CommonPalette = oldCommon;
  return bOk;
}

inline bool WriteMedia() {
  bool bOk = true;
  for (auto& [strPath, canvas] : DemoPictures()) bOk = bOk && WriteWhole(strPath, EncodeBmp(canvas.ToBitmap()));
  bOk = bOk && WriteWhole(kEndingPicture, EncodeBmp(EndingPicture().ToBitmap()));
  for (int i = 0; i < SYSTEM_SOUNDS; ++i) bOk = bOk && WriteWhole(SystemSoundFile(i), EncodeWave8(SystemSoundSamples(i)));
  bOk = bOk && WriteWhole(kCoinSound, EncodeWave8(CoinSamples()));
  bOk = bOk && WriteWhole(kTitleMusic, TitleTune());
  for (auto& [strPath, table] : DemoBlendTables(DemoSystemData().m_bColourAnim8 != 0))
    bOk = bOk && WriteWhole(strPath, table);
  return bOk;
}

// Writes the demo project into the folder (a native path; made when missing). False when any
// file could not be written. The current folder is the same afterwards.
inline bool MakeDemoProject(const std::string& strNativeDir) {
  std::error_code ec;
  std::filesystem::create_directories(strNativeDir, ec);
  if (!std::filesystem::is_directory(strNativeDir, ec)) return false;
  const std::filesystem::path oldCwd = std::filesystem::current_path(ec);
  std::filesystem::current_path(strNativeDir, ec);
  if (ec) return false;
  InvalidatePathCache();
  const uint32_t nOldVersion = g_nDataVersion;
  g_nDataVersion = DATA_VERSION;

  for (const char* szDir : {"data", "data\\database", "data\\stg4", "bmp", "bmp\\plt", "bmp\\hbt", "bmp\\back", "wave", "bgm"})
    CreateFolder(szDir);
  const std::string strIni = SystemIniText();
  bool bOk = WriteWhole("System.ini", std::span(reinterpret_cast<const uint8_t*>(strIni.data()), strIni.size()));
  bOk = bOk && WriteProjectData() && WriteMedia();
  // The factory copy of the project data.
  if (bOk && PathIsDirectory("default")) bOk = RemoveTree("default");
  bOk = bOk && CopyTree("data", "default");

  g_nDataVersion = nOldVersion;
  std::filesystem::current_path(oldCwd, ec);
  InvalidatePathCache();
  return bOk && !ec;
}

}  // namespace demo
