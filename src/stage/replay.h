// The input record of one attempt at a stage, and the replay files it is kept in.
//
// A replay file: u32 data version, a stage body (settings from the start of play, palettes and
// placed objects from the stage as played), this record, then the player's status (files after
// version 172). The record: u32 1, i32 seed, u32 0 strings, then four u32-counted streams:
// direction words (u16), button words (u16), direction run lengths (u32), button run lengths (u32).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"
#include "host/wintypes.h"

class cEdStage;
class cSaveData;

class cReplay : public cRecord {
 public:
  cReplay();
  // A copy takes the streams and the seed; its playback starts from the beginning.
  cReplay(const cReplay& src);
  cReplay& operator=(const cReplay& src);
  ~cReplay() override = default;

  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;

  // Seed 0, empty streams, playback at the start.
  void Clear();
  // Appends one frame's direction and button words.
  void Record(uint16_t wDir, uint16_t wButton);
  // The next frame's words; 1 when the record has run out (the words are then untouched), else 0.
  int Play(uint16_t& wDir, uint16_t& wButton);

  // Writes a replay file: the stage as played with the start-of-play settings, this record and
  // the status. 1, or 0 when the file could not be written.
  int SaveFile(const char* szPath, cEdStage& stage, cEdStage& stageStart, cSaveData& status);
  // Reads a replay file into the stage, the start-of-play stage, this record and the status
  // (left as it is for files of version 172 and older). Nothing changes unless the whole file
  // was read. 1, or 0 when the file is missing, newer, short or damaged.
  int LoadFile(const char* szPath, cEdStage& stage, cEdStage& stageStart, cSaveData& status);
  // The same from a replay file opened for reading (g_nReadVersion holds its version).
  int LoadFrom(cRecFile& fp, cEdStage& stage, cEdStage& stageStart, cSaveData& status);

  std::vector<uint16_t> m_vecDir;
  std::vector<uint16_t> m_vecButton;
  std::vector<uint32_t> m_vecDirRun;
  std::vector<uint32_t> m_vecButtonRun;
  int32_t m_nSeed = 0;
  int m_nDirPos = 0;
  int m_nButtonPos = 0;
  int m_nDirCount = 0;
  int m_nButtonCount = 0;
};

extern cReplay g_Replay;        // the current attempt
extern cReplay g_ReplayLast;    // the previous attempt
extern std::string g_strPlayFile;  // the stage or replay file played outside the story

// Files after this version carry the player's status after the record.
constexpr uint32_t REPLAY_STATUS_VERSION = 172;

// Proposes a new replay file in "user_data\rpl4\" for the stage path: the stage's file name (with
// the numbered-stage suffix of the current save data), the local date and time, and the replay
// extension; "name (2)" to "name (999)" while the name is taken. An empty stage path gives an
// empty name. Always 1.
int MakeReplayFileName(std::string& strOut, const char* szStagePath);
// The same at a given local time.
int MakeReplayFileName(std::string& strOut, const char* szStagePath, const SYSTEMTIME& stNow);

// Connects the main window's replay requests to g_Replay and g_ReplayLast: loading into the stage
// being played, saving with the status taken at the start of each attempt, and the proposed name
// of a new file from the save data's current stage.
void ConnectReplayLink();
