// The headless stage harness: a temporary folder holding the demo project, loaded and connected as
// start-up does it, a Direct3D device without a window, the fake clock, fixed keys driven by a text
// script, a recording main-window procedure, and one trace record per presented frame.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/stage.h"
#include "host/gdi/glyphs.h"
#include "host/wintypes.h"

namespace qmstage {

// What one presented frame shows of the game.
struct TRACE {
  bool bHeld = false;  // presented inside a frame step that was held (or before one)
  int nHeldNo = 0;     // 1.. for the held frames before the next unheld one
  int nScene = 0;
  int nState = 0;
  int nStep = 0;
  int nFrame = 0;
  int nSubStepCount = 0;
  WORD wDir = 0;
  WORD wButton = 0;
  int nDirNum = 0;  // player 1's direction number
  bool bHero = false;
  double dX = 0, dY = 0, dVX = 0, dVY = 0;
  int nDir = 0;
  int bDead = 0;
  int nHp = 0, nSp = 0;
  int nHitFlags = 0;  // left 1, right 2, top 4, bottom 8
  int nPattern = 0, nAnimeFrame = 0;
  int nTime = 0;
  int nPlayTime = 0;
  double dScrollX = 0, dScrollY = 0;
  int nScore = 0, nGameScore = 0, nLives = 0;
  int nCharas = 0, nItems = 0, nShots = 0, nEffects = 0, nPictures = 0, nWindows = 0;
  std::vector<int> vecSound;  // sound-table entries requested
  std::vector<int> vecMusic;  // music numbers requested (0 stops)
  int nCloses = 0;            // WM_CLOSE posted to the main window
  std::vector<std::string> vecLog;  // debug-log lines written
  uint64_t nHash = 0;
  bool bPixels = false;
  uint32_t nCrc = 0;
};

// How the harness draws: with Direct3D, or with DirectDraw in a window that takes part in the
// window functions (so it can be moved), as the game does with "Direct3D=0".
enum class eDRAW { Direct3D, DirectDrawWindow };

// A back end and depth to draw with: Direct3D or DirectDraw, 8, 16 or 32 bits, in a window or full
// screen (8 bits only full screen).
struct DRAWMODE {
  bool bD3D = true;
  int nBpp = 32;
  bool bWindow = true;
};

enum class eSTART {
  TEST_PLAY,  // from the editor: no banners, unlimited lives
  FREE,       // free play of a stage file
  STORY,      // story with the lives given
  REPLAY,     // a replay file, played without keys
  COMMAND_LINE,  // a stage file named on the command line, as start-up starts it
};

class StageHarness {
 public:
  // Text is drawn with box glyphs unless the game's own faces are asked for (FreeType).
  explicit StageHarness(eGlyphMode glyphs = eGlyphMode::Box, eDRAW draw = eDRAW::Direct3D);
  ~StageHarness();
  StageHarness(const StageHarness&) = delete;
  StageHarness& operator=(const StageHarness&) = delete;

