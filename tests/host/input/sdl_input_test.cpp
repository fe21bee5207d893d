#include "host/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/input/joystick.h"
#include "host/input/key_state.h"
#include "host/input/vk_codes.h"

namespace {

class HostSdlInput : public ::testing::Test {
 protected:
  void SetUp() override { HostClearKeys(); }
  void TearDown() override { HostClearKeys(); }
  static void Key(SDL_Keycode sym, bool bDown, SDL_Scancode sc = SDL_SCANCODE_UNKNOWN) {
    SDL_Event ev{};
    ev.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.keysym.scancode = sc;
    ev.key.keysym.sym = sym;
    HostInputEvent(ev);
  }
};

TEST_F(HostSdlInput, EveryKeyOfTheKeyboardHasItsVirtualKey) {
  struct Case {
    SDL_Scancode sc;
    SDL_Keycode sym;
    int vk;
  };
  const Case cases[] = {
      // By where the key sits: the same code whatever the layout or Num Lock make of it.
      {SDL_SCANCODE_LEFT, SDLK_LEFT, VK_LEFT},         {SDL_SCANCODE_DOWN, SDLK_DOWN, VK_DOWN},
      {SDL_SCANCODE_0, SDLK_0, '0'},                   {SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},  // a French 1
      {SDL_SCANCODE_F1, SDLK_F1, VK_F1},               {SDL_SCANCODE_F12, SDLK_F12, VK_F12},
      {SDL_SCANCODE_F13, SDLK_F13, 0x7C},              {SDL_SCANCODE_F24, SDLK_F24, 0x87},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, 0x60},            {SDL_SCANCODE_KP_4, SDLK_KP_4, 0x64},
      {SDL_SCANCODE_KP_4, SDLK_LEFT, 0x64},            {SDL_SCANCODE_KP_9, SDLK_PAGEUP, 0x69},  // Num Lock off
      {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 0x6A}, {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 0x6B},
      {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 0x6D},    {SDL_SCANCODE_KP_PERIOD, SDLK_DELETE, 0x6E},
      {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, 0x6F},  {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, VK_RETURN},
      {SDL_SCANCODE_INSERT, SDLK_INSERT, 0x2D},        {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 0x14},
      {SDL_SCANCODE_PAUSE, SDLK_PAUSE, 0x13},          {SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, 0x90},
      {SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, 0x91}, {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 0x2C},
      {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0xBA},  {SDL_SCANCODE_EQUALS, SDLK_EQUALS, 0xBB},
      {SDL_SCANCODE_COMMA, SDLK_COMMA, 0xBC},          {SDL_SCANCODE_MINUS, SDLK_MINUS, 0xBD},
      {SDL_SCANCODE_PERIOD, SDLK_PERIOD, 0xBE},        {SDL_SCANCODE_SLASH, SDLK_SLASH, 0xBF},
      {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 0xC0},      {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, 0xDB},
      {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, 0xDC},  {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, 0xDD},
      {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0xDE},     {SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, 0xE2},
      {SDL_SCANCODE_INTERNATIONAL1, SDLK_BACKSLASH, 0xE2}, {SDL_SCANCODE_INTERNATIONAL3, SDLK_BACKSLASH, 0xDC},
      {SDL_SCANCODE_INTERNATIONAL4, SDLK_UNKNOWN, 0x1C}, {SDL_SCANCODE_INTERNATIONAL5, SDLK_UNKNOWN, 0x1D},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, VK_ESCAPE},   {SDL_SCANCODE_RETURN, SDLK_RETURN, VK_RETURN},
      {SDL_SCANCODE_TAB, SDLK_TAB, VK_TAB},            {SDL_SCANCODE_SPACE, SDLK_SPACE, VK_SPACE},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, VK_BACK}, {SDL_SCANCODE_DELETE, SDLK_DELETE, VK_DELETE},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, VK_PRIOR},    {SDL_SCANCODE_END, SDLK_END, VK_END},
      {SDL_SCANCODE_LCTRL, SDLK_LCTRL, VK_LCONTROL},   {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, VK_RSHIFT},
      {SDL_SCANCODE_RALT, SDLK_RALT, VK_RMENU},        {SDL_SCANCODE_LGUI, SDLK_LGUI, 0x5B},
      {SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 0x5D}, {SDL_SCANCODE_VOLUMEUP, SDLK_VOLUMEUP, 0xAF},
      // Letters by what the layout puts on the key (a French A sits where Q is); a key without a Latin
      // letter takes the letter of its place.
      {SDL_SCANCODE_Q, SDLK_a, 'A'},                   {SDL_SCANCODE_Z, SDLK_z, 'Z'},
      {SDL_SCANCODE_F, 0x0430, 'F'},
      // A letter's place that the layout gives a punctuation or digit key sends that key's code.
      {SDL_SCANCODE_M, SDLK_COMMA, 0xBC},              {SDL_SCANCODE_Q, SDLK_QUOTE, 0xDE},  // French, Dvorak
      {SDL_SCANCODE_W, SDLK_COMMA, 0xBC},              {SDL_SCANCODE_E, SDLK_PERIOD, 0xBE},
      {SDL_SCANCODE_Z, SDLK_SEMICOLON, 0xBA},          {SDL_SCANCODE_A, SDLK_1, '1'},
      {SDL_SCANCODE_M, SDLK_EXCLAIM, 'M'},             // a character no key of its own sends
      // Events that name only the key code.
      {SDL_SCANCODE_UNKNOWN, SDLK_x, 'X'},             {SDL_SCANCODE_UNKNOWN, SDLK_7, '7'},
      {SDL_SCANCODE_UNKNOWN, SDLK_CAPSLOCK, 0x14},     {SDL_SCANCODE_UNKNOWN, SDLK_KP_4, 0x64},
      {SDL_SCANCODE_UNKNOWN, SDLK_COMMA, 0xBC},        {SDL_SCANCODE_UNKNOWN, SDLK_QUOTE, 0xDE},
      {SDL_SCANCODE_UNKNOWN, SDLK_F13, 0x7C},          {SDL_SCANCODE_UNKNOWN, SDLK_RETURN, VK_RETURN},
      // Keys no keyboard of the system has.
      {SDL_SCANCODE_BRIGHTNESSUP, SDLK_BRIGHTNESSUP, 0}, {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0},
      {SDL_SCANCODE_UNKNOWN, SDLK_EXCLAIM, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VKFromSDLKey(c.sc, c.sym), c.vk) << SDL_GetScancodeName(c.sc) << " " << c.sym;
}

