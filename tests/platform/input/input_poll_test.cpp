// Polling the keyboard and joysticks, fixed keys and configured.
#include <gtest/gtest.h>

#include <SDL.h>

#include "host/input/sdl_input.h"
#include "input_fixture.h"

namespace {

using InputPoll = InputFixture;

struct Result {
  WORD wDir;
  int nDirNum;
  WORD wButton;
  bool operator==(const Result&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Result& r) {
  return os << "{" << r.wDir << ", " << r.nDirNum << ", " << r.wButton << "}";
}

Result Got(const cInput& in) { return {in.m_wDir, in.m_nDirNum, in.m_wButton}; }

void SetEntry(int i, int32_t nDevice, uint16_t wCode) { g_KeyConfig.aEntry[i] = {nDevice, wCode, 0}; }

TEST_F(InputPoll, FixedKeysGiveWordsAndNumbers) {
  struct Case {
    std::initializer_list<int> keys;
    Result want;
  };
  const Case cases[] = {
      {{}, {0, 5, 0}},
      {{VK_LEFT, VK_RIGHT}, {3, 5, 0}},  // both horizontal keys: word 3, number 5
      {{VK_UP, VK_LEFT}, {5, 1, 0}},
      {{VK_DOWN, VK_RIGHT}, {10, 9, 0}},
      {{VK_UP, VK_DOWN}, {12, 5, 0}},
      {{'Z', 'F'}, {0, 5, 1 | 128}},
      {{'X', 'C', 'V', 'A', 'S', 'D'}, {0, 5, 2 | 4 | 8 | 16 | 32 | 64}},
      {{'Q', VK_SPACE}, {0, 5, 0}},
  };
  for (const Case& c : cases) {
    Hold(c.keys);
    EXPECT_EQ(m_in.Poll(0, 3, 60), 1);
    EXPECT_EQ(Got(m_in), c.want);
  }
}

TEST_F(InputPoll, ConfiguredKeysLetLeftAndUpWin) {
  UseConfig();
  struct Case {
    std::initializer_list<int> keys;
    Result want;
  };
  const Case cases[] = {
      {{VK_LEFT, VK_RIGHT}, {1, 4, 0}},
      {{VK_UP, VK_DOWN, VK_RIGHT}, {6, 3, 0}},
      {{VK_DOWN, VK_LEFT, 'Z', 'F'}, {9, 7, 1 | 128}},
  };
  for (const Case& c : cases) {
    Hold(c.keys);
    EXPECT_EQ(m_in.PollKeyConfig(1, 60), 1);
    EXPECT_EQ(Got(m_in), c.want);
  }
}

// The window's key events (scan code and key code) reach a configuration made on another machine,
// which names its keys by their virtual-key codes, whichever keys those are.
TEST_F(InputPoll, EveryKeyOfTheWindowReachesTheConfiguredPoll) {
  UseConfig();
  SetEntry(0, 8, VK_NUMPAD0 + 4);  // left: keypad 4
  SetEntry(3, 8, VK_OEM_102);      // down: the key beside the left shift
  SetEntry(4, 8, VK_OEM_COMMA);    // buttons 1 to 3: comma, Caps Lock, F13
  SetEntry(5, 8, VK_CAPITAL);
  SetEntry(6, 8, VK_F13);
  struct KEY {
    SDL_Scancode sc;
    SDL_Keycode sym;
  };
  struct Case {
    std::vector<KEY> keys;
    Result want;
  };
  const Case cases[] = {
      {{{SDL_SCANCODE_KP_4, SDLK_KP_4}, {SDL_SCANCODE_COMMA, SDLK_COMMA}}, {1, 4, 1}},
      {{{SDL_SCANCODE_KP_4, SDLK_LEFT}}, {1, 4, 0}},  // Num Lock off: still keypad 4
      {{{SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS}, {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK}}, {8, 8, 2}},
      {{{SDL_SCANCODE_F13, SDLK_F13}, {SDL_SCANCODE_RIGHT, SDLK_RIGHT}}, {2, 6, 4}},
  };
  auto send = [](const KEY& k, bool bDown) {
    SDL_Event ev{};
    ev.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.keysym.scancode = k.sc;
    ev.key.keysym.sym = k.sym;
    HostInputEvent(ev);
  };
  for (const Case& c : cases) {
    for (const KEY& k : c.keys) send(k, true);
    EXPECT_EQ(m_in.PollKeyConfig(1, 60), 1);
    EXPECT_EQ(Got(m_in), c.want) << SDL_GetScancodeName(c.keys[0].sc);
    for (const KEY& k : c.keys) send(k, false);
    m_in.PollKeyConfig(1, 60);
    EXPECT_EQ(Got(m_in), (Result{0, 5, 0}));
  }
}

TEST_F(InputPoll, EachPollStandsAsideForTheOtherMode) {
  Hold({VK_LEFT});
  m_in.m_wDir = 8;
  EXPECT_EQ(m_in.PollKeyConfig(1, 60), 0);  // mode 0: the fixed keys are in use
  EXPECT_EQ(m_in.m_wDir, 8);
  UseConfig();
  EXPECT_EQ(m_in.Poll(0, 3, 60), 0);
  EXPECT_EQ(m_in.m_wDir, 8);
  EXPECT_EQ(m_in.PollKeyConfig(0, 60), 1);  // no player: nothing to fill
  EXPECT_EQ(m_in.m_wDir, 8);
  EXPECT_EQ(m_joy.Reads(0), 1);  // ... but the joystick was read
}

// The axis ends, in both polls: 10000 counts as left or up, 55534 as centred, 55535 as right
// or down.
TEST_F(InputPoll, JoystickAxisThresholds) {
  struct Case {
    DWORD x, y;
    Result want;
  };
  const Case cases[] = {
      {32768, 32768, {0, 5, 0}}, {10000, 32768, {1, 4, 0}}, {10001, 32768, {0, 5, 0}},
      {55534, 32768, {0, 5, 0}}, {55535, 32768, {2, 6, 0}}, {32768, 10000, {4, 2, 0}},
      {32768, 55534, {0, 5, 0}}, {32768, 55535, {8, 8, 0}}, {0, 65535, {9, 7, 0}},
  };
  for (const Case& c : cases) {
    m_joy.Attach(0, JOYSTATE{c.x, c.y, 0});
    g_KeyConfig.nKeyConfigMode = 0;
    m_in.Poll(0, 3, 60);
    EXPECT_EQ(Got(m_in), c.want) << "fixed " << c.x << "," << c.y;

    UseConfig();
    SetEntry(0, 0, JOYAXIS_LEFT);
    SetEntry(1, 0, JOYAXIS_RIGHT);
    SetEntry(2, 0, JOYAXIS_UP);
    SetEntry(3, 0, JOYAXIS_DOWN);
    m_in.PollKeyConfig(1, 60);
    EXPECT_EQ(Got(m_in), c.want) << "configured " << c.x << "," << c.y;
  }
  EXPECT_FALSE(cInput::TestJoyAxis(nullptr, JOYAXIS_LEFT));
  JOYINFOEX ji{};
  EXPECT_FALSE(cInput::TestJoyAxis(&ji, JOYAXIS_LEFT | JOYAXIS_UP));  // not one axis code
}

TEST_F(InputPoll, FixedJoystickWinsOverTheKeyboardPartByPart) {
  Hold({VK_RIGHT, 'Z'});
  m_joy.Attach(0, JOYSTATE{0, 32768, 0});  // stick left, no button
  m_in.Poll(0, 3, 60);
  EXPECT_EQ(Got(m_in), (Result{1, 4, 1}));  // direction from the stick, button from the keys
  m_joy.State(0) = JOYSTATE{32768, 32768, 0x82};  // buttons 2 and 8, stick centred
  m_in.Poll(0, 3, 60);
  EXPECT_EQ(Got(m_in), (Result{2, 6, 2 | 128}));
  m_in.m_awJoyButton[1] = 0;  // before InitJoyButtons a mask of 0 matches nothing
  m_in.Poll(0, 3, 60);
  EXPECT_EQ(m_in.m_wButton, 128);
}

TEST_F(InputPoll, ConfiguredJoystickButtonsShareBitsWithTheirMask) {
  UseConfig();
  g_KeyConfig.nJoyCount = 2;
  SetEntry(4, 1, 0x0003);  // button 1: either of the first two buttons of joystick 1
  SetEntry(5, 1, 0x0004);
  SetEntry(6, 0, 0x0001);  // button 3 on joystick 0, which is missing
  m_joy.Attach(1, JOYSTATE{32768, 32768, 0x2});
  m_in.PollKeyConfig(1, 60);
  EXPECT_EQ(m_in.m_wButton, 1);
  m_joy.State(1).dwButtons = 0x4;
  m_in.PollKeyConfig(1, 60);
  EXPECT_EQ(m_in.m_wButton, 2);
}

// A missing joystick is tried once every 121 frames (retry 60), and only that joystick: a
// working second joystick is read every frame.
TEST_F(InputPoll, MissingJoystickDoesNotHoldBackAWorkingOne) {
  UseConfig();
  g_KeyConfig.nJoyCount = 2;
  SetEntry(4, 1, 0x0001);
  m_joy.Attach(1, JOYSTATE{32768, 32768, 0x1});
  for (int f = 0; f < 130; ++f) {
    m_in.PollKeyConfig(1, 60);
    ASSERT_EQ(m_in.m_wButton, 1) << "frame " << f;
  }
  EXPECT_EQ(m_joy.Reads(0), 2);  // frames 0 and 121
  EXPECT_EQ(m_joy.Reads(1), 130);
}

TEST_F(InputPoll, JoystickPluggedInLaterIsFoundAtTheNextRetry) {
  Hold({});
  int nFound = -1;
  for (int f = 0; f < 200 && nFound < 0; ++f) {
    if (f == 10) m_joy.Attach(0, JOYSTATE{0, 32768, 0});
    m_in.Poll(0, 3, 60);
    if (m_in.m_wDir == 1) nFound = f;
  }
  EXPECT_EQ(nFound, 121);
  m_joy.Detach(0);
  m_in.Poll(0, 3, 60);  // a read fails at once: the keyboard takes over in the same frame
  EXPECT_EQ(Got(m_in), (Result{0, 5, 0}));
  EXPECT_EQ(m_in.m_anJoyRetry[0], 120);
}

// A poll with only one source on leaves nothing of an earlier frame behind.
TEST_F(InputPoll, OneSourcePollsStartFromNothing) {
  Hold({VK_LEFT, 'X'});
  m_in.Poll(0, 2, 60);
  EXPECT_EQ(Got(m_in), (Result{1, 4, 2}));
  Hold({});
  m_in.Poll(0, 2, 60);
  EXPECT_EQ(Got(m_in), (Result{0, 5, 0}));

  m_joy.Attach(1, JOYSTATE{65535, 32768, 0x1});
  m_in.Poll(1, 1, 60);
  EXPECT_EQ(Got(m_in), (Result{2, 6, 1}));
  m_joy.Detach(1);
  m_in.Poll(1, 1, 60);
  EXPECT_EQ(Got(m_in), (Result{0, 5, 0}));
}

TEST_F(InputPoll, JoystickNumbersOutOfRangeReadAsMissing) {
  Hold({VK_DOWN});
  for (int nJoy : {-1, 16, 1000}) {
    EXPECT_EQ(m_in.Poll(nJoy, 3, 60), 1);
    EXPECT_EQ(Got(m_in), (Result{8, 8, 0})) << nJoy;
  }
}

// Counts out of range are held to 4..12 entries and 0..16 joysticks; a device that is neither
// the keyboard nor a joystick being read is never pressed.
TEST_F(InputPoll, ConfigurationOutOfRangeIsHeldInBounds) {
  UseConfig();
  Hold({VK_LEFT, 'Z', 'F'});
  g_KeyConfig.nEntryCount = 1000;
  m_in.PollKeyConfig(1, 60);
  EXPECT_EQ(Got(m_in), (Result{1, 4, 1 | 128}));
  g_KeyConfig.nEntryCount = -7;
  m_in.PollKeyConfig(1, 60);
  EXPECT_EQ(Got(m_in), (Result{1, 4, 0}));  // four directions, no buttons
  g_KeyConfig.nEntryCount = 6;
  m_in.PollKeyConfig(1, 60);
  EXPECT_EQ(Got(m_in), (Result{1, 4, 1}));

  g_KeyConfig.nEntryCount = 12;
  g_KeyConfig.nJoyCount = 1000;
  for (UINT j = 0; j < HOST_MAX_JOYSTICKS; ++j) m_joy.Attach(j, JOYSTATE{32768, 32768, 0xFFFF});
  m_in.PollKeyConfig(1, 60);
  for (UINT j = 0; j < HOST_MAX_JOYSTICKS; ++j) EXPECT_EQ(m_joy.Reads(j), 1) << j;

  g_KeyConfig.nJoyCount = 2;
  Hold({});
  const int32_t aBadDevice[] = {-1, 2, 9, 15, 16, 100000, INT32_MIN};
  for (int32_t nDev : aBadDevice) {
    for (int i = 0; i < KEYCONFIG_ENTRY_MAX; ++i) SetEntry(i, nDev, 0xFFFF);
    m_in.PollKeyConfig(1, 60);
    EXPECT_EQ(Got(m_in), (Result{0, 5, 0})) << nDev;
  }
  g_KeyConfig.nJoyCount = -3;
  for (int i = 0; i < KEYCONFIG_ENTRY_MAX; ++i) SetEntry(i, 0, 0xFFFF);
  m_in.PollKeyConfig(1, 60);
  EXPECT_EQ(Got(m_in), (Result{0, 5, 0}));
}

TEST_F(InputPoll, KeyboardEntriesWithCodesBeyondTheKeysAreNeverPressed) {
  UseConfig();
  SetEntry(4, KEYCONFIG_KEYBOARD, 0x1000 | 'Z');
  Hold({'Z'});
  m_in.PollKeyConfig(1, 60);
  EXPECT_EQ(m_in.m_wButton, 0);
}

}  // namespace
