// The per-player input record: polled once per frame from the keyboard and joysticks, with key
// repeat for menus, one-shot buttons, a run-length history of the last 32 changes of each word,
// and per-key logs of pressed and released runs that the key conditions of flows read.
//
// Direction word bits: 1 left, 2 right, 4 up, 8 down. Button word bits 1 << (n-1) for buttons
// 1..8 (fixed keys Z X C V A S D F). Direction numbers form the keypad grid, top row first:
// 1 2 3 / 4 5 6 / 7 8 9, 5 meaning no direction.
#pragma once
#include <cstdint>
#include <vector>

#include "host/input/joystick.h"
#include "host/wintypes.h"

constexpr int INPUT_RING_SIZE = 32;
constexpr int INPUT_LOG_SIZE = 32;
constexpr int INPUT_DIR_LOGS = 10;
constexpr int INPUT_BUTTON_LOGS = 9;
constexpr int INPUT_JOY_BUTTONS = 8;
constexpr int INPUT_MAX_JOYSTICKS = 16;

// One run of a key log: pressed (0 or 1) for nLength frames (at most 2147483647).
struct KEYHOLD {
  int32_t bPressed;
  int32_t nLength;
};

// One run of a word's history ring.
struct INPUTRUN {
  WORD wState;
  int32_t nLength;
};

class cInput {
 public:
  cInput();

  // Joystick button mask i = 1 << i.
  void InitJoyButtons();
  // The fixed-key poll: joystick nJoyID when nFlags has bit 1, the keyboard when it has bit 2
  // (the joystick's direction and buttons win over the keyboard's). 0, changing nothing, when
  // the key configuration is in use; else 1.
  int Poll(int nJoyID, int nFlags, int nRetry);
  // The configured poll; 0 at once when the fixed keys are in use; else 1.
  int PollKeyConfig(int nPlayers, int nRetry);
  static bool TestJoyAxis(const JOYINFOEX* p, int nCode);

  static int GetDirNum(WORD wDir);
  int GetDirNum() const { return GetDirNum(m_wDir); }
  void ClearDir();
  void ClearButtons();

  void SetRepeat(int nDelay, int nInterval);
  // Key repeat on the direction word: a change passes at once, a held direction again after the
  // delay and then every interval.
  void RepeatDir();
  // One-shot buttons among nMask (0: all eight): a press passes for one frame, and nothing of the
  // mask passes again until all of them have been released for a frame.
  void TriggerButtons(int nMask);

  void ClearHistory();
  void RecordHistory();
  // The state of word nWord (0 directions, 1 buttons) nFramesAgo frames ago.
  WORD GetPastState(int nWord, int nFramesAgo) const;

  void ClearKeyLogs();
  void UpdateKeyLogs();
  static void LogKey(std::vector<KEYHOLD>& log, WORD wWord, WORD wValue, BOOL bTest);

  // The words of this frame; the replay records and plays back these two.
  WORD m_wDir = 0;
  WORD m_wButton = 0;
  WORD m_wDirHistory = 0;  // this frame's direction bits in bits 0..3, older frames above
  INPUTRUN m_aDirRing[INPUT_RING_SIZE]{};
  INPUTRUN m_aButtonRing[INPUT_RING_SIZE]{};
  int32_t m_nDirRingPos = 0;
  int32_t m_nButtonRingPos = 0;
  // Key logs, newest run first: direction logs 0 none, 1 left, 2 right, 3 up, 4 down, 5 up-left,
  // 6 down-left, 7 up-right, 8 down-right, 9 any; button logs 0 none, 1..8 buttons 1 to 8.
  std::vector<std::vector<KEYHOLD>> m_vecDirLog;
  std::vector<std::vector<KEYHOLD>> m_vecButtonLog;
  int32_t m_nDirNum = 0;
  int32_t m_nRepeatCountH = 0;
  int32_t m_nRepeatCountV = 0;
  int32_t m_nRepeatDelay = 0;
  int32_t m_nRepeatInterval = 0;
  int32_t m_bTriggerLatch = 0;
  WORD m_awJoyButton[INPUT_JOY_BUTTONS]{};
  // Per joystick: the last read succeeded, and the frames to wait before trying a failed one.
  int32_t m_abJoyPresent[INPUT_MAX_JOYSTICKS]{};
  int32_t m_anJoyRetry[INPUT_MAX_JOYSTICKS]{};

 private:
  bool ReadJoystick(int nJoy, int nRetry, JOYINFOEX& ji);
  static void RecordRing(INPUTRUN* pRing, int32_t& nPos, WORD wWord);
};

// One input record per player; element 0 is player 1.
extern std::vector<cInput> g_Input;

// Polls player 1's input into element 0 of vecInput: through the key configuration while it is
// being set, else keyboard and joystick.
void UpdateInput(std::vector<cInput>& vecInput);