// The layout is told from what the window system puts at two places: "@" at the US "[" and ":" at
// the US "'" make a Japanese layout; any other layout keeps the US codes.
TEST_F(HostSdlInput, TheLayoutIsToldFromTheKeysAtTheUsBracketAndQuote) {
  struct Case {
    const char* szLayout;
    int32_t (*pfnKey)(int32_t);
    int nLayout;
  };
  const Case cases[] = {
      {"US", [](int32_t sc) -> int32_t { return sc == SDL_SCANCODE_LEFTBRACKET ? '[' : sc == SDL_SCANCODE_APOSTROPHE ? '\'' : 0; },
       KEYLAYOUT_US},
      {"JIS", [](int32_t sc) -> int32_t { return sc == SDL_SCANCODE_LEFTBRACKET ? '@' : sc == SDL_SCANCODE_APOSTROPHE ? ':' : 0; },
       KEYLAYOUT_JIS},
      {"German", [](int32_t sc) -> int32_t { return sc == SDL_SCANCODE_LEFTBRACKET ? 0xFC : sc == SDL_SCANCODE_APOSTROPHE ? 0xE4 : 0; },
       KEYLAYOUT_US},
      {"French", [](int32_t sc) -> int32_t { return sc == SDL_SCANCODE_LEFTBRACKET ? '^' : sc == SDL_SCANCODE_APOSTROPHE ? 0xF9 : 0; },
       KEYLAYOUT_US},
      {"only an @", [](int32_t sc) -> int32_t { return sc == SDL_SCANCODE_LEFTBRACKET ? '@' : sc == SDL_SCANCODE_APOSTROPHE ? '\'' : 0; },
       KEYLAYOUT_US},
      {"no key map", [](int32_t) -> int32_t { return 0; }, KEYLAYOUT_US},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyLayoutOf(c.pfnKey), c.nLayout) << c.szLayout;
}