  // Saves the stage into the project and loads it as the stage to play.
  void Load(const cEdStage& stage);
  // Plays a stage file of the project (a path as the project names it) instead.
  void UseStageFile(const std::string& strPath) { m_strStageFile = strPath; }
  // Before Start: frames of every scene fade (10 as at start-up).
  void SetFadeTime(int nFrames) { m_nFadeTime = nFrames; }
  // Before Start: draws through DirectDraw at nBpp bits per pixel, full screen (at 8 bits with the
  // palette shown by the device), in place of Direct3D.
  void UseDirectDraw(int nBpp) { UseDrawMode(DRAWMODE{false, nBpp, false}); }
  // Before Start: draws in another back end, depth or window mode.
  void UseDrawMode(DRAWMODE mode);
  const DRAWMODE& DrawMode() const { return m_mode; }
  // Keeps the last presented frame for Pixel and, with bCrc, a CRC of every presented frame.
  void SetPixels(bool bOn, bool bCrc = true) {
    m_bPixels = bOn;
    m_bCrc = bCrc;
  }
  // Starts stage play in a mode: for STORY, nLives are the lives left once the stage has been entered
  // (entering takes one; 999999 is unlimited); for REPLAY, the replay file.
  void Start(eSTART mode, int nLives = 0, const std::string& strReplay = "");
  // Runs a script: "N keys" steps, comma-separated, each holding its keys for N presented frames;
  // keys L R U D, Z X C V A S F (buttons 1-6 and 8; "D" is down, so button 7 is "B7"; B1-B8 name
  // all eight), Space, F1-F3. "N" alone holds none. A step "type TEXT" queues input for the next
  // dialog the game opens: TEXT typed (none when it is left out), then Enter; it is queued when the
  // script reaches its place. Throws std::runtime_error once 600 frame steps in a row have
  // presented nothing (the script would never go on).
  void Run(const std::string& strScript);
  // The script must not end inside a held wait that only a key ends (a message waiting for the
  // confirm button, the ranking), nor hold F1 or F2 through a held wait: nothing would end it. Run then fails the test with the frame and the state
  // where the game stood, ends the wait and returns.
  //
  // Runs fn before frame n (counted from the first frame of the harness, 1-based).
  void Before(int nFrame, std::function<void()> fn);
  // The frames of every script run so far.
  int ScriptFrames() const { return static_cast<int>(m_vecKeys.size()); }

  const std::vector<TRACE>& Trace() const { return m_vecTrace; }
  // The unheld records of frames that ended in the play state.
  std::vector<TRACE> PlayFrames() const;
  // The colour at a pixel of the last presented frame (0x00RRGGBB).
  uint32_t Pixel(int x, int y) const;
  // Writes the current attempt (bLast: the previous one) as a replay file, as F1 (F2) would;
  // false when it could not be written.
  bool SaveReplay(const std::string& strPath, bool bLast = false);
  // The project folder.
  const std::filesystem::path& Folder() const { return m_dir; }
  // The hash of the game's state now.
  static uint64_t StateHash();
  // The text (UTF-8) of every message box shown since the harness started; each is answered OK.
  const std::vector<std::string>& Boxes() const { return m_vecBox; }

  // Answers a dialog request (name entry, file dialogs) of the game: message, wParam.
  std::function<void(UINT, WPARAM)> m_fnDialog;
  // Runs on the waiting thread after each frame a held wait presents, with the frame's record.
  std::function<void(const TRACE&)> m_fnHeldFrame;
  // The window procedure's note of a replay save asked for (F1, F2).
  void NoteReplaySave();

 private:
  void InitDevice(DRAWMODE mode);
  void MakeDrawWindow();
  DRAWMODE m_mode;
  void ReleaseDevice();
  bool m_bDDWindow = false;  // DirectDraw draws into the harness's window
  void ApplyKeys();
  void OnPresent();
  void Record(bool bHeld);
  // Notes why the game is stuck in a held wait and ends the wait.
  void Stuck(const char* szWhy);

  std::filesystem::path m_dir, m_old;
  std::string m_strStageFile;
  int m_nFadeTime = 10;
  bool m_bPixels = false;
  bool m_bCrc = true;
  std::vector<TRACE> m_vecTrace;
  // The script as one key set per frame, and where it stands.
  std::vector<std::vector<int>> m_vecKeys;
  size_t m_nKeyPos = 0;
  int m_nFramesRun = 0;
  std::map<int, std::vector<std::function<void()>>> m_mapBefore;
  int m_nHeldRun = 0;
  bool m_bInRun = false;    // Run drives the frames (else a test runs a wait itself)
  int m_nSavesUnseen = 0;   // replay saves asked for since the last presented frame
  std::string m_strStuck;   // why and where the game was stuck; empty while it is not
  // What the main window has been asked since the last record.
  std::vector<int> m_vecSound, m_vecMusic;
  int m_nCloses = 0;
  size_t m_nLogPos = 0;
  std::vector<std::string> m_vecBox;
  std::vector<uint32_t> m_vecLastPixels;
  int m_nLastWidth = 0;
  uint64_t m_qwBlankNow = 0;  // the vertical blank's clock of the DirectDraw window, in microseconds
};

}  // namespace qmstage