// Each punctuation key of a Japanese keyboard, by where it sits and what the layout puts on it: the
// code a JIS layout gives it, and the US code by place on any other layout.
TEST_F(HostSdlInput, APunctuationKeyGetsTheCodeOfItsLayout) {
  struct Case {
    SDL_Scancode sc;
    SDL_Keycode symJis;  // what a JIS layout puts on the key
    int vkJis;
    int vkUs;
  };
  const Case cases[] = {
      {SDL_SCANCODE_MINUS, '-', 0xBD, 0xBD},         {SDL_SCANCODE_EQUALS, '^', 0xDE, 0xBB},
      {SDL_SCANCODE_INTERNATIONAL3, 0xA5, 0xDC, 0xDC},  // ¥
      {SDL_SCANCODE_LEFTBRACKET, '@', 0xC0, 0xDB},   {SDL_SCANCODE_RIGHTBRACKET, '[', 0xDB, 0xDD},
      {SDL_SCANCODE_SEMICOLON, ';', 0xBB, 0xBA},     {SDL_SCANCODE_APOSTROPHE, ':', 0xBA, 0xDE},
      {SDL_SCANCODE_BACKSLASH, ']', 0xDD, 0xDC},     {SDL_SCANCODE_NONUSHASH, ']', 0xDD, 0xDC},
      {SDL_SCANCODE_COMMA, ',', 0xBC, 0xBC},         {SDL_SCANCODE_PERIOD, '.', 0xBE, 0xBE},
      {SDL_SCANCODE_SLASH, '/', 0xBF, 0xBF},         {SDL_SCANCODE_INTERNATIONAL1, '\\', 0xE2, 0xE2},  // ろ
      {SDL_SCANCODE_GRAVE, SDLK_UNKNOWN, 0xF3, 0xC0},  // 半角/全角: no longer the code of "@"
      // Letters, digits and the other keys are the same on both.
      {SDL_SCANCODE_A, SDLK_a, 'A', 'A'},            {SDL_SCANCODE_1, SDLK_1, '1', '1'},
      {SDL_SCANCODE_INTERNATIONAL4, SDLK_UNKNOWN, 0x1C, 0x1C}, {SDL_SCANCODE_RETURN, SDLK_RETURN, VK_RETURN, VK_RETURN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.sc));
    EXPECT_EQ(VKFromSDLKey(c.sc, c.symJis, KEYLAYOUT_JIS), c.vkJis);
    EXPECT_EQ(VKFromSDLKey(c.sc, c.symJis, KEYLAYOUT_US), c.vkUs);
  }
  // Every code is given by one key only ("]" has two scan-code names for one place).
  std::vector<int> vecCodes;
  for (const Case& c : cases)
    if (c.sc != SDL_SCANCODE_NONUSHASH) vecCodes.push_back(VKFromSDLKey(c.sc, c.symJis, KEYLAYOUT_JIS));
  std::sort(vecCodes.begin(), vecCodes.end());
  EXPECT_EQ(std::adjacent_find(vecCodes.begin(), vecCodes.end()), vecCodes.end());
  // Events that name only the key code find the key of the JIS layout that carries it.
  const std::pair<SDL_Keycode, int> keyOnly[] = {{'@', 0xC0}, {':', 0xBA}, {';', 0xBB}, {'[', 0xDB},
                                                 {']', 0xDD}, {'^', 0xDE}, {'\\', 0xE2}, {0xA5, 0xDC}, {'-', 0xBD}};
  for (auto [sym, vk] : keyOnly) EXPECT_EQ(VKFromSDLKey(SDL_SCANCODE_UNKNOWN, sym, KEYLAYOUT_JIS), vk) << sym;
}

TEST_F(HostSdlInput, KeyEventsSetAndClearTheSnapshot) {
  Key(SDLK_x, true);
  Key(SDLK_LSHIFT, true);
  EXPECT_TRUE(HostKeyDown('X'));
  EXPECT_TRUE(HostKeyDown(VK_SHIFT));
  Key(SDLK_x, false);
  EXPECT_FALSE(HostKeyDown('X'));
  Key(SDLK_BRIGHTNESSUP, true, SDL_SCANCODE_BRIGHTNESSUP);  // unknown keys change nothing
  EXPECT_TRUE(HostKeyDown(VK_SHIFT));
  Key(SDLK_LEFT, true, SDL_SCANCODE_KP_4);  // keypad 4 with Num Lock off
  EXPECT_TRUE(HostKeyDown(VK_NUMPAD0 + 4));
  EXPECT_FALSE(HostKeyDown(VK_LEFT));
  Key(SDLK_LEFT, false, SDL_SCANCODE_KP_4);
  EXPECT_FALSE(HostKeyDown(VK_NUMPAD0 + 4));
}

TEST_F(HostSdlInput, LosingTheFocusReleasesEveryKey) {
  Key(SDLK_LEFT, true);
  Key(SDLK_z, true);
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  HostInputEvent(ev);
  EXPECT_FALSE(HostKeyDown(VK_LEFT));
  EXPECT_FALSE(HostKeyDown('Z'));
}

TEST_F(HostSdlInput, MouseButtonsAreKeysToo) {
  SDL_Event ev{};
  ev.type = SDL_MOUSEBUTTONDOWN;
  ev.button.button = SDL_BUTTON_LEFT;
  HostInputEvent(ev);
  EXPECT_TRUE(HostKeyDown(VK_LBUTTON));
  EXPECT_FALSE(HostKeyDown(VK_RBUTTON));
  ev.type = SDL_MOUSEBUTTONUP;
  HostInputEvent(ev);
  EXPECT_FALSE(HostKeyDown(VK_LBUTTON));
}

TEST_F(HostSdlInput, EventsOfUnknownJoysticksAreIgnored) {
  HostJoyUnplugAll();
  SDL_Event ev{};
  ev.type = SDL_JOYAXISMOTION;
  ev.jaxis.which = 1234;
  HostInputEvent(ev);
  ev.type = SDL_JOYDEVICEREMOVED;
  ev.jdevice.which = 1234;
  HostInputEvent(ev);
  JOYINFOEX ji{};
  ji.dwSize = sizeof ji;
  EXPECT_EQ(joyGetPosEx(0, &ji), JOYERR_UNPLUGGED);
  HostInputShutdown();
}

}  // namespace
